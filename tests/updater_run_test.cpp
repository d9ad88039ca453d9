// The updater as a user runs it: against a web server on 127.0.0.1, with
// the system's Wget and 7-Zip behind the root's tool paths, and a recording
// stand-in for Vantorel and for the new-program package.

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "tests/support/env_guard.h"
#include "tests/support/local_server.h"
#include "tests/tools_fixture.h"

namespace {

const char* const kBase = "/quelmo/vantorel2";

std::string Sha256Of(const std::string& path) {
  std::string digest;
  if (FILE* p = ::popen(("sha256sum '" + path + "'").c_str(), "r")) {
    char buf[65] = {0};
    if (std::fread(buf, 1, 64, p) == 64) digest = buf;
    ::pclose(p);
  }
  return digest;
}

bool HasLine(const std::string& output, const std::string& line) {
  return ("\n" + output).find("\n" + line + "\n") != std::string::npos;
}

// A zip archive of files of the folder, made with the system's 7za.
void MakeZip(const TTempRoot& folder, const std::string& zip, const std::vector<std::string>& files) {
  std::vector<std::string> args = {"a", "-bd", zip};
  args.insert(args.end(), files.begin(), files.end());
  auto z = RunWithInput("/usr/bin/7za", args, folder.Dir(), "");
  ASSERT_EQ(z.ExitCode, 0) << z.Output;
}

// An archive written by Python's zipfile, its entries' names and contents
// given as a Python expression of (name, text) pairs.
void ServeZipOf(const std::string& zip, const std::string& entries) {
  std::remove(zip.c_str());
  // The system's Python where there is one: a version manager's shim takes
  // seconds to start on a busy machine.
  auto p = RunWithInput("/bin/sh",
                        {"-c", "p=/usr/bin/python3; [ -x $p ] || p=python3; exec $p - \"$0\"", zip},
                        "/tmp",
                        "import sys, zipfile\n"
                        "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                        "    for name, text in " + entries + ":\n"
                        "        z.writestr(name, text)\n");
  ASSERT_EQ(p.ExitCode, 0) << p.Output;
}

// The project's signing script, as whoever publishes an update runs it.
void SignUpdate(const std::vector<std::string>& args) {
  auto r = RunWithInput(SOURCE_ROOT "/scripts/sign-update.sh", args, "/tmp", "");
  ASSERT_EQ(r.ExitCode, 0) << r.Output;
}

const char* const kNoSignature = " > Error: the update server's version file has no signature.";
const char* const kBadSignature =
    " > Error: the update server's version file is not signed with the trusted key.";
const char* const kNoKey = " > No update key is set, so no update is taken from the update server.";

class UpdaterRunTest : public ::testing::Test {
 protected:
  UpdaterRunTest() : server_(site_.Dir()) {
    // A started program must take over this terminal, never open a window.
    env_.UnsetDesktop();
    root_.InstallUpdater();
    InstallWgetAnd7za(root_);
    InstallRecorder(root_, "vantorel.exe", "vantorel.started");
    root_.Write("ver.ini", "[version]\nversion=2.2.1\naver=5\n");
    root_.Write("db/db.ini", "[version]\nversion=2026.1\naver=7\n");
    // The publisher's key pair; the installation trusts its public half.
    SignUpdate({"newkey", keys_.Path("update.key"), keys_.Path("update.pem")});
    SignUpdate({"newkey", keys_.Path("other.key"), keys_.Path("other.pem")});
    root_.Write("update.pem", keys_.Read("update.pem"));
    Settings("");
  }

  std::string Base() const { return server_.Url() + kBase; }
  void Settings(const std::string& more, const std::string& key = "key=update.pem\n") {
    root_.Write("options.ini", "[update]\nserver=" + Base() + "\n" + key + more);
  }
  std::string Site(const std::string& relative) const {
    return site_.Path(std::string(kBase).substr(1) + "/" + relative);
  }
  void Serve(const std::string& relative, const std::string& contents) {
    site_.Write(std::string(kBase).substr(1) + "/" + relative, contents);
  }
  // The version file with its signature, by the publisher's key unless
  // another is named ("" for none).
  void ServeSigned(const std::string& contents, const std::string& key = "update.key") {
    Serve("ver.ini", contents);
    std::remove(Site("ver.ini.sig").c_str());
    if (!key.empty()) SignUpdate({"sign", keys_.Path(key), Site("ver.ini")});
  }
  void ServeVersions(int aver, int dbAver, const std::string& more = "",
                     const std::string& dbMore = "") {
    ServeSigned("[version]\nversion=2.3.0\naver=" + std::to_string(aver) + "\n" + more +
                "[db]\nversion=2026.2\naver=" + std::to_string(dbAver) + "\n" + dbMore);
  }
  // A package that records its start in the site folder, which no run
  // touches. Its digest goes into the server's version file unless another
  // is given ("" for none).
  void ServePackage(int aver, const char* digest = nullptr) {
    const std::string package = std::string(kBase).substr(1) + "/down/prg.exe";
    InstallRecorder(site_, package, "prg.started");
    const std::string sha = digest ? digest : Sha256Of(site_.Path(package));
    if (!digest) {
      EXPECT_EQ(sha.size(), 64u);
    }
    ServeVersions(aver, 7, sha.empty() ? "" : "prgsha256=" + sha + "\n");
  }
  TProgramResult Run(const std::string& input, const std::vector<std::string>& args = {}) {
    return RunWithInput(root_.Path("updater/updater.exe"), args, root_.Path("updater"), input);
  }
  std::vector<std::string> Requests() const { return server_.Requests(); }
  bool Requested(const std::string& path) const {
    for (const auto& r : Requests())
      if (r == kBase + path) return true;
    return false;
  }
  bool VantorelStarted() const { return root_.Exists("vantorel.started"); }

  TEnvGuard env_;
  TTempRoot site_;
  TLocalServer server_;
  TTempRoot root_;
  TTempRoot keys_;
};

TEST_F(UpdaterRunTest, NothingToUpdateHandsBackToVantorel) {
  Serve("status.php", "OK\n");
  ServeVersions(5, 7);
  root_.Write("needupdate", "");
  auto r = Run("\n");
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  const std::vector<std::string> expected = {
      "Vantorel updater v 2.2.1",
      "Written by Quelmo - vantorel.example.org",
      "",
      "Read what's new in Vantorel:",
      Base() + "/news/",
      "",
      " Checking for updates ..... [ OK ]",
      "",
      " > No updates found!",
      "",
      "Press <Enter> to continue",
  };
  EXPECT_EQ(SplitLines(r.Output), expected) << r.Output;
  EXPECT_FALSE(root_.Exists("needupdate"));
  EXPECT_FALSE(root_.Exists("updater/temp"));
  ASSERT_TRUE(VantorelStarted());
  // Started with no parameters in the root, so its markers are found there.
  EXPECT_EQ(root_.Read("vantorel.started"), "cwd:" + root_.Dir().substr(0, root_.Dir().size() - 1) + "\n");
}

// A read-only marker made every exit of Vantorel start the updater, which
// handed back to Vantorel: the chain ends after one updater run.
TEST_F(UpdaterRunTest, AMarkerThatCannotBeDeletedStartsTheUpdaterOnce) {
  Serve("status.php", "Err1\n");
  root_.InstallVantorel();
  InstallToolFiles(root_);
  root_.Write("needupdate", "");
  ASSERT_EQ(::chmod(root_.Path("needupdate").c_str(), 0444), 0);
  // Exit, Enter at the hand-back, and so on: five exits at most.
  std::string input;
  for (int i = 0; i < 5; ++i) input += "0\n\n";
  auto r = RunWithInput(root_.Path("vantorel.exe"), {}, root_.Dir(), input);
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_EQ(CountOf(r.Output, "Vantorel updater v"), 1) << r.Output;
  EXPECT_EQ(CountOf(r.Output, "\nStarting updater ... [ OK ]\n"), 1) << r.Output;
  EXPECT_EQ(CountOf(r.Output, "\nReading db ...\n"), 2) << r.Output;
  EXPECT_NE(r.Output.find("\n > Update server is not responding, try later.\n"
                          " > Error: the file needupdate could not be deleted; please delete it "
                          "by hand.\n\nPress <Enter> to continue"),
            std::string::npos)
      << r.Output;
  EXPECT_TRUE(root_.Exists("needupdate"));
}

// Wget's "temp\" paths are relative to the working folder: started from
// another folder that holds files of the same names, the updater still
// uses only the root's.
TEST_F(UpdaterRunTest, StartedFromAnotherFolderItUsesOnlyTheRootsFiles) {
  Serve("status.php", "OK\n");
  ServeVersions(5, 7);
  TTempFolder other("vt-elsewhere");
  other.Write("temp/keep.txt", "keep");
  other.Write("needupdate", "");
  root_.Write("needupdate", "");
  auto r = RunWithInput(root_.Path("updater/updater.exe"), {}, other.Dir(), "\n");
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_TRUE(HasLine(r.Output, " Checking for updates ..... [ OK ]")) << r.Output;
  EXPECT_TRUE(HasLine(r.Output, " > No updates found!")) << r.Output;
  EXPECT_FALSE(root_.Exists("needupdate"));
  EXPECT_TRUE(other.Exists("needupdate"));
  EXPECT_EQ(other.Read("temp/keep.txt"), "keep");
  EXPECT_FALSE(other.Exists("temp/status.dat"));
  EXPECT_FALSE(other.Exists("temp/ver.ini"));
  ASSERT_TRUE(VantorelStarted());
  EXPECT_EQ(root_.Read("vantorel.started"), "cwd:" + root_.Folder() + "\n");
}

TEST_F(UpdaterRunTest, StatusRequestCarriesTheInstalledVersions) {
  Serve("status.php", "OK\n");
  ServeVersions(1, 1);
  struct Case {
    bool files;
    std::string query;
  } cases[] = {
      {true, "p=vantorel&v=2.2.1&av=5&dbv=2026.1&dbav=7"},
      // Without the version file and the catalogue index.
      {false, "p=vantorel&v=unknown&av=1&dbv=unknown&dbav=1"},
  };
  for (const auto& c : cases) {
    if (!c.files) {
      std::remove(root_.Path("ver.ini").c_str());
      std::remove(root_.Path("db/db.ini").c_str());
    }
    const size_t before = Requests().size();
    auto r = Run("\n");
    EXPECT_EQ(r.ExitCode, 0) << r.Output;
    const auto requests = Requests();
    ASSERT_EQ(requests.size(), before + 3) << r.Output;
    EXPECT_EQ(requests[before], std::string(kBase) + "/status.php?" + c.query);
    EXPECT_EQ(requests[before + 1], std::string(kBase) + "/ver.ini");
    EXPECT_EQ(requests[before + 2], std::string(kBase) + "/ver.ini.sig");
    EXPECT_TRUE(HasLine(r.Output, " > No updates found!")) << r.Output;
  }
  // Wget was given the paths relative to the updater's folder.
  const auto tools = SplitLines(root_.Read("tools.log"));
  ASSERT_GE(tools.size(), 3u);
  EXPECT_EQ(tools[0], "wget -q -T 20 -t 2 -O temp/status.dat " + Base() +
                          "/status.php?p=vantorel&v=2.2.1&av=5&dbv=2026.1&dbav=7");
  EXPECT_EQ(tools[1], "wget -q -T 20 -t 2 -P temp/ " + Base() + "/ver.ini");
  EXPECT_EQ(tools[2], "wget -q -T 20 -t 2 -P temp/ " + Base() + "/ver.ini.sig");
}

TEST_F(UpdaterRunTest, CatalogueVersionCannotGiveWgetAnOutputFile) {
  Serve("status.php", "OK\n");
  ServeVersions(5, 7);
  root_.Write("db/db.ini", "[version]\nversion=1 -O ../owned.txt\naver=7\n");
  auto r = Run("\n");
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_FALSE(root_.Exists("owned.txt"));
  ASSERT_FALSE(Requests().empty());
  EXPECT_EQ(Requests()[0], std::string(kBase) +
                               "/status.php?p=vantorel&v=2.2.1&av=5&dbv=1%20-O%20../owned.txt&dbav=7");
  EXPECT_TRUE(HasLine(r.Output, " > No updates found!")) << r.Output;
}

TEST_F(UpdaterRunTest, StatusRepliesOtherThanOk) {
  ServeVersions(9, 9);
  struct Case {
    std::string reply;
    const char* message;  // nullptr: the run goes on
  } cases[] = {
      {"OK\n", nullptr},
      {"OK\r\nmore\n", nullptr},
      {"OK", nullptr},
      {"Err1\n", " > Update server is not responding, try later."},
      {"ok\n", " > Update server is not responding!"},
      {"OK \n", " > Update server is not responding!"},
      {"", " > Update server is not responding!"},
      // Only the first line is read, however long the reply within its cap.
      {"OK\n" + std::string(4000, 'x'), nullptr},
      {std::string(4000, 'O'), " > Update server is not responding!"},
  };
  for (const auto& c : cases) {
    Serve("status.php", c.reply);
    Serve("down/db.zip", "");  // a failed unpack: the run goes on
    std::remove(root_.Path("vantorel.started").c_str());
    const size_t before = Requests().size();
    auto r = Run("\n");
    EXPECT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_TRUE(VantorelStarted()) << c.reply;
    if (c.message) {
      EXPECT_TRUE(HasLine(r.Output, " Checking for updates ..... [ Error ]")) << r.Output;
      EXPECT_TRUE(HasLine(r.Output, c.message)) << r.Output;
      EXPECT_EQ(Requests().size(), before + 1) << c.reply;
    } else {
      EXPECT_TRUE(HasLine(r.Output, " Checking for updates ..... [ OK ]")) << r.Output;
      EXPECT_GT(Requests().size(), before + 1) << c.reply;
    }
  }
}

TEST_F(UpdaterRunTest, FailedStatusRequestEndsWithoutHandBack) {
  auto r = Run("\n");
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  const auto lines = SplitLines(r.Output);
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(lines[6], " Checking for updates ... [ Error ]");
  EXPECT_EQ(r.Output.find("Press <Enter>"), std::string::npos);
  EXPECT_TRUE(root_.Exists("updater/temp"));
  EXPECT_FALSE(root_.Exists("updater/temp/status.dat"));
  EXPECT_FALSE(VantorelStarted());
  // The wait needs a line: without one the input has ended.
  EXPECT_EQ(Run("").ExitCode, 217);
}

TEST_F(UpdaterRunTest, ServerVersionFileNotFetched) {
  Serve("status.php", "OK\n");
  auto r = Run("\n");
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_TRUE(HasLine(r.Output, " Checking for updates ..... [ Error ]")) << r.Output;
  EXPECT_EQ(r.Output.find("Press <Enter>"), std::string::npos);
  EXPECT_TRUE(root_.Exists("updater/temp"));
  EXPECT_FALSE(VantorelStarted());
}

TEST_F(UpdaterRunTest, ServerVersionFileFetchedUnderAnotherName) {
  Serve("status.php", "OK\n");
  ServeVersions(9, 9);
  // A Wget that reports success and leaves no file.
  root_.Script("wget/wget.exe",
              "case \"$*\" in *ver.ini) exit 0;; esac\nexec /usr/bin/wget \"$@\" -t 1 -T 10\n");
  auto r = Run("\n");
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_TRUE(HasLine(r.Output, " > Error: Missing files on update server!")) << r.Output;
  EXPECT_FALSE(Requested("/down/db.zip"));
  EXPECT_FALSE(root_.Exists("updater/temp"));
  EXPECT_TRUE(VantorelStarted());
}

class CatalogueUpdateTest : public UpdaterRunTest {
 protected:
  CatalogueUpdateTest() {
    Serve("status.php", "OK\n");
    // The archive holds a new index and a new category file.
    TTempRoot content;
    content.Write("db.ini", "[version]\nversion=2026.2\naver=8\n");
    content.Write("Linux.ini", "[main]\ncount=0\n");
    const std::string zip = Site("down/db.zip");
    site_.MakeDir(std::string(kBase).substr(1) + "/down");
    MakeZip(content, zip, {"db.ini", "Linux.ini"});
  }
  // A newer catalogue; the signed version file names the archive's digest
  // unless another is given ("" for none).
  void ServeCatalogue(const char* digest = nullptr) {
    const std::string sha = digest ? digest : Sha256Of(Site("down/db.zip"));
    ServeVersions(5, 8, "", sha.empty() ? "" : "dbsha256=" + sha + "\n");
  }
  bool Unpacked() const { return root_.Read("tools.log").find("7za") != std::string::npos; }
  // An update of that many old category files, and one new, whose updater
  // is killed during the move.
  void KillDuringTheMove(int files);
  void KillWhenThere(const std::string& path);
  // A run whose archive is refused with that line before 7-Zip unpacks it.
  void ExpectRefusedBeforeTheUnpack(const std::string& line) {
    std::remove(root_.Path("tools.log").c_str());
    auto r = Run("\n");
    EXPECT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_TRUE(HasLine(r.Output, line)) << r.Output;
    EXPECT_FALSE(HasLine(r.Output, " > No updates found!")) << r.Output;
    EXPECT_EQ(root_.Read("tools.log").find("7za x"), std::string::npos) << line;
    EXPECT_EQ(root_.Read("db/db.ini"), oldIndex_) << line;
  }
  // A run that installed the fixture's archive, without a word of error.
  void ExpectTheNewCatalogue(const TProgramResult& r) {
    EXPECT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_EQ(r.Output.find("Error"), std::string::npos) << r.Output;
    EXPECT_EQ(root_.Read("db/db.ini"), newIndex_);
    EXPECT_EQ(root_.Read("db/Linux.ini"), "[main]\ncount=0\n");
  }
  const std::string oldIndex_ = "[version]\nversion=2026.1\naver=7\n";
  const std::string newIndex_ = "[version]\nversion=2026.2\naver=8\n";
};

// Started directly, with no Vantorel start before it to remove the link:
// the run neither writes nor deletes anything where the link points.
TEST_F(CatalogueUpdateTest, ALinkedTemporaryFolderGoesAsALink) {
  ServeCatalogue();
  TTempFolder elsewhere("vt-elsewhere");
  const std::vector<std::string> files = {"status.dat", "ver.ini", "ver.ini.sig", "db.zip",
                                          "newdb/db.ini"};
  for (const auto& f : files) elsewhere.Write(f, "keep " + f);
  std::filesystem::create_directory_symlink(elsewhere.Folder(), root_.Path("updater/temp"));
  auto r = Run("\n");
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_EQ(root_.Read("db/db.ini"), newIndex_) << r.Output;
  EXPECT_FALSE(std::filesystem::is_symlink(root_.Path("updater/temp")));
  for (const auto& f : files) EXPECT_EQ(elsewhere.Read(f), "keep " + f) << f;
  size_t entries = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(elsewhere.Dir()))
    entries += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(entries, files.size());
}

// Links planted inside a real temporary folder, one to a file outside the
// root and one to nothing there yet: Wget would write through either.
TEST_F(CatalogueUpdateTest, LinksInTheTemporaryFolderAreNotWrittenThrough) {
  ServeCatalogue();
  TTempFolder elsewhere("vt-elsewhere");
  const std::vector<std::string> names = {"status.dat", "ver.ini", "ver.ini.sig", "db.zip"};
  root_.MakeDir("updater/temp");
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string target = elsewhere.Path(names[i]);
    // Every other one dangles.
    if (i % 2 == 0) elsewhere.Write(names[i], "keep");
    std::filesystem::create_symlink(target, root_.Path("updater/temp/" + names[i]));
  }
  auto r = Run("\n");
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_EQ(root_.Read("db/db.ini"), newIndex_) << r.Output;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i % 2 == 0) EXPECT_EQ(elsewhere.Read(names[i]), "keep") << names[i];
    else EXPECT_FALSE(std::filesystem::exists(elsewhere.Path(names[i]))) << names[i];
  }
}

// A server that sends the archive one byte a second, which no idle
// time-out of Wget ever ends: the download's own time limit, a minute for
// an archive this small, ends it. CTest runs it apart.
TEST_F(CatalogueUpdateTest, ATricklingArchiveDownloadEnds) {
  TLocalServer trickling(site_.Dir(), std::string(kBase) + "/down/db.zip");
  root_.Write("options.ini", "[update]\nserver=" + trickling.Url() + kBase + "\nkey=update.pem\n");
  // The launcher becomes Wget, so the child the updater ends is Wget itself.
  root_.Script("wget/wget.exe", "exec /usr/bin/wget \"$@\"\n");
  const std::string zip = Site("down/db.zip");
  ServeVersions(5, 8, "", "dbsha256=" + Sha256Of(zip) + "\ndbsize=" +
                              std::to_string(std::filesystem::file_size(zip)) + "\n");
  // The updater's own limits end it; the runner's only guards the test.
  auto r = RunWithInput(root_.Path("updater/updater.exe"), {}, root_.Path("updater"), "\n", 120);
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_NE(r.Output.find("\n > Downloading new database: version 2026.2 ... [ Error ]\n"
                          " > No updates found!\n"),
            std::string::npos)
      << r.Output;
  EXPECT_EQ(root_.Read("db/db.ini"), oldIndex_);
  EXPECT_TRUE(VantorelStarted());
}

TEST_F(CatalogueUpdateTest, EqualRevisionDoesNothing) {
  ServeSigned("[version]\naver=5\n[db]\nversion=other text\naver=7\n");
  auto r = Run("\n");
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_TRUE(HasLine(r.Output, " > No updates found!")) << r.Output;
  EXPECT_FALSE(Requested("/down/db.zip"));
  EXPECT_EQ(root_.Read("db/db.ini"), "[version]\nversion=2026.1\naver=7\n");
}

TEST_F(CatalogueUpdateTest, HigherRevisionIsUnpackedOverTheCatalogue) {
  ServeCatalogue();
  struct Case {
    std::string folder;
  } cases[] = {{"db"}, {"catalog"}, {"my db"}};
  for (const auto& c : cases) {
    Settings("[paths]\ndb=" + c.folder + "\n");
    root_.Write(c.folder + "/db.ini", "[version]\nversion=2026.1\naver=7\n");
    root_.Write(c.folder + "/Own.ini", "[main]\ncount=1\n");
    std::remove(root_.Path("tools.log").c_str());
    auto r = Run("\n");
    EXPECT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_NE(r.Output.find("\n > Downloading new database: version 2026.2 ... [ OK ]\n"
                            " > Unpacking ... \n"),
              std::string::npos)
        << r.Output;
    EXPECT_FALSE(HasLine(r.Output, " > No updates found!")) << r.Output;
    EXPECT_EQ(root_.Read(c.folder + "/db.ini"), "[version]\nversion=2026.2\naver=8\n");
    EXPECT_EQ(root_.Read(c.folder + "/Linux.ini"), "[main]\ncount=0\n");
    EXPECT_EQ(root_.Read(c.folder + "/Own.ini"), "[main]\ncount=1\n");
    EXPECT_FALSE(root_.Exists("updater/temp"));
    EXPECT_TRUE(VantorelStarted());
    // 7-Zip unpacks into a folder of its own; the files are moved from there.
    const auto tools = SplitLines(root_.Read("tools.log"));
    ASSERT_EQ(tools.size(), 6u) << root_.Read("tools.log");
    EXPECT_EQ(tools[3], "wget -q -T 20 -t 2 -P temp/ " + Base() + "/down/db.zip");
    // Its listing first, for the size and count of what it unpacks to.
    EXPECT_EQ(tools[4], "7za l -slt temp/db.zip");
    EXPECT_EQ(tools[5], "7za x -bd -otemp/newdb/ -y temp/db.zip");
  }
}

TEST_F(CatalogueUpdateTest, FailedArchiveDownloadGoesOn) {
  ServeCatalogue();
  std::remove(site_.Path(std::string(kBase).substr(1) + "/down/db.zip").c_str());
  auto r = Run("\n");
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_NE(r.Output.find("\n > Downloading new database: version 2026.2 ... [ Error ]\n"
                          " > No updates found!\n"),
            std::string::npos)
      << r.Output;
  EXPECT_EQ(root_.Read("db/db.ini"), "[version]\nversion=2026.1\naver=7\n");
  EXPECT_TRUE(VantorelStarted());
}

TEST_F(CatalogueUpdateTest, MissingSevenZipEndsTheRunWithItsError) {
  ServeCatalogue();
  std::remove(root_.Path("7z/7za.exe").c_str());
  auto r = Run("\n");
  EXPECT_EQ(r.ExitCode, 217) << r.Output;
  EXPECT_NE(r.Output.find("Failed to execute " + root_.Dir() + "updater/..\\7z\\7za.exe l -slt"),
            std::string::npos)
      << r.Output;
  EXPECT_FALSE(VantorelStarted());
  EXPECT_TRUE(root_.Exists("updater/temp/db.zip"));
}

TEST_F(UpdaterRunTest, NewerProgramIsDownloadedCheckedAndStarted) {
  Serve("status.php", "OK\n");
  ServePackage(6);
  // An old package is not what gets started.
  root_.Write("updater/temp/prg.exe", "old");
  auto r = Run("");
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_NE(r.Output.find("\n > Downloading new program: version 2.3.0 ... [ OK ]\n"
                          " > Starting update ... [ OK ]\n"),
            std::string::npos)
      << r.Output;
  EXPECT_EQ(r.Output.find("Press <Enter>"), std::string::npos);
  EXPECT_EQ(r.Output.find("continue anyway"), std::string::npos);
  EXPECT_FALSE(VantorelStarted());
  EXPECT_TRUE(root_.Exists("updater/temp/prg.exe"));
  ASSERT_TRUE(site_.Exists("prg.started")) << r.Output;
  EXPECT_EQ(site_.Read("prg.started"),
            "cwd:" + root_.Dir().substr(0, root_.Dir().size() - 1) + "\n");
  EXPECT_TRUE(HasLine(root_.Read("tools.log"), "wget -q -T 20 -t 2 -P temp/ " + Base() +
                                                   "/down/prg.exe"));
}

TEST_F(UpdaterRunTest, PackageWithoutItsDigestIsNotStarted) {
  Serve("status.php", "OK\n");
  struct Case {
    const char* digest;
  } cases[] = {
      {""},  // no key
      {"0000000000000000000000000000000000000000000000000000000000000000"},
      {"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},  // an empty file's
  };
  for (const auto& c : cases) {
    ServePackage(6, c.digest);
    std::remove(root_.Path("vantorel.started").c_str());
    auto r = Run("\n");
    EXPECT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_NE(r.Output.find("\n > Downloading new program: version 2.3.0 ... [ Error ]\n"
                            " > Error: the program package does not match the signed version "
                            "file.\n > No updates found!\n"),
              std::string::npos)
        << r.Output;
    EXPECT_FALSE(site_.Exists("prg.started"));
    EXPECT_TRUE(VantorelStarted());
  }
}

TEST_F(UpdaterRunTest, PortableEditionAsksFirst) {
  Serve("status.php", "OK\n");
  ServePackage(6);
  Settings("[options]\nportable=1\n");
  struct Case {
    std::string answer;
    bool proceeds;
  } cases[] = {{"n", false}, {"N", false}, {"no", true}, {"", true}, {" n", true}};
  for (const auto& c : cases) {
    std::remove(root_.Path("vantorel.started").c_str());
    std::remove(site_.Path("prg.started").c_str());
    auto r = Run(c.answer + "\n\n");
    EXPECT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_TRUE(HasLine(r.Output, " * New program version found")) << r.Output;
    EXPECT_TRUE(HasLine(r.Output, " * More at vantorel.example.org/vantorel-portable-update?lng=en"));
    EXPECT_TRUE(HasLine(r.Output, " * Do you want to continue anyway ? (y/n)" + c.answer));
    EXPECT_EQ(site_.Exists("prg.started"), c.proceeds) << c.answer;
    EXPECT_EQ(VantorelStarted(), !c.proceeds) << c.answer;
    EXPECT_EQ(HasLine(r.Output, " > No updates found!"), !c.proceeds) << r.Output;
  }
}

TEST_F(UpdaterRunTest, CleanModeNeitherWaitsNorHandsBack) {
  root_.Write("needclean", "");
  root_.Write("updater/temp/prg.exe", "x");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"-c"}, std::vector<std::string>{"x", "--clean=1"}}) {
    auto r = Run("", args);
    EXPECT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_EQ(SplitLines(r.Output),
              (std::vector<std::string>{"Vantorel updater v 2.2.1",
                                        "Written by Quelmo - vantorel.example.org", "",
                                        "  Cleaning..."}));
  }
  EXPECT_FALSE(root_.Exists("needclean"));
  EXPECT_FALSE(root_.Exists("updater/temp"));
  EXPECT_FALSE(VantorelStarted());
  EXPECT_TRUE(Requests().empty());
}

// p7zip writes a "\" of an archive's name into the file's name, which no
// path of the programs reaches; a read-only file stays, and is named.
TEST_F(UpdaterRunTest, CleanModeRemovesNamesWithABackslashAndNamesWhatStays) {
  root_.Write("updater/temp/newdb/sub\\x.ini", "x");
  root_.Write("updater/temp/newdb/a\\b/c\\d.ini", "x");
  auto r = Run("", {"-c"});
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_EQ(SplitLines(r.Output).back(), "  Cleaning...") << r.Output;
  EXPECT_FALSE(root_.Exists("updater/temp"));
  root_.Write("updater/temp/locked.txt", "x");
  ASSERT_EQ(::chmod(root_.Path("updater/temp/locked.txt").c_str(), 0444), 0);
  auto locked = Run("", {"-c"});
  EXPECT_EQ(SplitLines(locked.Output).back(),
            " > Error: updater\\temp\\locked.txt could not be deleted; please delete it by hand.")
      << locked.Output;
  EXPECT_TRUE(root_.Exists("updater/temp/locked.txt"));
}

TEST_F(UpdaterRunTest, VersionFileIsReadOnlyWhenSignedWithTheTrustedKey) {
  Serve("status.php", "OK\n");
  ServePackage(6);
  const std::string versions = site_.Read(std::string(kBase).substr(1) + "/ver.ini");
  root_.Write("other.pem", keys_.Read("other.pem"));
  struct Case {
    const char* what;
    std::string signedText;  // what the signature is made over
    std::string signer;      // "" for no signature
    std::string served;
    std::string trusted;
    const char* reason;
  } cases[] = {
      {"signed with another key", versions, "other.key", versions, "update.pem", kBadSignature},
      {"no signature", versions, "", versions, "update.pem", kNoSignature},
      {"changed after signing", versions, "update.key", versions + "[x]\n", "update.pem",
       kBadSignature},
      {"another file's signature", "[version]\naver=1\n", "update.key", versions, "update.pem",
       kBadSignature},
      {"trusting another key", versions, "update.key", versions, "other.pem", kBadSignature},
  };
  for (const auto& c : cases) {
    ServeSigned(c.signedText, c.signer);
    Serve("ver.ini", c.served);
    Settings("", "key=" + c.trusted + "\n");
    const size_t before = Requests().size();
    auto r = Run("\n");
    EXPECT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_NE(r.Output.find("\n Checking for updates ..... [ Error ]\n" + std::string(c.reason) +
                            "\n"),
              std::string::npos)
        << c.what << "\n" << r.Output;
    // Nothing of the file was taken: no download followed, and the run
    // ended as after a failed fetch.
    EXPECT_EQ(Requests().size(), before + 3) << c.what;
    EXPECT_EQ(r.Output.find("Press <Enter>"), std::string::npos) << c.what;
    EXPECT_FALSE(site_.Exists("prg.started")) << c.what;
    EXPECT_FALSE(VantorelStarted()) << c.what;
    EXPECT_FALSE(root_.Exists("updater/temp/ver.ini")) << c.what;
  }
}

// Without a key, or with a named key file that does not count, whose line
// names the file and why.
TEST_F(UpdaterRunTest, WithoutAKeyOnlyTheStatusReplyIsTaken) {
  Serve("status.php", "OK\n");
  ServePackage(6);
  const std::string link = "leads out of the root through a link";
  struct Case {
    std::string key;
    std::string file;
    std::string why;
  } cases[] = {{"", "", ""},
               {"key=missing.pem\n", "missing.pem", "is not there"},
               {"key=ver.ini\n", "ver.ini", "holds no P-256 public key"},
               // Endless or never written: neither is read.
               {"key=../../../../../../../../dev/zero\n", "../../../../../../../../dev/zero",
                "is no path under the root"},
               {"key=fifo.pem\n", "fifo.pem", "is no regular file"},
               // Links that lead out of the root, to a key that would hold.
               {"key=lnk.pem\n", "lnk.pem", link},
               {"key=keys/update.pem\n", "keys/update.pem", link}};
  ASSERT_EQ(::mkfifo(root_.Path("fifo.pem").c_str(), 0644), 0);
  ASSERT_EQ(::symlink(keys_.Path("update.pem").c_str(), root_.Path("lnk.pem").c_str()), 0);
  ASSERT_EQ(::symlink(keys_.Folder().c_str(), root_.Path("keys").c_str()), 0);
  for (const auto& c : cases) {
    Settings("", c.key);
    std::remove(root_.Path("vantorel.started").c_str());
    const size_t before = Requests().size();
    auto r = Run("\n");
    EXPECT_EQ(r.ExitCode, 0) << r.Output;
    const std::string line =
        c.why.empty() ? std::string(kNoKey)
                      : " > Error: the update key file " + c.file + " " + c.why +
                            "; no update is taken.";
    EXPECT_NE(r.Output.find("\n Checking for updates ..... [ Error ]\n" + line +
                            "\n\nPress <Enter> to continue"),
              std::string::npos)
        << c.key << "\n" << r.Output;
    ASSERT_EQ(Requests().size(), before + 1) << c.key;
    EXPECT_EQ(Requests()[before].substr(0, std::string(kBase).size() + 11),
              std::string(kBase) + "/status.php");
    EXPECT_FALSE(site_.Exists("prg.started"));
    EXPECT_TRUE(VantorelStarted());
  }
  // A link that stays under the root is followed.
  ASSERT_EQ(::symlink("update.pem", root_.Path("current.pem").c_str()), 0);
  Settings("", "key=current.pem\n");
  auto r = Run("\n");
  EXPECT_TRUE(HasLine(r.Output, " Checking for updates ..... [ OK ]")) << r.Output;
}

// A socket listening on a free port of 127.0.0.1; the port is 0 when none.
int ListenOnLoopback(int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof a;
  if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::listen(fd, 8) == 0 && ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size) == 0)
    port = ntohs(a.sin_port);
  return fd;
}

// Takes connections and never answers them.
class SilentServer {
 public:
  SilentServer() {
    fd_ = ListenOnLoopback(port_);
  }
  ~SilentServer() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// Answers every request with a reply that never ends: fast, or one byte a
// second, which no idle time-out of Wget ever ends.
class EndlessServer {
 public:
  explicit EndlessServer(bool trickle) : trickle_(trickle) {
    fd_ = ListenOnLoopback(port_);
    thread_ = std::thread([this] { Serve(); });
  }
  ~EndlessServer() {
    stop_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    thread_.join();
    ::close(fd_);
  }
  int Port() const { return port_; }

 private:
  void Serve() {
    while (!stop_) {
      const int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      char request[4096];
      (void)::recv(c, request, sizeof request, 0);
      const std::string head = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nOK\n";
      bool open = ::send(c, head.data(), head.size(), MSG_NOSIGNAL) > 0;
      const std::string block(trickle_ ? 1 : 65536, 'x');
      while (open && !stop_) {
        open = ::send(c, block.data(), block.size(), MSG_NOSIGNAL) > 0;
        if (trickle_) std::this_thread::sleep_for(std::chrono::seconds(1));
      }
      ::close(c);
    }
  }
  bool trickle_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

class EndlessReplyTest : public UpdaterRunTest {
 protected:
  EndlessReplyTest() {
    // Wget as the root's launcher runs it: the launcher becomes Wget, so
    // the child the updater ends is Wget itself.
    root_.Script("wget/wget.exe", "exec /usr/bin/wget \"$@\"\n");
  }
  void ExpectTheRequestEnds(bool trickle) {
    EndlessServer endless(trickle);
    ASSERT_NE(endless.Port(), 0);
    root_.Write("options.ini", "[update]\nserver=http://127.0.0.1:" +
                                   std::to_string(endless.Port()) + kBase + "\nkey=update.pem\n");
    // The updater's own limits end it; the test's only guards the test.
    auto r = RunWithInput(root_.Path("updater/updater.exe"), {}, root_.Path("updater"), "\n", 200);
    EXPECT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_TRUE(HasLine(r.Output, " Checking for updates ... [ Error ]")) << r.Output;
    EXPECT_FALSE(root_.Exists("updater/temp/status.dat"));
  }
};

// Ended at the status reply's size cap.
TEST_F(EndlessReplyTest, AnEndlessStatusReplyEndsTheRequest) { ExpectTheRequestEnds(false); }

// Ended at the request's time limit, about a minute: CTest runs it apart.
TEST_F(EndlessReplyTest, ATricklingStatusReplyEndsTheRequest) { ExpectTheRequestEnds(true); }

TEST_F(UpdaterRunTest, RequestsToAServerThatNeverAnswersAreBounded) {
  SilentServer silent;
  ASSERT_NE(silent.Port(), 0);
  const std::string base = "http://127.0.0.1:" + std::to_string(silent.Port()) + kBase;
  root_.Write("options.ini", "[update]\nserver=" + base + "\nkey=update.pem\n");
  // The real Wget, with waits of its own given last so the test does not
  // sit out the updater's; the log keeps what the updater asked for.
  root_.Script("wget/wget.exe",
              "echo \"wget $*\" >> '" + root_.Path("tools.log") +
                  "'\nexec /usr/bin/wget \"$@\" -T 1 -t 1\n");
  auto r = Run("\n");
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_TRUE(HasLine(r.Output, " Checking for updates ... [ Error ]")) << r.Output;
  EXPECT_EQ(SplitLines(root_.Read("tools.log")),
            std::vector<std::string>{"wget -q -T 20 -t 2 -O temp/status.dat " + base +
                                     "/status.php?p=vantorel&v=2.2.1&av=5&dbv=2026.1&dbav=7"});
}

TEST_F(CatalogueUpdateTest, ArchiveIsUnpackedOnlyWhenItsSignedDigestMatches) {
  TTempRoot other;
  other.Write("db.ini", "[version]\nversion=evil\naver=9\n");
  const std::string otherZip = other.Path("other.zip");
  MakeZip(other, otherZip, {"db.ini"});
  const std::string good = Sha256Of(Site("down/db.zip"));
  struct Case {
    const char* what;
    std::string digest;
    bool swapArchive;  // the server hands out another archive than was signed
  } cases[] = {
      {"another archive served", good, true},
      {"another digest signed", Sha256Of(otherZip), false},
      {"no digest", "", false},
  };
  const std::string served = site_.Read(std::string(kBase).substr(1) + "/down/db.zip");
  for (const auto& c : cases) {
    Serve("down/db.zip", c.swapArchive ? other.Read("other.zip") : served);
    ServeCatalogue(c.digest.c_str());
    std::remove(root_.Path("tools.log").c_str());
    auto r = Run("\n");
    EXPECT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_NE(r.Output.find("\n > Downloading new database: version 2026.2 ... [ Error ]\n"
                            " > Error: the catalogue archive does not match the signed version "
                            "file.\n\nPress <Enter> to continue"),
              std::string::npos)
        << c.what << "\n" << r.Output;
    // An update was found and could not be taken.
    EXPECT_FALSE(HasLine(r.Output, " > No updates found!")) << c.what << "\n" << r.Output;
    EXPECT_FALSE(Unpacked()) << c.what;
    EXPECT_EQ(root_.Read("db/db.ini"), oldIndex_) << c.what;
    EXPECT_TRUE(VantorelStarted());
  }
}

TEST_F(CatalogueUpdateTest, AnArchiveThatDoesNotUnpackLeavesTheCatalogue) {
  Serve("down/db.zip", "not an archive");
  ServeCatalogue();
  auto r = Run("\n");
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_TRUE(Unpacked());
  EXPECT_TRUE(HasLine(r.Output, " > Error: the catalogue archive could not be unpacked; the "
                                "catalogue is unchanged."))
      << r.Output;
  // An update was found and could not be taken.
  EXPECT_FALSE(HasLine(r.Output, " > No updates found!")) << r.Output;
  EXPECT_EQ(root_.Read("db/db.ini"), oldIndex_);
  EXPECT_TRUE(VantorelStarted());
}

// Started with SIGCHLD ignored, every wait for a tool failed and counted
// as its success: an archive 7-Zip reports a CRC error in was moved in as
// it came out. The updater takes SIGCHLD back; a whole archive still lands.
TEST_F(CatalogueUpdateTest, StartedWithChildEndsIgnoredABrokenArchiveIsRefused) {
  TTempRoot content;
  content.Write("db.ini", newIndex_);
  content.Write("Linux.ini", "[main]\ncount=0\n");
  const std::string zip = Site("down/db.zip");
  std::remove(zip.c_str());
  // Stored, so that one byte of the index changes under its CRC.
  auto z = RunWithInput("/usr/bin/7za", {"a", "-bd", "-mx0", zip, "db.ini", "Linux.ini"},
                        content.Dir(), "");
  ASSERT_EQ(z.ExitCode, 0) << z.Output;
  const std::string whole = site_.Read(std::string(kBase).substr(1) + "/down/db.zip");
  std::string broken = whole;
  const size_t at = broken.find("version=2026.2");
  ASSERT_NE(at, std::string::npos);
  broken[at + 13] = '9';
  for (const std::string& archive : {broken, whole}) {
    Serve("down/db.zip", archive);
    ServeCatalogue();
    root_.Write("db/db.ini", oldIndex_);
    auto r = RunWithInput("/usr/bin/perl",
                          {"-e", "$SIG{CHLD} = 'IGNORE'; exec @ARGV or exit 126",
                           root_.Path("updater/updater.exe")},
                          root_.Path("updater"), "\n");
    EXPECT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_TRUE(HasLine(r.Output, " Checking for updates ..... [ OK ]")) << r.Output;
    EXPECT_TRUE(Unpacked()) << r.Output;
    EXPECT_EQ(HasLine(r.Output, " > Error: the catalogue archive could not be unpacked; the "
                                "catalogue is unchanged."),
              archive == broken)
        << r.Output;
    EXPECT_EQ(root_.Read("db/db.ini"), archive == broken ? oldIndex_ : newIndex_) << r.Output;
    EXPECT_TRUE(VantorelStarted());
  }
}

TEST_F(CatalogueUpdateTest, KillDuringTheUnpackLeavesTheOldCatalogueWhole) {
  ServeCatalogue();
  const std::string oldLinux = "[main]\ncount=3\n";
  root_.Write("db/Linux.ini", oldLinux);
  // 7-Zip has written the index and is cutting a category file when the
  // updater is killed.
  root_.Script("7z/7za.exe",
              "[ \"$1\" = x ] || exec /usr/bin/7za \"$@\"\n"
              "/usr/bin/7za \"$@\" >/dev/null\n"
              "for a in \"$@\"; do case \"$a\" in -o*) out=${a#-o};; esac; done\n"
              "printf '[main]\\ncou' > \"$out/Linux.ini\"\n"
              "kill -9 $PPID\n");
  auto killed = Run("\n");
  EXPECT_NE(killed.ExitCode, 0) << killed.Output;
  EXPECT_EQ(root_.Read("db/db.ini"), oldIndex_);
  EXPECT_EQ(root_.Read("db/Linux.ini"), oldLinux);
  // The next run starts over and completes.
  InstallWgetAnd7za(root_);
  auto r = Run("\n");
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_EQ(root_.Read("db/db.ini"), newIndex_);
  EXPECT_EQ(root_.Read("db/Linux.ini"), "[main]\ncount=0\n");
}

TEST_F(CatalogueUpdateTest, LeftoversOfAnEarlierRunAreNotUnpacked) {
  ServeCatalogue();
  // A stopped run left its archive and part of its unpack.
  TTempRoot stale;
  stale.Write("db.ini", "[version]\nversion=stale\naver=8\n");
  MakeZip(stale, root_.Path("updater/temp/db.zip"), {"db.ini"});
  root_.Write("updater/temp/newdb/Stale.ini", "stale");
  auto r = Run("\n");
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_TRUE(Requested("/down/db.zip"));
  EXPECT_EQ(root_.Read("db/db.ini"), newIndex_);
  EXPECT_FALSE(root_.Exists("db/Stale.ini"));
  EXPECT_FALSE(HasLine(r.Output, " > No updates found!")) << r.Output;
}

// A signed archive of the content's files in place of the fixture's.
void ServeArchive(const TTempRoot& content, const std::string& zip,
                  const std::vector<std::string>& files) {
  std::remove(zip.c_str());
  MakeZip(content, zip, files);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
}

TEST_F(CatalogueUpdateTest, EntriesThatAreNoBareNamesAreRefusedBeforeAnythingMoves) {
  root_.Write("canary.txt", "canary");
  root_.Write("db/Own.ini", "[main]\ncount=1\n");
  struct Case {
    const char* entry;
    bool link;
    const char* shown;  // as the refusal line names it, where it differs
  } cases[] = {
      {"..\\..\\..\\canary.txt", false, nullptr},
      {"..\\..\\..\\db\\Own.ini", false, nullptr},
      {"Linux.ini", true, nullptr},  // a link to the canary
      {"NUL", false, nullptr},
      // A line end in the name must not forge a line of the updater's own.
      {"x\n > The new catalogue is in place.ini", false, "x? > The new catalogue is in place.ini"},
  };
  for (const auto& c : cases) {
    TTempRoot content;
    content.Write("db.ini", newIndex_);
    if (c.link)
      ASSERT_EQ(::symlink(root_.Path("canary.txt").c_str(), content.Path(c.entry).c_str()), 0);
    else
      content.Write(c.entry, "[main]\ncount=0\n");
    // The folder whole: 7za reads a "\\" in a name it is given as a separator.
    ServeArchive(content, Site("down/db.zip"), {"."});
    ServeCatalogue();
    std::remove(root_.Path("vantorel.started").c_str());
    auto r = Run("\n");
    EXPECT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_TRUE(HasLine(r.Output, " > Error: the catalogue archive holds " +
                                      std::string(c.shown ? c.shown : c.entry) +
                                      ", which is no plain file or folder name; the catalogue "
                                      "is unchanged."))
        << r.Output;
    EXPECT_FALSE(HasLine(r.Output, " > No updates found!")) << r.Output;
    EXPECT_FALSE(HasLine(r.Output, " > The new catalogue is in place.ini, which is no plain file "
                                   "or folder name; the catalogue is unchanged."))
        << r.Output;
    EXPECT_EQ(root_.Read("canary.txt"), "canary") << c.entry;
    // 7-Zip's listing shows the line end as "_": only the unpacked folder
    // shows the name as it is.
    if (!c.shown) {
      EXPECT_EQ(root_.Read("tools.log").find("7za x"), std::string::npos) << c.entry;
    }
    EXPECT_EQ(root_.Read("db/Own.ini"), "[main]\ncount=1\n") << c.entry;
    EXPECT_EQ(root_.Read("db/db.ini"), oldIndex_) << c.entry;
    EXPECT_TRUE(VantorelStarted());
  }
}

TEST_F(CatalogueUpdateTest, ASignedStreamThatIsNoZipIsNotUnpacked) {
  // Compressed zeros: its listing gives no size, and unpacked it is far
  // larger than the archive.
  TTempRoot content;
  content.Write("db", std::string(1 << 20, '\0'));
  auto b = RunWithInput("/usr/bin/bzip2", {"-k", "db"}, content.Dir(), "");
  ASSERT_EQ(b.ExitCode, 0) << b.Output;
  Serve("down/db.zip", content.Read("db.bz2"));
  ServeCatalogue();
  ExpectRefusedBeforeTheUnpack(
      " > Error: the catalogue archive is no zip archive; the catalogue is unchanged.");
  EXPECT_FALSE(root_.Exists("db/db"));
}

TEST_F(CatalogueUpdateTest, AnArchiveWrittenByPythonsZipfileIsInstalled) {
  // zipfile.writestr gives each entry the mode 0600 without a file type.
  ServeZipOf(Site("down/db.zip"), "[('db.ini', '[version]\\nversion=2026.2\\naver=8\\n'), "
                                  "('Linux.ini', '[main]\\ncount=0\\n')]");
  ServeCatalogue();
  ExpectTheNewCatalogue(Run("\n"));
}

TEST_F(CatalogueUpdateTest, WhatTheUnpackWroteIsMeasuredAgainstTheCap) {
  ServeCatalogue();
  // A 7-Zip that writes more than the archive lists.
  root_.Script("7z/7za.exe",
               "[ \"$1\" = x ] || exec /usr/bin/7za \"$@\"\n"
               "/usr/bin/7za \"$@\" >/dev/null || exit $?\n"
               "for a in \"$@\"; do case \"$a\" in -o*) out=${a#-o};; esac; done\n"
               "truncate -s 300M \"$out/Linux.ini\"\n");
  auto r = Run("\n");
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_TRUE(HasLine(r.Output, " > Error: the catalogue archive unpacks to more than a catalogue "
                                "needs; the catalogue is unchanged."))
      << r.Output;
  EXPECT_EQ(root_.Read("db/db.ini"), oldIndex_);
  EXPECT_FALSE(root_.Exists("db/Linux.ini"));
}

TEST_F(CatalogueUpdateTest, AnArchiveWithTheMovesOwnNamesOrTheUsersFileIsRefused) {
  root_.Write("db/Demo.ini", "[main]\ncount=2\n");
  root_.Write("db/Own.ini", "[main]\ncount=1\n");
  struct Case {
    const char* entry;
    const char* what;
  } cases[] = {
      {"Demo.ini.old~", "a name the update keeps for itself"},
      {"Own.ini", "the user's own category file"},
  };
  for (const auto& c : cases) {
    TTempRoot content;
    content.Write("db.ini", newIndex_);
    content.Write("Demo.ini", "[main]\ncount=0\n");
    content.Write(c.entry, "[main]\ncount=0\n");
    ServeArchive(content, Site("down/db.zip"), {"."});
    ServeCatalogue();
    ExpectRefusedBeforeTheUnpack(" > Error: the catalogue archive holds " + std::string(c.entry) +
                                 ", " + c.what + "; the catalogue is unchanged.");
    EXPECT_EQ(root_.Read("db/Demo.ini"), "[main]\ncount=2\n") << c.entry;
    EXPECT_EQ(root_.Read("db/Own.ini"), "[main]\ncount=1\n") << c.entry;
  }
}

TEST_F(CatalogueUpdateTest, AnArchivePastTheEntryCapIsNotUnpacked) {
  TTempRoot content;
  content.Write("db.ini", newIndex_);
  for (int i = 0; i < 10001; ++i) content.Write("f" + std::to_string(i), "");
  // The folder whole rather than ten thousand arguments.
  ServeArchive(content, Site("down/db.zip"), {"."});
  ServeCatalogue();
  ExpectRefusedBeforeTheUnpack(" > Error: the catalogue archive unpacks to more than a catalogue "
                               "needs; the catalogue is unchanged.");
}

TEST_F(CatalogueUpdateTest, AnArchiveLargerThanItsSignedSizeIsNotTaken) {
  const std::string sha = Sha256Of(Site("down/db.zip"));
  ServeVersions(5, 8, "", "dbsha256=" + sha + "\ndbsize=100\n");
  auto r = Run("\n");
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_NE(r.Output.find("\n > Downloading new database: version 2026.2 ... [ Error ]\n"
                          " > No updates found!\n"),
            std::string::npos)
      << r.Output;
  EXPECT_FALSE(Unpacked());
  EXPECT_EQ(root_.Read("db/db.ini"), oldIndex_);
}

TEST_F(CatalogueUpdateTest, AReadOnlyCategoryFileRefusesTheUpdateBeforeAnythingMoves) {
  ServeCatalogue();
  root_.Write("db/Linux.ini", "[main]\ncount=3\n");
  ASSERT_EQ(::chmod(root_.Path("db/Linux.ini").c_str(), 0444), 0);
  auto r = Run("\n");
  ::chmod(root_.Path("db/Linux.ini").c_str(), 0644);
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_TRUE(HasLine(r.Output, " > Error: the catalogue file Linux.ini cannot be replaced; the "
                                "catalogue is unchanged."))
      << r.Output;
  EXPECT_FALSE(HasLine(r.Output, " > No updates found!")) << r.Output;
  EXPECT_EQ(root_.Read("db/db.ini"), oldIndex_);
  EXPECT_EQ(root_.Read("db/Linux.ini"), "[main]\ncount=3\n");
}

// An archive made of read-only files (a mode of 0444, or Windows' read-only
// flag) installs files that an undo and the next update can replace, and
// leaves nothing behind that the next run cannot delete.
TEST_F(CatalogueUpdateTest, ReadOnlyFilesOfTheArchiveStopNoUndoAndNoLaterUpdate) {
  auto serveReadOnly = [this](const std::string& linux, int dbAver) {
    TTempRoot content;
    content.Write("db.ini", newIndex_);
    content.Write("Linux.ini", linux);
    content.Write("sub/icon.txt", "icon");
    for (const char* f : {"Linux.ini", "sub/icon.txt"})
      ASSERT_EQ(::chmod(content.Path(f).c_str(), 0444), 0);
    ASSERT_EQ(::chmod(content.Path("sub").c_str(), 0555), 0);
    ServeArchive(content, Site("down/db.zip"), {"."});
    ::chmod(content.Path("sub").c_str(), 0755);
    ServeVersions(5, dbAver, "", "dbsha256=" + Sha256Of(Site("down/db.zip")) + "\n");
  };
  const std::string failed =
      " > Error: the new catalogue files could not all be put in place; the catalogue is "
      "unchanged.";
  root_.Write("db/Linux.ini", "old linux");
  // The index, moved last, cannot be set aside: the files moved before it
  // are taken back.
  serveReadOnly("new linux", 8);
  root_.MakeDir("db/db.ini.old~");
  auto r = Run("\n");
  EXPECT_TRUE(HasLine(r.Output, failed)) << r.Output;
  EXPECT_EQ(root_.Read("db/Linux.ini"), "old linux");
  EXPECT_FALSE(root_.Exists("db/sub"));
  EXPECT_FALSE(root_.Exists("db/update.undo~"));
  EXPECT_FALSE(root_.Exists("updater/temp"));
  std::filesystem::remove(root_.Path("db/db.ini.old~"));
  // Taken, and then replaced by the next update.
  for (const auto& [linux, dbAver] : {std::pair<std::string, int>{"new linux", 8}, {"newer", 9}}) {
    serveReadOnly(linux, dbAver);
    auto next = Run("\n");
    EXPECT_EQ(next.Output.find("Error"), std::string::npos) << next.Output;
    EXPECT_EQ(root_.Read("db/Linux.ini"), linux);
    EXPECT_EQ(root_.Read("db/sub/icon.txt"), "icon");
    EXPECT_EQ(root_.Read("db/db.ini"), newIndex_);
  }
  // What a stopped unpack left read-only goes before the next one.
  root_.Write("updater/temp/newdb/sub/left.ini", "left");
  ASSERT_EQ(::chmod(root_.Path("updater/temp/newdb/sub/left.ini").c_str(), 0444), 0);
  ASSERT_EQ(::chmod(root_.Path("updater/temp/newdb/sub").c_str(), 0555), 0);
  serveReadOnly("newest", 10);
  auto after = Run("\n");
  EXPECT_EQ(after.Output.find("Error"), std::string::npos) << after.Output;
  EXPECT_EQ(root_.Read("db/Linux.ini"), "newest");
  EXPECT_FALSE(root_.Exists("db/sub/left.ini"));
}

// An accepted archive whose move writes a list of some 20 MB: 1,890 files
// at the ends of long folder paths, each under two folders of its own that
// the archive does not list, 5,684 entries in all.
void ServeLongTree(const std::string& zip) {
  ServeZipOf(zip,
             "[('db.ini', '[version]\\nversion=2026.2\\naver=8\\n'), ('Demo.ini', 'new demo')] + "
             "[('/'.join(['t%02d' % d + 't' * 252 for d in range(12)] + "
             "['a%04d' % i + 'a' * 250, 'b' * 255, 'x.ini']), 'x') for i in range(1890)]");
}

// The folder of the long tree's branch of that number.
std::string LongBranch(int branch) {
  std::string path;
  for (int d = 0; d < 12; ++d)
    path += "/t" + std::string(d < 10 ? "0" : "") + std::to_string(d) + std::string(252, 't');
  const std::string n = std::to_string(branch);
  return path + "/a" + std::string(4 - n.size(), '0') + n + std::string(250, 'a');
}

// Once the unpack is done, a watcher kills the updater as soon as the
// path is there.
void CatalogueUpdateTest::KillWhenThere(const std::string& path) {
  root_.Script("7z/7za.exe",
               "[ \"$1\" = x ] || exec /usr/bin/7za \"$@\"\n"
               "/usr/bin/7za \"$@\" >/dev/null || exit $?\n"
               "( while [ ! -e '" + path + "' ]; do sleep 0.005; done; "
               "kill -9 $PPID ) >/dev/null 2>&1 &\n");
  auto killed = Run("\n");
  EXPECT_NE(killed.ExitCode, 0) << killed.Output;
}

// The restore once read the first 16 MB of the list and took them as the
// whole: a kill late in the move left the new index and the old Demo.ini.
TEST_F(CatalogueUpdateTest, AStoppedMoveWithALongListIsPutBackWhole) {
  root_.Write("db/Demo.ini", "old demo");
  ServeLongTree(Site("down/db.zip"));
  ServeCatalogue();
  // Late in the move, well past the list's first 16 MB.
  KillWhenThere(root_.Path("db" + LongBranch(1700)));
  EXPECT_GT(std::filesystem::file_size(root_.Path("db/update.undo~")), 16u << 20);
  Serve("status.php", "Err1\n");
  InstallWgetAnd7za(root_);
  auto r = Run("\n");
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_TRUE(HasLine(r.Output, " > The old catalogue files of a stopped update were put back."))
      << r.Output;
  EXPECT_EQ(root_.Read("db/db.ini"), oldIndex_);
  EXPECT_EQ(root_.Read("db/Demo.ini"), "old demo");
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(root_.Path("db")))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Demo.ini", "db.ini"}));
}

// A kill while the list is written leaves its temporary file; the next run
// takes it away, and the catalogue as it was.
TEST_F(CatalogueUpdateTest, TheTemporaryFileOfAListGoesAtTheNextRun) {
  root_.Write("db/update.undo~.tmp~", "moving\nR 9 ");
  Serve("status.php", "Err1\n");
  auto r = Run("\n");
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_EQ(r.Output.find("stopped update"), std::string::npos) << r.Output;
  EXPECT_FALSE(root_.Exists("db/update.undo~.tmp~"));
  EXPECT_EQ(root_.Read("db/db.ini"), oldIndex_);
}

// Once the unpack is done, a watcher kills the updater as soon as the
// first old file has been set aside.
void CatalogueUpdateTest::KillDuringTheMove(int files) {
  TTempRoot content;
  content.Write("db.ini", newIndex_);
  content.Write("Added.ini", "new");
  for (int i = 0; i < files; ++i) {
    const std::string name = "C" + std::to_string(i) + ".ini";
    content.Write(name, "new " + name);
    root_.Write("db/" + name, "old " + name);
  }
  ServeArchive(content, Site("down/db.zip"), {"."});
  ServeCatalogue();
  KillWhenThere(root_.Path("db/C0.ini.old~"));
}

// How many of the category files are old.
int OldFiles(const TTempRoot& root, int files) {
  int old = 0;
  for (int i = 0; i < files; ++i) {
    const std::string name = "C" + std::to_string(i) + ".ini";
    old += root.Read("db/" + name) == "old " + name;
  }
  return old;
}

TEST_F(CatalogueUpdateTest, AKilledMoveIsPutBackByTheNextRun) {
  // Three thousand old category files and their new versions, and one new.
  KillDuringTheMove(3000);
  // The next run puts the old files back before it asks the server, which
  // now has nothing to give.
  Serve("status.php", "Err1\n");
  InstallWgetAnd7za(root_);
  auto r = Run("\n");
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  const auto lines = SplitLines(r.Output);
  ASSERT_GE(lines.size(), 4u) << r.Output;
  EXPECT_EQ(lines[3], " > The old catalogue files of a stopped update were put back.") << r.Output;
  EXPECT_EQ(root_.Read("db/db.ini"), oldIndex_);
  EXPECT_FALSE(root_.Exists("db/Added.ini"));
  EXPECT_EQ(OldFiles(root_, 3000), 3000);
  for (const auto& e : std::filesystem::directory_iterator(root_.Path("db")))
    EXPECT_EQ(e.path().string().find('~'), std::string::npos) << e.path();
}

TEST_F(CatalogueUpdateTest, VantorelStartedAfterAKilledMoveShowsTheOldCatalogue) {
  KillDuringTheMove(1000);
  // Vantorel, not the updater, is what starts next.
  root_.InstallVantorel();
  InstallToolFiles(root_);
  // Enter after the restore's line, then Exit.
  auto r = RunWithInput(root_.Path("vantorel.exe"), {}, root_.Dir(), "\n0\n");
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  const size_t restored = r.Output.find(
      "\n > The old catalogue files of a stopped update were put back.\n");
  EXPECT_LT(restored, r.Output.find("\nReading db ...\n")) << r.Output;
  EXPECT_EQ(root_.Read("db/db.ini"), oldIndex_);
  EXPECT_FALSE(root_.Exists("db/Added.ini"));
  EXPECT_EQ(OldFiles(root_, 1000), 1000);
  EXPECT_FALSE(root_.Exists("db/update.undo~"));
}

// Without libcrypto no file can be told for the move's own: the list counts
// as unreadable and is left, with every file, for a start that has it.
TEST_F(CatalogueUpdateTest, VantorelWithoutLibcryptoLeavesAKilledMoveAsItIs) {
  KillDuringTheMove(1000);
  ASSERT_TRUE(root_.Exists("db/update.undo~"));
  ASSERT_TRUE(root_.Exists("db/C0.ini.old~"));
  root_.InstallVantorel();
  InstallToolFiles(root_);
  const std::string index = root_.Read("db/db.ini");
  const bool added = root_.Exists("db/Added.ini");
  {
    // An empty file where the loader looks first is no library.
    root_.Write("nocrypto/" VANTOREL_LIBCRYPTO, "");
    TEnvGuard env("LD_LIBRARY_PATH", root_.Path("nocrypto").c_str());
    auto r = RunWithInput(root_.Path("vantorel.exe"), {}, root_.Dir(), "\n0\n");
    EXPECT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_NE(r.Output.find("\n > Error: the list of a stopped update, db\\update.undo~, cannot "
                            "be read; check the catalogue files, then delete the list.\n"),
              std::string::npos)
        << r.Output;
    EXPECT_EQ(r.Output.find("put back"), std::string::npos) << r.Output;
    EXPECT_TRUE(root_.Exists("db/update.undo~"));
    EXPECT_TRUE(root_.Exists("db/C0.ini.old~"));
    EXPECT_EQ(root_.Read("db/db.ini"), index);
    EXPECT_EQ(root_.Exists("db/Added.ini"), added);
  }
  auto r = RunWithInput(root_.Path("vantorel.exe"), {}, root_.Dir(), "\n0\n");
  EXPECT_NE(r.Output.find("\n > The old catalogue files of a stopped update were put back.\n"),
            std::string::npos)
      << r.Output;
  EXPECT_EQ(root_.Read("db/db.ini"), oldIndex_);
  EXPECT_FALSE(root_.Exists("db/Added.ini"));
  EXPECT_EQ(OldFiles(root_, 1000), 1000);
}

// The updater, which checks a signature on every run, is stopped by the
// loader, before it says anything of keys or the server.
TEST_F(UpdaterRunTest, AnUpdaterWithoutLibcryptoDoesNotStart) {
  Serve("status.php", "OK\n");
  root_.Write("nocrypto/" VANTOREL_LIBCRYPTO, "");
  TEnvGuard env("LD_LIBRARY_PATH", root_.Path("nocrypto").c_str());
  auto r = Run("\n");
  EXPECT_NE(r.ExitCode, 0) << r.Output;
  EXPECT_EQ(r.Output.find(" > "), std::string::npos) << r.Output;
  EXPECT_TRUE(Requests().empty());
}

// On POSIX p7zip writes "sub\x.ini" as one file of that name, which no path
// reaches: every later update said "could not be unpacked". The entry is
// refused, and what an earlier run left of it goes before the next unpack.
TEST_F(CatalogueUpdateTest, AnEntryWithABackslashStopsNoLaterUpdate) {
  const std::string good = Site("down/db.zip") + ".good";
  std::rename(Site("down/db.zip").c_str(), good.c_str());
  ServeZipOf(Site("down/db.zip"), "[('db.ini', '[version]\\nversion=2026.2\\naver=8\\n'), "
                                  "('sub\\\\x.ini', 'x')]");
  ServeCatalogue();
  ExpectRefusedBeforeTheUnpack(" > Error: the catalogue archive holds sub\\x.ini, which is no "
                               "plain file or folder name; the catalogue is unchanged.");
  // As an earlier release left it, read-only as the archive gave it.
  root_.Write("updater/temp/newdb/sub\\x.ini", "x");
  root_.Write("updater/temp/newdb/a\\b/c\\d.ini", "x");
  for (const char* f : {"updater/temp/newdb/sub\\x.ini", "updater/temp/newdb/a\\b/c\\d.ini",
                        "updater/temp/newdb/a\\b"})
    ASSERT_EQ(::chmod(root_.Path(f).c_str(), 0555), 0);
  std::rename(good.c_str(), Site("down/db.zip").c_str());
  ServeCatalogue();
  ExpectTheNewCatalogue(Run("\n"));
  EXPECT_FALSE(root_.Exists("updater/temp"));
}

// Folders at the names of a whole-file write's temporary files (then "Add
// OS" could not write Own.ini, nor any update its list), and the ports that
// Windows keeps beyond the plain ones: 0 and the superscript digits, in the
// host's encoding (UTF-8 here).
TEST_F(CatalogueUpdateTest, NamesTheProgramsKeepAndPortNamesAreRefused) {
  root_.Write("db/Own.ini", "[main]\ncount=1\n");
  const std::string kept = ", a name the update keeps for itself";
  const std::string bad = ", which is no plain file or folder name";
  const struct {
    std::string entry;
    std::string why;
  } cases[] = {
      {"Own.ini.tmp~/x.ini", kept},
      {"update.undo~.tmp~/x.ini", kept},
      {"COM0", bad},
      {"LPT\xc2\xb9.ini", bad},
  };
  for (const auto& c : cases) {
    ServeZipOf(Site("down/db.zip"), "[('db.ini', '[version]\\nversion=2026.2\\naver=8\\n'), "
                                    "('" + c.entry + "', 'x')]");
    ServeCatalogue();
    ExpectRefusedBeforeTheUnpack(" > Error: the catalogue archive holds " + c.entry + c.why +
                                 "; the catalogue is unchanged.");
    EXPECT_FALSE(root_.Exists("db/" + c.entry.substr(0, c.entry.find('/')))) << c.entry;
    EXPECT_EQ(root_.Read("db/Own.ini"), "[main]\ncount=1\n") << c.entry;
  }
}

// A restore that could not put every old file back keeps its list; the
// next update says what stops it and what to do, and moves nothing.
TEST_F(CatalogueUpdateTest, AListThatStaysIsNamedByTheNextUpdate) {
  root_.Write("db/Linux.ini", "new linux");
  root_.Write("db/Linux.ini.old~", "old linux");
  auto stamp = [this](const char* f) {
    return std::to_string(root_.Read(f).size()) + " " + Sha256Of(root_.Path(f)) + " ";
  };
  root_.Write("db/update.undo~",
              "moving\nR " + stamp("db/Linux.ini") + stamp("db/Linux.ini.old~") + "Linux.ini\n");
  // The new file cannot be replaced by its old one.
  ASSERT_EQ(::chmod(root_.Path("db/Linux.ini").c_str(), 0444), 0);
  ServeCatalogue();
  auto r = Run("\n");
  ::chmod(root_.Path("db/Linux.ini").c_str(), 0644);
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_TRUE(HasLine(r.Output, " > Error: the old catalogue files of a stopped update could "
                                "not all be put back."))
      << r.Output;
  EXPECT_TRUE(HasLine(r.Output, " > Error: the list of a stopped update, db\\update.undo~, is "
                                "still there; check the catalogue files, then delete the list."))
      << r.Output;
  EXPECT_FALSE(Unpacked()) << r.Output;
  EXPECT_EQ(root_.Read("db/db.ini"), oldIndex_);
  EXPECT_EQ(root_.Read("db/Linux.ini.old~"), "old linux");
  EXPECT_TRUE(root_.Exists("db/update.undo~"));
}

TEST_F(UpdaterRunTest, ControlCharactersFromTheServerDoNotReachTheTerminal) {
  Serve("status.php", "OK\n");
  ServeSigned("[version]\nversion=2.3\x1b[2J\naver=6\n[db]\nversion=\x1b]0;owned\x07\naver=8\n");
  auto r = Run("\n");
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_EQ(r.Output.find('\x1b'), std::string::npos) << r.Output;
  EXPECT_EQ(r.Output.find('\x07'), std::string::npos) << r.Output;
  EXPECT_NE(r.Output.find("\n > Downloading new database: version ?]0;owned? ... [ Error ]\n"),
            std::string::npos)
      << r.Output;
  EXPECT_NE(r.Output.find("\n > Downloading new program: version 2.3?[2J ... [ Error ]\n"),
            std::string::npos)
      << r.Output;
}

}  // namespace
