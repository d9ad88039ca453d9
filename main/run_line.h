#pragma once
// The pure parts of a run: the QEMU build table, disk names, the memory
// figures and the command line.

#include <cstdint>
#include <string>

// One row of the QEMU build table.
struct TQemuVariant {
  std::string Program;    // relative to RootDir, without extension
  std::string Options;    // the rest of the base command, ending with a blank
  std::string Version;    // written after " QEMU: "
  std::string ErrorFile;  // RootDir + the build's stderr.txt
  bool Kqemu = false;
};

// QemuChoice as the runs take it: a value outside 0 to 3 (only a hand-edited
// settings file holds one) is the automatic choice 0, so that every run has
// a build and an error file.
int32_t EffectiveQemuChoice(int32_t choice);
// Whether a run loads kqemu: the first build's automatic or kqemu choice,
// on a 32-bit host. The build table and the kqemu tools both ask this.
bool UsesKqemu(int32_t choice, bool host64);
// The row for the choice and the host.
TQemuVariant QemuVariantFor(int32_t choice, bool host64);
// The base command as it starts a command line: RootDir and the program,
// then its options.
std::string BaseCommandLine(const TQemuVariant& variant);

// The image's own virtual disk: "hdd-", the file name without its last
// three characters, "img".
std::string PerOsDisk(const std::string& filename);

// Free memory in whole megabytes as the image run figures it: each value
// rounded down on its own before the two are added.
int64_t FreeMemoryMb(uint64_t availPhys, uint64_t availVirtual);
// As the boot of the global disk figures it: the sum rounded down, which
// can give one megabyte more.
int64_t SummedFreeMemoryMb(uint64_t availPhys, uint64_t availVirtual);
bool RamCheckPasses(int32_t ram, int64_t freeMb);

// The media and boot options for an ostype; false for any other word.
bool MediaOptions(const std::string& ostype, std::string& media, std::string& boot);

struct TQemuRun {
  TQemuVariant Variant;
  std::string Other, Vga, OsType, Filename;
  int32_t Ram = 0;
  std::string PerOsPiece;  // "-hdd ..." when the image's own disk exists
  bool GlobalDisk = false;
};
// The QEMU command line of a run; false when the ostype is none of the three.
bool QemuCommandLine(const TQemuRun& run, std::string& line);
