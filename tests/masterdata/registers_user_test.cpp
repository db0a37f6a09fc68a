// The user editor on a copy of the template database: users created,
// renamed, given a new password and deleted; passwords never shown, never
// listed, never printed; the printed user list's pages.
#include "UserEdit.h"
#include "UserListPrint.h"
#include "global/VexaTime.h"
#include "masterdata_support.h"

#include <QGroupBox>
#include <QPaintEngine>
#include <QPdfWriter>
#include <QPicture>

using namespace mdtest;

namespace {

// A paint device that records every text drawn on it.
class TextRecorder : public QPaintDevice {
 public:
  QStringList texts;
  QPaintEngine* paintEngine() const override { return &engine_; }

 protected:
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
        return int(devicePixelRatioFScale());
      default:
        return 1;
    }
  }

 private:
  class Engine : public QPaintEngine {
   public:
    explicit Engine(QStringList& out) : QPaintEngine(QPaintEngine::AllFeatures), out_(out) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override { out_ << item.text(); }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    Type type() const override { return QPaintEngine::User; }

   private:
    QStringList& out_;
  };
  mutable Engine engine_{texts};
};

QStringList pageTexts(const UserListPrint::Page& page) {
  QStringList t;
  for (const auto& x : page.texts) t << x.text;
  return t;
}

TEST(UserEditTest, PasswordsAreNeverShownOrListed) {
  Recorder rec;
  LearningSituation db;
  UserEdit w;
  w.show();
  EXPECT_EQ(w.EditPassword->echoMode(), QLineEdit::Password);
  ASSERT_GE(w.listBoxAlle()->rowCount(), 2);
  const QStringList cells = allCells(w.listBoxAlle());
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
  typeInto(w.EditPassword, "abc");
  click(w.pushSave());
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_EQ(rec.messages[0],
            "Bitte geben Sie ein gültiges Kennwort an. (Das Kennwort muß mind. 4 Zeichen lang sein).");
  EXPECT_TRUE((w.focusWidget() == w.EditPassword));
  typeInto(w.EditPassword, "äöüß");
  click(w.pushSave());
  EXPECT_EQ(rec.messages.size(), 1);
  const QString id = db.value("select _rowid from user where name = 'Dora Neu'").toString();
  ASSERT_FALSE(id.isEmpty());
  const QString stored = db.value("select password from user where _rowid = ?", {id}).toString();
  EXPECT_TRUE(Datenbank::IsPasswordHash(stored));
  EXPECT_TRUE(Datenbank::CheckPassword("user", id, "äöüß"));
  EXPECT_FALSE(Datenbank::CheckPassword("user", id, "abc"));
  EXPECT_GE(rowOf(w.listBoxAlle(), "Dora Neu"), 0);
  EXPECT_FALSE(allCells(w.listBoxAlle()).join('|').contains(stored));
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
  typeInto(w.EditName, " anna berger ");
  typeInto(w.EditPassword, "geheim");
  click(w.pushSave());
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_EQ(rec.messages[0], "Ein gleichnamiger Benutzer existiert bereits");
  EXPECT_EQ(db.count("user"), before);
  // An empty name is reported before the password.
  typeInto(w.EditName, "");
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
  EXPECT_EQ(db.value("select password from user where _rowid = ?", {id}).toString(), before);
  EXPECT_TRUE(Datenbank::CheckPassword("user", id, "chris1234"));
  // A typed password is checked and replaces the old one.
  clickRow(w.listBoxAlle(), rowOf(w.listBoxAlle(), "Chris L."));
  typeInto(w.EditPassword, "neu");
  click(w.pushSave());
  EXPECT_EQ(rec.messages.size(), 1);
  typeInto(w.EditPassword, "neu!");
  click(w.pushSave());
  EXPECT_TRUE(Datenbank::CheckPassword("user", id, "neu!"));
  EXPECT_FALSE(Datenbank::CheckPassword("user", id, "chris1234"));
  // Delete.
  clickRow(w.listBoxAlle(), rowOf(w.listBoxAlle(), "Chris L."));
  click(w.pushDelete());
  EXPECT_EQ(db.value("select count(*) from user where _rowid = ?", {id}).toInt(), 0);
  EXPECT_EQ(rowOf(w.listBoxAlle(), "Chris L."), -1);
}

TEST(UserListPrintTest, PagesHoldFiftyFiveUsers) {
  struct Case {
    int users;
    int pages;
    int namesOnLast;
  };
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
    EXPECT_EQ(int(pages.back().texts.size()) - 4, c.namesOnLast) << c.users;
  }
  const auto pages = UserListPrint::layout("T", "D", "H", {"a", "b"});
  EXPECT_EQ(pages[0].texts[3].at, QPointF(30, 152));
  EXPECT_EQ(pages[0].texts[4].at, QPointF(30, 164));
  EXPECT_EQ(pages[0].texts.back().at, QPointF(400, 824));
  EXPECT_EQ(pages[0].lines.back(), QLineF(20, 812, 500, 812));
}

TEST(UserListPrintTest, PrintButtonPrintsNamesButNoPassword) {
  Recorder rec;
  LearningSituation db;
  VexaTime::setSystemClock([] { return QDateTime(QDate(2026, 3, 9), QTime(10, 0)); });
  UserEdit w;
  w.show();
  // The printed pages through the program's drawing, recorded as texts.
  const QStringList names = w.listedNames();
  const auto pages = UserListPrint::layout("Benutzerdaten", UserListPrint::dateText(QDate(2026, 3, 9)),
                                           "Benutzername", names);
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
    EXPECT_FALSE(t.contains("1234")) << t.toStdString();
    EXPECT_FALSE(t.contains("argon")) << t.toStdString();
  }
  // The button prints into the installed device (a PDF file here).
  QTemporaryDir tmp;
  const QString pdf = tmp.filePath("users.pdf");
  int asked = 0;
  UserEdit::setPrintTarget([&]() -> std::unique_ptr<QPagedPaintDevice> {
    ++asked;
    auto writer = std::make_unique<QPdfWriter>(pdf);
    writer->setResolution(72);
    return writer;
  });
  click(w.PushButtonPrint);
  EXPECT_EQ(asked, 1);
  EXPECT_GT(QFileInfo(pdf).size(), 500);
  // A cancelled dialog prints nothing.
  UserEdit::setPrintTarget([&]() -> std::unique_ptr<QPagedPaintDevice> { return nullptr; });
  click(w.PushButtonPrint);
  UserEdit::setPrintTarget({});
  VexaTime::setSystemClock({});
  EXPECT_TRUE(rec.messages.isEmpty());
}

}  // namespace
