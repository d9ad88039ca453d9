// The test web server itself: it must answer on 127.0.0.1 and log queries,
// or every download test would fail for the wrong reason.

#include <gtest/gtest.h>

#include "tests/support/local_server.h"
#include "tests/support/program_runner.h"

TEST(LocalServerTest, ServesFilesAndLogsQueries) {
  TTempRoot site;
  site.Write("status.php", "OK\n");
  TLocalServer server(site.Dir());
  TTempRoot dest;
  auto r = RunWithInput("/usr/bin/wget",
                        {"-q", "-T", "10", "-t", "1", "-P", dest.Dir(),
                         server.Url() + "/status.php?p=1&v=2"},
                        dest.Dir(), "");
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_EQ(dest.Read("status.php?p=1&v=2"), "OK\n");
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0], "/status.php?p=1&v=2");
}
