// The user editor on a copy of the template database: users created,
// renamed, given a new password and deleted; passwords never shown, never
// listed, never printed; the printed user list's pages.
#include "PdfTextBoxes.h"
#include "UserEdit.h"
#include "UserListPrint.h"
#include "global/VexaTime.h"
#include "masterdata_support.h"

#include <QGroupBox>
#include <QPaintEngine>
#include <QPdfWriter>
#include <QPicture>
#include <QPrinter>

#include <map>

using namespace mdtest;

namespace {

// A paint device that records every text drawn on it.
class TextRecorder : public QPaintDevice {
 public:
  // One entry for each text item drawn, in drawing order; filled by engine_ through a reference.
  QStringList texts;
  QPaintEngine* paintEngine() const override { return &engine_; }

 protected:
  // Describes a sheet of 595 by 842 units at 72 dots per inch. One unit is then one point, which
  // makes this an A4 page.
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth:
        return 595;
      case PdmHeight:
        return 842;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 72;
      case PdmDepth:
        return 32;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        // Qt expects this ratio as an integer multiplied by its fixed scale, so the bare scale
        // stands for a ratio of 1.
        return int(devicePixelRatioFScale());
      default:
        return 1;
    }
  }

 private:
  class Engine : public QPaintEngine {
   public:
    // Claims every feature, so that QPainter passes its drawing on directly and does not emulate
    // parts of it first.
    explicit Engine(QStringList& out) : QPaintEngine(QPaintEngine::AllFeatures), out_(out) {}
    // QPainter refuses to start on a device whose engine returns false here.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    // The one override that keeps something. Text arrives here still as characters, so it can be
    // compared with names.
    void drawTextItem(const QPointF&, const QTextItem& item) override { out_ << item.text(); }
    // QPaintEngine turns lines into polygons by default, so the page's rules end in these empty
    // bodies.
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    Type type() const override { return QPaintEngine::User; }

   private:
    QStringList& out_;
  };
  // Mutable because paintEngine() is const but has to return a non-const pointer. Declared after
  // texts, so the list exists before the engine refers to it and outlives it.
  mutable Engine engine_{texts};
};

// Reduces a page to its strings in layout order: title, date, column heading, the names, then the
// page number. The positions are dropped.
QStringList pageTexts(const UserListPrint::Page& page) {
  QStringList t;
  for (const auto& x : page.texts) t << x.text;
  return t;
}

// Looks for both forms a password could take in the list, the plain text and the start of an
// Argon2 hash. Opening a user leaves the password field empty yet allows saving, because an empty
// field keeps the stored password.
TEST(UserEditTest, PasswordsAreNeverShownOrListed) {
  Recorder rec;
  LearningSituation db;
  UserEdit w;
  w.show();
  EXPECT_EQ(w.EditPassword->echoMode(), QLineEdit::Password);
  ASSERT_GE(w.listBoxAlle()->rowCount(), 2);
  const QStringList cells = allCells(w.listBoxAlle());
  // The bar between the cells keeps a match from forming across two neighbours.
  EXPECT_FALSE(cells.join('|').contains("anna1234"));
  EXPECT_FALSE(cells.join('|').contains("$argon2"));
  clickRow(w.listBoxAlle(), rowOf(w.listBoxAlle(), "Anna Berger"));
  EXPECT_EQ(w.EditName->text(), "Anna Berger");
  EXPECT_TRUE(w.EditPassword->text().isEmpty());
  EXPECT_TRUE(w.pushSave()->isEnabled());
}

TEST(UserEditTest, NewUserIsAcceptedByTheLoginCheck) {
  Recorder rec;
  LearningSituation db;
  UserEdit w;
  w.show();
  click(w.pushNew());
  typeInto(w.EditName, "Dora Neu");
  // Three characters, one short of the minimum; the refusal puts the focus back into the password
  // field.
  typeInto(w.EditPassword, "abc");
  click(w.pushSave());
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_EQ(rec.messages[0],
            "Bitte geben Sie ein gültiges Kennwort an. (Das Kennwort muß mind. 4 Zeichen lang sein).");
  EXPECT_TRUE((w.focusWidget() == w.EditPassword));
  // Exactly four characters, the shortest password accepted. Being outside ASCII, it also shows
  // that saving and checking treat such letters alike.
  typeInto(w.EditPassword, "äöüß");
  click(w.pushSave());
  EXPECT_EQ(rec.messages.size(), 1);
  const QString id = db.value("select _rowid from user where name = 'Dora Neu'").toString();
  ASSERT_FALSE(id.isEmpty());
  const QString stored = db.value("select password from user where _rowid = ?", {id}).toString();
  // The column must hold a hash and not the typed text; CheckPassword then has to accept the right
  // password and refuse the one that was turned down before.
  EXPECT_TRUE(Datenbank::IsPasswordHash(stored));
  EXPECT_TRUE(Datenbank::CheckPassword("user", id, "äöüß"));
  EXPECT_FALSE(Datenbank::CheckPassword("user", id, "abc"));
  EXPECT_GE(rowOf(w.listBoxAlle(), "Dora Neu"), 0);
  EXPECT_FALSE(allCells(w.listBoxAlle()).join('|').contains(stored));
  // After a new user is stored the form is emptied and locked, ready for the next "Neu" or click.
  EXPECT_TRUE(w.EditName->text().isEmpty());
  EXPECT_FALSE(w.pushSave()->isEnabled());
}

TEST(UserEditTest, SameNameIsRefusedForANewUser) {
  Recorder rec;
  LearningSituation db;
  UserEdit w;
  w.show();
  const qint64 before = db.count("user");
  click(w.pushNew());
  // Differs from the existing user in case and in the spaces around it; the comparison must ignore
  // both.
  typeInto(w.EditName, " anna berger ");
  typeInto(w.EditPassword, "geheim");
  click(w.pushSave());
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_EQ(rec.messages[0], "Ein gleichnamiger Benutzer existiert bereits");
  EXPECT_EQ(db.count("user"), before);
  // An empty name is reported before the password.
  typeInto(w.EditName, "");
  // With both fields empty two checks could fail, so the message that appears shows which one runs
  // first.
  typeInto(w.EditPassword, "");
  click(w.pushSave());
  EXPECT_TRUE(rec.messages.last().startsWith("Bitte geben Sie einen Benutzernamen an"));
}

TEST(UserEditTest, RenameKeepsTheStoredPasswordUnlessOneIsTyped) {
  Recorder rec;
  LearningSituation db;
  UserEdit w;
  w.show();
  const QString id = db.value("select _rowid from user where name = 'Chris Lehmann'").toString();
  const QString before = db.value("select password from user where _rowid = ?", {id}).toString();
  clickRow(w.listBoxAlle(), rowOf(w.listBoxAlle(), "Chris Lehmann"));
  typeInto(w.EditName, "Chris L.");
  click(w.pushSave());
  EXPECT_TRUE(rec.messages.isEmpty());
  EXPECT_EQ(db.value("select name from user where _rowid = ?", {id}).toString(), "Chris L.");
  // Stricter than the password check that follows: hashing the same password again with a new salt
  // would still pass that check but change the stored text.
  EXPECT_EQ(db.value("select password from user where _rowid = ?", {id}).toString(), before);
  EXPECT_TRUE(Datenbank::CheckPassword("user", id, "chris1234"));
  // A typed password is checked and replaces the old one.
  clickRow(w.listBoxAlle(), rowOf(w.listBoxAlle(), "Chris L."));
  // Three characters are refused as for a new user. The row stays open after the refusal, so the
  // longer password can be typed without another click.
  typeInto(w.EditPassword, "neu");
  click(w.pushSave());
  EXPECT_EQ(rec.messages.size(), 1);
  typeInto(w.EditPassword, "neu!");
  click(w.pushSave());
  EXPECT_TRUE(Datenbank::CheckPassword("user", id, "neu!"));
  EXPECT_FALSE(Datenbank::CheckPassword("user", id, "chris1234"));
  // Delete: at once, without a question, also while receipts carry the user.
  rec.clear();
  const qint64 receipts = db.value("select count(*) from cashsales where userID = ?", {id}).toLongLong();
  // Without receipts for this user, the unchanged count after the deletion would prove nothing.
  ASSERT_GT(receipts, 0);
  clickRow(w.listBoxAlle(), rowOf(w.listBoxAlle(), "Chris L."));
  click(w.pushDelete());
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
  EXPECT_EQ(db.value("select count(*) from user where _rowid = ?", {id}).toInt(), 0);
  // The receipts keep the number of the deleted user; they are neither removed nor a reason to
  // refuse.
  EXPECT_EQ(db.value("select count(*) from cashsales where userID = ?", {id}).toLongLong(), receipts);
  EXPECT_EQ(rowOf(w.listBoxAlle(), "Chris L."), -1);
}

TEST(UserListPrintTest, PagesHoldFiftyFiveUsers) {
  struct Case {
    int users;
    int pages;
    int namesOnLast;
  };
  // A page is closed as soon as its 55th name is on it. So 54 names give one page, 55 give a
  // second page without names, and 56 put one name there. An empty list still gives one page with
  // its headings.
  for (const Case c : {Case{0, 1, 0}, Case{54, 1, 54}, Case{55, 2, 0}, Case{56, 2, 1}}) {
    QStringList names;
    for (int i = 0; i < c.users; ++i) names << QStringLiteral("User %1").arg(i);
    const auto pages = UserListPrint::layout("Benutzerdaten", "17.12.26", "Benutzername", names);
    ASSERT_EQ(int(pages.size()), c.pages) << c.users;
    for (std::size_t p = 0; p < pages.size(); ++p) {
      const QStringList t = pageTexts(pages[p]);
      EXPECT_EQ(t[0], "Benutzerdaten");
      EXPECT_EQ(t[1], "17.12.26");
      EXPECT_EQ(t[2], "Benutzername");
      EXPECT_EQ(t.last(), QString::number(p + 1));
      EXPECT_EQ(pages[p].lines.size(), 3u);
    }
    // Four texts are on every page: title, date, column heading and page number. With 56 users the
    // last page has five texts, and 5 - 4 leaves one name.
    EXPECT_EQ(int(pages.back().texts.size()) - 4, c.namesOnLast) << c.users;
  }
  const auto pages = UserListPrint::layout("T", "D", "H", {"a", "b"});
  // Names stand 12 points apart. At that spacing the 55th is at 152 + 54 * 12 = 800, still above
  // the footer rule at 812.
  EXPECT_EQ(pages[0].texts[3].at, QPointF(30, 152));
  EXPECT_EQ(pages[0].texts[4].at, QPointF(30, 164));
  EXPECT_EQ(pages[0].texts.back().at, QPointF(400, 824));
  EXPECT_EQ(pages[0].lines.back(), QLineF(20, 812, 500, 812));
}

TEST(UserListPrintTest, PrintButtonPrintsNamesButNoPassword) {
  Recorder rec;
  LearningSituation db;
  // The clock is shared by the whole program, so it is fixed for this test and put back at its
  // end.
  VexaTime::setSystemClock([] { return QDateTime(QDate(2026, 3, 9), QTime(10, 0)); });
  UserEdit w;
  w.show();
  // The printed pages through the program's drawing, recorded as texts.
  const QStringList names = w.listedNames();
  const auto pages = UserListPrint::layout("Benutzerdaten", UserListPrint::dateText(QDate(2026, 3, 9)),
                                           "Benutzername", names);
  // The page is drawn into a picture first and then replayed on the recorder. The block ends the
  // painter, since a picture must be complete before it can be played.
  QPicture picture;
  {
    QPainter p(&picture);
    UserListPrint::paintPage(p, pages[0]);
  }
  TextRecorder recorder;
  {
    QPainter p(&recorder);
    picture.play(&p);
  }
  EXPECT_TRUE(recorder.texts.contains("Anna Berger"));
  EXPECT_TRUE(recorder.texts.contains("Benutzername"));
  // The abbreviated German date, also under LANG=C.
  EXPECT_TRUE(recorder.texts.contains("09.03.26")) << recorder.texts.join('|').toStdString();
  for (const QString& t : recorder.texts) {
    // These digits occur in the template users' passwords, and "argon" would give away a stored
    // hash.
    EXPECT_FALSE(t.contains("1234")) << t.toStdString();
    EXPECT_FALSE(t.contains("argon")) << t.toStdString();
  }
  // The button prints into the installed device (a PDF file here).
  QTemporaryDir tmp;
  const QString pdf = tmp.filePath("users.pdf");
  int asked = 0;
  // The target is a function that supplies the device when the button is pressed; the counter
  // shows that one click asks for it once.
  UserEdit::setPrintTarget([&]() -> std::unique_ptr<QPagedPaintDevice> {
    ++asked;
    auto writer = std::make_unique<QPdfWriter>(pdf);
    // At 72 dots per inch a device unit is a point, the unit of the page layout.
    writer->setResolution(72);
    return writer;
  });
  click(w.PushButtonPrint);
  EXPECT_EQ(asked, 1);
  // Shows only that a file with content came out; the texts themselves were checked above.
  EXPECT_GT(QFileInfo(pdf).size(), 500);
  // A cancelled dialog prints nothing.
  UserEdit::setPrintTarget([&]() -> std::unique_ptr<QPagedPaintDevice> { return nullptr; });
  click(w.PushButtonPrint);
  // The targets refer to local variables, so none may stay installed after the test.
  UserEdit::setPrintTarget({});
  VexaTime::setSystemClock({});
  EXPECT_TRUE(rec.messages.isEmpty());
}

// The printed user list through "Drucken" on the printer the program uses,
// writing a PDF: with more users than one page holds and a name longer than
// its column, every name stands once, wholly inside the page, the printer's
// printable area and the column between the rules.
TEST(UserListPrintTest, EveryNameStandsInsideItsPageAndColumn) {
  Recorder rec;
  LearningSituation db;
  VexaTime::setSystemClock([] { return QDateTime(QDate(2026, 3, 9), QTime(10, 0)); });
  const QString longName = QStringLiteral(
      "Maximiliane Konstanze Friederike von und zu Hohenberg-Wartenfels, Abteilung Vereinsbedarf und "
      "Mannschaftssport");
  // Seventy names are more than the 55 of one page, so the list has to break. The numbers are
  // padded to two digits, 1 becoming "01". All rows are inserted before the window is built, so
  // that it lists them when it opens.
  for (int i = 1; i <= 70; ++i)
    db.exec("insert into user (name, password) values (?, '')",
            {QStringLiteral("Nutzer %1").arg(i, 2, 10, QLatin1Char('0'))});
  db.exec("insert into user (name, password) values (?, '')", {longName});
  UserEdit w;
  w.show();
  const QStringList names = w.listedNames();
  ASSERT_GT(names.size(), UserListPrint::kRowsPerPage);
  ASSERT_TRUE(names.contains(longName));

  QTemporaryDir tmp;
  const QString pdf = tmp.filePath("benutzer.pdf");
  QRectF printable;
  UserEdit::setPrintTarget([&]() -> std::unique_ptr<QPagedPaintDevice> {
    // A device unit is much smaller than a point at this resolution, so positions come out right
    // only if the printing scales the layout.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    printer->setPageSize(QPageSize(QPageSize::A4));
    // Read while the printer is still at hand, because it is given away on return. In points, to
    // match the word boxes read from the PDF.
    printable = printer->pageLayout().paintRect(QPageLayout::Point);
    return printer;
  });
  click(w.PushButtonPrint);
  UserEdit::setPrintTarget({});
  VexaTime::setSystemClock({});
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();

  const pdfboxes::Boxes boxes = pdfboxes::read(pdf);
  ASSERT_TRUE(boxes.ok);
  const auto pages = UserListPrint::layout("T", "D", "H", names);
  ASSERT_EQ(boxes.pages.size(), pages.size());
  EXPECT_TRUE(pdfboxes::outsideThePage(boxes).isEmpty())
      << pdfboxes::outsideThePage(boxes).join('\n').toStdString();
  // The column: between the rules' ends, below the heading's rule and above
  // the footer's, in points from the paper's corner.
  const QLineF headingRule = pages[0].lines[1];
  const QLineF footerRule = pages[0].lines[2];
  // Left and right come from the ends of the heading's rule, top and bottom from the heights of
  // the two rules.
  const QRectF column(headingRule.x1(), headingRule.y1(), headingRule.x2() - headingRule.x1(),
                      footerRule.y1() - headingRule.y1());
  // The lines of names, words joined on each baseline, page by page.
  std::map<std::pair<int, int>, QStringList> lines;
  for (const pdfboxes::Word& word : boxes.words) {
    const QRectF box(QPointF(word.xMin, word.yMin), QPointF(word.xMax, word.yMax));
    // Half a point of tolerance absorbs rounding in the PDF's coordinates.
    EXPECT_TRUE(printable.adjusted(-0.5, -0.5, 0.5, 0.5).contains(box))
        << "outside the printable area: " << word.text.toStdString();
    // Skips title, date, heading and page number, which lie outside the two rules. They have
    // already been held to the printable area above.
    if (box.center().y() <= column.top() || box.center().y() >= column.bottom()) continue;
    EXPECT_TRUE(column.adjusted(-0.5, 0, 0.5, 0).contains(box))
        << "page " << word.page << ": " << word.text.toStdString() << " (" << word.xMin << " - " << word.xMax
        << ") outside the column " << column.left() << " - " << column.right();
    lines[{word.page, int(std::lround(word.yMax))}] << word.text;
  }
  QStringList printed;
  for (const auto& [where, words] : lines) printed << words.join(' ');
  // Equal counts mean that no name was dropped, repeated or wrapped onto a second line. The loop
  // below also needs them equal, as it uses one index for both lists.
  ASSERT_EQ(printed.size(), names.size()) << printed.join('|').toStdString();
  for (int i = 0; i < names.size(); ++i) {
    if (names[i] == longName) {
      // Shortened within its column, its beginning kept.
      EXPECT_TRUE(printed[i].startsWith("Maximiliane Konstanze")) << printed[i].toStdString();
      // U+2026 is the ellipsis that marks the shortened name.
      EXPECT_TRUE(printed[i].endsWith(QChar(0x2026))) << printed[i].toStdString();
    } else {
      // The words are compared joined by single spaces and in list order, so the print must keep
      // the order of the window.
      EXPECT_EQ(printed[i], names[i]);
    }
  }
}

// A list the device cannot take says so; nothing is reported as printed.
TEST(UserListPrintTest, AFailedPrintSaysSo) {
  Recorder rec;
  LearningSituation db;
  UserEdit w;
  w.show();
  QTemporaryDir tmp;
  UserEdit::setPrintTarget([&]() -> std::unique_ptr<QPagedPaintDevice> {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    // The folder "fehlt" is not created inside the temporary one, so the printer cannot open its
    // output file.
    printer->setOutputFileName(tmp.filePath("fehlt/benutzer.pdf"));
    return printer;
  });
  click(w.PushButtonPrint);
  UserEdit::setPrintTarget({});
  // Exactly one message: the failure is reported once, with nothing else before or after it.
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_TRUE(rec.messages[0].startsWith("Die Benutzerliste konnte nicht gedruckt werden"))
      << rec.messages[0].toStdString();
}

}  // namespace
