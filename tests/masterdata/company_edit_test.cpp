// The company editor: fields from and to the preference store, storing on
// every closing, the money fields and the legal texts.
#include "CompanyEdit.h"
#include "MaskedField.h"
#include "OnlinePaymentTypes.h"
#include "masterdata_support.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using mdtest::LearningSituation;
using mdtest::Recorder;

namespace {

// Drives a real company editor window on temporary copies of the stores and compares the widgets,
// what PrefDoc answers and what the preference file holds. Starting values go in through PrefDoc
// before the window is built; then keys, focus changes or direct calls of the handlers edit the
// fields, and storedPref reads the result over a connection of its own. Each test with a learning
// situation declares its Recorder first, so the message hooks are in place while the stores open
// and stay until they are closed. Fields are reached by object name, and a stub takes the place of
// the legal-text editor.
QLineEdit* fieldOf(CompanyEdit& w, const char* name) {
  QLineEdit* f = w.findChild<QLineEdit*>(QString::fromLatin1(name));
  // The report carries the name that was looked up, which a bare null pointer at the caller would
  // not show.
  EXPECT_NE(f, nullptr) << name;
  return f;
}

// A legal-text editor that records what it was given and answers "Speichern"
// with `saveWith` unless that is null (then it is left with "Schließen").
struct EditorStub {
  QString title, key, html;
  int opened = 0;
  std::optional<QString> saveWith;
  // Starts as true so that a later false can only come from the save handler's answer.
  bool keepOpen = true;
  // The editor function is set for the whole class and captures this stub, so the stub must
  // outlive every window that may open a text. Tests declare it before the window for that reason.
  EditorStub() {
    CompanyEdit::setLegalTextEditor([this](QWidget*, const QString& t, const QString& k, const QString& h,
                                           const CompanyEdit::SaveHandler& save) {
      ++opened;
      title = t;
      key = k;
      html = h;
      // The save runs inside the editor call, as a click in a real editor would. Its result is
      // kept because it tells the editor whether to stay open.
      if (saveWith) keepOpen = save(k, *saveWith);
    });
  }
  // The function set above holds a pointer to this object; leaving it in place would let a later
  // test call into a destroyed stub.
  ~EditorStub() { CompanyEdit::setLegalTextEditor({}); }
};

}  // namespace

TEST(CompanyEdit, ShowsStoredValuesAndStoresEditsWhenLeftWithSchliessen) {
  Recorder rec;
  LearningSituation ls;
  // Set before the window is built, so the field can only show it by loading it from the store.
  PrefDoc::set(QStringLiteral("company.EditName1"), QStringLiteral("Alt GmbH"));
  {
    CompanyEdit w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Stammdaten - Unternehmensdaten bearbeiten"));
    EXPECT_EQ(fieldOf(w, "EditName1")->text(), QStringLiteral("Alt GmbH"));
    // No legal text is chosen at opening, so index -1 rather than the first row.
    EXPECT_EQ(w.PopupMenu1()->currentIndex(), -1);
    EXPECT_FALSE(w.PaymentTypes()->PushSave1()->isEnabled());
    // Umlaut, ampersand and double quotes must come back unchanged from the file, which would show
    // any escaping left in the value.
    fieldOf(w, "EditName1")->setText(QStringLiteral("Neu & Söhne \"KG\""));
    fieldOf(w, "EditDeliveryTime")->setText(QStringLiteral("2-3 Werktage"));
    w.PushClose()->click();
    EXPECT_FALSE(w.isVisible());
  }
  EXPECT_EQ(ls.storedPref(QStringLiteral("company.EditName1")), QStringLiteral("Neu & Söhne \"KG\""));
  EXPECT_EQ(ls.storedPref(QStringLiteral("company.EditDeliveryTime")), QStringLiteral("2-3 Werktage"));

  // Read back after the store was closed and opened again.
  ls.reopenPrefs();
  CompanyEdit again;
  again.show();
  EXPECT_EQ(fieldOf(again, "EditName1")->text(), QStringLiteral("Neu & Söhne \"KG\""));
  again.close();
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
}

TEST(CompanyEdit, EmptyStoreOpensEmptyAndSpeichernCreatesOneKeyPerTextField) {
  Recorder rec;
  LearningSituation ls;
  {
    SQLiteDatabase file(ls.prefs);
    ASSERT_TRUE(file.Connect());
    // Deletes through a separate connection and ignores letter case, so no company key is left
    // whatever its spelling. PrefDoc is reopened afterwards to start from the emptied file.
    ASSERT_TRUE(
        file.ExecuteSQL(QStringLiteral("delete from preferences where lower(name) like 'company.%'")));
  }
  ls.reopenPrefs();

  CompanyEdit w;
  w.show();
  const std::vector<QLineEdit*> fields = w.textFields();
  // The same number is expected as rows in the file below: one key per field, also for the fields
  // left empty.
  ASSERT_EQ(fields.size(), 25u);
  for (QLineEdit* f : fields) EXPECT_TRUE(f->text().isEmpty()) << f->objectName().toStdString();
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();

  fieldOf(w, "EditCity")->setText(QStringLiteral("Köln"));
  w.PushSave()->click();
  EXPECT_FALSE(w.isVisible());
  SQLiteDatabase file(ls.prefs);
  ASSERT_TRUE(file.Connect());
  // The legal texts share the prefix company.Edit but end in HTML and are no line edits, so they
  // are left out of the count. SQLite's like ignores the case of ASCII letters, so the lower-case
  // patterns match the mixed-case names.
  EXPECT_EQ(file.SelectSQL(QStringLiteral("select * from preferences where name like 'company.edit%' and "
                                          "name not like '%html'"))
                ->RowCount(),
            25);
  EXPECT_EQ(ls.storedPref(QStringLiteral("company.EditCity")), QStringLiteral("Köln"));
  // An empty field is stored as an empty value. Without a row storedPref would answer "<missing>",
  // so this also proves that the key exists.
  EXPECT_EQ(ls.storedPref(QStringLiteral("company.EditMimimumCosts")), QString());
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
}

TEST(CompanyEdit, MoneyFieldsTakeOnlyWhatTheirMasksAllow) {
  Recorder rec;
  LearningSituation ls;
  CompanyEdit w;
  w.show();
  // The cast proves that the window built the field with masks; HandleKey is needed below to feed
  // single keys without focus or an active window.
  auto* f = qobject_cast<MaskedField*>(fieldOf(w, "EditDeliveryCosts"));
  ASSERT_NE(f, nullptr);
  ASSERT_NE(qobject_cast<MaskedField*>(fieldOf(w, "EditDeliveryCostLimit")), nullptr);
  ASSERT_NE(qobject_cast<MaskedField*>(fieldOf(w, "EditMimimumCosts")), nullptr);

  // Each key sequence, typed into an empty field, and what the field holds:
  // one, two, three or five digits before the comma (no mask has four), at
  // most two after it. A refused key is dropped without a beep.
  struct Case {
    const char* keys;
    const char* expected;
  };
  // With "1234,5" the four digits are taken as the beginning of five, the comma is refused because
  // no mask has it there, and the 5 then fills the fifth place: "12345". With "1,234" the 4 would
  // be a third decimal and is dropped, leaving "1,23".
  const Case cases[] = {
      {"12,5", "12,5"},     {"12345,67", "12345,67"},
      {"1234", "1234"},     {"1234,5", "12345"},
      {"123456", "12345"},  {"1,234", "1,23"},
      {",5", "5"},          {"1.5", "15"},
      {"1,2,3", "1,23"},    {"ab 7", "7"},
      {"123,45", "123,45"},
  };
  for (const Case& c : cases) {
    f->clear();
    rec.beeps = 0;
    for (QChar ch : QString::fromLatin1(c.keys)) f->HandleKey(QString(ch));
    EXPECT_EQ(f->text(), QString::fromLatin1(c.expected)) << c.keys;
    EXPECT_EQ(rec.beeps, 0) << c.keys;
  }
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
  // The whole amount is stored, as the field shows it after leaving it.
  f->clear();
  for (QChar ch : QStringLiteral("12345")) f->HandleKey(QString(ch));
  // The handler is called directly because this test never moves the focus. It adds the decimals
  // that were not typed: "12345" becomes "12345,00".
  CompanyEdit::MoneyField_LostFocus(f);
  EXPECT_EQ(f->text(), QStringLiteral("12345,00"));
  w.PushSave_Action();
  EXPECT_EQ(ls.storedPref(QStringLiteral("company.EditDeliveryCosts")), QStringLiteral("12345,00"));
}

TEST(CompanyEdit, LeavingAMoneyFieldRewritesTheAmountOrEmptiesIt) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // The point counts as grouping and the comma as the decimal sign, so "1.234,5" is read as 1234.5
  // and written back as "1234,50". Text without an amount leaves the field empty instead of
  // turning into zero.
  const Case cases[] = {
      {"4,5", "4,50"}, {"12345,67", "12345,67"}, {"0,05", "0,05"}, {"7", "7,00"}, {"abc", ""},
      {"", ""},        {"1.234,5", "1234,50"}};
  // A plain line edit has no masks, so texts such as "abc" reach the handler, which a masked field
  // would not let through key by key.
  QLineEdit field;
  for (const Case& c : cases) {
    field.setText(QString::fromUtf8(c.text));
    CompanyEdit::MoneyField_LostFocus(&field);
    EXPECT_EQ(field.text(), QString::fromUtf8(c.expected)) << c.text;
  }
}

TEST(CompanyEdit, AnAmountTheFieldShowsStaysEditable) {
  Recorder rec;
  LearningSituation ls;
  // Values of another program version: grouped, and beyond five digits.
  PrefDoc::set(QStringLiteral("company.EditDeliveryCostLimit"), QStringLiteral("1.234,50"));
  PrefDoc::set(QStringLiteral("company.EditMimimumCosts"), QStringLiteral("123456,00"));
  {
    CompanyEdit w;
    w.show();
    w.activateWindow();
    // Qt gives the keyboard focus only within an active window. Without this wait the setFocus
    // calls below might not trigger the handling on leaving a field.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QLineEdit* costs = fieldOf(w, "EditDeliveryCosts");
    QLineEdit* limit = fieldOf(w, "EditDeliveryCostLimit");
    QLineEdit* minimum = fieldOf(w, "EditMimimumCosts");
    // Loaded values are shown as stored, not cut back.
    EXPECT_EQ(limit->text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(minimum->text(), QStringLiteral("123456,00"));

    // "1000" typed and the field left: it shows "1000,00" and takes keys.
    costs->setFocus();
    // Clearing first makes the typed keys the whole content, whatever amount the template store
    // brought along.
    costs->clear();
    QTest::keyClicks(costs, QStringLiteral("1000"));
    limit->setFocus();
    EXPECT_EQ(costs->text(), QStringLiteral("1000,00"));
    costs->setFocus();
    costs->end(false);
    // Backspace turns "1000,00" into "1000,0" and the 5 fills the free decimal: "1000,05". The
    // masks for typing have no form with four digits before the comma, so this shows that an
    // amount completed on leaving can still be edited.
    QTest::keyClick(costs, Qt::Key_Backspace);
    QTest::keyClicks(costs, QStringLiteral("5"));
    EXPECT_EQ(costs->text(), QStringLiteral("1000,05"));
    costs->home(false);
    // The same at the front: Delete leaves "000,05", and the 2 goes in before it to give
    // "2000,05".
    QTest::keyClick(costs, Qt::Key_Delete);
    QTest::keyClicks(costs, QStringLiteral("2"));
    EXPECT_EQ(costs->text(), QStringLiteral("2000,05"));

    // The loaded values take keys as well.
    minimum->setFocus();
    minimum->end(false);
    // Six digits before the comma are more than typing into an empty field allows, yet the loaded
    // "123456,00" shrinks to "123456,0" and takes the 9.
    QTest::keyClick(minimum, Qt::Key_Backspace);
    QTest::keyClicks(minimum, QStringLiteral("9"));
    EXPECT_EQ(minimum->text(), QStringLiteral("123456,09"));
    // Moving the focus away runs the rewriting on "123456,09", which has two decimals already and
    // must come out the same.
    limit->setFocus();
    EXPECT_EQ(minimum->text(), QStringLiteral("123456,09"));
    w.PushClose_Action();
  }
  EXPECT_EQ(ls.storedPref(QStringLiteral("company.EditDeliveryCosts")), QStringLiteral("2000,05"));
  EXPECT_EQ(ls.storedPref(QStringLiteral("company.EditMimimumCosts")), QStringLiteral("123456,09"));
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
}

// An amount the calculations cannot carry is refused when the field is
// left, with the reason; the field shows its amount from before. The
// largest amount the masks allow is taken.
TEST(CompanyEdit, AnAmountBeyondTheLimitIsRefusedWhenTheFieldIsLeft) {
  Recorder rec;
  LearningSituation ls;
  // Stored by another program version with ten digits: shown and kept.
  PrefDoc::set(QStringLiteral("company.EditMimimumCosts"), QStringLiteral("1234567890,00"));
  {
    CompanyEdit w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QLineEdit* costs = fieldOf(w, "EditDeliveryCosts");
    QLineEdit* minimum = fieldOf(w, "EditMimimumCosts");
    EXPECT_EQ(minimum->text(), QStringLiteral("1234567890,00"));
    // Left untouched, the stored text stays.
    minimum->setFocus();
    costs->setFocus();
    EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();

    minimum->setFocus();
    minimum->selectAll();
    // The keys themselves are accepted here, so the refusal that follows comes from leaving the
    // field and not from the masks.
    QTest::keyClicks(minimum, QStringLiteral("9999999999,99"));
    EXPECT_EQ(minimum->text(), QStringLiteral("9999999999,99"));
    costs->setFocus();
    // Asserted rather than expected, since first() below needs a non-empty list.
    ASSERT_EQ(rec.messages.size(), 1);
    EXPECT_TRUE(rec.messages.first().startsWith(QStringLiteral("Der Betrag ist zu gro\u00DF.")))
        << rec.messages.first().toStdString();
    EXPECT_EQ(minimum->text(), QStringLiteral("1234567890,00"));

    costs->selectAll();
    // Five digits and two decimals are the largest amount the masks allow. The message count stays
    // at 1 afterwards, so this one passed without a refusal.
    QTest::keyClicks(costs, QStringLiteral("99999,99"));
    minimum->setFocus();
    EXPECT_EQ(costs->text(), QStringLiteral("99999,99"));
    EXPECT_EQ(rec.messages.size(), 1);
    w.PushClose_Action();
  }
  // The refused amount was already replaced in the field, so closing stores the earlier text.
  EXPECT_EQ(ls.storedPref(QStringLiteral("company.EditMimimumCosts")), QStringLiteral("1234567890,00"));
  EXPECT_EQ(ls.storedPref(QStringLiteral("company.EditDeliveryCosts")), QStringLiteral("99999,99"));
}

TEST(CompanyEdit, KeysAreFoundInOtherLetterCase) {
  Recorder rec;
  LearningSituation ls;
  {
    CompanyEdit w;
    w.show();
    fieldOf(w, "EditDeliveryCosts")->setText(QStringLiteral("4,95"));
    fieldOf(w, "EditEMail")->setText(QStringLiteral("info@example.de"));
    w.close();
  }
  // The fields are named EditDeliveryCosts and EditEMail; the keys asked for here differ in the
  // case of one letter each and must still find the values.
  EXPECT_EQ(PrefDoc::get(QStringLiteral("company.editDeliveryCosts")), QStringLiteral("4,95"));
  EXPECT_EQ(PrefDoc::get(QStringLiteral("company.EditEmail")), QStringLiteral("info@example.de"));
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
}

TEST(CompanyEdit, LegalTextIsStoredByItsEditorsSaveEvenWhenTheWindowIsLeftWithSchliessen) {
  Recorder rec;
  LearningSituation ls;
  PrefDoc::set(QStringLiteral("company.EditOnlineRevocationHTML"), QStringLiteral("<p>alt</p>"));
  EditorStub stub;
  {
    CompanyEdit w;
    w.show();
    w.PopupMenu1()->setCurrentIndex(w.PopupMenu1()->findText(QStringLiteral("Widerruf")));
    // The answer has to be set before the change handler runs, because the stub saves during that
    // call.
    stub.saveWith = QStringLiteral("<p>neu</p>");
    w.PopupMenu1_Change();
    EXPECT_EQ(stub.title, QStringLiteral("Widerrufsbelehrung"));
    EXPECT_EQ(stub.key, QStringLiteral("company.EditOnlineRevocationHTML"));
    EXPECT_EQ(stub.html, QStringLiteral("<p>alt</p>"));
    EXPECT_FALSE(stub.keepOpen);
    // Read while the company window is still open, so the text was written by the editor's save
    // and not by the window's closing.
    EXPECT_EQ(ls.storedPref(QStringLiteral("company.EditOnlineRevocationHTML")),
              QStringLiteral("<p>neu</p>"));
    EXPECT_EQ(w.PopupMenu1()->currentText(), QStringLiteral("Widerruf"));

    // "Schließen" in the editor stores nothing.
    stub.saveWith.reset();
    w.PopupMenu1()->setCurrentIndex(w.PopupMenu1()->findText(QStringLiteral("Impressum")));
    const QString before = ls.storedPref(QStringLiteral("company.EditOnlineImprintHTML"));
    w.PopupMenu1_Change();
    EXPECT_EQ(stub.title, QStringLiteral("Impressum"));
    EXPECT_EQ(ls.storedPref(QStringLiteral("company.EditOnlineImprintHTML")), before);
    // Closing stores the window's fields; the check after the block shows that this does not put
    // the old legal text back.
    w.PushClose()->click();
  }
  EXPECT_EQ(PrefDoc::get(QStringLiteral("company.EditOnlineRevocationHTML")), QStringLiteral("<p>neu</p>"));
  // One opening for each PopupMenu1_Change call: setting the index from code does not open the
  // editor by itself.
  EXPECT_EQ(stub.opened, 2);
}

TEST(CompanyEdit, EveryPopupRowOpensItsTextUnderItsKey) {
  Recorder rec;
  LearningSituation ls;
  EditorStub stub;
  CompanyEdit w;
  w.show();
  for (const CompanyEdit::LegalText& t : CompanyEdit::legalTexts()) {
    // Each text is changed while the window is already open, so the editor must be given the
    // current value and not one read when the window was built.
    PrefDoc::set(QString::fromLatin1(t.key), QStringLiteral("<b>") + QString::fromUtf8(t.row));
    w.PopupMenu1()->setCurrentIndex(w.PopupMenu1()->findText(QString::fromUtf8(t.row)));
    w.PopupMenu1_Change();
    EXPECT_EQ(stub.title, QString::fromUtf8(t.title));
    EXPECT_EQ(stub.key, QString::fromLatin1(t.key));
    EXPECT_EQ(stub.html, QStringLiteral("<b>") + QString::fromUtf8(t.row));
  }
  // The loop walks legalTexts and would not notice a popup row without an entry there; the fixed
  // count does.
  EXPECT_EQ(w.PopupMenu1()->count(), 5);
  w.close();
}

// The labels and the legal-text popup stand where the window's design puts
// them, measured from a field of the same tab.
TEST(CompanyEdit, LabelsAndTheLegalTextPopupStandAsDesigned) {
  Recorder rec;
  LearningSituation ls;
  CompanyEdit w;
  w.show();
  const auto labelOf = [&w](const QString& text) -> QWidget* {
    for (QLabel* l : w.findChildren<QLabel*>())
      if (l->text() == text) return l;
    return nullptr;
  };
  struct Case {
    const char* label;  // a label's text, or empty for the popup
    int tab;
    const char* field;  // a field of the same tab and its design place
    QPoint fieldAt;
    QRect design;
  };
  const Case cases[] = {
      {"Name 1", 0, "EditName1", {145, 57}, {33, 57, 100, 20}},
      {"Webseite", 0, "EditWebsite", {145, 278}, {33, 278, 100, 20}},
      {"Steuernummer", 1, "EditTaxID", {145, 105}, {33, 105, 100, 20}},
      {"BIC", 2, "EditBIC", {145, 105}, {33, 105, 100, 20}},
      {"Verkaufsfläche gesamt (m²)", 3, "EditSalesRoomSQM", {33, 77}, {33, 57, 154, 20}},
      {"Versandkosten", 4, "EditDeliveryCosts", {145, 57}, {33, 57, 89, 20}},
      {"versandkostenfrei ab", 4, "EditDeliveryCosts", {145, 57}, {228, 57, 123, 20}},
      {"Mindestbestellwert", 4, "EditMimimumCosts", {145, 81}, {33, 81, 110, 20}},
      {"Pflichttexte", 4, "EditMimimumCosts", {145, 81}, {228, 81, 74, 20}},
      {"", 4, "EditMimimumCosts", {145, 81}, {314, 84, 112, 18}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The tab is brought to the front and pending events are processed so that its layout has
    // taken effect before positions are measured.
    w.findChild<QTabWidget*>()->setCurrentIndex(c.tab);
    QApplication::processEvents();
    QWidget* shown = *c.label ? labelOf(QString::fromUtf8(c.label)) : w.PopupMenu1();
    ASSERT_NE(shown, nullptr);
    QWidget* field = fieldOf(w, c.field);
    // The distance to the reference field is added to that field's design place, which cancels the
    // offset of the tab page in the window. For "Name 1" the label must stand 112 to the left of
    // the field: 145 - 112 = 33, at the same height 57.
    const QPoint at = shown->mapTo(&w, QPoint(0, 0)) - field->mapTo(&w, QPoint(0, 0)) + c.fieldAt;
    EXPECT_EQ(QRect(at, shown->size()), c.design);
  }
}
