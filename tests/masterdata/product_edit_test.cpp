// The product editor through its widgets on a copy of the template: the
// window as it opens, a selected product with its classification and
// calculations, a new product with its proposed number and every save
// check, the duplicate number, search and sorting, the question before an
// unsaved edit is dropped, the CSV export read back by Python's csv module,
// the stock colours, the online check, the photo, and the stored values a
// save must not touch.
#include "EnhancedTabPanel.h"
#include "ErrorProvider.h"
#include "ListMoves.h"
#include "NSColorAddition.h"
#include "ProductEdit.h"
#include "RecentSearchMenu.h"
#include "db/DatabaseException.h"
#include "db/PrefDoc.h"
#include "product_support.h"
#include "smartSQLCheckBox.h"
#include "smartSQLImageCanvas.h"
#include "smartSQLListbox.h"
#include "smartSQLPopupMenu.h"
#include "smartSQLTextArea.h"
#include "smartSQLTextField.h"

#include <QGroupBox>
#include <QMenu>
#include <QMimeData>
#include <QProcess>

#include <algorithm>

using namespace mdtest;
using prodtest::ManualClock;
using prodtest::Shown;

namespace {

// Lets every deferred recalculation and take-over run.
void settle(ManualClock& clock) {
  // Time moves in five steps rather than one jump, so that work scheduled during one step gets a
  // later step in which to run.
  for (int i = 0; i < 5; ++i) clock.advance(2100);
}

// Selects by the row id stored as the row's tag, so callers need not know the list's sort order.
// The fatal check leaves just this helper, not the calling test, which carries on after a failure.
void select(ProductEdit& w, qint64 rowid, ManualClock& clock) {
  const int row = w.ListBoxAlleNew->RowWithTag(rowid);
  ASSERT_GE(row, 0) << rowid;
  w.ListBoxAlleNew->setListIndex(row);
  settle(clock);
}

// The editor shown on the template learning situation with product 1
// selected, the user's messages recorded and the clock in the test's hand.
struct ProductOnScreen {
  // The order of these members matters twice. The editor comes last, so it is destroyed before the
  // clock, database and dialogs it uses. The tests also unpack the struct by position as shown,
  // ls, clock, w, so a moved or added member breaks those bindings.
  Shown shown;
  LearningSituation ls;
  ManualClock clock;
  ProductEdit w;
  ProductOnScreen() {
    w.show();
    select(w, 1, clock);
  }
};

// Types into a bound field and lets the field take the text over.
void typeValue(smartSQLTextField* f, const QString& text, ManualClock& clock) {
  typeInto(f, text);
  settle(clock);
}

// Fetches a calculated figure by its design name as a plain line edit and returns its displayed
// text, so rounding and unit sign are part of what is compared.
QString figure(ProductEdit& w, const char* name) {
  return w.controlAs<QLineEdit>(QString::fromLatin1(name))->text();
}

// Finding an entry by its displayed text keeps the tests independent of the order in which a popup
// is filled.
int indexOfText(smartSQLPopupMenu* p, const QString& text) { return p->findText(text); }

TEST(ProductEditTest, OpensWithEveryProductAndEverythingDisabled) {
  Shown shown;
  LearningSituation ls;
  ManualClock clock;
  ProductEdit w;
  w.show();
  EXPECT_EQ(w.windowTitle(), "Stammdaten - Artikeldaten bearbeiten");
  EXPECT_EQ(w.ListBoxAlleNew->rowCount(), ls.count(QStringLiteral("products")));
  EXPECT_EQ(w.ListBoxAlleNew->Heading(0), "Art.-Nr.");
  EXPECT_EQ(w.ListBoxAlleNew->Heading(4), "USt");
  EXPECT_EQ(w.ListBoxAlleNew->Heading(6), "Lieferant");
  EXPECT_EQ(w.ListBoxAlleNew->CellText(0, 0), "11101");
  EXPECT_EQ(w.TabPanel1->count(), 6);
  EXPECT_EQ(w.TabPanel1->tabText(5), "Rückwärts- und Differenzkalkulation");
  EXPECT_FALSE(w.TabPanel1->isEnabled());
  EXPECT_FALSE(w.EditName1->isEnabled());
  EXPECT_FALSE(w.PushSave->isEnabled());
  EXPECT_FALSE(w.PushDelete->isEnabled());
  EXPECT_TRUE(w.PushNew->isEnabled());
  // The classification popups stay empty until a product is selected or a new one is begun.
  EXPECT_EQ(w.PopupDivision->count(), 0);
  // The width is fixed; only the height can change, down to 480.
  EXPECT_EQ(w.minimumWidth(), w.maximumWidth());
  // Asks for far less height than allowed. The window stops at its minimum, and the list must
  // still have a usable height there.
  w.resize(w.width(), 100);
  EXPECT_GE(w.ListBoxAlleNew->height(), 40);
  EXPECT_TRUE(shown.messages.isEmpty()) << shown.messages.join('\n').toStdString();
  // Escape closes as "Schließen" does.
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
  // Nothing was edited, so closing must not bring up the question about unsaved changes.
  EXPECT_TRUE(shown.questions.isEmpty());
}

TEST(ProductEditTest, ASelectedProductFillsEveryTabAndCountsAsUnchanged) {
  ProductOnScreen screen;
  // A reference binding: the four names are the members of the fixture themselves, in the order of
  // their declaration.
  auto& [shown, ls, clock, w] = screen;
  EXPECT_TRUE(w.TabPanel1->isEnabled());
  EXPECT_TRUE(w.OnlineGroup->isEnabled());
  EXPECT_TRUE(w.PushDelete->isEnabled());
  // Filling the fields from the database must not look like an edit. On failure, the number of
  // controls counted as changed helps to find the one that was altered while loading.
  EXPECT_FALSE(w.PushSave->isEnabled()) << "changed: " << w.ListBoxAlleNew->DirtyControls().size();
  EXPECT_EQ(w.EditNumberPart1->text(), "111");
  EXPECT_EQ(w.EditNumberPart2->text(), "01");
  EXPECT_EQ(w.PopupDivision->currentText(), "Sport (1)");
  EXPECT_EQ(w.PopupProductType->currentText(), "Ballsport (1)");
  EXPECT_EQ(w.PopupProductKind->currentText(), "Fußball (1)");
  EXPECT_EQ(w.PopupTaxSel->currentText(), "19 %");
  EXPECT_EQ(w.PopupTaxSel3->currentText(), "19 %");
  EXPECT_EQ(w.PopupUnitSel->currentText(), "Stück");
  EXPECT_EQ(w.ErrorProvider1->Count(), 0);
  // Purchase: 24,00 less 20 % less 2 % plus 0,80.
  EXPECT_EQ(w.field("EditTargetWholesalePriceCopy")->text(), "19,20 €");
  EXPECT_EQ(w.field("EditCashDiscountCopy")->text(), "0,38 €");
  EXPECT_EQ(w.field("EditNetPrice")->text(), "19,62 €");
  EXPECT_EQ(w.field("EditNetPrice")->toolTip(), "19,6160 €");
  // The landed cost price is carried over to the sales tab, where it is the starting figure.
  EXPECT_EQ(w.field("EditNetPriceCopy2")->text(), "19,62 €");
  EXPECT_EQ(w.field("EditRebate")->text(), "20,00 %");
  // Sales with the preference defaults 30 % and 25 % and 19 % VAT.
  EXPECT_EQ(w.field("EditGeneralExpenseOverhead")->text(), "30,00 %");
  EXPECT_FALSE(figure(w, "EditCostingFactorCopy").isEmpty());
  EXPECT_EQ(w.field("EditGrossPrice")->text(), "34,99 €");
  // The stored gross price of the product shows up in the difference calculation as well, without
  // a click.
  EXPECT_EQ(w.field("EditGrossPrice3")->text(), "34,99 €");
  EXPECT_FALSE(w.field("EditGrossPriceCopy3")->text().isEmpty());
  EXPECT_TRUE(w.ListBoxAlleNew->DirtyControls().isEmpty());
  // A change of tab clears every mark.
  w.ErrorProvider1->ShowError(w.EditName1, "x");
  w.TabPanel1->setCurrentIndex(2);
  EXPECT_EQ(w.ErrorProvider1->Count(), 0);
}

// The proposed end number follows the greatest number that begins with the
// prefix in text order, whatever classification that product has.
TEST(ProductEditTest, TheProposedEndNumberFollowsTheGreatestNumberInTextOrder) {
  // The expected values follow from comparing text. "11199" sorts after "111100" because 9 is
  // greater than 1 in the fourth place, so the proposal is 99 + 1 = 100. "1114501" beats "11101"
  // in the same way, and its rest 4501 gives 4502. The rest "A7" counts as 0, which gives 01.
  const struct {
    const char* name;
    std::vector<const char*> numbers;  // of products 2, 3, ...
    const char* proposal;
  } cases[] = {
      {"first of the prefix", {}, "01"},
      {"after 07", {"11101", "11107"}, "08"},
      {"after 99", {"11199"}, "100"},
      {"99 before 100 in text order", {"11199", "111100"}, "100"},
      {"another classification's number", {"11101", "1114501"}, "4502"},
      {"letters count as 0", {"111A7"}, "01"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case gets its own database copy, since the numbers written for one case would change
    // the proposal of the next.
    Shown shown;
    LearningSituation ls;
    ManualClock clock;
    // No number of the template begins with 111 any more.
    ls.exec(QStringLiteral("update products set number = 'Z' || _rowid"));
    // Starts at product 2 and counts up with each number, so a case's numbers land on successive
    // products.
    qint64 id = 2;
    for (const char* number : c.numbers)
      ls.exec(QStringLiteral("update products set number = ? where _rowid = ?"), {QString::fromLatin1(number), id++});
    ProductEdit w;
    w.show();
    w.PushNew->click();
    settle(clock);
    // The order is fixed: type depends on division and kind depends on type. The number is
    // proposed once all three are chosen.
    w.PopupDivision->setListIndex(indexOfText(w.PopupDivision, "Sport (1)"));
    w.PopupProductType->setListIndex(indexOfText(w.PopupProductType, "Ballsport (1)"));
    w.PopupProductKind->setListIndex(indexOfText(w.PopupProductKind, "Fußball (1)"));
    EXPECT_EQ(w.EditNumberPart1->text(), "111");
    EXPECT_EQ(w.EditNumberPart2->text(), QString::fromLatin1(c.proposal));
    EXPECT_EQ(w.ErrorProvider1->Message(w.EditNumberPart2),
              "Die Artikelnummer wurde automatisch ergänzt. Bitte prüfen!");
  }
}

TEST(ProductEditTest, NewProductGetsTheNextNumberOfItsClassificationAndEverySaveCheck) {
  Shown shown;
  LearningSituation ls;
  ManualClock clock;
  // Gives product 2 the number 11199, so the proposal has to grow from two digits to three.
  ls.exec(QStringLiteral("update products set number = '111' || '99' where _rowid = 2"));
  ls.exec(QStringLiteral("update products set number = '111100' where _rowid = 3 and 0"));
  ProductEdit w;
  w.show();
  // A product is selected first, so the checks below also prove that "Neu" clears away what an
  // earlier selection had filled in.
  select(w, 1, clock);
  w.PushNew->click();
  settle(clock);
  EXPECT_EQ(w.ListBoxAlleNew->ListIndex(), -1);
  // Save is enabled for a new product before anything is typed, so that a click can tell the user
  // what is missing.
  EXPECT_TRUE(w.PushSave->isEnabled());
  EXPECT_FALSE(w.PushDelete->isEnabled());
  EXPECT_EQ(w.PopupTaxSel->ListIndex(), 0);
  EXPECT_EQ(w.EditInventoryStock->text(), "0");
  EXPECT_EQ(w.focusWidget(), w.EditEAN);
  EXPECT_TRUE(w.PopupDivision->isEnabled());
  EXPECT_EQ(w.PopupDivision->count(), 3);
  EXPECT_EQ(w.ErrorProvider1->Message(w.PopupDivision), "Bitte einen Warenbereich wählen.");
  // The type popup waits for a division, because its entries depend on that choice.
  EXPECT_FALSE(w.PopupProductType->isEnabled());
  // A zero landed cost price: no surcharge or factor, the pass goes on.
  EXPECT_TRUE(figure(w, "EditCostingSurchargeCopy").isEmpty());
  EXPECT_EQ(w.field("EditVATCopy")->text(), "0,00 €");

  // Division, type and kind: the number is the numeric maximum plus one
  // (11199 is the highest of 111), with its mark.
  w.PopupDivision->setListIndex(indexOfText(w.PopupDivision, "Sport (1)"));
  ASSERT_TRUE(w.PopupProductType->isEnabled());
  w.PopupProductType->setListIndex(indexOfText(w.PopupProductType, "Ballsport (1)"));
  ASSERT_TRUE(w.PopupProductKind->isEnabled());
  w.PopupProductKind->setListIndex(indexOfText(w.PopupProductKind, "Fußball (1)"));
  EXPECT_EQ(w.EditNumberPart1->text(), "111");
  EXPECT_EQ(w.EditNumberPart2->text(), "100");
  EXPECT_EQ(w.ErrorProvider1->Message(w.EditNumberPart2),
            "Die Artikelnummer wurde automatisch ergänzt. Bitte prüfen!");
  EXPECT_EQ(w.ErrorProvider1->Message(w.PopupUnitSel), "Bitte eine Artikeleinheit wählen.");

  // Old messages are dropped before the click, so that the count checked afterwards belongs to
  // this one save.
  const auto save = [&] {
    shown.messages.clear();
    w.PushSave->click();
    settle(clock);
  };
  const qint64 before = ls.count(QStringLiteral("products"));
  // One save check: the text expected, the tab the window must turn to, and the input that
  // satisfies this check and lets the next save reach the following one.
  struct Step {
    const char* message;
    int tab;
    std::function<void()> fix;
  };
  // The rows must stay in the order in which the editor checks. Each save is expected to report a
  // single problem, so a swapped pair fails in both rows.
  const Step steps[] = {
      {"Artikelname fehlt|Artikelname fehlt\n\nBitte vergeben Sie einen Artikelnamen.", 0,
       [&] { typeValue(w.EditName1, "Hallenball", clock); }},
      {"Lieferant fehlt|Kein Lieferant festgelegt\n\nBitte wählen Sie einen Lieferanten aus.", 1,
       [&] { w.PopupSupplierSel->setListIndex(0); }},
      {"Liefereinheit fehlt|Keine Liefereinheit festgelegt\n\nBitte wählen Sie eine Waren-Liefereinheit aus.",
       0, [&] { w.PopupUnitSel->setListIndex(0); }},
      {"Auszeichnungspreis fehlt|Kein Verkaufspreis definiert\n\nBitte kalkulieren Sie einen "
       "Verkaufs(Auszeichnungs)preis",
       4, [&] { typeValue(w.EditGrossPrice, "19,99", clock); }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.message);
    save();
    ASSERT_EQ(shown.messages.size(), 1);
    EXPECT_EQ(shown.messages[0], QString::fromUtf8(s.message));
    // The window has to turn to the tab holding the missing input, whichever tab was open before.
    EXPECT_EQ(w.TabPanel1->currentIndex(), s.tab);
    // A refused save must not leave a half-filled product behind.
    EXPECT_EQ(ls.count(QStringLiteral("products")), before);
    s.fix();
  }
  // Choosing a unit must also have removed the mark that was set when the product was begun.
  EXPECT_EQ(w.ErrorProvider1->Message(w.PopupUnitSel), "");
  save();
  EXPECT_TRUE(shown.messages.isEmpty()) << shown.messages.join('\n').toStdString();
  ASSERT_EQ(ls.count(QStringLiteral("products")), before + 1);
  // The columns arrive joined by a bar. The price typed as 19,99 is stored with a decimal point,
  // and the number is the prefix 111 followed by the proposed 100.
  EXPECT_EQ(ls.column(QStringLiteral(
                "select number, name1, division, productclass, productkind, taxid, grossprice, "
                "inventorystock from products order by _rowid desc limit 1")),
            QStringList{"111100|Hallenball|1|1|1|1|19.99|0"});
  // The new product is selected and shown as stored.
  ASSERT_GE(w.ListBoxAlleNew->ListIndex(), 0);
  EXPECT_EQ(w.ListBoxAlleNew->CellText(w.ListBoxAlleNew->ListIndex(), 0), "111100");
  EXPECT_FALSE(w.PushSave->isEnabled());
}

TEST(ProductEditTest, ANumberOfAnotherProductIsRefused) {
  Shown shown;
  LearningSituation ls;
  ManualClock clock;
  ProductEdit w;
  w.show();
  select(w, 2, clock);
  // Product 2 has the number 11102. Changing its end to 01 gives 11101, which belongs to another
  // product.
  typeValue(w.EditNumberPart2, "01", clock);
  EXPECT_TRUE(w.PushSave->isEnabled());
  // Leaves the first tab on purpose. Otherwise the later check that the save returns to it would
  // pass without any change of tab.
  w.TabPanel1->setCurrentIndex(3);
  w.PushSave->click();
  const QString other =
      ls.value(QStringLiteral("select name1 from products where number = '11101'")).toString();
  ASSERT_EQ(shown.messages.size(), 1);
  EXPECT_EQ(shown.messages[0],
            "Artikelnummer bereits vergeben|Diese Artikelnummer existiert bereits für den Artikel " + other +
                ".\n\nBitte eine neue Artikel-Endnummer vergeben.");
  EXPECT_EQ(w.TabPanel1->currentIndex(), 0);
  EXPECT_EQ(w.focusWidget(), w.EditNumberPart2);
  EXPECT_EQ(ls.value(QStringLiteral("select number from products where _rowid = 2")).toString(), "11102");
  // Clearing the name of a stored product is refused too.
  typeValue(w.EditNumberPart2, "02", clock);
  typeValue(w.EditName1, "", clock);
  shown.messages.clear();
  w.PushSave->click();
  ASSERT_EQ(shown.messages.size(), 1);
  EXPECT_EQ(shown.messages[0],
            "Artikelname fehlt|Leerer Artikelname\n\nBitte vergeben Sie einen Artikelnamen.");
}

TEST(ProductEditTest, SavingWritesOnlyTheChangedColumnsAndKeepsStoredPrecision) {
  Shown shown;
  LearningSituation ls;
  ManualClock clock;
  // A stored net price with four decimals, equal to the computed one in its
  // two shown decimals; a delivery time in days.
  ls.exec(
      QStringLiteral("update products set netprice = 19.6163, deliverytime = '14', grossprice = 34.9912 "
                     "where _rowid = 1"));
  ProductEdit w;
  w.show();
  select(w, 1, clock);
  // The stored number 14 is shown with a unit word. That word must neither count as a change nor
  // reach the database.
  EXPECT_EQ(w.EditDeliveryTime->text(), "14 Tage");
  EXPECT_FALSE(w.PushSave->isEnabled());
  // Edits a column unrelated to the prices. If the save wrote the displayed prices back, 19.6163
  // would turn into 19.62 and 34.9912 into 34.99.
  typeValue(w.field("EditName2"), "Größe 5, neu", clock);
  ASSERT_TRUE(w.PushSave->isEnabled());
  w.PushSave->click();
  settle(clock);
  EXPECT_TRUE(shown.messages.isEmpty()) << shown.messages.join('\n').toStdString();
  EXPECT_EQ(ls.column(QStringLiteral(
                "select name2, netprice, grossprice, deliverytime, number, taxid from products "
                "where _rowid = 1")),
            QStringList{"Größe 5, neu|19.6163|34.9912|14|11101|1"});
  // A typed delivery time is stored without its unit word.
  typeValue(w.EditDeliveryTime, "15", clock);
  EXPECT_EQ(w.EditDeliveryTime->text(), "15");
  w.PushSave->click();
  settle(clock);
  EXPECT_EQ(ls.value(QStringLiteral("select deliverytime from products where _rowid = 1")).toString(), "15");
}

TEST(ProductEditTest, TheTaxPopupSavesTheChosenRowsIdAndTheRateComesFromThatRow) {
  Shown shown;
  LearningSituation ls;
  ManualClock clock;
  // The rate is stored as text with a decimal comma, so reading it as a number with a decimal
  // point would lose the half per cent.
  ls.exec(QStringLiteral("update tax set amount = '7,5' where _rowid = 2"));
  ProductEdit w;
  w.show();
  select(w, 1, clock);
  // Index 1 is the second tax row, whose row id is 2. The id is what the save must write, not the
  // index.
  w.PopupTaxSel->setListIndex(1);
  settle(clock);
  EXPECT_EQ(w.taxRateOf(w.PopupTaxSel), 7.5);
  EXPECT_TRUE(w.PushSave->isEnabled());
  // Net 100 at 7,5 % gives 7,50 VAT.
  w.field("EditNetPriceCopy2")->setValue(100.0, true, false);
  // Overhead and profit are set to zero so that the net price stays at 100 and the tax can be read
  // off directly.
  w.field("EditGeneralExpenseOverhead")->setValue(0.0, true, false);
  w.field("EditProfitMargin")->setValue(0.0, true, false);
  settle(clock);
  EXPECT_EQ(w.field("EditVATCopy")->text(), "7,50 €");
  // The other tab's popups keep their own choice.
  EXPECT_EQ(w.PopupTaxSel3->ListIndex(), 0);
  w.PushSave->click();
  EXPECT_EQ(ls.value(QStringLiteral("select taxid from products where _rowid = 1")).toLongLong(), 2);
}

TEST(ProductEditTest, TakingTheCalculatedPriceOverSetsItsValue) {
  ProductOnScreen screen;
  auto& [shown, ls, clock, w] = screen;
  w.field("EditNetPriceCopy2")->setValue(33.3333, true, false);
  w.field("EditGeneralExpenseOverhead")->setValue(0.0, true, false);
  w.field("EditProfitMargin")->setValue(0.0, true, false);
  settle(clock);
  // 19 % of 33,3333 is 6,3333 after rounding, which makes 39,6666. The tooltip carries the full
  // figure, while the field shows it in cents.
  EXPECT_EQ(w.field("EditGrossPriceCopy")->toolTip(), "39,6666 €");
  w.controlAs<QPushButton>("PushCopy")->click();
  settle(clock);
  // The take-over goes by the rounded 39,67, and that is also what the save writes.
  EXPECT_EQ(w.EditGrossPrice->text(), "39,67 €");
  EXPECT_TRUE(w.PushSave->isEnabled());
  w.PushSave->click();
  EXPECT_EQ(ls.value(QStringLiteral("select grossprice from products where _rowid = 1")).toString(), "39.67");
}

// The whole calculation typed into its fields: the take-over stores the
// shown gross price in cents, never the four-decimal figure behind it.
TEST(ProductEditTest, TakingTheCalculatedPriceOverStoresTheShownCents) {
  ProductOnScreen screen;
  auto& [shown, ls, clock, w] = screen;
  // The gross figures below are worked out for 19 %, so a different rate in the template should
  // stop the test here with a clear reason.
  ASSERT_EQ(w.taxRateOf(w.PopupTaxSel), 19.0);
  typeValue(w.field("EditListPrice"), "250", clock);
  typeValue(w.field("EditRebate"), "20", clock);
  typeValue(w.field("EditCashDiscount"), "3", clock);
  typeValue(w.field("EDitPurchasingCosts"), "7,5", clock);
  typeValue(w.field("EditGeneralExpenseOverhead"), "30", clock);
  typeValue(w.field("EditProfitMargin"), "12", clock);
  // 250 less 20 % is 200, less 3 % is 194, plus 7,50 is 201,50. Overhead of 30 % gives 261,95,
  // profit of 12 % gives 293,384, and tax of 55,743 gives 349,127, shown as 349,13.
  EXPECT_EQ(w.field("EditNetPrice")->text(), "201,50 €");
  EXPECT_EQ(w.field("EditGrossPriceCopy")->text(), "349,13 €");
  w.controlAs<QPushButton>("PushCopy")->click();
  settle(clock);
  EXPECT_EQ(w.EditGrossPrice->text(), "349,13 €");
  ASSERT_TRUE(w.PushSave->isEnabled());
  w.PushSave->click();
  settle(clock);
  EXPECT_TRUE(shown.messages.isEmpty()) << shown.messages.join('\n').toStdString();
  EXPECT_EQ(ls.value(QStringLiteral("select grossprice from products where _rowid = 1")).toString(),
            "349.13");
  // Three times 349.13 is 1047.39, while three times the unrounded 349.127 would round to 1047.38.
  // A hidden extra decimal in the column would therefore show up here.
  EXPECT_EQ(
      ls.value(QStringLiteral("select round(grossprice * 3, 2) from products where _rowid = 1")).toDouble(),
      1047.39);
}

// A list price beyond what the calculations carry is refused at input with
// its reason; the figures keep building on the stored price and the save is
// refused, so nothing capped ever reaches the product.
TEST(ProductEditTest, AnAmountTheCalculationsCannotCarryIsRefusedAtInput) {
  ProductOnScreen screen;
  auto& [shown, ls, clock, w] = screen;
  // The stored price and the figures derived from it are noted before the input, since the refusal
  // has to leave all of them as they were.
  const QString stored =
      ls.value(QStringLiteral("select listprice from products where _rowid = 1")).toString();
  const QString netPrice = w.field("EditNetPrice")->text();
  const QString surcharge = figure(w, "EditCostingSurchargeCopy");
  typeValue(w.field("EditListPrice"), "999999999999999", clock);
  ASSERT_EQ(shown.messages.size(), 1) << shown.messages.join('\n').toStdString();
  EXPECT_TRUE(shown.messages[0].startsWith("Der Betrag ist zu groß.")) << shown.messages[0].toStdString();
  EXPECT_EQ(w.field("EditNetPrice")->text(), netPrice);
  EXPECT_EQ(figure(w, "EditCostingSurchargeCopy"), surcharge);
  // The field keeps the stored value and would refuse a save with the reason.
  EXPECT_TRUE(w.field("EditListPrice")->InvalidInputText().startsWith("Der Betrag ist zu groß."));
  EXPECT_EQ(ls.value(QStringLiteral("select listprice from products where _rowid = 1")).toString(), stored);
  // The largest amount that fits is taken.
  shown.messages.clear();
  // One cent below a thousand million is still taken, which pins the limit from the permitted
  // side.
  typeValue(w.field("EditListPrice"), "999999999,99", clock);
  EXPECT_TRUE(shown.messages.isEmpty()) << shown.messages.join('\n').toStdString();
  EXPECT_EQ(w.field("EditListPrice")->text(), "999.999.999,99 €");
}

// A refused amount changes nothing: the field keeps the stored value, so
// "Speichern" is not enabled by it, also after an amount the field took
// before, and once the field is left.
TEST(ProductEditTest, ARefusedAmountDoesNotEnableSave) {
  const struct {
    const char* field;
    // With an amount taken first, the field has already changed once. A refusal must then fall
    // back to the stored value and not to that amount.
    const char* takenBefore;  // an amount typed and taken first, or null
  } cases[] = {{"EditListPrice", nullptr}, {"EditGrossPrice", nullptr}, {"EditGrossPrice", "999999999"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " after " + (c.takenBefore ? c.takenBefore : "nothing"));
    // A fresh window and database for every case, so that an earlier refusal or accepted amount
    // cannot influence the next one.
    ProductOnScreen screen;
    auto& [shown, ls, clock, w] = screen;
    ASSERT_FALSE(w.PushSave->isEnabled());
    smartSQLTextField* f = w.field(c.field);
    if (c.takenBefore) {
      typeValue(f, c.takenBefore, clock);
      EXPECT_TRUE(w.PushSave->isEnabled());
    }
    typeValue(f, "999999999999999", clock);
    ASSERT_EQ(shown.messages.size(), 1) << shown.messages.join('\n').toStdString();
    EXPECT_TRUE(shown.messages[0].startsWith("Der Betrag ist zu groß.")) << shown.messages[0].toStdString();
    // Disabled also in the case where 999999999 had enabled it just before, because the field is
    // back at its stored value.
    EXPECT_FALSE(w.PushSave->isEnabled());
    // Leaving the field makes it take its text over once more. That must neither enable the save
    // nor bring the message up a second time.
    w.EditName1->setFocus();
    settle(clock);
    EXPECT_FALSE(w.PushSave->isEnabled());
    EXPECT_EQ(shown.messages.size(), 1) << shown.messages.join('\n').toStdString();
    // A real change afterwards still enables it.
    typeValue(w.EditName1, "Hallenball", clock);
    EXPECT_TRUE(w.PushSave->isEnabled());
  }
}

// There are no range checks in the purchase calculation: a rebate or cash
// discount above 100 % gives a negative price, shown without a warning.
// Only an input that carries a price beyond the amount limit is refused
// where it is typed.
TEST(ProductEditTest, APurchaseInputIsRefusedOnlyBeyondTheAmountLimit) {
  // All cases start from a list price of 100, a rebate of 15 % and costs of 5. A cash discount of
  // 150 % takes 127,50 off 85, giving -42,50 and, with the costs, -37,50. A rebate of 100,01 %
  // leaves -0,01, so the result is 4,99.
  const struct {
    const char* field;
    const char* typed;
    const char* refusal;  // the message's beginning, or null: taken
    const char* landed;   // "Bezugspreis" afterwards
  } cases[] = {
      // Refused, the field keeps its stored value (none: 0) and the
      // calculation follows it.
      {"EditRebate", "999999999999999", "Der Prozentsatz ist zu groß.", "105,00 €"},
      {"EditRebate", "100,01", nullptr, "4,99 €"},
      {"EditRebate", "100", nullptr, "5,00 €"},
      {"EditRebate", "110", nullptr, "-5,00 €"},
      {"EditCashDiscount", "150", nullptr, "-37,50 €"},
      {"EDitPurchasingCosts", "999999999", "Der Betrag ist zu groß.", "85,00 €"},
      {"EditListPrice", "999999999,99", nullptr, "850.000.004,99 €"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.typed);
    Shown shown;
    LearningSituation ls;
    ManualClock clock;
    ProductEdit w;
    w.show();
    w.PushNew->click();
    settle(clock);
    typeValue(w.field("EditListPrice"), "100", clock);
    typeValue(w.field("EditRebate"), "10", clock);
    typeValue(w.field("EDitPurchasingCosts"), "5", clock);
    ASSERT_EQ(w.field("EditNetPrice")->text(), "95,00 €");
    // The rebate is changed a second time, so that a refusal can be told apart from a return to an
    // earlier input. Falling back to the stored value gives 105,00, whereas keeping 15 % or 10 %
    // would give 90,00 or 95,00.
    typeValue(w.field("EditRebate"), "15", clock);
    ASSERT_EQ(w.field("EditNetPrice")->text(), "90,00 €");
    // Drops what the preparation may have shown, so that just the tested input is counted.
    shown.messages.clear();
    typeValue(w.field(c.field), c.typed, clock);
    settle(clock);
    if (c.refusal) {
      ASSERT_EQ(shown.messages.size(), 1) << shown.messages.join('\n').toStdString();
      EXPECT_TRUE(shown.messages[0].startsWith(QString::fromUtf8(c.refusal))) << shown.messages[0].toStdString();
      // The refused field keeps its reason after the message has been closed.
      EXPECT_FALSE(w.field(c.field)->InvalidInputText().isEmpty());
    } else {
      EXPECT_TRUE(shown.messages.isEmpty()) << shown.messages.join('\n').toStdString();
    }
    EXPECT_EQ(w.field("EditNetPrice")->text(), QString::fromUtf8(c.landed));
  }
}

// Rebate 110 % on a list price of 100,00 with the cash discount empty:
// target and cash purchase price -10,00, the landed cost price -10,00 plus
// the purchasing costs, without a warning. Deleting the list price
// afterwards: all results keep their last values.
TEST(ProductEditTest, ARebateAbove100PercentGivesANegativePriceThatStaysWithoutAListPrice) {
  Shown shown;
  LearningSituation ls;
  ManualClock clock;
  ProductEdit w;
  w.show();
  w.PushNew->click();
  settle(clock);
  typeValue(w.field("EditListPrice"), "100", clock);
  typeValue(w.field("EDitPurchasingCosts"), "4", clock);
  typeValue(w.field("EditRebate"), "110", clock);
  settle(clock);
  EXPECT_TRUE(shown.messages.isEmpty()) << shown.messages.join('\n').toStdString();
  EXPECT_EQ(w.field("EditRebate")->text(), "110,00 %");
  // The results run from the rebate amount of 110,00 to the landed cost price: 100 - 110 is -10,
  // an empty cash discount takes nothing off, and the costs of 4 make it -6. The last entry is the
  // same price on the sales tab.
  const std::pair<const char*, const char*> results[] = {{"EditRebateCopy", "110,00 €"},
                                                         {"EditTargetWholesalePriceCopy", "-10,00 €"},
                                                         {"EditCashDiscountCopy", "0,00 €"},
                                                         {"EditCashWholesalePriceCopy", "-10,00 €"},
                                                         {"EditNetPrice", "-6,00 €"},
                                                         {"EditNetPriceCopy2", "-6,00 €"}};
  for (const auto& [name, text] : results) EXPECT_EQ(w.field(name)->text(), QString::fromUtf8(text)) << name;
  // Without a list price the purchase calculation returns no result, so nothing writes to the
  // result fields and the same table holds a second time.
  typeValue(w.field("EditListPrice"), "", clock);
  settle(clock);
  EXPECT_EQ(w.field("EditListPrice")->text(), "");
  for (const auto& [name, text] : results) EXPECT_EQ(w.field(name)->text(), QString::fromUtf8(text)) << name;
}

// "Neu" on a new product that is not saved yet starts from empty figures:
// nothing of the earlier purchase calculation is left for the sales tab.
TEST(ProductEditTest, NewOnAnUnsavedNewProductClearsThePurchaseResults) {
  Shown shown;
  LearningSituation ls;
  ManualClock clock;
  ProductEdit w;
  w.show();
  w.PushNew->click();
  settle(clock);
  typeValue(w.field("EditListPrice"), "100", clock);
  typeValue(w.field("EditRebate"), "10", clock);
  // Makes sure that there are figures to clear. Otherwise the empty fields checked below would
  // prove nothing.
  EXPECT_EQ(w.field("EditRebateCopy")->text(), "10,00 €");
  EXPECT_EQ(w.field("EditTargetWholesalePriceCopy")->text(), "90,00 €");
  EXPECT_EQ(w.field("EditNetPriceCopy2")->text(), "90,00 €");
  shown.answer = 6;  // drop the unsaved edit
  w.PushNew->click();
  settle(clock);
  EXPECT_EQ(w.field("EditListPrice")->text(), "");
  for (const char* name : {"EditRebateCopy", "EditTargetWholesalePriceCopy", "EditCashDiscountCopy",
                           "EditCashWholesalePriceCopy", "EditNetPrice", "EditNetPriceCopy2"}) {
    // Empty, not "0,00 €": a zero here would look like a calculated price.
    EXPECT_EQ(w.field(name)->text(), "") << name;
  }
  // The sales tab builds on nothing: its gross price is zero.
  EXPECT_EQ(w.field("EditGrossPriceCopy")->text(), "0,00 €");
}

TEST(ProductEditTest, SearchSortAndTheQuestionBeforeAnEditIsDropped) {
  Shown shown;
  LearningSituation ls;
  ManualClock clock;
  ProductEdit w;
  w.show();
  typeInto(w.SearchField1, QStringLiteral("Training"));
  const int found = w.ListBoxAlleNew->rowCount();
  // At least one hit, yet fewer than all products, shows that the text really filters, without
  // tying the test to an exact number.
  EXPECT_GE(found, 1);
  EXPECT_LT(found, ls.count(QStringLiteral("products")));
  w.SearchField1->clear();
  // Blanks alone count as no search and bring the full list back.
  typeInto(w.SearchField1, QStringLiteral("  "));
  EXPECT_EQ(w.ListBoxAlleNew->rowCount(), ls.count(QStringLiteral("products")));
  // A supplier's name finds its products.
  const QString supplier = ls.value(QStringLiteral("select name1 from supplier where _rowid = 1")).toString();
  w.SearchField1->clear();
  typeInto(w.SearchField1, supplier);
  // Compares with the products linked to that supplier, so the search must look in the supplier's
  // name and not just in the columns of the product.
  EXPECT_EQ(w.ListBoxAlleNew->rowCount(),
            ls.value(QStringLiteral("select count(*) from products where supplierID = 1")).toLongLong());
  w.SearchField1->clear();
  // The full list is needed again, because product 1 may not be among the supplier's products and
  // could then not be selected.
  typeInto(w.SearchField1, QStringLiteral(" "));
  // An unsaved edit: "Neu" asks; "Nein" keeps the edit.
  select(w, 1, clock);
  typeValue(w.field("EditName2"), "geändert", clock);
  ASSERT_TRUE(w.PushSave->isEnabled());
  shown.answer = 7;
  w.PushNew->click();
  ASSERT_EQ(shown.questions.size(), 1);
  EXPECT_TRUE(shown.questions[0].startsWith("Ungesicherte Änderungen verwerfen?"));
  EXPECT_EQ(w.field("EditName2")->text(), "geändert");
  EXPECT_GE(w.ListBoxAlleNew->ListIndex(), 0);
  // A search would replace the list and with it the selection, so it has to ask as well while an
  // edit is open.
  typeInto(w.SearchField1, QStringLiteral("x"));
  EXPECT_GE(shown.questions.size(), 2);
  EXPECT_EQ(w.field("EditName2")->text(), "geändert");
}

// "%" and "_" typed into the search field act as the database's wildcards;
// the text is still a bound value.
TEST(ProductEditTest, PercentAndUnderscoreActAsWildcards) {
  Shown shown;
  LearningSituation ls;
  ManualClock clock;
  ls.exec(QStringLiteral("delete from products where _rowid > 3"));
  // Blanks the other texts that a search could hit, and the supplier link, so that a match can
  // come just from the name and number set below.
  ls.exec(QStringLiteral("update products set name3 = '', details = '', ean = '', supplierID = 0"));
  ls.exec(QStringLiteral("update products set name1 = 'Netz_10', number = 'A1' where _rowid = 1"));
  ls.exec(QStringLiteral("update products set name1 = '100% Baumwolle', number = 'B2' where _rowid = 2"));
  ls.exec(QStringLiteral("update products set name1 = 'Ball Ş', number = 'C3' where _rowid = 3"));
  ProductEdit w;
  w.show();
  const struct {
    // "z_1" finds Netz_10 because the underscore stands for one character, here a real underscore,
    // and "0%B" spans the text between 0 and B in 100% Baumwolle. The input with a quote finds
    // nothing: it is compared as plain text and does not become part of the statement.
    const char* typed;
    QList<qint64> found;
  } cases[] = {{"%", {1, 2, 3}}, {"_", {1, 2, 3}}, {"z_1", {1}}, {"N_tz", {1}}, {"100%", {2}},
               {"B_ll", {3}},    {"0%B", {2}},     {"x%y", {}},   {"' or 1=1 --", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    w.SearchField1->clear();
    typeInto(w.SearchField1, QString::fromLatin1(c.typed));
    QList<qint64> found;
    for (int r = 0; r < w.ListBoxAlleNew->rowCount(); ++r) found << w.ListBoxAlleNew->RowTag(r).toLongLong();
    // The list shows products in its own sort order, so the ids are sorted before being compared
    // with the expected ones.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, c.found);
  }
}

// Every way the list moves to another product asks "Änderungen verwerfen?"
// (the real box) before an unsaved edit is dropped: "Nein" keeps the edit,
// the shown product and the list's mark and current row on it; "Ja" loads
// the product the list moved to.
TEST(ProductEditTest, EveryMoveOfTheListAsksBeforeAnEditIsDropped) {
  // A row with others above it, so that moves upwards also have somewhere to go.
  constexpr int from = 2;
  for (const testsupport::ListMove& move : testsupport::listMoves()) {
    // Both answers are tried for every move, each on a new database and window, since "Ja" drops
    // the edit that "Nein" has to keep.
    for (const bool discard : {false, true}) {
      SCOPED_TRACE(std::string(move.name) + (discard ? ", Ja" : ", Nein"));
      Shown shown;
      LearningSituation ls;
      ManualClock clock;
      ProductEdit w;
      w.show();
      QApplication::setActiveWindow(&w);
      // Keyboard focus goes to widgets of the active window, so the test waits for activation
      // before it sends keys to the list.
      ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
      smartSQLListbox* list = w.ListBoxAlleNew;
      const qint64 shownId = list->RowTag(from).toLongLong();
      select(w, shownId, clock);
      typeValue(w.field("EditName2"), "geändert", clock);
      ASSERT_TRUE(w.PushSave->isEnabled());
      list->setFocus(Qt::TabFocusReason);

      testsupport::QuestionBoxes boxes;
      boxes.answer = discard ? QStringLiteral("Ja") : QStringLiteral("Nein");
      // The move reports the row it was meant to reach, which is compared with the actual one
      // after "Ja".
      const int to = move.move(list, from);
      settle(clock);
      // Compared as a whole list, so a second question for the same move fails too.
      EXPECT_EQ(boxes.seen, QStringList{"Änderungen verwerfen?|Ungesicherte Änderungen verwerfen?"});
      if (!discard) {
        EXPECT_EQ(w.field("EditName2")->text(), "geändert");
        EXPECT_TRUE(w.PushSave->isEnabled());
        // The selected index, the widget's current row and the highlighted row are checked
        // separately, because a refused move has to put all three back. If one were missed, the
        // list would point to a different product than the form shows.
        EXPECT_EQ(list->ListIndex(), from);
        EXPECT_EQ(list->currentRow(), from);
        EXPECT_EQ(testsupport::markedRow(list), from);
        EXPECT_EQ(w.EditNumberPart1->text() + w.EditNumberPart2->text(), list->CellText(from, 0));
      } else {
        const int now = list->ListIndex();
        testsupport::expectMovedTo(now, to, from);
        EXPECT_FALSE(w.PushSave->isEnabled());
        // A move may end with no row selected. There is then no product to compare with, so it is
        // enough that the dropped text is gone.
        if (now < 0) {
          EXPECT_NE(w.field("EditName2")->text(), "geändert");
          continue;
        }
        const qint64 id = list->RowTag(now).toLongLong();
        // The form must show the stored text of the row the list is on now, read from the database
        // and not from the list.
        EXPECT_EQ(
            w.field("EditName2")->text(),
            ls.value(QStringLiteral("select name2 from products where _rowid = %1").arg(id)).toString());
        EXPECT_EQ(w.EditNumberPart1->text() + w.EditNumberPart2->text(), list->CellText(now, 0));
      }
    }
  }
}

TEST(ProductEditTest, WholesaleModeHidesTheMarkdownAndRelatesToTheNetPrice) {
  Shown shown;
  LearningSituation ls;
  ManualClock clock;
  // The preference is set before the editor is built, so the mode is in place from its first use.
  PrefDoc::set(QStringLiteral("pref.radiosystemmodewholesale"), QStringLiteral("true"));
  ProductEdit w;
  w.show();
  select(w, 1, clock);
  // A widget on a hidden tab page counts as not visible in any case. The sales tab is opened first
  // so that the two checks below mean something.
  w.TabPanel1->setCurrentIndex(4);
  EXPECT_FALSE(w.control("EditCostingDisagioCopy")->isVisible());
  EXPECT_FALSE(w.control("StaticText50")->isVisible());
  w.field("EditNetPriceCopy2")->setValue(100.0, true, false);
  w.field("EditGeneralExpenseOverhead")->setValue(25.0, true, false);
  w.field("EditProfitMargin")->setValue(20.0, true, false);
  settle(clock);
  // 100 plus 25 % is 125, plus 20 % is 150 net. Wholesale relates surcharge and factor to that net
  // price, giving 50 % and 1,5; with the tax included both would be higher.
  EXPECT_EQ(figure(w, "EditCostingSurchargeCopy"), "50,00 %");
  EXPECT_EQ(figure(w, "EditCostingFactorCopy"), "1,5000");
}

// Tab on the calculation tabs: the inputs first, then the result fields, in
// the sales tab's group "Übernahme" before the marked price.
TEST(ProductEditTest, TabRunsThroughTheInputsBeforeTheResults) {
  ProductOnScreen screen;
  auto& [shown, ls, clock, w] = screen;
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  const struct {
    int tab;
    QStringList order;
  } cases[] = {
      {3,
       {"EditListPrice", "EditRebate", "EditCashDiscount", "EDitPurchasingCosts", "EditRebateCopy",
        "EditTargetWholesalePriceCopy", "EditCashDiscountCopy", "EditCashWholesalePriceCopy", "EditNetPrice"}},
      {4,
       {"EditGeneralExpenseOverhead", "EditProfitMargin", "PopupTaxSel", "EditNetPriceCopy2",
        "EditGeneralExpenseOverheadCopy", "EditNetCostPriceCopy", "EditProfitMarginCopy", "EditNetGrossPriceCopy",
        "EditVATCopy", "EditGrossPriceCopy", "PushCopy", "EditGrossPrice", "EditGrossProfitCopy"}},
  };
  for (const auto& c : cases) {
    w.TabPanel1->setCurrentIndex(c.tab);
    w.control(c.order.first())->setFocus(Qt::TabFocusReason);
    // The list starts with the control that has the focus now, so the loop needs one Tab press
    // fewer than there are names.
    QStringList seen{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < c.order.size(); ++i) {
      // The key goes to whichever widget has the focus at that moment, as it would for a user, so
      // one wrong step shifts all names after it.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      seen << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(seen, c.order) << c.tab;
  }
}

// A database error of "Speichern" or "Löschen" is no message of the window's
// own: it leaves the handler for the application's handler of uncaught
// exceptions, and nothing is written.
TEST(ProductEditTest, ADatabaseErrorOfSaveAndDeleteReachesTheExceptionHandler) {
  ProductOnScreen screen;
  auto& [shown, ls, clock, w] = screen;
  const QString before = ls.value(QStringLiteral("select name1 from products where _rowid = 1")).toString();
  // The triggers make the database itself refuse each update and delete of a product, which gives
  // a real error without damaging the file.
  ls.exec(QStringLiteral("create trigger keep_u before update on products begin select raise(abort, 'gesperrt'); "
                         "end"));
  ls.exec(QStringLiteral("create trigger keep_d before delete on products begin select raise(abort, 'gesperrt'); "
                         "end"));
  typeValue(w.EditName1, "Ş geändert", clock);
  ASSERT_TRUE(w.PushSave->isEnabled());
  shown.messages.clear();
  // The handler is called directly instead of clicking the button, because Qt does not support
  // exceptions that pass through its event delivery.
  EXPECT_THROW(w.PushSave_Action(), DatabaseException);
  EXPECT_TRUE(shown.messages.isEmpty()) << shown.messages.join('|').toStdString();
  EXPECT_EQ(ls.value(QStringLiteral("select name1 from products where _rowid = 1")).toString(), before);
  // Agrees to the deletion, so that the handler gets as far as the statement that fails.
  shown.answer = 6;
  EXPECT_THROW(w.PushDelete_Action(), DatabaseException);
  EXPECT_TRUE(shown.messages.isEmpty()) << shown.messages.join('|').toStdString();
  EXPECT_EQ(ls.value(QStringLiteral("select count(*) from products where _rowid = 1")).toLongLong(), 1);
}

TEST(ProductEditTest, TheSearchFieldRemembersRecentSearches) {
  Shown shown;
  LearningSituation ls;
  ManualClock clock;
  ProductEdit w;
  w.show();
  // "Ball" is searched twice, with another text in between, and must still appear once in the
  // remembered list.
  for (const char* text : {"Ball", "Zelt", "Ball"}) {
    typeInto(w.SearchField1, QString::fromLatin1(text));
    QTest::keyClick(w.SearchField1, Qt::Key_Return);
  }
  EXPECT_EQ(w.RecentSearches->searches, (QStringList{"Ball", "Zelt"}));
  // The caller owns the menu, so the smart pointer deletes it at the end of the test.
  std::unique_ptr<QMenu> menu(w.recentSearchesMenu());
  QStringList items;
  for (QAction* a : menu->actions()) items << a->text();
  // The empty entry is the separator, which has no text. It counts as an action, so positions used
  // below refer to this list: index 2 is "Zelt".
  EXPECT_EQ(items, (QStringList{"Kürzliche Suchen", "Ball", "Zelt", "", "Löschen"}));
  menu->actions()[2]->trigger();
  EXPECT_EQ(w.SearchField1->text(), "Zelt");
  menu->actions().last()->trigger();
  EXPECT_TRUE(w.RecentSearches->searches.isEmpty());
}

TEST(ProductEditTest, CsvExportIsReadBackByPython) {
  Shown shown;
  LearningSituation ls;
  ManualClock clock;
  ProductEdit w;
  w.show();
  // The list is filtered first, because the export has to contain the rows shown and not the whole
  // table.
  typeInto(w.SearchField1, QStringLiteral("Fußball"));
  const int rows = w.ListBoxAlleNew->rowCount();
  ASSERT_GE(rows, 1);
  // Sets the path that the save dialog will return. It lies in the temporary folder and is removed
  // with it.
  shown.saveFile = ls.tmp.filePath(QStringLiteral("Artikel.csv"));
  w.PushCSVExport->click();
  ASSERT_EQ(shown.saveDialogs.size(), 1);
  EXPECT_TRUE(shown.saveDialogs[0].startsWith("CSV-Datei exportieren|"));
  EXPECT_TRUE(shown.saveDialogs[0].contains("|Artikel.csv|"));
  QProcess py;
  // A separate CSV reader checks quoting and encoding, which comparing with our own writer's text
  // would not. It prints the number of records, the header and the first product on a line each.
  py.start(
      QStringLiteral("python3"),
      {QStringLiteral("-c"),
       QStringLiteral("import csv,sys\nrows=list(csv.reader(open(sys.argv[1],encoding='utf-8',newline='')))\n"
                      "print(len(rows));print('|'.join(rows[0]));print('|'.join(rows[1]))"),
       shown.saveFile});
  ASSERT_TRUE(py.waitForFinished(30000));
  const QStringList out = QString::fromUtf8(py.readAllStandardOutput()).split('\n');
  // Fatal, because three lines are read below. If Python fails, its error output explains why.
  ASSERT_GE(out.size(), 3) << py.readAllStandardError().toStdString();
  // One more than the rows shown, for the header.
  EXPECT_EQ(out[0].toInt(), rows + 1);
  EXPECT_EQ(out[1], "Art.-Nr.|Bezeichnung 1|Bruttoverkaufspreis|EK-Preis (netto)|USt|GTIN/EAN|Lieferant");
  EXPECT_TRUE(out[2].startsWith("11101|")) << out[2].toStdString();
  EXPECT_TRUE(out[2].contains("|34,99 €|")) << out[2].toStdString();
  // Cancelling the dialog writes nothing.
  shown.saveFile.clear();
  w.PushCSVExport->click();
  EXPECT_EQ(shown.saveDialogs.size(), 2);
}

// A stock level with its limits and the expected mark. The colour is held as a function and called
// at the comparison, so it is read at the same time as the field's own colour.
struct StockCase {
  const char* what;
  int actual, minimum, alert, maximum;
  const char* message;
  QColor (*colour)();
};

TEST(ProductEditTest, TheActualStockIsColouredAgainstItsLimits) {
  // A stock equal to a limit is still within it, as the row with 5 everywhere shows. With 3
  // against a minimum of 5 and an alert level of 10 both are undercut, but just the minimum is
  // reported. In the last row 7 is below a minimum of 10 although it is above the alert level of
  // 5.
  const StockCase cases[] = {
      {"below minimum", 3, 5, 10, 20, "Bestand unterschreitet Minimalbestand",
       &NSColorAddition::SystemRed_Color},
      {"below alert", 7, 5, 10, 20, "Bestand unterschreitet Meldebestand",
       &NSColorAddition::SystemOrange_Color},
      {"on every limit", 5, 5, 5, 5, "", &NSColorAddition::Text_Color},
      {"above maximum", 21, 5, 10, 20, "Bestand überschreitet Maximalbestand",
       &NSColorAddition::SystemPurple_Color},
      {"minimum first", 7, 10, 5, 20, "Bestand unterschreitet Minimalbestand",
       &NSColorAddition::SystemRed_Color},
  };
  Shown shown;
  LearningSituation ls;
  ManualClock clock;
  ProductEdit w;
  w.show();
  for (const StockCase& c : cases) {
    SCOPED_TRACE(c.what);
    ls.exec(QStringLiteral(
                "update products set actualstock = ?, minimumstock = ?, alertstock = ?, maximumstock = ? "
                "where _rowid = 1"),
            {c.actual, c.minimum, c.alert, c.maximum});
    // The selection is cleared first, so that selecting product 1 again is a real change and loads
    // the values just written.
    w.ListBoxAlleNew->setListIndex(-1);
    select(w, 1, clock);
    EXPECT_EQ(w.ErrorProvider1->Message(w.EditActualStock), QString::fromUtf8(c.message));
    EXPECT_EQ(w.EditActualStock->palette().color(QPalette::Text), c.colour());
    EXPECT_EQ(w.EditActualStock->text(), QString::number(c.actual));
  }
}

TEST(ProductEditTest, TheOnlineCheckUnticksTheBoxAfterItsMessage) {
  ProductOnScreen screen;
  auto& [shown, ls, clock, w] = screen;
  // Starts from an unticked box, since a check box reports a state just when it changes; ticking a
  // ticked one would start no check.
  w.CheckOnline->setCheckState(Qt::Unchecked);
  // A base amount without a base price is the contradiction this check is meant to find.
  typeValue(w.EditComparisonAmount, "1 kg", clock);
  w.CheckOnline->setCheckState(Qt::Checked);
  ASSERT_EQ(shown.messages.size(), 1);
  EXPECT_EQ(shown.messages[0],
            "Grundmengenproblem\n\nSie haben keinen gültigen Grundmengenpreis definiert, aber eine "
            "Grundmenge angegeben. Bitte korrigieren!");
  EXPECT_EQ(w.focusWidget(), w.EditComparisonPrice);
  // The box is still ticked right after the message. It is unticked by a delayed step, so the
  // clock has to be advanced by that delay first.
  EXPECT_EQ(w.CheckOnline->checkState(), Qt::Checked);
  clock.advance(ProductEdit::kDisableOnlineDelay);
  EXPECT_EQ(w.CheckOnline->checkState(), Qt::Unchecked);
  // With a base price and texts the box stays ticked.
  typeValue(w.EditComparisonPrice, "2,50", clock);
  w.EditName3->setPlainText(QStringLiteral("leicht"));
  w.EditDetails->setPlainText(QStringLiteral("robust"));
  shown.messages.clear();
  w.CheckOnline->setCheckState(Qt::Checked);
  clock.advance(100);
  EXPECT_TRUE(shown.messages.isEmpty());
  EXPECT_EQ(w.CheckOnline->checkState(), Qt::Checked);
}

TEST(ProductEditTest, KeywordsAreAddedRemovedAndMarkedBold) {
  ProductOnScreen screen;
  auto& [shown, ls, clock, w] = screen;
  EXPECT_TRUE(w.keywordMenuText("   ").isEmpty());
  // The blanks around the selected text are trimmed, both in the menu entry and in the stored
  // keyword.
  EXPECT_EQ(w.keywordMenuText(" Bio "), "\"Bio\" als Suchmaschinenstichwort aufnehmen.");
  w.toggleKeyword(" Bio ");
  // Keywords are matched without regard to case: "bio" is recognised as the stored "Bio", and the
  // entry offers its removal while quoting the text as selected.
  EXPECT_EQ(w.keywordMenuText("bio"), "\"bio\" als Suchmaschinenstichwort löschen.");
  w.EditDetails->setPlainText(QStringLiteral("Biobio aus Bio"));
  const QTextDocument* doc = w.EditDetails->document();
  QTextCursor c(const_cast<QTextDocument*>(doc));
  // A cursor reports the format of the character before it. Position 4 lies behind the second b of
  // "Biobio", so a keyword is marked inside a word too, and position 8 lies behind the a of "aus".
  c.setPosition(4);
  EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
  c.setPosition(8);
  EXPECT_NE(c.charFormat().fontWeight(), QFont::Bold);
  // Toggling in the other spelling must remove the existing keyword and not add a second one.
  w.toggleKeyword("bio");
  EXPECT_TRUE(w.SEOTags.isEmpty());
}

TEST(ProductEditTest, APhotoIsStoredAsBase64PngAndCanBeDeleted) {
  ProductOnScreen screen;
  auto& [shown, ls, clock, w] = screen;
  QImage picture(40, 20, QImage::Format_ARGB32);
  picture.fill(Qt::red);
  // The picture is dropped on the well as the toolkit delivers it.
  w.TabPanel1->setCurrentIndex(0);
  const QString file = ls.tmp.filePath(QStringLiteral("foto.png"));
  ASSERT_TRUE(picture.save(file, "PNG"));
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(file)});
  const QPoint centre = w.ImageProductPhoto->rect().center();
  // A drop has to be preceded by an enter event, as in a real drag, so that the target can accept
  // the data first.
  QDragEnterEvent enter(centre, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w.ImageProductPhoto, &enter);
  QDropEvent drop(QPointF(centre), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w.ImageProductPhoto, &drop);
  // The odd shape of 40 by 20 shows that the picture is kept at its own size and not scaled to the
  // well.
  EXPECT_EQ(w.ImageProductPhoto->Content().size(), QSize(40, 20));
  ASSERT_TRUE(w.PushSave->isEnabled());
  w.PushSave->click();
  // The column holds text, so it is decoded before its first bytes are compared with the PNG
  // signature.
  const QByteArray stored = QByteArray::fromBase64(
      ls.value(QStringLiteral("select ProductPhoto from products where _rowid = 1")).toByteArray());
  EXPECT_TRUE(stored.startsWith("\x89PNG"));
  w.deletePhoto();
  // Deleting the photo counts as an edit and is not stored until the save.
  EXPECT_TRUE(w.PushSave->isEnabled());
  w.PushSave->click();
  EXPECT_TRUE(
      ls.value(QStringLiteral("select ProductPhoto from products where _rowid = 1")).toString().isEmpty());
}

TEST(ProductEditTest, ClosingCancelsEveryPendingRecalculation) {
  Shown shown;
  LearningSituation ls;
  ManualClock clock;
  // Created on the heap so that the test can delete the editor itself while the clock is still
  // running.
  auto* w = new ProductEdit;
  w->show();
  select(*w, 1, clock);
  // Inputs of all three calculations changed; their recalculations wait.
  w->field("EditListPrice")->setValue(250.0, true, false);
  w->field("EditNetPriceCopy2")->setValue(100.0, true, false);
  w->field("EditGrossPriceCopy3")->setValue(50.0, true, false);
  // All three recalculations are requested but the clock stands still, so they are pending when
  // the window is closed.
  w->UpdateSales();
  w->UpdatePurchasing();
  w->UpdateBackwaardPricing();
  const char* results[] = {"EditRebateCopy",     "EditTargetWholesalePriceCopy", "EditNetPrice",
                           "EditVATCopy",        "EditGrossPriceCopy",           "EditNetCostPriceCopy",
                           "EditGrossProfitCopy"};
  QStringList shownBefore;
  // The texts are noted before the close, after the inputs were changed, so a recalculation that
  // still ran would show up as a difference.
  for (const char* name : results) shownBefore << w->field(name)->text();
  const QString stored = QStringLiteral("select netprice || '|' || grossprice from products where _rowid = 1");
  const QString storedBefore = ls.value(stored).toString();
  w->PushButton4->click();
  EXPECT_FALSE(w->isVisible());
  // Gives anything still pending the chance to run. The closed editor still exists here, so its
  // fields can be read.
  clock.advance(1000);
  // Nothing was recalculated after the close: every result shows what it
  // showed when "Schließen" was pressed, and nothing was stored.
  QStringList shownAfter;
  for (const char* name : results) shownAfter << w->field(name)->text();
  EXPECT_EQ(shownAfter, shownBefore);
  EXPECT_EQ(ls.value(stored).toString(), storedBefore);
  delete w;
  // Time moves on once more after the deletion: a callback left behind would now reach an editor
  // that no longer exists.
  clock.advance(1000);
  EXPECT_TRUE(shown.messages.isEmpty()) << shown.messages.join(QLatin1Char('|')).toStdString();
}

}  // namespace
