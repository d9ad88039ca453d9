// The demo's update road as a new user walks it: Options, Check for
// updates, the updater against the demo's update server on 127.0.0.1
// brings the newer catalogue and hands back to Vantorel, which shows it.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/catalogue_fixture.h"
#include "tests/demo_root.h"

namespace {

class DemoUpdateTest : public ::testing::Test {
 protected:
  DemoUpdateTest()
      : noDisplay_("DISPLAY", nullptr), noWayland_("WAYLAND_DISPLAY", nullptr),
        server_(site_.Dir()) {
    std::filesystem::copy_file(DemoImagePath(), site_.Path("demo.img"));
    const std::string scripts = std::string(SOURCE_ROOT) + "/scripts/";
    const std::string layout = "'" + scripts + "make-root.sh' '" + BuildDir() + "' '" +
                               root_.Dir() + "' '" + server_.Url() + "' && '" + scripts +
                               "make-update-site.sh' '" + root_.Dir() + "' '" + site_.Dir() + "'";
    EXPECT_EQ(std::system(layout.c_str()), 0);
  }

  // The main menu's Options item: it follows the categories.
  std::string OptionsItem() const {
    const std::string index = root_.Read("db/db.ini");
    const size_t at = index.find("count=");
    return std::to_string(std::stoi(index.substr(at + 6)) + 2);
  }
  TProgramResult Run(const std::string& input) const {
    return RunWithInput(root_.Path("vantorel.exe"), {}, root_.Dir(), input, 60);
  }

  TEnvGuard noDisplay_, noWayland_;
  TTempRoot site_;
  TLocalServer server_;
  TTempRoot root_;
};

TEST_F(DemoUpdateTest, CheckForUpdatesBringsTheNewerCatalogueAndVantorelShowsIt) {
  // Options, Check for updates; Enter at the hand-back; the Demo category
  // in the Vantorel started again, back, Exit.
  auto r = Run(OptionsItem() + "\n3\n\n2\n0\n0\n");
  ASSERT_EQ(r.ExitCode, 0) << r.Output;
  const size_t started = r.Output.find("\n Starting updater ... [ OK ]\n");
  const size_t checked = r.Output.find("\n Checking for updates ..... [ OK ]\n", started);
  const size_t fetched =
      r.Output.find("\n > Downloading new database: version 2 ... [ OK ]\n > Unpacking ... \n",
                    checked);
  const size_t handBack = r.Output.find("\nPress <Enter> to continue", fetched);
  const size_t loaded = r.Output.find("\nReading db ...\nDB version 2\n > Demo\n", handBack);
  const size_t shown = r.Output.find("\n  1) Vantorel demo 1.1\n", loaded);
  EXPECT_NE(started, std::string::npos) << r.Output;
  EXPECT_NE(checked, std::string::npos) << r.Output;
  EXPECT_NE(fetched, std::string::npos) << r.Output;
  EXPECT_NE(handBack, std::string::npos) << r.Output;
  EXPECT_NE(loaded, std::string::npos) << r.Output;
  EXPECT_NE(shown, std::string::npos) << r.Output;
  EXPECT_EQ(r.Output.find("No updates found"), std::string::npos);
  EXPECT_FALSE(root_.Exists("updater/temp"));

  const auto requests = server_.Requests();
  const std::string base = "/quelmo/vantorel2";
  EXPECT_EQ(requests, (std::vector<std::string>{
                          base + "/status.php?p=vantorel&v=unknown&av=1&dbv=1&dbav=1",
                          base + "/ver.ini", base + "/ver.ini.sig", base + "/down/db.zip"}));

  // The catalogue is now the server's revision: nothing more to bring.
  auto again = Run(OptionsItem() + "\n3\n\n0\n");
  ASSERT_EQ(again.ExitCode, 0) << again.Output;
  EXPECT_NE(again.Output.find("\n > No updates found!\n"), std::string::npos) << again.Output;
}

}  // namespace
