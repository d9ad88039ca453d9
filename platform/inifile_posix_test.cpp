#include "platform/inifile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The child rewrites the file without pause, so that a kill lands in the
// middle of a write far more often than between two.
[[noreturn]] void RewriteForever(const std::string& path, const std::string& a,
                                 const std::string& b) {
  try {
    TIniFile ini(path);
    for (unsigned n = 0;; ++n) ini.WriteString("data", "blob", n % 2 ? a : b);
  } catch (...) {
  }
  _exit(1);
}

TEST(IniFileCrash, KilledWriterLeavesTheOldOrTheNewFile) {
  std::random_device rd;
  const fs::path dir = fs::temp_directory_path() / ("vt_inicrash_" + std::to_string(rd()));
  fs::create_directories(dir);
  const std::string path = (dir / "Own.ini").string();
  const std::string a(300000, 'a'), b(300000, 'b');

  // The two whole files the writer alternates between.
  {
    TIniFile ini(path);
    ini.WriteString("main", "count", "1");
    ini.WriteString("data", "blob", a);
    ini.WriteString("tail", "name", "last");
  }
  const std::string withA = Slurp(path);
  TIniFile(path).WriteString("data", "blob", b);
  const std::string withB = Slurp(path);
  ASSERT_NE(withA, withB);

  std::mt19937 gen(rd());
  std::uniform_int_distribution<int> delayMs(1, 25);
  int sawA = 0, sawB = 0;
  for (int round = 0; round < 12; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) RewriteForever(path, a, b);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(gen)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own";

    const std::string now = Slurp(path);
    ASSERT_TRUE(now == withA || now == withB) << "round " << round << ": a mixed file of "
                                              << now.size() << " bytes";
    (now == withA ? sawA : sawB)++;
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("main", "count", 0), 1);
    EXPECT_EQ(ini.ReadString("tail", "name", ""), "last");
    const std::string blob = ini.ReadString("data", "blob", "");
    EXPECT_TRUE(blob == a || blob == b);
  }
  // A temporary file the kill left behind does not hinder the next write.
  TIniFile(path).WriteString("main", "count", "2");
  EXPECT_EQ(TIniFile(path).ReadInteger("main", "count", 0), 2);
  EXPECT_EQ(TIniFile(path).ReadString("tail", "name", ""), "last");
  std::error_code ec;
  fs::remove_all(dir, ec);
  RecordProperty("old_or_new", std::to_string(sawA) + "/" + std::to_string(sawB));
}

}  // namespace
