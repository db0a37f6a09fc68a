// The program-time window: setting the clock (also across a change of
// daylight-saving time), resetting it, and leaving it untouched.
#include "SystemTime.h"
#include "ProgramClock.h"
#include "extras_support.h"
#include "global/VazizoduState.h"
#include "global/VexaTime.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

using extest::child;

namespace {

// Runs with a fixed system clock and restores it. The test program runs in
// the time zone Europe/Berlin (see main.cpp).
struct ClockScope {
  QDateTime now;
  explicit ClockScope(const QDateTime& at) : now(at) {
    VexaTime::offset = 0.0;
    VexaTime::setSystemClock([this] { return now; });
  }
  ~ClockScope() {
    VexaTime::setSystemClock({});
    VexaTime::offset = 0.0;
  }
};

QDateTime local(int y, int mo, int d, int h, int mi, int s) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

struct OffsetCase {
  QDateTime now;
  QDateTime chosen;
  double offset;
};

class ClockOffsets : public ::testing::TestWithParam<int> {};

TEST_P(ClockOffsets, TheProgramClockShowsTheChosenMoment) {
  // Winter to summer time, summer to winter time, the past, the same season.
  const OffsetCase cases[] = {
      {local(2026, 3, 1, 10, 0, 0), local(2026, 4, 1, 10, 0, 0), 31 * 86400.0 - 3600},
      {local(2026, 10, 1, 10, 0, 0), local(2026, 11, 1, 10, 0, 0), 31 * 86400.0 + 3600},
      {local(2026, 11, 1, 10, 0, 0), local(2026, 10, 1, 10, 0, 0), -(31 * 86400.0 + 3600)},
      {local(2026, 6, 1, 12, 0, 0), local(2026, 6, 2, 12, 0, 30), 86430.0},
  };
  const OffsetCase& c = cases[GetParam()];
  ClockScope clock(c.now);
  ASSERT_TRUE(ProgramClock::set(c.chosen, c.now));
  EXPECT_DOUBLE_EQ(VexaTime::offset.load(), c.offset);
  const QDateTime shown = VexaTime::getDate().toLocalTime();
  EXPECT_EQ(shown.date(), c.chosen.date());
  EXPECT_EQ(shown.time(), c.chosen.time());
  EXPECT_EQ(Vazizodu::reportStartDate, c.chosen);
  EXPECT_EQ(Vazizodu::reportEndDate, c.chosen);
}

INSTANTIATE_TEST_SUITE_P(Table, ClockOffsets, ::testing::Range(0, 4));

TEST(SystemTimeWindow, SetsTheChosenMomentAcrossDaylightSaving) {
  extest::Recorder rec;
  ClockScope clock(local(2026, 3, 20, 9, 15, 0));
  VexaTime::offset = 86400.0 + 500.0;  // the pickers still show the system clock
  SystemTime w;
  w.show();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Programmzeit"));
  auto* date = child<QDateEdit>(&w, QStringLiteral("DateControl1"));
  auto* time = child<QTimeEdit>(&w, QStringLiteral("TimeControl1"));
  ASSERT_TRUE(date && time);
  EXPECT_EQ(date->text(), QStringLiteral("20.03.2026"));
  EXPECT_EQ(time->text(), QStringLiteral("09:15:00"));
  date->setDate(QDate(2026, 4, 2));
  time->setTime(QTime(8, 0, 0));
  clock.now = local(2026, 3, 20, 9, 15, 10);  // ten seconds later the user presses
  auto* set = child<QPushButton>(&w, QStringLiteral("PushButton1"));
  EXPECT_EQ(set->text(), QStringLiteral("Datum && Zeit setzen"));
  set->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(VexaTime::getDate().toLocalTime(), local(2026, 4, 2, 8, 0, 0));
  EXPECT_TRUE(rec.messages.isEmpty());
}

// As a person sets the clock: the time typed over the whole time field, the
// button clicked; opened again, the window shows the system date and time.
TEST(SystemTimeWindow, ATypedTimeIsTakenAndTheWindowShowsTheSystemClockAgain) {
  extest::Recorder rec;
  ClockScope clock(local(2026, 12, 18, 14, 5, 7));
  {
    SystemTime w;
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* date = child<QDateEdit>(&w, QStringLiteral("DateControl1"));
    auto* time = child<QTimeEdit>(&w, QStringLiteral("TimeControl1"));
    date->setFocus();
    QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(date, QStringLiteral("02.11.2026"));
    QTest::keyClick(date, Qt::Key_Tab);
    time->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), time);
    QTest::keyClick(time, Qt::Key_A, Qt::ControlModifier);
    // As a keyboard types ":": Shift pressed alone first.
    for (const QChar c : QStringLiteral("09:30:00")) {
      if (c == QLatin1Char(':')) QTest::keyPress(time, Qt::Key_Shift, Qt::ShiftModifier);
      QTest::keyClicks(time, QString(c), c == QLatin1Char(':') ? Qt::ShiftModifier : Qt::NoModifier);
      if (c == QLatin1Char(':')) QTest::keyRelease(time, Qt::Key_Shift);
    }
    EXPECT_EQ(time->text(), QStringLiteral("09:30:00"));
    auto* set = child<QPushButton>(&w, QStringLiteral("PushButton1"));
    QTest::mouseClick(set, Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(VexaTime::getDate().toLocalTime(), local(2026, 11, 2, 9, 30, 0));
  }
  clock.now = clock.now.addSecs(60);
  SystemTime again;
  again.show();
  EXPECT_NE(VexaTime::offset.load(), 0.0);
  EXPECT_EQ(child<QDateEdit>(&again, QStringLiteral("DateControl1"))->text(), QStringLiteral("18.12.2026"));
  EXPECT_EQ(child<QTimeEdit>(&again, QStringLiteral("TimeControl1"))->text(), QStringLiteral("14:06:07"));
  EXPECT_TRUE(rec.messages.isEmpty());
}

TEST(SystemTimeWindow, ResetKeepsTheReportInterval) {
  extest::Recorder rec;
  ClockScope clock(local(2026, 5, 5, 12, 0, 0));
  Vazizodu::reportStartDate = local(2020, 1, 1, 0, 0, 0);
  Vazizodu::reportEndDate = local(2020, 1, 2, 0, 0, 0);
  VexaTime::offset = -86400.0;
  SystemTime w;
  w.show();
  child<QPushButton>(&w, QStringLiteral("PushButton2"))->click();
  EXPECT_EQ(VexaTime::offset.load(), 0.0);
  EXPECT_EQ(Vazizodu::reportStartDate, local(2020, 1, 1, 0, 0, 0));
  EXPECT_EQ(Vazizodu::reportEndDate, local(2020, 1, 2, 0, 0, 0));
}

// Only the two buttons end the sheet: its title bar has no close box (nor
// minimise or zoom button), the frame the configuration sheet has too.
TEST(SystemTimeWindow, TheTitleBarHasNoCloseBox) {
  SystemTime w;
  const Qt::WindowFlags f = w.windowFlags();
  EXPECT_TRUE(f.testFlag(Qt::CustomizeWindowHint));
  EXPECT_TRUE(f.testFlag(Qt::WindowTitleHint));
  EXPECT_FALSE(f.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(f.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(f.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(w.windowType(), Qt::Dialog);
}

// The window has no cancel button: Escape leaves it open and the clock as it
// was. An untouched press sets the offset to minus the seconds the window
// was open, also while an earlier offset is in force.
TEST(SystemTimeWindow, EscapeDoesNothingAndAnUntouchedPressLagsBehind) {
  extest::Recorder rec;
  ClockScope clock(local(2026, 5, 5, 12, 0, 0));
  VexaTime::offset = 3600.0;
  SystemTime w;
  w.show();
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_Escape);
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.result(), 0);
  EXPECT_EQ(VexaTime::offset.load(), 3600.0);
  clock.now = clock.now.addSecs(20);
  QTest::mouseClick(child<QPushButton>(&w, QStringLiteral("PushButton1")), Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(VexaTime::offset.load(), -20.0);
  EXPECT_EQ(Vazizodu::reportStartDate, local(2026, 5, 5, 12, 0, 0));
  EXPECT_TRUE(rec.messages.isEmpty());
}

}  // namespace
