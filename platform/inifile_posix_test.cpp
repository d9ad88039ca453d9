#include "platform/inifile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <thread>
#include <vector>

#include "platform/runerror.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p) { return ReadFileText(p.string()); }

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

const int kEntries = 100;

// Every entry's blob changes in one batch, so a file holding some entries
// changed and some not would be a batch that was written half.
[[noreturn]] void RewriteInBatchesForever(const std::string& path, const std::string& a,
                                          const std::string& b) {
  try {
    TIniFile ini(path);
    // The first batch already changes the file.
    const unsigned first = ini.ReadString("1", "blob", "") == a ? 0 : 1;
    for (unsigned n = first;; ++n) {
      ini.BeginBatch();
      for (int e = 1; e <= kEntries; ++e)
        ini.WriteString(std::to_string(e), "blob", n % 2 ? a : b);
      ini.CommitBatch();
    }
  } catch (...) {
  }
  _exit(1);
}

// Kills a child running the writer at random moments; after each kill the
// file must be one of the whole files, and read as checkRead expects.
// Returns how often each whole file was seen.
std::vector<int> KillWriterRounds(const std::string& path,
                                  const std::function<void()>& writer,
                                  const std::vector<std::string>& wholeFiles,
                                  const std::function<void()>& checkRead) {
  std::random_device rd;
  std::mt19937 gen(rd());
  std::uniform_int_distribution<int> delayMs(1, 25);
  std::vector<int> seen(wholeFiles.size(), 0);
  for (int round = 0; round < 12; ++round) {
    const pid_t child = fork();
    EXPECT_GE(child, 0);
    if (child < 0) break;
    if (child == 0) writer();
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(gen)));
    EXPECT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own";

    const std::string now = Slurp(path);
    const auto at = std::find(wholeFiles.begin(), wholeFiles.end(), now);
    EXPECT_NE(at, wholeFiles.end()) << "round " << round << ": a mixed file of "
                                    << now.size() << " bytes";
    if (at == wholeFiles.end()) break;
    ++seen[static_cast<size_t>(at - wholeFiles.begin())];
    checkRead();
  }
  return seen;
}

TEST(IniFileCrash, KilledWriterLeavesTheOldOrTheNewFile) {
  const TTempFolder temp("vt_inicrash");
  const fs::path dir = temp.Folder();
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

  const std::vector<int> seen = KillWriterRounds(
      path, [&] { RewriteForever(path, a, b); }, {withA, withB}, [&] {
        TIniFile ini(path);
        EXPECT_EQ(ini.ReadInteger("main", "count", 0), 1);
        EXPECT_EQ(ini.ReadString("tail", "name", ""), "last");
        const std::string blob = ini.ReadString("data", "blob", "");
        EXPECT_TRUE(blob == a || blob == b);
      });

  // A temporary file the kill left behind does not hinder the next write.
  TIniFile(path).WriteString("main", "count", "2");
  EXPECT_EQ(TIniFile(path).ReadInteger("main", "count", 0), 2);
  EXPECT_EQ(TIniFile(path).ReadString("tail", "name", ""), "last");
  RecordProperty("old_or_new", std::to_string(seen[0]) + "/" + std::to_string(seen[1]));
}

TEST(IniFileCrash, KilledBatchLeavesTheOldFileWhole) {
  const TTempFolder temp("vt_inibatchcrash");
  const fs::path dir = temp.Folder();
  const std::string path = (dir / "Own.ini").string();
  const std::string a(3000, 'a'), b(3000, 'b');

  std::vector<std::string> wholeFiles;
  for (const std::string* blob : {&a, &b}) {
    TIniFile ini(path);
    ini.BeginBatch();
    ini.WriteInteger("main", "count", kEntries);
    for (int e = 1; e <= kEntries; ++e) {
      ini.WriteString(std::to_string(e), "name", "entry " + std::to_string(e));
      ini.WriteString(std::to_string(e), "blob", *blob);
    }
    ini.CommitBatch();
    wholeFiles.push_back(Slurp(path));
  }
  ASSERT_NE(wholeFiles[0], wholeFiles[1]);

  const std::vector<int> seen = KillWriterRounds(
      path, [&] { RewriteInBatchesForever(path, a, b); }, wholeFiles, [&] {
        TIniFile ini(path);
        EXPECT_EQ(ini.ReadInteger("main", "count", 0), kEntries);
        EXPECT_EQ(ini.ReadString(std::to_string(kEntries), "name", ""), "entry 100");
      });
  RecordProperty("old_or_new", std::to_string(seen[0]) + "/" + std::to_string(seen[1]));
}

// Whether making the object raises the unhandled error; in a child that an
// alarm ends, so that a read that blocks fails the test instead of holding it.
bool RaisesWithin10Seconds(const std::string& path) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::alarm(10);
    try {
      TIniFile ini(path);
    } catch (const EUnhandledError& e) {
      _exit(std::string(e.what()).find(path) != std::string::npos ? 0 : 2);
    }
    _exit(1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(IniFileKinds, OnlyARegularFileOrALinkToOneIsRead) {
  const TTempFolder temp("vt_inikind");
  const fs::path dir = temp.Folder();
  ASSERT_EQ(::mkfifo((dir / "fifo.ini").c_str(), 0600), 0);
  fs::create_symlink("fifo.ini", dir / "tofifo.ini");
  fs::create_symlink("/dev/zero", dir / "zero.ini");
  fs::create_directory(dir / "folder.ini");
  for (const char* name : {"fifo.ini", "tofifo.ini", "zero.ini", "folder.ini"})
    EXPECT_TRUE(RaisesWithin10Seconds((dir / name).string())) << name;
  std::ofstream(dir / "real.ini", std::ios::binary) << "[a]\nk=v\n";
  fs::create_symlink("real.ini", dir / "link.ini");
  EXPECT_EQ(TIniFile((dir / "link.ini").string()).ReadString("a", "k", ""), "v");
}

// Under a file-size limit the rewrite fails and the program lives on to
// report it; the old file stays whole, and no temporary file is left.
TEST(IniFileLimits, RewritePastTheFileSizeLimitRaises) {
  const TTempFolder temp("vt_inilimit");
  const fs::path file = fs::path(temp.Folder()) / "Own.ini";
  const std::string old = "[main]\ncount=0\n";
  std::ofstream(file, std::ios::binary) << old;
  const pid_t pid = ::fork();
  if (pid == 0) {
    const rlimit limit{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    try {
      TIniFile(file.string()).WriteString("1", "name", std::string(200, 'x'));
    } catch (const EUnhandledError&) {
      _exit(0);
    }
    _exit(1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_EQ(Slurp(file), old);
  EXPECT_EQ(std::distance(fs::directory_iterator(temp.Folder()), fs::directory_iterator()), 1);
}

// What a killed rewrite left beside the file, even a read-only file or a
// link to one elsewhere, goes at the next rewrite and nothing is written
// through it.
TEST(IniFileLimits, NextRewriteRemovesALeftTemporaryFile) {
  const TTempFolder temp("vt_inileft");
  const fs::path dir = temp.Folder();
  std::ofstream(dir / "outside.txt", std::ios::binary) << "keep";
  for (int kind = 0; kind < 3; ++kind) {
    const fs::path left = dir / "Own.ini.tmp~";
    if (kind == 2) {
      fs::create_symlink(dir / "outside.txt", left);
    } else {
      std::ofstream(left, std::ios::binary) << "[main]\ncount=9";
      if (kind == 1) fs::permissions(left, fs::perms::owner_read);
    }
    TIniFile((dir / "Own.ini").string()).WriteInteger("main", "count", kind);
    EXPECT_FALSE(fs::exists(fs::symlink_status(left))) << kind;
    EXPECT_EQ(Slurp(dir / "Own.ini"), "[main]\r\ncount=" + std::to_string(kind) + "\r\n");
  }
  EXPECT_EQ(Slurp(dir / "outside.txt"), "keep");
}

// A settings file kept elsewhere and linked into the installation.
TEST(IniFileLinks, LinkedFileIsRewrittenWhereTheLinkPoints) {
  const TTempFolder temp("vt_inilink");
  const fs::path dir = temp.Folder();
  fs::create_directories(dir / "real");
  const fs::path file = dir / "real" / "options.ini";
  std::ofstream(file, std::ios::binary) << "[qemu]\nram=128\n";
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink("real/options.ini", dir / "options.ini");
  fs::create_symlink(dir / "options.ini", dir / "again.ini");
  fs::create_symlink("real/none.ini", dir / "dangling.ini");

  TIniFile((dir / "options.ini").string()).WriteString("qemu", "ram", "256");
  TIniFile((dir / "again.ini").string()).WriteString("paths", "db", "cat");
  TIniFile((dir / "dangling.ini").string()).WriteString("a", "k", "v");

  EXPECT_TRUE(fs::is_symlink(dir / "options.ini"));
  EXPECT_EQ(fs::read_symlink(dir / "options.ini"), "real/options.ini");
  EXPECT_TRUE(fs::is_symlink(dir / "again.ini"));
  EXPECT_TRUE(fs::is_symlink(dir / "dangling.ini"));
  EXPECT_EQ(Slurp(file), "[qemu]\nram=256\n[paths]\ndb=cat\n");
  EXPECT_EQ(Slurp(dir / "real" / "none.ini"), "[a]\r\nk=v\r\n");
  // Nor does the rewrite open the file to other users.
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 4);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "real"), fs::directory_iterator()), 2);

  fs::create_symlink("loop.ini", dir / "loop.ini");
  EXPECT_THROW(TIniFile((dir / "loop.ini").string()).WriteString("a", "k", "v"),
               EUnhandledError);
  EXPECT_TRUE(fs::is_symlink(dir / "loop.ini"));
}

}  // namespace
