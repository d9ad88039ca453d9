// The tool launchers of the installation root on this machine, run by
// themselves: what the system's QEMU is given, and the md5 tool's answers.
#include <gtest/gtest.h>

#include "tests/demo_root.h"

namespace {

// Fixture that installs the qemu launcher script as two builds, qemu1 and qemu2, and puts fake
// qemu-system-i386 and qemu-system-x86_64 scripts on PATH. Each test runs a launcher and then
// reads back the exact argument list the launcher passed to the system binary.
class QemuLauncherTest : public ::testing::Test {
 protected:
  QemuLauncherTest() {
    root_.Install(std::string(SOURCE_ROOT) + "/scripts/tools/qemu", "qemu1/qemu.exe");
    root_.Install(std::string(SOURCE_ROOT) + "/scripts/tools/qemu", "qemu2/qemu.exe");
    // The install step copies the script, and RunWithInput can only start it once it is
    // executable.
    for (const char* q : {"qemu1/qemu.exe", "qemu2/qemu.exe"})
      ::chmod(root_.Path(q).c_str(), 0755);
    // Each fake binary overwrites args.txt with its own base name followed by one argument per
    // line, then writes "warned" to stderr. The tests expect that stderr text to end up in the
    // build's own stderr.txt.
    for (const char* bin : {"qemu-system-i386", "qemu-system-x86_64"})
      root_.Script(std::string("fakebin/") + bin,
                  "printf '%s\\n' \"$(basename \"$0\")\" \"$@\" > '" + root_.Path("args.txt") +
                      "'\necho warned >&2");
    // A raw image filled with zero bytes. The tests pass it with -fda and -cdrom.
    root_.Write("images/demo.img", std::string(1474560, '\0'));
    // The qcow2 image exists so that the launcher sees a non-raw disk, which it passes on
    // unchanged, for example "-hdb images/q.img". A failed qemu-img only marks the test as failed,
    // and the fixture goes on.
    const std::string cmd = "qemu-img create -q -f qcow2 '" + root_.Path("images/q.img") + "' 1M";
    if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "qemu-img";
    // The fakebin folder comes first, so the launcher finds the fake qemu-system-* scripts before
    // any real ones.
    path_ = root_.Path("fakebin") + ":" + std::getenv("PATH");
  }
  // The PATH guard lasts only for this call. The run starts in the root folder, so relative names
  // like images/q.img resolve there. The result is args.txt split into lines, with the binary's
  // name first.
  std::vector<std::string> Launch(const std::string& build, const std::vector<std::string>& args) {
    TEnvGuard env("PATH", path_.c_str());
    RunWithInput(root_.Path(build + "/qemu.exe"), args, root_.Dir(), "", 30);
    return SplitLines(root_.Read("args.txt"));
  }

  TTempRoot root_;
  std::string path_;
};

// With no display, -L and -kernel-kqemu are dropped. -soundhw ac97 becomes a silent audiodev plus
// an AC97 device, and -localtime becomes -rtc. The raw floppy becomes a -drive with format=raw. At
// the end, "-display none" and one muxed stdio chardev are added, shared by the serial port and
// the monitor.
TEST_F(QemuLauncherTest, OldOptionsBecomeTodaysWithoutADisplay) {
  TEnvGuard d("DISPLAY", nullptr), w("WAYLAND_DISPLAY", nullptr);
  const auto args = Launch("qemu1", {"-L", "./qemu1", "-kernel-kqemu", "-soundhw", "ac97",
                                     "-localtime", "-m", "512", "-vga", "cirrus", "-fda",
                                     "images//demo.img", "-hdb", "images/q.img", "-boot",
                                     "once=a"});
  const std::vector<std::string> expected = {
      "qemu-system-i386", "-audiodev", "none,id=vtsound", "-device", "AC97,audiodev=vtsound",
      "-rtc", "base=localtime", "-m", "512", "-vga", "cirrus", "-drive",
      "file=images//demo.img,if=floppy,index=0,format=raw", "-hdb", "images/q.img", "-boot",
      "once=a", "-display", "none", "-chardev", "stdio,id=vtserial,mux=on,signal=on",
      "-serial", "chardev:vtserial", "-mon", "chardev=vtserial"};
  EXPECT_EQ(args, expected);
  EXPECT_EQ(root_.Read("qemu1/stderr.txt"), "warned\n");
}

// With DISPLAY set, nothing is appended, and the user's own -serial null stays. A comma in an -hdd
// name is left alone, and a backslash in -L is handled like a slash. Even with these sound-server
// variables unset or pointing nowhere, the audio backend is still none.
TEST_F(QemuLauncherTest, SecondBuildWithADisplayAndOwnSerial) {
  TEnvGuard d("DISPLAY", ":9"), p("PULSE_SERVER", nullptr), x("XDG_RUNTIME_DIR", "/nonexistent");
  const auto args = Launch("qemu2", {"-L", ".\\qemu2", "-soundhw", "ac97", "-localtime",
                                     "-serial", "null", "-hdd", "images/q,x.img", "-cdrom",
                                     "images//demo.img"});
  const std::vector<std::string> expected = {
      "qemu-system-x86_64", "-audiodev", "none,id=vtsound", "-device", "AC97,audiodev=vtsound",
      "-rtc", "base=localtime", "-serial", "null", "-hdd", "images/q,x.img", "-cdrom",
      "images//demo.img"};
  EXPECT_EQ(args, expected);
  EXPECT_EQ(root_.Read("qemu2/stderr.txt"), "warned\n");
}

// A raw -hda becomes -drive file=..., and the comma in its name is doubled because -drive uses
// commas to separate options. -nographic suppresses the appended display and serial arguments.
TEST_F(QemuLauncherTest, RawImageNameWithACommaAndNographic) {
  TEnvGuard d("DISPLAY", nullptr), w("WAYLAND_DISPLAY", nullptr);
  root_.Write("images/a,b.img", std::string(4096, '\0'));
  const auto args = Launch("qemu1", {"-nographic", "-hda", "images/a,b.img"});
  const std::vector<std::string> expected = {"qemu-system-i386", "-nographic", "-drive",
                                             "file=images/a,,b.img,if=ide,index=0,format=raw"};
  EXPECT_EQ(args, expected);
}

// The md5 tool takes "-c<sum>" followed by a file. It exits 0 only on a match, and the hex
// comparison ignores case. It exits 1 when the sum differs or the file cannot be read, and 2 for
// any other shape of arguments. Its output is empty on success.
TEST(Md5Launcher, ExitCodeZeroOnlyForTheMatchingSum) {
  TTempRoot root;
  root.Install(std::string(SOURCE_ROOT) + "/scripts/tools/md5", "md5sum/md5.exe");
  ::chmod(root.Path("md5sum/md5.exe").c_str(), 0755);
  root.Write("x.img", "hello\n");
  root.Write("back\\slash.img", "hello\n");
  const std::string sum = "b1946ac92492d2347c6235b4d2611184";  // of "hello\n"
  std::string upper = sum;
  // An uppercase copy of the sum, used to show that a match does not depend on hex case.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const struct {
    std::vector<std::string> args;
    int code;
    const char* output;
  } cases[] = {
      {{"-c" + sum, "x.img"}, 0, ""},
      {{"-c" + upper, "x.img"}, 0, ""},
      {{"-c" + sum, "back\\slash.img"}, 0, ""},
      {{"-c" + sum.substr(1), "x.img"}, 1, "md5 sum differs"},
      {{"-c" + sum, "missing.img"}, 1, "cannot read missing.img"},
      {{"-c", "x.img"}, 2, "usage: md5 -c<sum> <file>"},
      {{sum, "x.img"}, 2, "usage: md5 -c<sum> <file>"},
      {{"-c" + sum}, 2, "usage: md5 -c<sum> <file>"},
  };
  // Each case is a separate run. args[0] tags any failure with the case it belongs to.
  for (const auto& c : cases) {
    auto r = RunWithInput(root.Path("md5sum/md5.exe"), c.args, root.Dir(), "", 10);
    EXPECT_EQ(r.ExitCode, c.code) << c.args[0];
    EXPECT_EQ(r.Output, c.output) << c.args[0];
  }
}

}  // namespace
