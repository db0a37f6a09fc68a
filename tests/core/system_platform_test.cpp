// The fatal end of the program: without a hook it runs the shutdown steps
// once and ends the process with its exit status at once; a hook replaces it.
#include "system/Platform.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

class FatalEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Platform::reset();
  }
  void TearDown() override {
    Platform::reset();
    Platform::setShutdownSteps({});
  }
};

TEST_F(FatalEndTest, EndsTheProcessWithItsStatusAfterTheShutdownSteps) {
  EXPECT_EXIT(
      {
        Platform::setShutdownSteps([] { std::fprintf(stderr, "shutdown ran\n"); });
        Platform::endProgram();
        std::fprintf(stderr, "still running\n");
      },
      ::testing::ExitedWithCode(Platform::kFatalExitCode), "^shutdown ran\n$");
  EXPECT_EXIT(Platform::endProgram(3), ::testing::ExitedWithCode(3), "");
  EXPECT_NE(Platform::kFatalExitCode, 0);
}

TEST_F(FatalEndTest, ShutdownStepsRunOnlyOnce) {
  // A shutdown step that itself ends the process does not run again.
  EXPECT_EXIT(
      {
        Platform::setShutdownSteps([] {
          std::fprintf(stderr, "step\n");
          Platform::exitProcess(5);
        });
        Platform::exitProcess(4);
      },
      ::testing::ExitedWithCode(5), "^step\n$");
}

TEST_F(FatalEndTest, AnInstalledHookReplacesTheEnd) {
  int seen = -1;
  bool stepsRan = false;
  Platform::setShutdownSteps([&stepsRan] { stepsRan = true; });
  Platform::Hooks h;
  h.endProgram = [&seen](int code) { seen = code; };
  Platform::install(h);
  Platform::endProgram();
  EXPECT_EQ(seen, Platform::kFatalExitCode);
  EXPECT_FALSE(stepsRan);
}

}  // namespace
