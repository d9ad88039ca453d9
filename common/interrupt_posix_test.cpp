// Ctrl+C in a terminal reaches the tool and the program that waits for it
// alike: the test child sends SIGINT to the test and then to itself.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstring>

#include "platform/process.h"
#include "tests/support/test_child.h"

namespace {

void (*DispositionOfInterrupt())(int) {
  struct sigaction now;
  ::sigaction(SIGINT, nullptr, &now);
  return now.sa_handler;
}

void SetInterrupt(void (*handler)(int)) {
  struct sigaction a;
  std::memset(&a, 0, sizeof a);
  a.sa_handler = handler;
  ::sigaction(SIGINT, &a, nullptr);
}

void CountInterrupt(int) {}

int WithoutLimits() { return ExecuteAndWait(Child() + " interrupt", false); }

int WithLimits() {
  TChildLimits limits;
  limits.Seconds = 60;
  return ExecuteWithLimits(Child() + " interrupt", true, limits);
}

// The child ends as SIGINT's default ends it, unless this program was
// itself told to ignore SIGINT; this program lives on either way, and has
// its own disposition back once the child has ended.
TEST(CtrlCWhileAToolRuns, EndsTheToolAndNotTheProgram) {
  const struct {
    const char* what;
    void (*before)(int);
    int childCode;
  } cases[] = {
      {"default", SIG_DFL, 128 + SIGINT},
      {"a handler of the program's", CountInterrupt, 128 + SIGINT},
      {"ignored from the start", SIG_IGN, 0},
  };
  for (const auto& c : cases) {
    for (int (*run)() : {WithoutLimits, WithLimits}) {
      SetInterrupt(c.before);
      EXPECT_EQ(run(), c.childCode) << c.what;
      EXPECT_EQ(DispositionOfInterrupt(), c.before) << c.what;
    }
  }
  SetInterrupt(SIG_DFL);
}

}  // namespace
