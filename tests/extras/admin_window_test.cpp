// The administration window through its real widgets, on a copy of the
// template database and a working folder of its own.
#include "admin/AdminWindow.h"

#include "HookScope.h"
#include "TestPaths.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include "global/VexaTime.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace {

// The rollback test compares this as the literal end of the message, so it has to match the
// window's text character for character.
const QString kRolledBack = QStringLiteral("Die letze Änderung der Datenbank wurde rückgängig gemscht");

// Member order matters on destruction. The hooks go first, because their lambdas write into
// messages and answers through this; the temporary folder goes last, after the database object has
// been released.
class AdminWindowTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  std::shared_ptr<SQLiteDatabase> db;
  QStringList messages;
  // messageRK takes one answer from the front per question. An empty queue answers 7, so a
  // question that no test expected is declined rather than left hanging, and it still shows up in
  // messages.
  std::deque<int> answers;  // Yes 6, No 7
  std::unique_ptr<HookScope> hooks;

  QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
  QString work() const { return path(QStringLiteral("work")); }

  // QFile::copy carries over the permissions of the source, so a read-only template would give a
  // read-only copy. The owner's write right is therefore set before the database is opened.
  void SetUp() override {
    QDir().mkpath(work());
    const QString file = path(QStringLiteral("vevo.sqlite"));
    ASSERT_TRUE(QFile::copy(testpaths::share(QStringLiteral("vevo.sqlite")), file));
    QFile(file).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    db = std::make_shared<SQLiteDatabase>(file);
    ASSERT_TRUE(db->Connect());
    Platform::Hooks h;
    h.message = [this](const QString& t) { messages << t; };
    // Questions land in the same list as plain messages. A check on the size of messages therefore
    // counts both kinds.
    h.messageRK = [this](const QString& t, int, int, const QString&) {
      messages << t;
      const int a = answers.empty() ? 7 : answers.front();
      if (!answers.empty()) answers.pop_front();
      return a;
    };
    hooks = std::make_unique<HookScope>(h, [](const QString&) {});
  }
  void TearDown() override { db->Close(); }

  // Files and rows that the window should find must be in place before this call. The caller owns
  // the window, which is destroyed at the end of the test body and so before TearDown closes the
  // database.
  std::unique_ptr<AdminWindow> open() {
    AdminWindow::Places places;
    places.database = [this] { return db; };
    places.workingFolder = work();
    places.manifest = QDir(work()).filePath(QStringLiteral("manifest.txt"));
    return std::make_unique<AdminWindow>(nullptr, places);
  }
  // findChild matches both the class and the object name, so a widget that is renamed or changes
  // its class fails here, with the name in the failure text.
  template <typename T>
  T* child(AdminWindow& w, const char* name) {
    auto* c = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  // Reads the first column of the first row as an integer, which also serves max(_rowid). Without
  // a row set the result is -1, a value no real count can have.
  int count(const QString& sql, const QVariantList& values = {}) {
    const auto rs = db->SelectSQL(sql, values);
    return rs ? rs->Value(0, 0).toInt() : -1;
  }
  // Lets the run go on until it has ended (bounded by the work it has).
  void finish(AdminWindow& w) {
    // A run makes progress only while events are processed. One that never ends leaves the loop
    // after 200000 passes and fails the assertion below instead of blocking the test program. The
    // extra pass afterwards delivers events that were posted as the run ended.
    for (int i = 0; i < 200000 && w.running(); ++i) QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ASSERT_FALSE(w.running());
  }
  // WriteOnly truncates, so a second call for the same path replaces the content. The manifest
  // test relies on this when it starts over with another text.
  void writeFile(const QString& file, const QByteArray& bytes) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // The marker keeps a file that cannot be opened apart from one that exists but is empty.
  QByteArray readFile(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  // The tests tell logos apart by their size, so every call site picks its own measurements; the
  // red fill carries no meaning.
  QByteArray png(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
  }
};

TEST_F(AdminWindowTest, OpensWithDaysSalesAndLogo) {
  writeFile(QDir(work()).filePath(QStringLiteral("Logo.png")), png(40, 20));
  // The date opens on the system clock's day, not on the program clock's.
  VexaTime::setSystemClock([] { return QDateTime(QDate(2026, 12, 18), QTime(10, 0)); });
  // Forty days back in seconds, -3456000. A date shifted by it would read 8 November 2026, so the
  // two clocks cannot be confused in the check below.
  VexaTime::offset = -40 * 86400.0;
  auto w = open();
  // Clock and offset are global and would reach into later tests. They can go back at once,
  // because the window has already set its date while opening.
  VexaTime::setSystemClock({});
  VexaTime::offset = 0.0;
  EXPECT_EQ(child<QDateEdit>(*w, "DateControl1")->date(), QDate(2026, 12, 18));
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Admin"));
  auto* popup = child<QComboBox>(*w, "DatePopup");
  // The popup has one entry per distinct sales day, while the list further down has one row per
  // sale.
  EXPECT_EQ(popup->count(), count(QStringLiteral("SELECT count(DISTINCT datest) FROM cashsales")));
  EXPECT_EQ(popup->currentIndex(), 0);
  EXPECT_EQ(popup->currentText(), QStringLiteral("Dienstag, 3. November 2026"));
  EXPECT_EQ(child<QTreeWidget>(*w, "Listbox1")->topLevelItemCount(),
            count(QStringLiteral("SELECT count(*) FROM cashsales")));
  EXPECT_EQ(child<QLabel>(*w, "IntervalLabel")->text(), QStringLiteral("bitte Zieldatum auswählen"));
  // The start button stays disabled until a target date has been set, even though the date field
  // already shows a day.
  EXPECT_FALSE(child<QPushButton>(*w, "DateButton")->isEnabled());
  EXPECT_TRUE(child<QCheckBox>(*w, "CheckUseCurrentPrices")->isChecked());
  EXPECT_FALSE(child<QLineEdit>(*w, "EditCopyFactor")->isEnabled());
  // The window has not been shown yet, so isVisible would be false for every child. isVisibleTo
  // asks whether the bar would appear once the window does.
  EXPECT_FALSE(child<QProgressBar>(*w, "ProgressBar1")->isVisibleTo(w.get()));
  EXPECT_EQ(w->logo().size(), QSize(40, 20));
  // At the design size the list and the logo canvas are 196 points high:
  // a 400 x 100 logo lands at (0, 73.5).
  w->show();
  QCoreApplication::processEvents();
  QWidget* canvas = child<QWidget>(*w, "Canvas1");
  EXPECT_EQ(canvas->size(), QSize(196, 196));
  EXPECT_EQ(child<QTreeWidget>(*w, "Listbox1")->height(), 196);
  EXPECT_EQ(AdminWindow::logoPlace(canvas->size(), {400, 100}), QRectF(0, 73.5, 196, 49));
}

TEST(AdminWindowSpan, CalendarDifferenceAndAddition) {
  struct Case {
    QDate from, to;
    int y, m, d;
  };
  // The first span runs from 11 June 2018 over 11 June 2019 and 11 August 2019 to 14 August 2019.
  // Swapping the dates negates every part. In the last case 31 January plus one month is cut to 28
  // February, and one more day gives 1 March.
  const Case cases[] = {{QDate(2018, 6, 11), QDate(2019, 8, 14), 1, 2, 3},
                        {QDate(2019, 8, 14), QDate(2018, 6, 11), -1, -2, -3},
                        {QDate(2026, 11, 3), QDate(2026, 11, 3), 0, 0, 0},
                        {QDate(2026, 1, 31), QDate(2026, 3, 1), 0, 1, 1}};
  for (const Case& c : cases) {
    const AdminWindow::Span s = AdminWindow::spanBetween(c.from, c.to);
    EXPECT_EQ(s.years, c.y);
    EXPECT_EQ(s.months, c.m);
    EXPECT_EQ(s.days, c.d);
  }
  // The opposite direction, applied as years, months, days: 12 June 2019, 12 August 2019, 15
  // August 2019.
  EXPECT_EQ(AdminWindow::addSpan(QDate(2018, 6, 12), {1, 2, 3}), QDate(2019, 8, 15));
}

TEST(AdminWindowLogo, PlaceOnTheCanvas) {
  // The factor is the smaller of the two side ratios: 196 / 400 = 0.49, which gives 196 x 49. The
  // remaining height is split evenly, (196 - 49) / 2 = 73.5.
  EXPECT_EQ(AdminWindow::logoPlace({196, 196}, {400, 100}), QRectF(0, 73.5, 196, 49));
  // Spare width is not split: the 49 wide picture starts at 196 - 49 = 147 and so touches the
  // right edge.
  EXPECT_EQ(AdminWindow::logoPlace({196, 196}, {100, 400}), QRectF(147, 0, 49, 196));
  // A logo smaller than the canvas is enlarged, here by 2.
  EXPECT_EQ(AdminWindow::logoPlace({196, 196}, {98, 98}), QRectF(0, 0, 196, 196));
}

TEST_F(AdminWindowTest, TargetDateShowsTheSpanAndEnablesTheStart) {
  auto w = open();
  // The span counts from the day selected in the popup, 3 November 2026: one year and one month
  // lead to 3 December 2027, three more days to the 6th.
  child<QDateEdit>(*w, "DateControl1")->setDate(QDate(2027, 12, 6));
  EXPECT_EQ(child<QLabel>(*w, "IntervalLabel")->text(), QStringLiteral("1 Jahre, 1 Monate, 3 Tage"));
  EXPECT_TRUE(child<QPushButton>(*w, "DateButton")->isEnabled());
  // An earlier target is allowed and gives negative parts: back one month to 3 October, then two
  // days to the 1st.
  child<QDateEdit>(*w, "DateControl1")->setDate(QDate(2026, 10, 1));
  EXPECT_EQ(child<QLabel>(*w, "IntervalLabel")->text(), QStringLiteral("0 Jahre, -1 Monate, -2 Tage"));
}

TEST_F(AdminWindowTest, FactorRunCopiesTheDayAndRestoresTheWindow) {
  const int sales = count(QStringLiteral("SELECT count(*) FROM cashsales WHERE datest = '2026-11-03'"));
  // SQLite's total() returns 0.0 where sum() would return NULL, so this is a number even for a day
  // without sales.
  const double total =
      db->SelectSQL(QStringLiteral("SELECT total(totalamount) FROM cashsales WHERE datest = '2026-11-03'"))
          ->Value(0, 0)
          .toDouble();
  auto w = open();
  w->show();
  // Unticking the box is what enables the factor field. The keystrokes below need that, since a
  // disabled field takes no input.
  child<QCheckBox>(*w, "CheckUseCurrentPrices")->click();
  auto* factor = child<QLineEdit>(*w, "EditCopyFactor");
  EXPECT_TRUE(factor->isEnabled());
  factor->clear();
  // Typed key by key, so that whatever filters the input sees each character. The comma is the
  // decimal sign: the copies must add up to 1.5 times the original total.
  QTest::keyClicks(factor, QStringLiteral("1,5"));
  EXPECT_EQ(factor->text(), QStringLiteral("1,5"));
  child<QDateEdit>(*w, "DateControl1")->setDate(QDate(2027, 1, 5));
  auto* start = child<QPushButton>(*w, "DateButton");
  start->click();
  // The click only starts the run and returns. The state in the middle of a run can be checked
  // here because no events are processed before finish, apart from the key press.
  ASSERT_TRUE(w->running());
  // While running: no second start, no close, Escape does nothing.
  EXPECT_FALSE(start->isEnabled());
  EXPECT_FALSE(child<QPushButton>(*w, "WinCloseButton")->isEnabled());
  QTest::keyClick(w.get(), Qt::Key_Escape);
  EXPECT_TRUE(w->isVisible());
  finish(*w);
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM cashsales WHERE datest = '2027-01-05'")), sales);
  EXPECT_NEAR(
      db->SelectSQL(QStringLiteral("SELECT total(totalamount) FROM cashsales WHERE datest = '2027-01-05'"))
          ->Value(0, 0)
          .toDouble(),
      total * 1.5, 0.001);
  // A transaction still open here would mean that the copies counted above were never committed.
  EXPECT_FALSE(db->InTransaction());
  // After a successful run the button is disabled again although the date field keeps its value,
  // so the same copy is not started twice by a second click.
  EXPECT_FALSE(start->isEnabled());
  EXPECT_TRUE(child<QPushButton>(*w, "WinCloseButton")->isEnabled());
  EXPECT_FALSE(child<QProgressBar>(*w, "ProgressBar1")->isVisible());
  EXPECT_EQ(child<QDateEdit>(*w, "DateControl1")->date(), QDate(2027, 1, 5));
  // The list has been read again and includes the new copies.
  EXPECT_EQ(child<QTreeWidget>(*w, "Listbox1")->topLevelItemCount(),
            count(QStringLiteral("SELECT count(*) FROM cashsales")));
}

TEST_F(AdminWindowTest, RepeatedRunMovesEveryLaterDayByTheSameSpan) {
  // Keep three days.
  ASSERT_TRUE(db->ExecuteSQL(QStringLiteral("DELETE FROM cashsales WHERE datest > '2026-11-05'")));
  // Taken after the deletion above. As the run removes its originals, the number of sales has to
  // be the same afterwards.
  const int sales = count(QStringLiteral("SELECT count(*) FROM cashsales"));
  auto w = open();
  child<QCheckBox>(*w, "RepeatNextDates")->setChecked(true);
  child<QCheckBox>(*w, "CkeckDeleteOriginals")->setChecked(true);
  // The span of 1 year, 1 month and 3 days applies to each day on its own: 3, 4 and 5 November
  // 2026 become 6, 7 and 8 December 2027.
  child<QDateEdit>(*w, "DateControl1")->setDate(QDate(2027, 12, 6));
  child<QPushButton>(*w, "DateButton")->click();
  finish(*w);
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM cashsales WHERE datest < '2027-01-01'")), 0);
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM cashsales")), sales);
  EXPECT_GT(count(QStringLiteral("SELECT count(*) FROM cashsales WHERE datest = '2027-12-08'")), 0);
  auto* popup = child<QComboBox>(*w, "DatePopup");
  ASSERT_EQ(popup->count(), 3);
  EXPECT_EQ(popup->itemText(2), QStringLiteral("Mittwoch, 8. Dezember 2027"));
}

// Three days, each moved on by one day: the span is shorter than the period,
// so every target but the last is a later source day. Each sale that stood
// before the run is copied once, and no copy is copied again.
TEST_F(AdminWindowTest, RepeatedRunWithAShortSpanCopiesWhatStoodBeforeTheRun) {
  ASSERT_TRUE(db->ExecuteSQL(QStringLiteral("DELETE FROM cashsales WHERE datest > '2026-11-05'")));
  // Lines whose sale was just deleted have to go too. They would be counted in lines but never
  // copied, and the comparison with 2 * lines at the end would fail.
  ASSERT_TRUE(db->ExecuteSQL(
      QStringLiteral("DELETE FROM cashsaleitems WHERE cashsaleID NOT IN (SELECT _rowid FROM cashsales)")));
  const auto onDay = [this](const char* day) {
    return count(QStringLiteral("SELECT count(*) FROM cashsales WHERE datest = ?"), {QString::fromLatin1(day)});
  };
  const int third = onDay("2026-11-03"), fourth = onDay("2026-11-04"), fifth = onDay("2026-11-05");
  // The product is zero as soon as one day has no sales, and with an empty day the sums below
  // could not show a wrong copy.
  ASSERT_GT(third * fourth * fifth, 0);
  const int lines = count(QStringLiteral("SELECT count(*) FROM cashsaleitems"));
  int maxBefore = 0;  // the last sale before a run
  for (const bool moveThem : {false, true}) {
    SCOPED_TRACE(moveThem ? "originals deleted" : "originals kept");
    // The first round kept its originals, so removing every sale above the old highest _rowid
    // restores the start. The lines go first, because the subquery finds them through the sales
    // that are deleted next.
    if (moveThem) {  // back to the three days
      ASSERT_TRUE(db->ExecuteSQL(QStringLiteral("DELETE FROM cashsaleitems WHERE cashsaleID IN (SELECT _rowid "
                                                "FROM cashsales WHERE _rowid > ?)"),
                                 {maxBefore}));
      ASSERT_TRUE(db->ExecuteSQL(QStringLiteral("DELETE FROM cashsales WHERE _rowid > ?"), {maxBefore}));
    }
    // Copies get higher ids than this, which is how the second round recognises them.
    maxBefore = count(QStringLiteral("SELECT max(_rowid) FROM cashsales"));
    auto w = open();
    child<QCheckBox>(*w, "RepeatNextDates")->setChecked(true);
    child<QCheckBox>(*w, "CkeckDeleteOriginals")->setChecked(moveThem);
    child<QDateEdit>(*w, "DateControl1")->setDate(QDate(2026, 11, 4));
    EXPECT_EQ(child<QLabel>(*w, "IntervalLabel")->text(), QStringLiteral("0 Jahre, 0 Monate, 1 Tage"));
    child<QPushButton>(*w, "DateButton")->click();
    finish(*w);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    EXPECT_EQ(onDay("2026-11-03"), moveThem ? 0 : third);
    // With 5, 7 and 4 sales on the three days, keeping the originals gives 5, 12, 11 and 4 on 3 to
    // 6 November; deleting them gives 0, 5, 7 and 4. A copy copied again would push sales of the
    // 3rd on to the 5th.
    EXPECT_EQ(onDay("2026-11-04"), (moveThem ? 0 : fourth) + third);
    EXPECT_EQ(onDay("2026-11-05"), (moveThem ? 0 : fifth) + fourth);
    EXPECT_EQ(onDay("2026-11-06"), fifth);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM cashsaleitems")), (moveThem ? 1 : 2) * lines);
  }
}

TEST_F(AdminWindowTest, MissingProductRollsBackAndSaysSo) {
  const int all = count(QStringLiteral("SELECT count(*) FROM cashsales"));
  ASSERT_TRUE(
      db->ExecuteSQL(QStringLiteral("DELETE FROM products WHERE _rowid IN (SELECT productid FROM "
                                    "cashsaleitems WHERE datest = '2026-11-03' LIMIT 1)")));
  auto w = open();
  // With deletion ticked, the unchanged number of sales below also shows that no original was lost
  // in the failed run.
  child<QCheckBox>(*w, "CkeckDeleteOriginals")->setChecked(true);
  child<QDateEdit>(*w, "DateControl1")->setDate(QDate(2027, 1, 5));
  child<QPushButton>(*w, "DateButton")->click();
  finish(*w);
  // Cause and rollback notice arrive in a single box, separated by a blank line.
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Produkt mit ID "))) << messages[0].toStdString();
  EXPECT_TRUE(messages[0].endsWith(QStringLiteral("\n\n") + kRolledBack));
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM cashsales")), all);
  EXPECT_FALSE(db->InTransaction());
  // The failure report enables the close button and changes nothing else.
  EXPECT_TRUE(child<QPushButton>(*w, "WinCloseButton")->isEnabled());
  EXPECT_FALSE(child<QComboBox>(*w, "DatePopup")->isEnabled());
  EXPECT_FALSE(child<QDateEdit>(*w, "DateControl1")->isEnabled());
  EXPECT_TRUE(child<QProgressBar>(*w, "ProgressBar1")->isVisibleTo(w.get()));
  // The run is over: "Datum übertragen" starts the next one.
  auto* start = child<QPushButton>(*w, "DateButton");
  EXPECT_TRUE(start->isEnabled());
  // Emptied so that the second run's message is counted alone. The product is still missing, so
  // the same failure must come again.
  messages.clear();
  start->click();
  finish(*w);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Produkt mit ID "))) << messages[0].toStdString();
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM cashsales")), all);
}

TEST_F(AdminWindowTest, ZeroFactorAsksAndANegativeFactorIsTaken) {
  const int all = count(QStringLiteral("SELECT count(*) FROM cashsales"));
  auto w = open();
  auto* popup = child<QComboBox>(*w, "DatePopup");
  auto* date = child<QDateEdit>(*w, "DateControl1");
  child<QCheckBox>(*w, "CheckUseCurrentPrices")->click();
  auto* factor = child<QLineEdit>(*w, "EditCopyFactor");
  // An empty field counts as factor zero and leads to the question below.
  factor->clear();
  date->setDate(QDate(2027, 1, 5));
  // A single answer is enough: the later start with -2 must not ask, and messages staying at size
  // 1 proves it.
  answers = {7};
  child<QPushButton>(*w, "DateButton")->click();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0],
            QStringLiteral("Kein Inflationsfaktor\n\nSollen die Beträge 1:1 übernommen werden?"));
  // "Nein": nothing starts, the day popup and the date stay disabled, the
  // start button stays as it was.
  EXPECT_FALSE(w->running());
  EXPECT_FALSE(popup->isEnabled());
  EXPECT_FALSE(date->isEnabled());
  EXPECT_TRUE(child<QPushButton>(*w, "DateButton")->isEnabled());
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM cashsales")), all);
  // "-2" gives -2 and is taken: the copies carry minus twice the amounts.
  const QString day = popup->currentData().toDate().toString(Qt::ISODate);
  const double total =
      db->SelectSQL(QStringLiteral("SELECT sum(totalamount) FROM cashsales WHERE datest = ?"), {day})
          ->Value(0, 0)
          .toDouble();
  // With a total of zero, minus twice the amount would be zero as well and the comparison below
  // would prove nothing.
  ASSERT_NE(total, 0.0);
  QTest::keyClicks(factor, QStringLiteral("-2"));
  EXPECT_EQ(factor->text(), QStringLiteral("-2"));
  child<QPushButton>(*w, "DateButton")->click();
  EXPECT_EQ(messages.size(), 1);
  finish(*w);
  const double copied =
      db->SelectSQL(QStringLiteral("SELECT sum(totalamount) FROM cashsales WHERE datest = '2027-01-05'"))
          ->Value(0, 0)
          .toDouble();
  // The tolerance grows with the number of copied sales, roughly a cent each, because rounding per
  // sale adds up: 100 sales allow 1.1.
  EXPECT_NEAR(copied, -2 * total, 0.011 * count(QStringLiteral("SELECT count(*) FROM cashsales WHERE "
                                                               "datest = '2027-01-05'")));
  EXPECT_EQ(messages.size(), 1);
}

TEST_F(AdminWindowTest, DroppedJpgNamedFileReplacesThePngLogoAndItsManifestLine) {
  const QString manifest = QDir(work()).filePath(QStringLiteral("manifest.txt"));
  // The logo line differs in case and the last line has no line end. The result must still replace
  // that line in place, keep the comment and the empty line, and finish with a line end.
  writeFile(manifest, "// Inhalt\nvevo.sqlite\n\nLOGO.PNG\nprefs.sqlite");
  writeFile(QDir(work()).filePath(QStringLiteral("Logo.png")), png(10, 10));
  // PNG data under a JPG name: the target's name follows the extension, while the content is taken
  // over byte for byte and not encoded again.
  const QByteArray bytes = png(30, 60);
  const QString dropped = path(QStringLiteral("firmenlogo.JPG"));
  writeFile(dropped, bytes);
  auto w = open();
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(dropped)});
  w->Canvas1_DropObject(data);
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
  EXPECT_EQ(readFile(QDir(work()).filePath(QStringLiteral("Logo.jpg"))), bytes);
  EXPECT_FALSE(QFile::exists(QDir(work()).filePath(QStringLiteral("Logo.png"))));
  EXPECT_EQ(readFile(manifest), QByteArray("// Inhalt\nvevo.sqlite\n\nLogo.jpg\nprefs.sqlite\n"));
  EXPECT_EQ(w->logo().size(), QSize(30, 60));
  // Just the manifest and Logo.jpg remain. Hidden files are listed too, so a leftover with a
  // leading dot would be counted.
  EXPECT_EQ(QDir(work()).entryList(QDir::Files | QDir::Hidden).size(), 2);  // no temporary file left
}

TEST_F(AdminWindowTest, DroppedPictureBecomesLogoPngAndManifestGetsALine) {
  const QString manifest = QDir(work()).filePath(QStringLiteral("manifest.txt"));
  writeFile(manifest, "vevo.sqlite\nLogo.jpg\nLogo.png\n");
  writeFile(QDir(work()).filePath(QStringLiteral("Logo.jpg")), png(10, 10));
  writeFile(QDir(work()).filePath(QStringLiteral("Logo.png")), png(12, 12));
  auto w = open();
  QImage picture(50, 25, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  QMimeData data;
  // Picture data without a URL has no file name to take an extension from; it is stored as
  // Logo.png.
  data.setImageData(picture);
  w->Canvas1_DropObject(data);
  // Only Logo.jpg goes; the new Logo.png replaces the old one.
  EXPECT_FALSE(QFile::exists(QDir(work()).filePath(QStringLiteral("Logo.jpg"))));
  EXPECT_EQ(QImage(QDir(work()).filePath(QStringLiteral("Logo.png"))).size(), QSize(50, 25));
  // Logo lines are rewritten where they stand and not merged, so two lines before are two lines
  // after.
  EXPECT_EQ(readFile(manifest), QByteArray("vevo.sqlite\nLogo.png\nLogo.png\n"));

  // A manifest without a logo line gets one; a missing manifest is created.
  writeFile(manifest, "vevo.sqlite");
  w->Canvas1_DropObject(data);
  // The old text had no line end; the new entry must still start on a line of its own.
  EXPECT_EQ(readFile(manifest), QByteArray("vevo.sqlite\nLogo.png\n"));
  QFile::remove(manifest);
  w->Canvas1_DropObject(data);
  EXPECT_EQ(readFile(manifest), QByteArray("Logo.png\n"));
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(AdminWindowTest, FailedReplacementKeepsTheOldLogo) {
  const QByteArray old = png(10, 10);
  writeFile(QDir(work()).filePath(QStringLiteral("Logo.png")), old);
  auto w = open();
  QMimeData data;
  // This file was never created, so reading the dropped picture fails and the old logo has to
  // survive with its exact bytes.
  data.setUrls({QUrl::fromLocalFile(path(QStringLiteral("gibtesnicht.png")))});
  w->Canvas1_DropObject(data);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0], QStringLiteral("Bildfehler\n\nDas neue Logo konnte nicht ersetzt werden."));
  EXPECT_EQ(readFile(QDir(work()).filePath(QStringLiteral("Logo.png"))), old);
  // Nothing dropped: nothing changes, the logo is read again.
  QMimeData empty;
  w->Canvas1_DropObject(empty);
  EXPECT_EQ(messages.size(), 1);
  EXPECT_EQ(w->logo().size(), QSize(10, 10));
}

}  // namespace
