// The options window: loading from and saving to the preference store of a
// learning situation, the percent fields, the creditor Min field, closing
// without saving, and a failed save.
#include "PrefEdit.h"
#include "extras_support.h"
#include "smartSQLTextField.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using extest::child;

namespace {

// Reads a preference with a query of its own, so that the tests of the options window can compare
// what a save wrote to the table with what the fields show. Names match regardless of case and
// surrounding blanks. A failed query or an absent key gives "<missing>", which keeps it apart from
// a key stored with an empty value. The store is reached through PrefDoc and not through `ls`, so
// the learning situation of the test must be the open one.
QString stored(extest::LearningSituation& ls, const QString& key) {
  const auto rs = PrefDoc::db()->SelectSQL(
      QStringLiteral("select value from preferences where lower(trim(name)) = lower(?)"), {key});
  if (!rs || rs->RowCount() == 0) return QStringLiteral("<missing>");
  (void)ls;
  return rs->Value(0, 0).toString();
}

// click() triggers the button without moving the keyboard focus, so a field being edited is not
// left by it.
void press(QWidget* w, const char* name) { child<QPushButton>(w, QString::fromLatin1(name))->click(); }

TEST(PrefEditWindow, ShowsTheStoredValues) {
  extest::Recorder rec;
  extest::LearningSituation ls;
  // The window reads the store when it is constructed, so the values have to be set first.
  PrefDoc::set(QStringLiteral("pref.EditQuotationMin"), QStringLiteral("4711"));
  PrefDoc::set(QStringLiteral("pref.EditProfitMargin"), QStringLiteral("15"));
  // The margin is kept under two keys: "pref.EditProfitMargin" holds the plain number,
  // "pref.ProfitMargin" the text as shown.
  PrefDoc::set(QStringLiteral("pref.ProfitMargin"), QStringLiteral("15,00 %"));
  PrefDoc::set(QStringLiteral("pref.EditGeneralExpenseOverhead"), QStringLiteral("1234.5"));
  // Drops whatever the preparation reported, so that the check at the end concerns the window
  // alone.
  rec.messages.clear();
  PrefEdit w;
  w.show();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Extras - Optionen bearbeiten"));
  auto* tabs = w.findChild<QTabWidget*>();
  ASSERT_EQ(tabs->count(), 3);
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("Nummernkreise"));
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_EQ(child<QLineEdit>(&w, QStringLiteral("EditQuotationMin"))->text(), QStringLiteral("4711"));
  EXPECT_EQ(child<QLineEdit>(&w, QStringLiteral("ProfitMargin"))->text(), QStringLiteral("15,00 %"));
  // The stored "1234.5" has a decimal point; the field shows it in German form with grouping, two
  // decimals and a percent sign.
  EXPECT_EQ(child<QLineEdit>(&w, QStringLiteral("GeneralExpenseOverhead"))->text(),
            QStringLiteral("1.234,50 %"));
  EXPECT_FALSE(child<QLineEdit>(&w, QStringLiteral("EditCostingType"))->isVisible());
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join(QLatin1Char('|')).toStdString();
}

TEST(PrefEditWindow, SaveWritesEveryKeyAndReopensWithThem) {
  extest::Recorder rec;
  extest::LearningSituation ls;
  PrefDoc::set(QStringLiteral("pref.EditProfitMargin"), QStringLiteral("10"));
  // Three decimals on purpose: the field shows two, so writing its text back would lose the last
  // digit.
  PrefDoc::set(QStringLiteral("pref.EditGeneralExpenseOverhead"), QStringLiteral("20.125"));
  {
    PrefEdit w;
    w.show();
    auto* quotation = child<QLineEdit>(&w, QStringLiteral("EditQuotationMin"));
    quotation->clear();
    QTest::keyClicks(quotation, QStringLiteral("500"));
    // Typed into the field without clearing it, so the text lands next to the existing value; the
    // check further down therefore looks at the end of the value alone.
    QTest::keyClicks(child<QLineEdit>(&w, QStringLiteral("EditOnlineOrderMax")), QStringLiteral("100x"));
    auto* margin = child<smartSQLTextField>(&w, QStringLiteral("ProfitMargin"));
    // The margin is on the second tab, and a field on a hidden page cannot take the focus.
    w.findChild<QTabWidget*>()->setCurrentIndex(1);
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    margin->setFocus();
    margin->selectAll();
    QTest::keyClicks(margin, QStringLiteral("7,5"));
    // Makes sure the edit is still open when Save is pressed; otherwise the case that matters here
    // would go untested.
    ASSERT_TRUE(margin->hasFocus());
    press(&w, "PushSave");  // at once, still in the field: its text is stored as it shows once left
    EXPECT_EQ(w.result(), QDialog::Accepted);
  }
  // One input feeds both keys: "7,5" becomes the number "7.5" and the text "7,50 %".
  EXPECT_EQ(stored(ls, QStringLiteral("pref.EditProfitMargin")), QStringLiteral("7.5"));
  EXPECT_EQ(stored(ls, QStringLiteral("pref.ProfitMargin")), QStringLiteral("7,50 %"));
  // Untouched: written back exactly as stored.
  EXPECT_EQ(stored(ls, QStringLiteral("pref.EditGeneralExpenseOverhead")), QStringLiteral("20.125"));
  EXPECT_EQ(stored(ls, QStringLiteral("pref.EditQuotationMin")), QStringLiteral("500"));
  // A number range is text as typed.
  EXPECT_TRUE(stored(ls, QStringLiteral("pref.EditOnlineOrderMax")).endsWith(QStringLiteral("100x")));
  // Keys that the test never touched must be in the store after saving too.
  for (const char* key :
       {"pref.c", "pref.EditCostingType", "pref.EditCashierEndTextLine3", "pref.GeneralExpenseOverhead"})
    EXPECT_NE(stored(ls, QString::fromLatin1(key)), QStringLiteral("<missing>")) << key;
  // Saved, closed and reopened: the window shows what was saved.
  PrefDoc::deinitializeA();
  // The store is given up first and then opened again, so the second window has to rely on what
  // was really saved.
  ls.reopenPrefs();
  PrefEdit again;
  EXPECT_EQ(child<QLineEdit>(&again, QStringLiteral("ProfitMargin"))->text(), QStringLiteral("7,50 %"));
  EXPECT_EQ(child<QLineEdit>(&again, QStringLiteral("EditQuotationMin"))->text(), QStringLiteral("500"));
}

TEST(PrefEditWindow, MissingProfitMarginKeysAreReportedAndSavedAsZero) {
  extest::Recorder rec;
  extest::LearningSituation ls;
  // The pattern matches both margin keys, the number and the shown text.
  PrefDoc::db()->ExecuteSQL(QStringLiteral("delete from preferences where lower(name) like '%profitmargin'"));
  PrefDoc::load();
  ls.reopenPrefs();
  rec.messages.clear();
  PrefEdit w;
  // Exactly one message: the absent number is reported, the absent text is not.
  EXPECT_EQ(rec.messages,
            QStringList{QStringLiteral("Diese Voreinstellung existiert nicht :pref.EditProfitMargin")});
  EXPECT_EQ(child<QLineEdit>(&w, QStringLiteral("ProfitMargin"))->text(), QString());
  press(&w, "PushSave");
  // An empty margin is saved as the number 0, while its shown text stays empty and does not become
  // "0,00 %".
  EXPECT_EQ(stored(ls, QStringLiteral("pref.EditProfitMargin")), QStringLiteral("0"));
  EXPECT_EQ(stored(ls, QStringLiteral("pref.ProfitMargin")), QString());
}

// One row of the table below: the text typed into the field and the text it shows after the focus
// has left.
struct NormaliseCase {
  const char* typed;
  const char* shown;
};

class PrefEditCreditorMin : public ::testing::TestWithParam<NormaliseCase> {};

TEST_P(PrefEditCreditorMin, IsANumberWhenTheFocusMovesOn) {
  extest::Recorder rec;
  extest::LearningSituation ls;
  PrefEdit w;
  w.show();
  QApplication::setActiveWindow(&w);
  auto* min = child<QLineEdit>(&w, QStringLiteral("EditAccountsPayableMin"));
  auto* actual = child<QLineEdit>(&w, QStringLiteral("EditAccountsPayableActual"));
  min->setFocus();
  min->clear();
  QTest::keyClicks(min, QString::fromUtf8(GetParam().typed));
  // Moving the focus is what turns the text into a number; while typing, the field keeps what was
  // entered.
  actual->setFocus();
  EXPECT_EQ(min->text(), QString::fromUtf8(GetParam().shown));
}

// The number at the start counts and the rest is dropped: "7000x" gives 7000, and "1,5" gives 1
// because the comma ends the number, whereas "2.50" gives 2.5. Without a number at the start the
// result is 0.
INSTANTIATE_TEST_SUITE_P(Table, PrefEditCreditorMin,
                         ::testing::Values(NormaliseCase{"70000", "70000"}, NormaliseCase{"7000x", "7000"},
                                           NormaliseCase{"1,5", "1"}, NormaliseCase{"2.50", "2.5"},
                                           NormaliseCase{"-3", "-3"}, NormaliseCase{"", "0"},
                                           NormaliseCase{"abc", "0"}));

// The number ranges are text as typed and the save checks nothing: letters
// stay, and a minimum above its maximum is stored without complaint.
TEST(PrefEditWindow, NumberRangesAreStoredAsTyped) {
  extest::Recorder rec;
  extest::LearningSituation ls;
  PrefEdit w;
  w.show();
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  // The creditor "Actual" field is included because, unlike the "Min" field beside it, it must
  // keep "7000x". The online order pair has its minimum of 500 above its maximum of 100.
  const struct {
    const char* field;
    const char* typed;
  } typed[] = {{"EditAccountsPayableActual", "7000x"},
               {"EditOnlineOrderMin", "500"},
               {"EditOnlineOrderMax", "100"},
               {"EditInvoiceMin", "9.000,5 Stk"}};
  for (const auto& t : typed) {
    auto* f = child<QLineEdit>(&w, QString::fromLatin1(t.field));
    f->setFocus();
    f->selectAll();
    QTest::keyClicks(f, QString::fromLatin1(t.typed));
  }
  // Leaves the last field of the table as well, so that a rewrite on losing the focus would show
  // in the comparison below.
  child<QLineEdit>(&w, QStringLiteral("EditCashierEndTextLine1"))->setFocus();
  for (const auto& t : typed)
    EXPECT_EQ(child<QLineEdit>(&w, QString::fromLatin1(t.field))->text(), QString::fromLatin1(t.typed));
  rec.messages.clear();
  press(&w, "PushSave");
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  for (const auto& t : typed)
    EXPECT_EQ(stored(ls, QStringLiteral("pref.") + QString::fromLatin1(t.field)), QString::fromLatin1(t.typed));
}

// A surcharge that would carry a price beyond the amount limit is refused
// where it is typed; the save is refused too.
TEST(PrefEditWindow, ASurchargeBeyondWhatThePricesCarryIsRefused) {
  // The cases enclose the limit without fixing it: 999999999 still passes, 9999999999999 does not.
  const struct {
    const char* typed;
    bool refused;
  } cases[] = {{"999999999999999", true}, {"9999999999999", true}, {"999999999", false}, {"12,5", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Recorder and learning situation are created anew for every case, so a value saved by one
    // cannot reach the next.
    extest::Recorder rec;
    extest::LearningSituation ls;
    PrefDoc::set(QStringLiteral("pref.EditProfitMargin"), QStringLiteral("10"));
    PrefEdit w;
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.findChild<QTabWidget*>()->setCurrentIndex(1);
    auto* margin = child<smartSQLTextField>(&w, QStringLiteral("ProfitMargin"));
    margin->setFocus();
    margin->selectAll();
    QTest::keyClicks(margin, QString::fromLatin1(c.typed));
    // Leaving the field already brings a refusal. Its messages are cleared next, so the single one
    // expected below comes from the save.
    QTest::keyClick(margin, Qt::Key_Tab);
    rec.messages.clear();
    press(&w, "PushSave");
    if (c.refused) {
      ASSERT_EQ(rec.messages.size(), 1);
      EXPECT_TRUE(rec.messages.first().startsWith(QStringLiteral("Der Prozentsatz ist zu groß.")))
          << rec.messages.first().toStdString();
      EXPECT_TRUE(w.isVisible());
      // A refused save leaves the 10 set at the start in place and the window open for correction.
      EXPECT_EQ(stored(ls, QStringLiteral("pref.EditProfitMargin")), QStringLiteral("10"));
    } else {
      EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
      EXPECT_EQ(w.result(), QDialog::Accepted);
    }
  }
}

TEST(PrefEditWindow, EscapeWritesNothing) {
  extest::Recorder rec;
  extest::LearningSituation ls;
  PrefDoc::set(QStringLiteral("pref.EditInvoiceMin"), QStringLiteral("9000"));
  PrefEdit w;
  w.show();
  auto* invoice = child<QLineEdit>(&w, QStringLiteral("EditInvoiceMin"));
  // Changes the field, so that Escape really has something to discard.
  QTest::keyClicks(invoice, QStringLiteral("1"));
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_EQ(w.result(), QDialog::Rejected);
  EXPECT_EQ(stored(ls, QStringLiteral("pref.EditInvoiceMin")), QStringLiteral("9000"));
}

TEST(PrefEditWindow, AFailedSaveKeepsTheWindowOpenAndWritesNothing) {
  extest::Recorder rec;
  extest::LearningSituation ls;
  PrefDoc::set(QStringLiteral("pref.EditInvoiceMin"), QStringLiteral("9000"));
  PrefEdit w;
  w.show();
  auto* invoice = child<QLineEdit>(&w, QStringLiteral("EditInvoiceMin"));
  // This value itself is acceptable and would be written if the save did not fail at another key.
  invoice->setText(QStringLiteral("9100"));
  // A trigger refuses the last key of the walk, so the transaction fails late.
  ASSERT_TRUE(PrefDoc::db()->ExecuteSQL(QStringLiteral(
      "create trigger refuse before update on preferences when lower(new.name) = 'pref.editprofitmargin' "
      "begin select raise(abort, 'gesperrt'); end")));
  // The second trigger covers the insert, so the save fails whether it updates the existing row or
  // adds a new one.
  ASSERT_TRUE(PrefDoc::db()->ExecuteSQL(QStringLiteral(
      "create trigger refuse2 before insert on preferences when lower(new.name) = 'pref.editprofitmargin' "
      "begin select raise(abort, 'gesperrt'); end")));
  rec.messages.clear();
  press(&w, "PushSave");
  EXPECT_TRUE(w.isVisible());
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_TRUE(rec.messages.first().startsWith(QStringLiteral("Im System trat ein Datenbankfehler auf : ")));
  // The new 9100 must not survive the failure at a different key: either all preferences are
  // written or none.
  EXPECT_EQ(stored(ls, QStringLiteral("pref.EditInvoiceMin")), QStringLiteral("9000"));
  // The user's input stays in the field, so the save can be tried again without retyping.
  EXPECT_EQ(invoice->text(), QStringLiteral("9100"));
}

}  // namespace
