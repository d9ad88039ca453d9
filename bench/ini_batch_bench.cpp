// Deleting entry 1 of 100 from an own-entries file in one batch: the keys of
// entries 2..100 move down one section, the last section goes, the count
// drops; once with the INI class alone, once with the program's own
// RemoveOwnEntry. Timed against the floor of copying the file once the way
// the program writes files (read, temporary file, rename); so is the same
// change without a batch, which shows what the batch saves.
// Usage: ini_batch_bench FOLDER [RUNS]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "main/os_entry.h"
#include "main/own_entries.h"
#include "main/settings.h"
#include "platform/filesystem.h"
#include "platform/inifile.h"

namespace {

const int kEntries = 100;

std::string OwnEntriesText() {
  std::string s = "[main]\r\ncount=" + std::to_string(kEntries) + "\r\n";
  for (int i = 1; i <= kEntries; ++i) {
    const std::string n = std::to_string(i);
    s += "[" + n + "]\r\nname=Own system " + n + "\r\nversion=1." + n +
         "\r\ndownload=http://127.0.0.1/own/os" + n + ".iso\r\nfilename=os" + n +
         ".iso\r\nostype=cdrom\r\nvga=std\r\n";
  }
  return s;
}

void DeleteFirstEntry(const std::string& path, bool batch) {
  TIniFile ini(path);
  if (batch) ini.BeginBatch();
  for (int i = 1; i < kEntries; ++i)
    for (size_t k = 0; k < kOwnFieldCount; ++k) {
      const char* key = kEntryKeys[k].Key;
      ini.WriteString(std::to_string(i), key, ini.ReadString(std::to_string(i + 1), key, ""));
    }
  ini.EraseSection(std::to_string(kEntries));
  ini.WriteInteger("main", "count", kEntries - 1);
  if (batch) ini.CommitBatch();
}

void CopyOnce(const std::string& from, const std::string& to) {
  std::string text;
  if (!ReadWholeFile(from, text) || !WriteWholeFile(to, text)) std::exit(2);
}

double Millis(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Runs each case once per round, in turn, so that both see the same load on
// the machine; the file is laid out anew, untimed, before every run.
template <typename F>
double TimeOnce(const std::string& path, const std::string& original, F f) {
  if (!WriteWholeFile(path, original)) std::exit(2);
  const auto start = std::chrono::steady_clock::now();
  f();
  return Millis(std::chrono::steady_clock::now() - start);
}

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

bool Moved(const std::string& path) {
  TIniFile ini(path);
  return ini.ReadInteger("main", "count", 0) == kEntries - 1 &&
         ini.ReadString("1", "name", "") == "Own system 2" &&
         ini.ReadString("99", "download", "") == "http://127.0.0.1/own/os100.iso" &&
         !ini.SectionExists(std::to_string(kEntries));
}

void Row(const char* name, double millis, double floorMillis) {
  std::printf("%-34s %10.2f ms %10.2f ms %7.2fx\n", name, millis, floorMillis,
              millis / floorMillis);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FOLDER [RUNS]\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
  // The file where RemoveOwnEntry looks for it.
  RootDir = dir + "/";
  DbDir = "db";
  if (!DirectoryExists(RootDir + DbDir) && !CreateDir(RootDir + DbDir)) return 2;
  const std::string own = OwnFile(), copy = dir + "/Copy.ini";
  const std::string original = OwnEntriesText();

  std::vector<double> batch, routine, floor;
  for (int r = 0; r < runs; ++r) {
    batch.push_back(TimeOnce(own, original, [&] { DeleteFirstEntry(own, true); }));
    if (!Moved(own)) {
      std::fprintf(stderr, "the batch did not move the entries\n");
      return 1;
    }
    routine.push_back(TimeOnce(own, original, [] { RemoveOwnEntry(1); }));
    if (!Moved(own)) {
      std::fprintf(stderr, "RemoveOwnEntry did not move the entries\n");
      return 1;
    }
    floor.push_back(TimeOnce(copy, original, [&] { CopyOnce(own, copy); }));
  }
  // For scale: the same change with every write rewriting the file.
  const double single = TimeOnce(own, original, [&] { DeleteFirstEntry(own, false); });
  if (!Moved(own)) return 1;

  const double f = Median(floor);
  std::printf("Floor: copying the file of 100 own entries once\n");
  std::printf("%-34s %13s %13s %8s\n", "case", "time", "one copy", "ratio");
  Row("delete 1 of 100 own entries", Median(batch), f);
  Row("  the same without a batch", single, f);
  Row("RemoveOwnEntry(1) of 100", Median(routine), f);
  return 0;
}
