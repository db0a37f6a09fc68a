// The port dialog (kept at 1025 or above; "Auf Vorgabe setzen" and Escape
// put 9192 back; "OK" and Return hide it) and the server's command line.
#include "Insertion.h"
#include "SetPortWindow.h"
#include "ShopCommandLine.h"
#include "shopcontrol_support.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using sctest::child;

namespace {

// The lookup gives null when no line edit has that name, and the tests use the result unchecked.
// Some of them never show the dialog, so the field has to exist as soon as the constructor is
// done.
QLineEdit* field(QWidget* w) { return child<QLineEdit>(w, QStringLiteral("Portfield")); }

TEST(SetPortWindow, OpensWithTheCallersPortAndOkGivesItBack) {
  SetPortWindow d(9192);
  d.show();
  EXPECT_EQ(field(&d)->text(), QStringLiteral("9192"));
  EXPECT_EQ(field(&d)->placeholderText(), QStringLiteral("9192"));
  EXPECT_EQ(field(&d)->maxLength(), 4);
  EXPECT_TRUE(
      child<QLabel>(&d, QStringLiteral("Label1"))
          ->text()
          .endsWith(QStringLiteral("im Bereich von 1025 \u2013 9999 und versuchen Sie einen erneuten Start "
                                   "des Shops.")));
  child<QPushButton>(&d, QStringLiteral("PushButton2"))->click();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.Port(), 9192);
  // This dialog is never shown, so the port given to the constructor must be readable without
  // opening the window.
  EXPECT_EQ(SetPortWindow(8080).Port(), 8080);
}

TEST(SetPortWindow, CheckPortRaisesTooSmallPortsTo1025) {
  struct Case {
    const char* typed;
    const char* shown;
  };
  // 1024 is the last value raised and 1025 the first one kept. Empty text and "0000" are raised
  // like any number that is too small.
  const Case cases[] = {{"", "1025"},     {"0", "1025"},    {"8", "1025"},    {"1024", "1025"},
                        {"1025", "1025"}, {"8080", "8080"}, {"9999", "9999"}, {"0000", "1025"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    SetPortWindow d(9192);
    field(&d)->setText(QString::fromLatin1(c.typed));
    d.CheckPort();
    EXPECT_EQ(field(&d)->text(), QString::fromLatin1(c.shown));
  }
}

TEST(SetPortWindow, TypingArmsTheOneSecondCorrectionAndLeavingTheFieldCorrects) {
  SetPortWindow d(9192);
  d.show();
  auto* timer = d.findChild<QTimer*>(QStringLiteral("TypeTimer"));
  ASSERT_NE(timer, nullptr);
  EXPECT_FALSE(timer->isActive());
  // setText emits textChanged but not textEdited, so the timer has to be armed by a change made
  // from code as well as by a key press.
  field(&d)->setText(QStringLiteral("8"));
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 1000);
  EXPECT_TRUE(timer->isSingleShot());
  // The small value has to stand for a while: someone typing 8080 passes through 8, 80 and 808,
  // and raising the first digit at once to 1025 would spoil the rest of the entry.
  EXPECT_EQ(field(&d)->text(), QStringLiteral("8"));
  d.TypeTimer_Action();  // the timer's firing
  EXPECT_EQ(field(&d)->text(), QStringLiteral("1025"));

  // Leaving the field (Tab) while it holds a single 0.
  field(&d)->setText(QStringLiteral("0"));
  // The event goes straight to the field, so the check does not depend on the window system giving
  // the test window the focus.
  QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(field(&d), &leave);
  EXPECT_EQ(field(&d)->text(), QStringLiteral("1025"));
}

TEST(SetPortWindow, OnlyDigitsAndFourOfThemCanBeTyped) {
  SetPortWindow d(9192);
  d.show();
  field(&d)->clear();
  // The letter, the signs and the space are dropped, leaving 8, 0, 8, 0, 1, 2. The field is full
  // after four digits, so the last two are refused and 8080 remains.
  QTest::keyClicks(field(&d), QStringLiteral("8a0-8.0 12"));
  EXPECT_EQ(field(&d)->text(), QStringLiteral("8080"));
  // Pasted, the same keys give the same port.
  field(&d)->clear();
  // The filter has to work before the length limit here: cutting the raw text to four characters
  // first would leave "8a0-", which holds only the digits 80.
  ASSERT_TRUE(testsupport::insertBy(field(&d), QStringLiteral("8a0-8.0 12"), testsupport::Insertion::CtrlV));
  EXPECT_EQ(field(&d)->text(), QStringLiteral("8080"));
}

TEST(SetPortWindow, ReturnCorrectsAndHidesEscapePutsTheDefaultBack) {
  SetPortWindow d(8080);
  d.show();
  field(&d)->setText(QStringLiteral("500"));
  // QDialog by itself rejects and hides on Escape, so this holds only while the dialog handles the
  // key differently. The value put back is 9192, not the 8080 it was opened with.
  QTest::keyClick(&d, Qt::Key_Escape);
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(field(&d)->text(), QStringLiteral("9192"));
  child<QPushButton>(&d, QStringLiteral("PushButton1"))->click();  // "Auf Vorgabe setzen"
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(field(&d)->text(), QStringLiteral("9192"));
  // 500 is still uncorrected when Return arrives, so Return must raise it itself instead of
  // relying on the timer.
  field(&d)->setText(QStringLiteral("500"));
  QTest::keyClick(&d, Qt::Key_Return);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.Port(), 1025);
  // The setText above armed the timer. It must be stopped once the dialog is hidden, or a
  // correction would still run afterwards.
  EXPECT_FALSE(d.findChild<QTimer*>(QStringLiteral("TypeTimer"))->isActive());
}

TEST(ShopCommandLine, ArgumentsAreTheFilesTheOffsetAndThePort) {
  ShopCommandLine::Run run{QStringLiteral("/opt/v/bin/Helpers/ShopServer/ShopServer"),
                           QStringLiteral("/home/u/Meine Daten/Arbeitsdateien"),
                           QStringLiteral("/home/u/Meine Daten/Arbeitsdateien/prefs.sqlite"),
                           QStringLiteral("/home/u/Meine Daten/Arbeitsdateien/vevo.sqlite"),
                           -86400.5,
                           8080};
  // The program path is not among the arguments. Each path is a list entry of its own, so the
  // space in "Meine Daten" stays as it is; only the trace text checked next escapes it.
  EXPECT_EQ(ShopCommandLine::arguments(run),
            (QStringList{run.workingFolder, run.preferenceFile, run.databaseFile, QStringLiteral("-86400.5"),
                         QStringLiteral("--port=8080")}));
  EXPECT_EQ(ShopCommandLine::traceItems(run),
            QStringLiteral("/opt/v/bin/Helpers/ShopServer/ShopServer, /home/u/Meine\\ Daten/Arbeitsdateien, "
                           "/home/u/Meine\\ Daten/Arbeitsdateien/prefs.sqlite, "
                           "/home/u/Meine\\ Daten/Arbeitsdateien/vevo.sqlite, -86400.5, --port=8080"));
  EXPECT_EQ(ShopCommandLine::browserUrl(9192).toString(), QStringLiteral("http://127.0.0.1:9192"));
}

TEST(ShopCommandLine, OffsetsReadBackExactlyAndShellFormEscapes) {
  // The comparison is exact on purpose. 0.1 has no exact binary form, and 1000000000.25 needs
  // twelve significant digits, so text rounded to the usual six would read back as another number.
  for (double offset : {0.0, 3600.0, -3600.5, 0.1, 1e9 + 0.25, -31536000.0}) {
    const QString text = ShopCommandLine::offsetText(offset);
    EXPECT_EQ(text.toDouble(), offset) << text.toStdString();
  }
  EXPECT_EQ(ShopCommandLine::offsetText(0), QStringLiteral("0"));
  EXPECT_EQ(ShopCommandLine::offsetText(86400), QStringLiteral("86400"));
  // Slashes, letters and the umlaut stay bare, while the space, quotes and shell signs each get
  // one backslash.
  EXPECT_EQ(ShopCommandLine::shellForm(QStringLiteral("/a b/c'd\"e$f(g)&h;i*j\u00E4")),
            QStringLiteral("/a\\ b/c\\'d\\\"e\\$f\\(g\\)\\&h\\;i\\*j\u00E4"));
}

}  // namespace
