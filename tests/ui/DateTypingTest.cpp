// Typed German dates: the date read from the typed keys, and the keys typed
// into a focused date control, followed by Tab, as a person types them.
#include "DateTyping.h"
#include "system/Platform.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

TEST(TypedDate, ReadsTheGermanFormTypedInFull) {
  const struct {
    const char* typed;
    QDate date;
    bool complete;
  } cases[] = {
      {"01.03.2024", QDate(2024, 3, 1), true},
      {"1.3.2024", QDate(2024, 3, 1), true},
      {"01032024", QDate(2024, 3, 1), true},
      {"29.02.2024", QDate(2024, 2, 29), true},
      {"31.12.1999", QDate(1999, 12, 31), true},
      {"31.02.2024", QDate(), true},
      {"29.02.2023", QDate(), true},
      {"01.03.24", QDate(), false},
      {"01.03.", QDate(), false},
      {"1.3.20245", QDate(), false},
      {"", QDate(), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ui::parseTypedDate(QString::fromLatin1(c.typed)), c.date) << c.typed;
    EXPECT_EQ(ui::isCompleteTypedDate(QString::fromLatin1(c.typed)), c.complete) << c.typed;
  }
}

TEST(TypedTime, ReadsATimeTypedInFull) {
  const struct {
    const char* typed;
    QTime time;
    bool complete;
  } cases[] = {
      {"09:30:00", QTime(9, 30, 0), true},  {"9:30:15", QTime(9, 30, 15), true},
      {"093015", QTime(9, 30, 15), true},   {"23:59:59", QTime(23, 59, 59), true},
      {"25:00:00", QTime(), true},          {"12:60:00", QTime(), true},
      {"9:30", QTime(9, 30, 0), false},     {"0930", QTime(9, 30, 0), false},
      {"9:3", QTime(), false},              {"09:30:0", QTime(), false},
      {"", QTime(), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ui::parseTypedTime(QString::fromLatin1(c.typed)), c.time) << c.typed;
    EXPECT_EQ(ui::isCompleteTypedTime(QString::fromLatin1(c.typed)), c.complete) << c.typed;
  }
}

// A window with a date control and a field after it, shown and active, so
// keys go to the focused control and Tab moves the focus on.
class TypedDateWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    Platform::Hooks hooks;
    hooks.message = [this](const QString& text) { messages << text; };
    Platform::install(hooks);
  }
  void TearDown() override { Platform::reset(); }

  void show(QDateTimeEdit* edit) {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(edit);
    next = new QLineEdit(&window);
    layout->addWidget(next);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), edit);
  }
  // Selects everything, types the keys into the focused control, then Tab.
  // A ":" comes as a keyboard gives it: Shift pressed alone first.
  void typeOver(const QString& keys) {
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
    for (const QChar c : keys) {
      if (c == QLatin1Char(':')) QTest::keyPress(focused, Qt::Key_Shift, Qt::ShiftModifier);
      QTest::keyClicks(focused, QString(c), c == QLatin1Char(':') ? Qt::ShiftModifier : Qt::NoModifier);
      if (c == QLatin1Char(':')) QTest::keyRelease(focused, Qt::Key_Shift);
    }
    QTest::keyClick(focused, Qt::Key_Tab);
  }

  QWidget window;
  QLineEdit* next = nullptr;
  QStringList messages;
};

TEST_F(TypedDateWindow, EveryFormIsTakenInTheDateControlOfTheWindows) {
  const struct {
    const char* typed;
    QDate date;
  } cases[] = {{"01.03.2024", QDate(2024, 3, 1)},
               {"1.3.2024", QDate(2024, 3, 1)},
               {"01032024", QDate(2024, 3, 1)},
               {"29.02.2024", QDate(2024, 2, 29)},
               {"31.12.1999", QDate(1999, 12, 31)}};
  auto* edit = new ui::DateEdit(QDate(2026, 12, 17));
  show(edit);
  for (const auto& c : cases) {
    edit->setDate(QDate(2026, 12, 17));
    edit->setFocus();
    typeOver(QString::fromLatin1(c.typed));
    EXPECT_EQ(edit->date(), c.date) << c.typed;
    EXPECT_EQ(edit->text(), c.date.toString(QStringLiteral("dd.MM.yyyy"))) << c.typed;
    EXPECT_EQ(QApplication::focusWidget(), next) << c.typed;
  }
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(TypedDateWindow, ADateThatDoesNotExistKeepsTheOldOneAndSaysSo) {
  auto* edit = new ui::DateEdit(QDate(2026, 12, 17));
  show(edit);
  typeOver(QStringLiteral("31.02.2024"));
  EXPECT_EQ(edit->date(), QDate(2026, 12, 17));
  EXPECT_EQ(messages, QStringList{QString::fromUtf8("Ungültiges Datum: 31.02.2024")});
}

TEST_F(TypedDateWindow, AnEmptyDateTimeControlTakesATypedDate) {
  // The form of the bound date control: the minimum stands for "no date"
  // and shows as a blank.
  auto* edit = new QDateTimeEdit;
  edit->setLocale(QLocale(QLocale::German, QLocale::Germany));
  edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  edit->setMinimumDateTime(QDateTime(QDate(1752, 9, 14), QTime(0, 0)));
  edit->setSpecialValueText(QStringLiteral(" "));
  edit->setDateTime(edit->minimumDateTime());
  ui::acceptTypedDates(edit);
  show(edit);
  typeOver(QStringLiteral("01.03.2024"));
  EXPECT_EQ(edit->date(), QDate(2024, 3, 1));
  EXPECT_EQ(QApplication::focusWidget(), next);
}

TEST_F(TypedDateWindow, ATypedDateIsTheControlsValueAndIsAnnounced) {
  // The bound form again, holding a date with a time of day as the document
  // editor's due date does: what the user typed is the value the window
  // reads, and the change is announced as an arrow key's is.
  const struct {
    const char* typed;
    QDate date;
  } cases[] = {{"20.11.2026", QDate(2026, 11, 20)},
               {"1.12.2026", QDate(2026, 12, 1)},
               {"05012027", QDate(2027, 1, 5)}};
  auto* edit = new QDateTimeEdit;
  edit->setLocale(QLocale(QLocale::German, QLocale::Germany));
  edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  edit->setMinimumDateTime(QDateTime(QDate(1752, 9, 14), QTime(0, 0)));
  edit->setSpecialValueText(QStringLiteral(" "));
  ui::acceptTypedDates(edit);
  QList<QDateTime> announced;
  QObject::connect(edit, &QDateTimeEdit::dateTimeChanged, edit,
                   [&announced](const QDateTime& value) { announced << value; });
  show(edit);
  for (const auto& c : cases) {
    edit->setDateTime(QDateTime(QDate(2026, 11, 16), QTime(9, 30, 0)));
    announced.clear();
    edit->setFocus();
    // Through the window, as the platform delivers keys.
    QWindow* w = window.windowHandle();
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    for (const QChar ch : QString::fromLatin1(c.typed))
      QTest::keyClick(w, ch == QLatin1Char('.') ? Qt::Key_Period : Qt::Key(Qt::Key_0 + ch.digitValue()));
    QTest::keyClick(w, Qt::Key_Tab);
    EXPECT_EQ(edit->text(), c.date.toString(QStringLiteral("dd.MM.yyyy"))) << c.typed;
    EXPECT_EQ(edit->dateTime(), QDateTime(c.date, QTime(9, 30, 0))) << c.typed;
    ASSERT_FALSE(announced.isEmpty()) << c.typed;
    EXPECT_EQ(announced.last(), QDateTime(c.date, QTime(9, 30, 0))) << c.typed;
  }
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(TypedDateWindow, EveryTimeFormIsTakenInTheTimeControl) {
  const struct {
    const char* typed;
    QTime time;
  } cases[] = {{"09:30:00", QTime(9, 30, 0)},
               {"9:30:15", QTime(9, 30, 15)},
               {"173005", QTime(17, 30, 5)},
               {"9:30", QTime(9, 30, 0)},
               {"2115", QTime(21, 15, 0)}};
  auto* edit = new ui::TimeEdit(QTime(14, 5, 7));
  show(edit);
  for (const auto& c : cases) {
    edit->setTime(QTime(14, 5, 7));
    edit->setFocus();
    typeOver(QString::fromLatin1(c.typed));
    EXPECT_EQ(edit->time(), c.time) << c.typed;
    EXPECT_EQ(edit->text(), c.time.toString(QStringLiteral("HH:mm:ss"))) << c.typed;
    EXPECT_EQ(QApplication::focusWidget(), next) << c.typed;
  }
  EXPECT_TRUE(messages.isEmpty());
  // A time that does not exist keeps the old one and says so.
  edit->setTime(QTime(14, 5, 7));
  edit->setFocus();
  typeOver(QStringLiteral("25:00:00"));
  EXPECT_EQ(edit->time(), QTime(14, 5, 7));
  EXPECT_EQ(messages, QStringList{QString::fromUtf8("Ungültige Uhrzeit: 25:00:00")});
  // The arrow keys still step the section.
  edit->setFocus();
  edit->setCurrentSection(QDateTimeEdit::MinuteSection);
  QTest::keyClick(edit, Qt::Key_Up);
  EXPECT_EQ(edit->time(), QTime(14, 6, 7));
}

TEST_F(TypedDateWindow, ArrowKeysStillStepTheSection) {
  auto* edit = new ui::DateEdit(QDate(2026, 12, 17));
  show(edit);
  edit->setCurrentSection(QDateTimeEdit::DaySection);
  QTest::keyClick(edit, Qt::Key_Up);
  EXPECT_EQ(edit->date(), QDate(2026, 12, 18));
}

}  // namespace
