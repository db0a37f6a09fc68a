// Level rules of the debug log and the text reaching the sink unchanged.
#include "system/VexaSystem.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Collects the log lines of one scope through a process-wide sink, while the tests set the global
// level and log. The destructor must remove the sink, which points into this object, and puts the
// level back to 0 for the next capture.
struct LogCapture {
  QStringList lines;
  LogCapture() {
    VexaSystem::setLogSink([this](const QString& t) { lines << t; });
  }
  ~LogCapture() {
    VexaSystem::setLogSink({});
    VexaSystem::debuglevel = 0;
  }
};

struct LevelCase {
  std::int64_t setting;
  bool withLevel;
  std::int64_t level;
  bool written;
};

TEST(DebugLog, LevelRules) {
  // With a level, text is written when level <= setting: at 1000, level 1000 passes and 1001 does
  // not. Without one, the setting must be above 0.
  const LevelCase cases[] = {
      {0, true, 0, true},       {0, true, -5, true},      {0, true, 1, false},
      {0, false, 0, false},     {1000, true, 1000, true}, {1000, true, 1001, false},
      {1000, false, 0, true},   {-3, false, 0, false},    {-3, true, -3, true},
      {-3, true, -2, false},
  };
  for (const auto& c : cases) {
    LogCapture cap;
    VexaSystem::debuglevel = c.setting;
    if (c.withLevel)
      VexaSystem::DebugLog(c.level, "x");
    else
      VexaSystem::DebugLog("x");
    EXPECT_EQ(cap.lines.size(), c.written ? 1 : 0)
        << "setting " << c.setting << " level " << c.level << " withLevel " << c.withLevel;
  }
}

TEST(DebugLog, TextUnchanged) {
  LogCapture cap;
  VexaSystem::debuglevel = 1000;
  const QString text = QStringLiteral("  ::: App.Open Enter – Größe");
  VexaSystem::DebugLog(1, text);
  ASSERT_EQ(cap.lines.size(), 1);
  EXPECT_EQ(cap.lines.first(), text);
}

}  // namespace
