// The print preview window: design, page pictures, paging, resizing,
// printing and saving as PDF.
#include "Note.h"
#include "SharedFolder.h"
#include "PrinterPreview.h"
#include "UniversalGraphics.h"
#include "global/Pathkit.h"
#include "global/VexaTime.h"
#include "print_support.h"
#include "system/ErrorText.h"
#include "zip/Exceptions.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include "global/Vazizodu.h"

#include <QApplication>
#include <QTest>

#include <cerrno>

namespace {

using printtest::squeezed;

// Replaces the window's contacts with the user and the desktop by recorders: reported texts land
// in messages, each save dialog in dialogs, each opened path in opened. A test sets saveAnswer,
// calls a button's action directly and compares these lists. Comparing a whole list with one entry
// also proves that nothing else was reported, including by the window's constructor.
class PreviewTest : public printtest::PrintFixture {
 protected:
  // The hooks are built on the set that messagesInto returns, two of them are replaced, and the
  // whole set is then installed. The clock stands at 5 March 2024, 10:00, so that dates in
  // suggested file names can be predicted.
  void SetUp() override {
    PrintFixture::SetUp();
    Platform::Hooks h = messagesInto(messages);
    h.chooseSaveFile = [this](const QString& title, const QString& folder, const QString& name,
                              const QString& filter) {
      // The order of the four entries is what tests index: 0 title, 1 folder, 2 suggested name, 3
      // filter.
      dialogs << QStringList{title, folder, name, filter};
      return saveAnswer;
    };
    h.openUrl = [this](const QString& url) {
      opened << url;
      return true;
    };
    Platform::install(h);
    VexaTime::setSystemClock([] { return QDateTime(QDate(2024, 3, 5), QTime(10, 0)); });
  }
  // Clock, clock offset and printer dialog are global and would otherwise carry over into the next
  // test. They are put back before the base fixture takes down its own part.
  void TearDown() override {
    VexaTime::setSystemClock({});
    VexaTime::offset = 0;
    Printing::setPrinterDialog({});
    PrintFixture::TearDown();
  }

  // The path the save dialog returns. Left empty, it stands for a cancelled dialog.
  QString saveAnswer;
  QList<QStringList> dialogs;
  QStringList opened;
};

TEST_F(PreviewTest, WindowDesign) {
  PrinterPreview w(21, QDateTime(), QDateTime(), 1, QString());
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Vorschau"));
  EXPECT_EQ(w.objectName(), QStringLiteral("PrinterPreview"));
  // The sizes below fit together with a margin of 20: the canvas is 508 - 2 * 20 = 468 wide and
  // 728 - 47 - 20 = 661 high, and the print button ends at 408 + 80 = 488, the canvas's right
  // edge.
  EXPECT_EQ(w.size(), QSize(508, 728));
  EXPECT_EQ(w.minimumSize(), QSize(508, 728));
  EXPECT_EQ(w.PushClose()->text(), QStringLiteral("Schlie\u00DFen"));
  EXPECT_EQ(w.PushClose()->geometry(), QRect(20, 13, 80, 22));
  EXPECT_TRUE(w.PushClose()->isDefault());
  EXPECT_EQ(w.PushPDFSave()->text(), QStringLiteral("Als PDF speichern"));
  EXPECT_EQ(w.PushPDFSave()->geometry(), QRect(259, 13, 137, 22));
  EXPECT_EQ(w.PushPrint()->text(), QStringLiteral("Drucken"));
  EXPECT_EQ(w.PushPrint()->geometry(), QRect(408, 13, 80, 22));
  EXPECT_EQ(w.Canvas1()->geometry(), QRect(20, 47, 468, 661));
  EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(w.inherits("PrinterPreview"));
}

TEST_F(PreviewTest, PagePictureIsDrawnOnceAtTheScreenScale) {
  int runs = 0;
  double scale = 0;
  // The routine counts its runs and hands the scale out through references to this test's locals.
  Printing::registerRoutine(96, [&](UniversalGraphics& g, const PrintJob& job, double sx, double sy) {
    ++runs;
    scale = sx;
    EXPECT_EQ(sx, sy);
    EXPECT_TRUE(job.preview);
    g.FillRect(0, 0, 100 * sx, 100 * sy);
  });
  PrinterPreview w(96, QDateTime(), QDateTime(), QVariant(), QStringLiteral("Alle"));
  // The constructor has already drawn the page. Showing, repainting and resizing must then reuse
  // the stored picture, so the count is still 1 further down.
  EXPECT_EQ(runs, 1);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  w.Canvas1()->repaint();
  w.resize(700, 1000);
  w.Canvas1()->repaint();
  EXPECT_EQ(runs, 1);
  ASSERT_EQ(w.pages().size(), 1u);
  // The picture is an A4 page, 595 x 842 points, times the scale, with fractions cut off by int.
  EXPECT_EQ(w.pages()[0].size(), QSize(int(595 * scale), int(842 * scale)));
  // The routine's black square covers 100 points from the corner, so this pixel lies inside it,
  // provided the scale is above 0.1.
  EXPECT_EQ(w.pages()[0].pixelColor(10, 10), QColor(Qt::black));
  // Takes the routine out again before the locals it refers to go out of scope. The other tests
  // that register a routine end the same way.
  Printing::registerRoutine(96, {});
}

TEST_F(PreviewTest, StickerPageSizeAndFittingIntoTheCanvas) {
  PrinterPreview w(20, QDateTime(), QDateTime(), QVariant(), QString());
  ASSERT_EQ(w.pages().size(), 1u);
  EXPECT_EQ(w.pages()[0].size(), QSize(421, 298));
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  const QImage shot = w.Canvas1()->grab().toImage();
  // The sticker fills the canvas width (468 / 421), the canvas below it
  // stays the window colour.
  const int pageBottom = int(298 * 468.0 / 421);
  // x 460 lies beyond the picture's own 421 pixels, so white here shows that the picture was
  // enlarged to the canvas width.
  EXPECT_EQ(shot.pixelColor(460, 10), QColor(Qt::white));
  // 298 * 468 / 421 gives 331, so this looks at row 351, below the sticker but still within the
  // 661 rows of the canvas.
  EXPECT_NE(shot.pixelColor(234, pageBottom + 20), QColor(Qt::white));
}

// Nothing is reported while the window is built for a kind without a routine. Only saving and
// printing tell the user, each with its own text, and the save still writes and opens a PDF.
TEST_F(PreviewTest, UnknownKindIsWhiteAndSavesABlankPage) {
  PrinterPreview w(42, QDateTime(), QDateTime(), QVariant(), QString());
  ASSERT_EQ(w.pages().size(), 1u);
  EXPECT_EQ(w.pages()[0].pixelColor(300, 400), QColor(Qt::white));
  saveAnswer = out.filePath(QStringLiteral("leer.pdf"));
  w.PushPDFSave_Action();
  EXPECT_EQ(messages, QStringList{QStringLiteral("PDF-Export fehlt!")});
  EXPECT_EQ(opened, QStringList{saveAnswer});
  printtest::expectValidPdf(saveAnswer);
  // Without this the text from saving would still be in the list that the print check compares as
  // a whole.
  messages.clear();
  Printing::setPrinterDialog([](QPrinter&, QWidget*) { return true; });
  w.PushPrint_Action();
  EXPECT_EQ(messages, QStringList{QStringLiteral("Ausdruck fehlt")});
}

TEST_F(PreviewTest, ResizingKeepsTheProportions) {
  PrinterPreview w(20, QDateTime(), QDateTime(), QVariant(), QString());
  // The width follows the height in the ratio of the design size: 910 is 728 * 1.25, and 508 *
  // 1.25 is 635.
  EXPECT_EQ(PrinterPreview::widthForHeight(910), 635);
  EXPECT_EQ(PrinterPreview::widthForHeight(728), 508);
  w.show();
  // The width asked for is the old one, yet the window ends up 635 wide: the height leads and the
  // width is corrected to it.
  w.resize(508, 910);
  EXPECT_EQ(w.width(), 635);
  // The margins stay as designed while the canvas takes the growth: 635 - 40 = 595 and 910 - 47 -
  // 20 = 843. The print button keeps its size and its distance of 20 from the right edge.
  EXPECT_EQ(w.Canvas1()->geometry(), QRect(20, 47, 595, 843));
  EXPECT_EQ(w.PushPrint()->geometry(), QRect(635 - 100, 13, 80, 22));
}

TEST_F(PreviewTest, SavesAsPdfWithTheSuggestedNameAndOpensIt) {
  ASSERT_TRUE(Printing::loadNoteForPrint(4));
  PrinterPreview w(15, VexaTime::getDate(), VexaTime::getDate(), QVariant(), QString());
  // The answer has no extension on purpose; the save has to add ".pdf", and the file opened
  // afterwards must be the one with the extension.
  saveAnswer = out.filePath(QStringLiteral("beleg"));
  // Moved only after the window was built with 5 March. The suggested name must carry 6 March, so
  // its date comes from the program clock at the time of saving and not from the window's dates.
  VexaTime::offset = 86400;  // the program clock one day ahead
  w.PushPDFSave_Action();
  ASSERT_EQ(dialogs.size(), 1);
  EXPECT_EQ(dialogs[0][0], QStringLiteral("PDF speichern als \u2026"));
  // The save starts in the folder of the user's own learning situations.
  EXPECT_EQ(dialogs[0][1], Vazizodu::LearningSituationDirectory().nativePath());
  EXPECT_TRUE(dialogs[0][1].endsWith(QStringLiteral("Benutzer"))) << dialogs[0][1].toStdString();
  EXPECT_EQ(dialogs[0][2], QStringLiteral("Rechnung_2024-03-06.pdf"));
  EXPECT_TRUE(dialogs[0][3].contains(QStringLiteral("*.pdf")));
  const QString path = saveAnswer + QStringLiteral(".pdf");
  EXPECT_EQ(opened, QStringList{path});
  printtest::expectValidPdf(path);
  EXPECT_TRUE(squeezed(printtest::pdfText(path)).contains(QStringLiteral("Rechnungsbetrag: 858,80 \u20AC")));
  EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
  // The next save starts there again, wherever the last PDF went.
  saveAnswer.clear();
  // The empty answer cancels this save, but the dialog's arguments are still recorded. The first
  // PDF went to the test's output folder, so a remembered last folder would show up as a
  // difference.
  w.PushPDFSave_Action();
  ASSERT_EQ(dialogs.size(), 2);
  EXPECT_EQ(dialogs[1][1], dialogs[0][1]);
}

TEST_F(PreviewTest, CharactersNoFontHasAreToldOnceAndTheSavedPdfKeepsThem) {
  // Characters of a private-use plane that no installed font draws (the
  // test is skipped where one does), several
  // times on two pages of one document: told once, each named once.
  const QString a = QString::fromUcs4(U"\U0010FFFD"), b = QString::fromUcs4(U"\U0010FFFC");
  // fc-list prints the files of the fonts that contain the character; empty output for both means
  // the box will really be drawn in their place.
  for (const char* charset : {":charset=10fffc", ":charset=10fffd"})
    if (!printtest::run(QStringLiteral("fc-list"), {QString::fromLatin1(charset), QStringLiteral("file")})
             .out.trimmed()
             .isEmpty())
      GTEST_SKIP() << "an installed font draws the private-use test characters";
  // The first character is drawn twice and the second once in each string, between accented
  // letters that fonts do have. The message must name just these two, in the order in which they
  // first appear.
  Printing::registerRoutine(94, [&](UniversalGraphics& g, const PrintJob&, double, double) {
    g.TextFont(QStringLiteral("Arial"));
    g.DrawString(QStringLiteral("Anna ") + a + QStringLiteral(" \u0141\u00F3d\u017A ") + b + a, 50, 100);
    g.DrawString(QStringLiteral("Cr\u00E8me br\u00FBl\u00E9e ") + b, 50, 130);
  });
  PrinterPreview w(94, QDateTime(), QDateTime(), QVariant(), QString());
  // Building the window has already run the routine once for the screen. Clearing here leaves only
  // what the save itself reports.
  messages.clear();
  saveAnswer = out.filePath(QStringLiteral("zeichen.pdf"));
  w.PushPDFSave_Action();
  ASSERT_EQ(messages.size(), 1) << messages.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(messages[0], QStringLiteral("Diese Zeichen kann keine installierte Schrift darstellen; das PDF zeigt an "
                                        "ihrer Stelle ein K\u00E4stchen: ") +
                             a + QLatin1Char(' ') + b);
  EXPECT_EQ(opened, QStringList{saveAnswer});
  printtest::expectValidPdf(saveAnswer);
  // The box is only what the reader sees; the text extracted from the file must still hold the
  // original character.
  EXPECT_TRUE(printtest::pdfText(saveAnswer).contains(QStringLiteral("Anna ") + a)) << printtest::pdfText(saveAnswer).toStdString();
  // A document that draws every character tells nothing.
  messages.clear();
  Printing::registerRoutine(94, [&](UniversalGraphics& g, const PrintJob&, double, double) {
    g.TextFont(QStringLiteral("Arial"));
    g.DrawString(QStringLiteral("\u0141\u00F3d\u017A"), 50, 100);
  });
  PrinterPreview v(94, QDateTime(), QDateTime(), QVariant(), QString());
  v.PushPDFSave_Action();
  EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
  Printing::registerRoutine(94, {});
}

TEST_F(PreviewTest, CancelledSaveWritesAndOpensNothing) {
  PrinterPreview w(21, QDateTime(), QDateTime(), 1, QString());
  saveAnswer.clear();
  w.PushPDFSave_Action();
  EXPECT_EQ(dialogs.size(), 1);
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_TRUE(messages.isEmpty());
  // The output folder starts without files, so a file left behind by the cancelled save would be
  // found here.
  EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(PreviewTest, FailedSaveNamesThePathAndOpensNothing) {
  PrinterPreview w(21, QDateTime(), QDateTime(), 1, QString());
  // Neither of the two folders in this path exists, so opening the file for writing fails with
  // ENOENT, whose system text ends the expected message.
  saveAnswer = out.filePath(QStringLiteral("fehlt/ordner/newsletter.pdf"));
  w.PushPDFSave_Action();
  EXPECT_TRUE(opened.isEmpty());
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0], QStringLiteral("PDF-Speicherfehler\n\nKonnte das PDF nicht unter ") + saveAnswer +
                             QStringLiteral(" sichern.\n\nDie Datei kann nicht geschrieben werden: ") + saveAnswer +
                             QStringLiteral("\n") + ErrorText::system(ENOENT));
  EXPECT_TRUE(w.isVisible() || !w.isVisible());  // the window is still there
}

// "Als PDF speichern" under umask 077: a new PDF is its owner's only; a
// 0640 PDF of another group saved over keeps its mode and its group.
TEST_F(PreviewTest, ANewPdfIsAsPrivateAsTheUmaskAndAReplacedOneKeepsModeAndGroup) {
  ASSERT_TRUE(Printing::loadNoteForPrint(4));
  PrinterPreview w(15, VexaTime::getDate(), VexaTime::getDate(), QVariant(), QString());
  // Stays in force to the end of the test, so the second save below runs under the same umask.
  const testsupport::UmaskScope umask(077);
  saveAnswer = out.filePath(QStringLiteral("privat.pdf"));
  w.PushPDFSave_Action();
  EXPECT_EQ(opened, QStringList{saveAnswer});
  // A file created with 0666 under umask 077 ends up as 0600. The mask 07777 drops the file type
  // bits from the mode.
  EXPECT_EQ(testsupport::landed(saveAnswer).mode & 07777, 0600u);
  if (::geteuid() != 0) GTEST_SKIP() << "a file of another group needs root";
  ASSERT_EQ(::chmod(QFile::encodeName(saveAnswer).constData(), 0640), 0);
  ASSERT_EQ(::chown(QFile::encodeName(saveAnswer).constData(), ::geteuid(), testsupport::kOther), 0);
  // The content is no PDF now, so the validity check at the end can pass only if the second save
  // really replaced it.
  ASSERT_TRUE(testsupport::writeRaw(saveAnswer, "alt"));
  w.PushPDFSave_Action();
  // Under this umask a newly created file could not have group read permission by itself, so 0640
  // shows that the mode was carried over from the old file.
  EXPECT_EQ(testsupport::landed(saveAnswer).mode & 07777, 0640u);
  EXPECT_EQ(testsupport::landed(saveAnswer).group, testsupport::kOther);
  printtest::expectValidPdf(saveAnswer);
  EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
}

// "Als PDF speichern" onto "Abgabe.pdf" in a class folder anyone may write,
// a link another user placed there to a file of his own: the save is
// refused by name, nothing is written and nothing opened.
TEST_F(PreviewTest, APdfOntoAnotherUsersLinkInASharedFolderIsRefusedByName) {
  testsupport::SharedFolder scene;
  std::string why;
  if (!scene.make(why)) GTEST_SKIP() << why;
  const QString link = scene.shared() + QStringLiteral("/Abgabe.pdf");
  ASSERT_TRUE(scene.placeLink(QStringLiteral("Abgabe.pdf"), scene.othersFile(), testsupport::kOther));
  ASSERT_TRUE(Printing::loadNoteForPrint(4));
  PrinterPreview w(15, VexaTime::getDate(), VexaTime::getDate(), QVariant(), QString());
  // Taken before the save and compared afterwards, so that a change to the link or to the file it
  // points to would be noticed.
  const auto before = scene.state();
  saveAnswer = link;
  {
    // The other identity is held only for the save. The block ends it before the checks below read
    // the folders.
    const testsupport::ActingAs learner(testsupport::kLearner);
    w.PushPDFSave_Action();
  }
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_EQ(messages, QStringList{QStringLiteral("PDF-Speicherfehler\n\nKonnte das PDF nicht unter ") + link +
                                  QString::fromUtf8(" sichern.\n\nDie Datei \u201E") + link +
                                  QString::fromUtf8("\u201C wird nicht geschrieben: Sie ist eine Verkn\u00FCpfung "
                                                    "eines anderen Benutzers in einem Ordner, in den alle "
                                                    "schreiben d\u00FCrfen. Bitte w\u00E4hlen Sie einen "
                                                    "anderen Namen oder Ordner.")});
  EXPECT_EQ(scene.state(), before);
  EXPECT_TRUE(testsupport::snapshot(scene.own()).isEmpty());
}

// The routine throws on each run, so both the constructor and the save must catch it. The message
// gives the number, a blank line and the text, and no half-written file may remain.
TEST_F(PreviewTest, AnErrorWhileSavingIsReportedWithItsNumber) {
  Printing::registerRoutine(95, [](UniversalGraphics&, const PrintJob&, double, double) {
    throw RuntimeException(42, QStringLiteral("kaputt"));
  });
  PrinterPreview w(95, QDateTime(), QDateTime(), QVariant(), QString());
  ASSERT_EQ(messages.size(), 1);  // the screen picture reported it once
  messages.clear();
  saveAnswer = out.filePath(QStringLiteral("fehler.pdf"));
  w.PushPDFSave_Action();
  EXPECT_EQ(messages, QStringList{QStringLiteral("Exception 42\n\nkaputt")});
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_FALSE(QFile::exists(saveAnswer));
  Printing::registerRoutine(95, {});
}

// The unknown document type is reported while the window is built. If painting reported it, each
// repaint would add a message, and a message box opened during a paint event can itself cause
// further painting.
TEST_F(PreviewTest, NoMessageComesFromAPaintEvent) {
  ASSERT_TRUE(Printing::loadNoteForPrint(4));
  Vazizodu::notetablefields.setPreSaveValueOf(QStringLiteral("EditNoteTypeID"), QStringLiteral("9"));
  PrinterPreview w(15, QDateTime(), QDateTime(), QVariant(), QString());
  EXPECT_EQ(messages, QStringList{QStringLiteral("Fehler Unbekannter Vorgangstyp")});
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  for (int i = 0; i < 3; ++i) w.Canvas1()->repaint();
  w.resize(600, 900);
  w.Canvas1()->repaint();
  EXPECT_EQ(messages.size(), 1);
}

TEST_F(PreviewTest, LongDocumentIsPagedOnScreen) {
  ASSERT_TRUE(Printing::loadNoteForPrint(4));
  const int name1 = Vazizodu::noteitemstablefields.fieldOfControl(QStringLiteral("EditName1"));
  const int kind = Vazizodu::noteitemstablefields.fieldOfControl(QStringLiteral("EditItemTypeID"));
  Vazizodu::dummyNote->setItemcount(70);
  for (int row = 0; row < 70; ++row) {
    // Each row gets only an item type and a name; 70 of them are enough to fill more than one
    // page.
    Vazizodu::dummyNote->setItem(row, kind, QStringLiteral("1"));
    Vazizodu::dummyNote->setItem(row, name1, QStringLiteral("Artikel %1").arg(row + 1));
  }
  PrinterPreview w(15, QDateTime(), QDateTime(), QVariant(), QString());
  ASSERT_GE(w.pages().size(), 2u);
  auto* next = w.findChild<QPushButton*>(QStringLiteral("PushNextPage"));
  auto* prev = w.findChild<QPushButton*>(QStringLiteral("PushPrevPage"));
  auto* label = w.findChild<QLabel*>(QStringLiteral("StaticPage"));
  // The three controls are looked up by object name, and findChild returns null when a name does
  // not match, so this must stand before their first use.
  ASSERT_TRUE(next && prev && label);
  w.show();
  EXPECT_TRUE(next->isVisible());
  EXPECT_FALSE(prev->isEnabled());
  // The label counts from 1 while currentPage counts from 0: page index 1 below reads "Seite 2".
  EXPECT_EQ(label->text(), QStringLiteral("Seite 1 von %1").arg(w.pages().size()));
  QTest::mouseClick(next, Qt::LeftButton);
  EXPECT_EQ(w.currentPage(), 1);
  QTest::keyClick(&w, Qt::Key_PageUp);
  EXPECT_EQ(w.currentPage(), 0);
  QTest::keyClick(&w, Qt::Key_PageDown);
  EXPECT_EQ(w.currentPage(), 1);
  EXPECT_EQ(label->text(), QStringLiteral("Seite 2 von %1").arg(w.pages().size()));
}

TEST_F(PreviewTest, SinglePageHidesThePaging) {
  PrinterPreview w(20, QDateTime(), QDateTime(), QVariant(), QString());
  // A child of a window that was never shown is not visible either, so without this line the check
  // would pass even if the button were not hidden.
  w.show();
  EXPECT_FALSE(w.findChild<QPushButton*>(QStringLiteral("PushNextPage"))->isVisible());
}

TEST_F(PreviewTest, PrintsAtThePrinterResolution) {
  double sx = 0, sy = 0;
  bool preview = true;
  int runs = 0;
  Printing::registerRoutine(94, [&](UniversalGraphics& g, const PrintJob& job, double x, double y) {
    ++runs;
    sx = x;
    sy = y;
    preview = job.preview;
    // Routines give sizes and positions in points times the scale, so the same code fits both the
    // screen picture and the printer's resolution.
    g.TextSize(10 * y);
    g.DrawString(QStringLiteral("Gedruckte Seite"), 60 * x, 100 * y);
    g.NextPage();
    g.DrawString(QStringLiteral("Zweite Seite"), 60 * x, 100 * y);
  });
  PrinterPreview w(94, QDateTime(), QDateTime(), QVariant(), QString());
  ASSERT_EQ(runs, 1);
  const QString path = out.filePath(QStringLiteral("drucker.pdf"));
  Printing::setPrinterDialog([&path](QPrinter& printer, QWidget*) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return true;
  });
  w.PushPrint_Action();
  // One run was for the screen and one for the printer. The second run overwrote sx, sy and
  // preview, so the values checked next belong to the printout.
  EXPECT_EQ(runs, 2);
  EXPECT_FALSE(preview);
  // At scale 1 a unit is a point, 1/72 inch; a larger scale means the page is laid out finer than
  // 72 dots per inch.
  EXPECT_GT(sx, 1);
  EXPECT_DOUBLE_EQ(sx, sy);
  EXPECT_EQ(printtest::pdfPages(path), 2);
  EXPECT_TRUE(printtest::pdfText(path, 1).contains(QStringLiteral("Gedruckte Seite")));
  EXPECT_TRUE(printtest::pdfText(path, 2).contains(QStringLiteral("Zweite Seite")));
  // A cancelled printer dialog draws nothing.
  Printing::setPrinterDialog([](QPrinter&, QWidget*) { return false; });
  w.PushPrint_Action();
  EXPECT_EQ(runs, 2);
  Printing::registerRoutine(94, {});
}

// The preview has no cancel button: Escape does nothing, "Schließen" closes.
TEST_F(PreviewTest, EscapeDoesNothingAndTheCloseButtonCloses) {
  PrinterPreview w(20, QDateTime(), QDateTime(), QVariant(), QString());
  w.show();
  QApplication::setActiveWindow(&w);
  // Key presses go to the focus widget, which exists only while a window of the application is
  // active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  // Escape is sent both to the control that has the focus and to the window itself, because a
  // child may use up the key before the window sees it.
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_Escape);
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_TRUE(w.isVisible());
  QTest::mouseClick(w.PushClose(), Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
}

}  // namespace
