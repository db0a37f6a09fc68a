// The fatal end of the program: without a hook it runs the shutdown steps
// once and ends the process with its exit status at once; a hook replaces it.
// Messages held while an action runs come in one box at its end.
#include "system/Platform.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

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

// What the user was shown: each box as "alert <icon> <title>: <text>",
// "message: <text>" or "question: <text>".
class HeldMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Platform::Hooks h;
    h.message = [this](const QString& text) { shown.push_back("message: " + text.toStdString()); };
    h.messageRK = [this](const QString& text, int buttons, int icon, const QString& title) {
      shown.push_back((buttons == 1 ? "alert " + std::to_string(icon) + " " + title.toStdString()
                                    : std::string("question")) +
                      ": " + text.toStdString());
      return buttons == 1 ? 1 : 6;
    };
    h.endProgram = [this](int) { shown.push_back("end"); };
    Platform::install(h);
  }
  void TearDown() override { Platform::reset(); }
  std::vector<std::string> shown;
};

// Plain messages and OK alerts held while a hold lives come at its end in
// one box: the last first, the others in their order, in the box of the
// last alert; questions are asked as they come, and a box told at the end
// of the program comes before it.
TEST_F(HeldMessagesTest, WhatIsHeldComesInOneBoxAtTheEnd) {
  const struct {
    const char* what;
    std::function<void()> told;  // within the hold
    std::vector<std::string> whileHeld;
    std::vector<std::string> atTheEnd;
  } cases[] = {
      {"nothing", [] {}, {}, {}},
      {"one message", [] { Platform::message("a"); }, {}, {"message: a"}},
      {"three messages",
       [] {
         Platform::message("a");
         Platform::message("b");
         Platform::message("c");
       },
       {},
       {"message: c\n\na\n\nb"}},
      {"an alert, then a message",
       [] {
         Platform::messageRK("a", 1, 4, "Fehler");
         Platform::message("b");
       },
       {},
       {"alert 4 Fehler: b\n\na"}},
      {"two alerts: the box of the last",
       [] {
         Platform::messageRK("a", 1, 4, "Fehler");
         Platform::messageRK("b", 1, 2, "Gespeichert");
       },
       {},
       {"alert 2 Gespeichert: b\n\na"}},
      {"a question is asked at once",
       [] {
         Platform::message("a");
         EXPECT_EQ(Platform::messageRK("Ersetzen?", 2 | 4, 2, QString()), 6);
         Platform::message("b");
       },
       {"question: Ersetzen?"},
       {"question: Ersetzen?", "message: b\n\na"}},
      {"a hold within another hands its messages on",
       [] {
         Platform::message("a");
         {
           Platform::HeldMessages inner;
           Platform::message("b");
         }
         Platform::message("c");
       },
       {},
       {"message: c\n\na\n\nb"}},
      {"taken, nothing is shown",
       [] {
         Platform::HeldMessages inner;
         Platform::message("a");
         Platform::message("b");
         EXPECT_TRUE(inner.holds());
         EXPECT_EQ(inner.take(), QStringList({"a", "b"}));
         EXPECT_FALSE(inner.holds());
       },
       {},
       {}},
      {"the end of the program",
       [] {
         Platform::message("a");
         Platform::endProgram();
       },
       {"message: a", "end"},
       {"message: a", "end"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    shown.clear();
    std::optional<Platform::HeldMessages> hold(std::in_place);
    c.told();
    EXPECT_EQ(shown, c.whileHeld);
    hold.reset();
    EXPECT_EQ(shown, c.atTheEnd);
    // Held no more: shown at once.
    shown.clear();
    Platform::message("danach");
    EXPECT_EQ(shown, std::vector<std::string>{"message: danach"});
  }
}

}  // namespace
