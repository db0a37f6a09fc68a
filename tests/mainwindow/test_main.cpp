// The main window: title line, clock, header band and logo, open event,
// closing, print previews, colours and the maintenance controls.
#include "BuildDate.h"
#include "HeaderBand.h"
#include "Main.h"
#include "Menueleiste.h"
#include "Recorder.h"
#include "WordMark.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

class MainTest : public ::testing::Test {
 protected:
  // Declared before the window, so the recorder exists while Main is built and is destroyed after
  // it.
  PlatformRecorder rec;
  std::unique_ptr<Main> main = std::make_unique<Main>();

  // Finds a control by object name and type. A wrong name or a type that does not match gives
  // nullptr, so callers that use the result directly depend on both being right.
  template <typename T>
  T* control(const char* name) {
    return main->findChild<T*>(QString::fromLatin1(name));
  }
};

TEST_F(MainTest, TitleIsTheTitleLineWithVersionAndBuildDate) {
  // The expected line takes its date from the same build constant as the program, so it needs no
  // change from build to build. The double spaces are part of the text.
  const QString line =
      QStringLiteral("VENTORIX - Kontorwerk  Version: 4.9.0  vom  ") + QStringLiteral(VENTORIX_BUILD_DATE);
  EXPECT_EQ(Main::titleLine(), line);
  EXPECT_EQ(main->windowTitle(), line);
  main->setLearningSituationTitle("Muster.lsi");
  EXPECT_EQ(main->windowTitle(), "Muster.lsi - " + line);
  main->resetTitle();
  EXPECT_EQ(main->windowTitle(), line);
}

TEST_F(MainTest, ClockShowsItsPlaceholderThenTheSourceTimeInGermanMediumForm) {
  QLabel* clock = control<QLabel>("StaticLocalTime");
  ASSERT_NE(clock, nullptr);
  // No event loop runs in this test, so the timer, though already running, cannot replace the
  // placeholder before this check.
  EXPECT_EQ(clock->text(), "Lokale Programmzeit");
  EXPECT_TRUE(main->clockRunning());
  QDateTime now(QDate(2024, 3, 5), QTime(9, 7, 2));
  // The source reads the local variable by reference, so changing that variable is enough to move
  // the clock at the next tick.
  main->setClockSource([&now] { return now; });
  main->Timer1_Action();
  EXPECT_EQ(clock->text(), "05.03.2024 09:07:02");
  now = now.addSecs(3600);  // a changed program-clock offset shows on the next tick
  main->Timer1_Action();
  EXPECT_EQ(clock->text(), "05.03.2024 10:07:02");
  // The mask singles out the horizontal flag, because alignment() may also carry a vertical one.
  EXPECT_EQ(clock->alignment() & Qt::AlignRight, Qt::AlignRight);
}

TEST_F(MainTest, ControlsKeepTheirNamesAndDesignGeometry) {
  // Rectangles are in the coordinates of the parent widget. The controls marked false are the
  // maintenance controls, which keep their place while hidden.
  struct Case {
    const char* name;
    QRect rect;
    bool visible;
  } cases[] = {
      {"Rectangle1", {0, 27, 826, 108}, true},      {"ImageWellLogoVentorix", {20, 140, 786, 161}, true},
      {"StaticLocalTime", {620, 3, 196, 20}, true}, {"EditSQLDump", {20, 319, 389, 166}, false},
      {"PushSQLDump", {20, 489, 113, 22}, false},   {"EditSQLLoad", {413, 319, 393, 166}, false},
      {"PushSQLLoad", {700, 489, 106, 22}, false},  {"PushQuickExit", {20, 301, 95, 22}, false},
      {"PushCopyDay2", {203, 1, 96, 22}, false},    {"EditCopyDate", {73, 1, 80, 22}, false},
      {"EditCopyFactor", {175, 1, 24, 22}, false},  {"EditCopy2Date", {300, 1, 80, 22}, false},
  };
  // isVisible() is false for every child of a hidden window, so the window must be shown before
  // the table is checked.
  main->show();
  // The rectangles hold only at this size of the central widget, so a different size ends the test
  // instead of failing row after row.
  ASSERT_EQ(main->centralWidget()->size(), QSize(826, 514));
  for (const Case& c : cases) {
    QWidget* w = control<QWidget>(c.name);
    ASSERT_NE(w, nullptr) << c.name;
    EXPECT_EQ(w->geometry(), c.rect) << c.name;
    EXPECT_EQ(w->isVisible(), c.visible) << c.name;
  }
  EXPECT_EQ(main->menuBar(), Menueleiste::shared());
}

// Runs the open event once for each entry count. -1, 0 and 1 must not ask about recovery, 2 and 5
// must ask exactly once, and the preparing hook runs once in every case.
TEST_F(MainTest, OpenEventLetsTheWordMarkGrowAndAsksRecoveryOnlyForTwoEntries) {
  for (int entries : {-1, 0, 1, 2, 5}) {
    SCOPED_TRACE(entries);
    Main m;
    int asked = 0, prepared = 0;
    // The hooks are given by position: the entry count, the recovery question, then the
    // preparation.
    m.setOpenHooks({[entries] { return entries; }, [&asked] { ++asked; }, [&prepared] { ++prepared; }});
    m.Event_Open();
    EXPECT_EQ(asked, entries >= 2 ? 1 : 0);
    EXPECT_EQ(prepared, 1);
    m.show();
    QWidget* mark = m.findChild<QWidget*>("ImageWellLogoVentorix");
    // The mark is now 261 high. Before the open event its design height is 161, as the geometry
    // table above shows.
    EXPECT_EQ(mark->geometry(), QRect(20, 140, 786, 261));
    // The height of the menu bar depends on the platform. Adding it to 614 gives the central
    // widget exactly 1000 by 614.
    const int bar = m.height() - m.centralWidget()->height();
    m.resize(1000, 614 + bar);
    // The central widget grew by 174 in width and 100 in height. The mark takes up both: 786 + 174
    // = 960 and 261 + 100 = 361. The clock keeps its size and moves right instead, 620 + 174 =
    // 794, and the band only gets wider.
    EXPECT_EQ(mark->geometry(), QRect(20, 140, 960, 361));
    EXPECT_EQ(m.findChild<QWidget*>("StaticLocalTime")->geometry(), QRect(794, 3, 196, 20));
    EXPECT_EQ(m.findChild<QWidget*>("Rectangle1")->geometry(), QRect(0, 27, 1000, 108));
    // The SQL areas share the width while the window is resized.
    EXPECT_EQ(m.findChild<QWidget*>("EditSQLDump")->width(), 487);
    // The load area begins 8 pixels after the right edge of the dump area, at 515.
    EXPECT_EQ(m.findChild<QWidget*>("EditSQLLoad")->x(), 20 + 487 + 8);
  }
}

TEST_F(MainTest, HeaderBandSettersKeepTheirValues) {
  EXPECT_EQ(main->staticTextName(), QString());
  EXPECT_FALSE(main->showLogo());
  main->setStaticTextName("Muster GmbH");
  EXPECT_EQ(main->staticTextName(), "Muster GmbH");
  QImage logo(20, 10, QImage::Format_RGB32);
  main->setLogo(logo);
  // The logo comes back in its own size. Fitting it to the band is a matter for
  // HeaderBand::logoRect.
  EXPECT_EQ(main->logo().size(), QSize(20, 10));
  EXPECT_FALSE(main->showLogo()) << "setting the logo does not show it";
  main->setShowLogo(true);
  EXPECT_TRUE(main->showLogo());
}

TEST(HeaderBandLogo, FitsIntoTheBandKeepingItsAspect) {
  // A margin of 15 on each side leaves 826 - 30 = 796 by 108 - 30 = 78. The 10 by 10 logo is
  // enlarged 7.8 times until it fills the height, then placed at the right margin, 826 - 78 - 15 =
  // 733, and centred vertically.
  const QRectF small = HeaderBand::logoRect(QSizeF(826, 108), QSizeF(10, 10));
  EXPECT_DOUBLE_EQ(small.width(), 78);
  EXPECT_DOUBLE_EQ(small.height(), 78);
  EXPECT_DOUBLE_EQ(small.left(), 826 - 78 - 15);
  EXPECT_DOUBLE_EQ(small.top(), 54 - 39);
  // Here the width is the limit: 796 / 2000 = 0.398 is smaller than 78 / 100 = 0.78, so the height
  // becomes 100 * 0.398 = 39.8.
  const QRectF wide = HeaderBand::logoRect(QSizeF(826, 108), QSizeF(2000, 100));
  EXPECT_DOUBLE_EQ(wide.width(), 796);
  EXPECT_NEAR(wide.height(), 39.8, 1e-9);
  // A logo without size has no aspect ratio to keep, and the result is an empty rectangle.
  EXPECT_TRUE(HeaderBand::logoRect(QSizeF(826, 108), QSizeF(0, 0)).isEmpty());
}

TEST_F(MainTest, LogoComesFromLogoJpgBeforeLogoPngAndBadFilesChangeNothing) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // A folder with neither file gives false and leaves the show flag off.
  EXPECT_FALSE(main->CopyLogoFromFolder(dir.path()));
  EXPECT_FALSE(main->showLogo());

  // The two pictures differ in size, so the size alone tells which file was read. Unlike a pixel
  // colour, it is not changed by lossy JPEG compression.
  QImage png(8, 4, QImage::Format_RGB32);
  png.fill(Qt::blue);
  ASSERT_TRUE(png.save(QDir(dir.path()).filePath("Logo.png")));
  QImage jpg(6, 3, QImage::Format_RGB32);
  jpg.fill(Qt::green);
  ASSERT_TRUE(jpg.save(QDir(dir.path()).filePath("Logo.jpg"), "JPG"));
  EXPECT_TRUE(main->CopyLogoFromFolder(dir.path()));
  EXPECT_EQ(main->logo().size(), QSize(6, 3));
  // Loading from a folder also turns the logo on, whereas setLogo() alone does not.
  EXPECT_TRUE(main->showLogo());

  QTemporaryDir bad;
  QFile f(QDir(bad.path()).filePath("Logo.jpg"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a picture");
  // Closing writes the buffered bytes to disk before the window reads the file.
  f.close();
  // The file has the right name but cannot be decoded. The call reports false, and the 6 by 3 logo
  // loaded before stays.
  EXPECT_FALSE(main->CopyLogoFromFolder(bad.path()));
  EXPECT_EQ(main->logo().size(), QSize(6, 3));
}

TEST_F(MainTest, ClosingAsksTheGuardAndCancelKeepsTheWindowAndClock) {
  main->show();
  bool cancel = true;
  int asked = 0;
  // The guard returns true to cancel the closing. It captures by reference, so the test can change
  // the answer between two attempts.
  main->setQuitGuard([&] {
    ++asked;
    return cancel;
  });
  // A refused close makes close() return false. The window stays visible, the clock goes on and no
  // quit is recorded.
  EXPECT_FALSE(main->close());
  EXPECT_TRUE(main->isVisible());
  EXPECT_TRUE(main->clockRunning());
  EXPECT_TRUE(rec.quits.isEmpty());
  cancel = false;
  EXPECT_TRUE(main->close());
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(main->clockRunning());
  // The list holds one entry with exit code 0, from the second attempt only.
  EXPECT_EQ(rec.quits, QList<int>{0});
}

TEST_F(MainTest, QuickExitClearsTheFlagsAndClosesWithoutAQuestion) {
  main->show();
  bool open = true;
  main->setQuitGuard([&open] { return open; });  // asks only with something open
  // The services are given by position: the dump function, the copier and the function that clears
  // the open flags. Clearing must happen before the guard is asked. In the other order the guard
  // would still see true and keep the window open.
  main->setMaintenanceServices({nullptr, nullptr, [&open] { open = false; }});
  main->PushQuickExit_Action();
  EXPECT_FALSE(main->isVisible());
  EXPECT_EQ(rec.quits, QList<int>{0});
}

TEST(MainPreviews, ClosePrinterPreviewClosesOnlyPreviews) {
  // The vector owns the previews, and they are not set to delete themselves on closing, so their
  // visibility can still be read afterwards.
  std::vector<std::unique_ptr<QWidget>> previews;
  for (int i = 0; i < 3; ++i) {
    previews.push_back(std::make_unique<QWidget>());
    previews.back()->setObjectName("PrinterPreview");
    previews.back()->show();
  }
  QWidget other;
  // This window differs from the previews only in its object name, which shows that the name
  // decides what is closed.
  other.setObjectName("OpenOrders");
  other.show();
  Main::ClosePrinterPreview();
  for (auto& p : previews) EXPECT_FALSE(p->isVisible());
  EXPECT_TRUE(other.isVisible());
  Main::ClosePrinterPreview();  // none open: nothing happens
  EXPECT_TRUE(other.isVisible());
}

TEST_F(MainTest, DarkPaletteSwitchesTheWordMark) {
  const QPalette original = QApplication::palette();
  EXPECT_FALSE(WordMark::picture(false).isNull());
  EXPECT_FALSE(WordMark::picture(true).isNull());
  EXPECT_NE(WordMark::picture(false), WordMark::picture(true));
  QPalette dark = original;
  // Only the window colour is changed, so the dark mode must be recognised from it.
  dark.setColor(QPalette::Window, QColor(30, 30, 30));
  QApplication::setPalette(dark);
  QCoreApplication::processEvents();
  EXPECT_TRUE(main->isDarkMode());
  // The palette belongs to the whole process and is restored by the test itself. The checks before
  // it use EXPECT, so a failure there does not skip this step.
  QApplication::setPalette(original);
  QCoreApplication::processEvents();
  EXPECT_FALSE(main->isDarkMode());
}

TEST_F(MainTest, SqlDumpShowsTheSelectedTextAndLoadClaimsNothing) {
  main->setMaintenanceServices({[] { return QString(); }, nullptr, nullptr});
  main->PushSQLDump_Action();
  // The whole list is compared, so a second message would fail as well.
  EXPECT_EQ(rec.messages, QStringList{"Datenbankdump erstellt"});
  // Nothing is loaded, so nothing says so; the button is not offered.
  auto* load = control<QPlainTextEdit>("EditSQLLoad");
  load->setPlainText("DROP TABLE x");
  main->PushSQLLoad_Action();
  EXPECT_EQ(rec.messages, QStringList{"Datenbankdump erstellt"});
  EXPECT_EQ(load->toPlainText(), "DROP TABLE x");
  EXPECT_FALSE(control<QPushButton>("PushSQLLoad")->isEnabled());
}

// Stands in for the database side. It records each request and returns whatever outcome the test
// has set, a success by default.
struct FakeCopier : CashSalesCopy::Copier {
  std::vector<CashSalesCopy::Request> requests;
  CashSalesCopy::Outcome outcome{true, 1, {}};
  CashSalesCopy::Outcome copyDay(const CashSalesCopy::Request& r) override {
    requests.push_back(r);
    return outcome;
  }
};

TEST_F(MainTest, CopyDayChecksItsFieldsBeforeTheDatabaseSide) {
  auto copier = std::make_shared<FakeCopier>();
  main->setMaintenanceServices({nullptr, copier, nullptr});
  control<QLineEdit>("EditCopyDate")->setText("2024-03-05");
  // The dates are valid and only the factor is not a number, so the single message must come from
  // the factor check, and the copier must not be called.
  control<QLineEdit>("EditCopyFactor")->setText("abc");
  control<QLineEdit>("EditCopy2Date")->setText("2024-03-06");
  main->PushCopyDay2_Action();
  EXPECT_TRUE(copier->requests.empty());
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_TRUE(rec.messages[0].startsWith("Der Faktor ist ung"));

  // 0 and a negative factor scale like any other.
  for (const char* factor : {"0", "-2"}) {
    control<QLineEdit>("EditCopyFactor")->setText(factor);
    main->PushCopyDay2_Action();
  }
  ASSERT_EQ(copier->requests.size(), 2u);
  EXPECT_DOUBLE_EQ(copier->requests[0].factor, 0.0);
  EXPECT_DOUBLE_EQ(copier->requests[1].factor, -2.0);
  // Emptied so that index 0 below is the request with the factor 1.1.
  copier->requests.clear();

  control<QLineEdit>("EditCopyFactor")->setText("1.1");
  main->PushCopyDay2_Action();
  ASSERT_EQ(copier->requests.size(), 1u);
  EXPECT_EQ(copier->requests[0].sourceDate, "2024-03-05");
  EXPECT_EQ(copier->requests[0].targetDate, "2024-03-06");
  EXPECT_DOUBLE_EQ(copier->requests[0].factor, 1.1);
  // The one message is still that for "abc". Neither the copies with 0 and -2 nor this one added
  // another.
  EXPECT_EQ(rec.messages.size(), 1) << "success shows nothing";

  // A failed outcome carries the error text, which is appended to the fixed message.
  copier->outcome = {false, 0, "disk I/O error"};
  main->PushCopyDay2_Action();
  EXPECT_EQ(rec.messages.last(), "Im System trat ein Datenbankfehler auf : disk I/O error");
}

TEST_F(MainTest, CopyDayWithoutDatabaseSideIsAnUnsetHookNotANotice) {
  EXPECT_TRUE(main->unsetHooks().contains("Wartung.copier"));
  // All three fields are valid, so a message could not be put down to the field checks. The
  // missing copier shows only in unsetHooks().
  control<QLineEdit>("EditCopyDate")->setText("2024-03-05");
  control<QLineEdit>("EditCopyFactor")->setText("1");
  control<QLineEdit>("EditCopy2Date")->setText("2024-03-06");
  main->PushCopyDay2_Action();
  EXPECT_TRUE(rec.messages.isEmpty());
}

}  // namespace

namespace {

TEST(MainEditEntries, ActOnTheFocusedTextField) {
  PlatformRecorder rec;
  Main m;
  auto* field = new QLineEdit(m.centralWidget());
  field->setGeometry(20, 420, 200, 22);
  field->setText("Warenkorb");
  m.show();
  // A field receives the keyboard focus only in an active window. Some platforms used for tests do
  // not grant it, and the test is then skipped instead of failing.
  QApplication::setActiveWindow(&m);
  field->setFocus();
  if (QApplication::focusWidget() != field) GTEST_SKIP() << "no keyboard focus on this platform";
  m.menueleiste()->find("EditSelectAll")->trigger();
  EXPECT_EQ(field->selectedText(), "Warenkorb");
  // The signal is sent by hand to bring the entries up to date without opening the menu. It has to
  // be sent again after each change to the field.
  emit m.menueleiste()->menu("EditMenu")->aboutToShow();
  // Cut and copy are available because the whole text is still selected.
  EXPECT_TRUE(m.menueleiste()->find("EditCut")->isEnabled());
  EXPECT_TRUE(m.menueleiste()->find("EditCopy")->isEnabled());
  m.menueleiste()->find("EditClear")->trigger();
  EXPECT_TRUE(field->text().isEmpty());
  emit m.menueleiste()->menu("EditMenu")->aboutToShow();
  // The field is now empty and has no selection, so cutting is off while selecting all stays
  // available.
  EXPECT_FALSE(m.menueleiste()->find("EditCut")->isEnabled());
  EXPECT_TRUE(m.menueleiste()->find("EditSelectAll")->isEnabled());
}

}  // namespace
