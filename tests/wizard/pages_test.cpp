// The wizard's pages one at a time, shown without the driver: the item
// page's lookup, derived price, row identity, growth and checks; the header
// page's captions and dates; the closing page's refusal of a foreign rate;
// and what each page shows in its picture.
#include "AlternateList.h"
#include "MaskedField.h"
#include "closing/NoteEditBack.h"
#include "header/NoteEdit.h"
#include "items/NoteItemEdit.h"
#include "wizard_support.h"
#include "ShownPicture.h"
#include "TestPaths.h"
#include "WindowTexts.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Fixture for tests that drive one wizard page at a time against a Note, which carries what one
// page writes over to the next. GoogleTest builds a new fixture object for every test, so the
// recorded messages do not run over from one test into another. The helpers work the item page
// through its own controls and handlers, and the tests then compare the list columns, the Note and
// the last recorded message with the expected values.
class WizardPages : public ::testing::Test {
 protected:
  // Declared before the recorder, so it is constructed first and destroyed last. Tests use it to
  // run SQL and to count the rows of a table.
  wiztest::Situation ls;
  // Collects the message texts the pages raise, in order. Calling last() on an empty list is not
  // allowed, so a test that cannot be sure of a message has to check for one first.
  wiztest::Recorder rec;

  // Selects by the item data ("1", "2", "3"), not by the visible text. Data that is not found
  // gives index -1 and so clears the selection. Choosing the entry that is already current emits
  // no change signal, so the page's reaction to a change does not run again.
  static void chooseType(NoteItemEdit& p, const QString& sindex) {
    p.PopupItemtypeSel->setCurrentIndex(p.PopupItemtypeSel->findData(sindex));
  }
  // Enters one product as a user would and takes it over into the list. The type comes first
  // because the number field is disabled until a type is chosen. The lost-focus handler and
  // Recalculate() are called by hand, since setText() moves no focus and sends no textEdited
  // signal. The final click() does nothing while the button is disabled, so tests check the rows
  // afterwards.
  static void addProduct(NoteItemEdit& p, const QString& number, const QString& quantity) {
    chooseType(p, QStringLiteral("1"));
    p.EditNumber->setText(number);
    p.EditNumber_LostFocus();
    p.EditQuantity->setText(quantity);
    p.Recalculate();
    p.PushTransfer->click();
  }
  // Reads one list column from top to bottom so that a test can compare order and content in a
  // single check. A cell without an item reads as an empty string, just like a cell with empty
  // text.
  static QStringList column(const AlternateList* list, int column) {
    QStringList out;
    for (int r = 0; r < list->rowCount(); ++r)
      out << (list->item(r, column) ? list->item(r, column)->text() : "");
    return out;
  }
};

TEST_F(WizardPages, ItemPageOpensIdleWithItsTitle) {
  Note n;
  n.Page = 2;
  NoteItemEdit p(n);
  EXPECT_EQ(p.windowTitle(), QStringLiteral("Modul Vorgangsbearbeitung - Positionsbearbeitung"));
  EXPECT_EQ(p.PopupItemtypeSel->count(), 3);
  EXPECT_EQ(p.PopupItemtypeSel->currentIndex(), -1);
  // With no type chosen there is nothing to take over, so both the button and the number field
  // start disabled.
  EXPECT_FALSE(p.PushTransfer->isEnabled());
  EXPECT_FALSE(p.EditNumber->isEnabled());
  EXPECT_EQ(p.EditItemID->text(), QStringLiteral("ID"));
  EXPECT_TRUE(p.EditUnitID->text().isEmpty());
  EXPECT_FALSE(p.PushDelete->isEnabled());
  EXPECT_EQ(p.ListBoxItems->columnCount(), 30);
  // The page is never shown here, so isVisible() would be false for every child. isVisibleTo()
  // asks whether the field would appear if the page were shown.
  EXPECT_FALSE(p.EditItemRebate->isVisibleTo(&p));  // retail mode
}

TEST_F(WizardPages, ProductLookupDerivesTheNetSellingPriceAndAFailureKeepsTheEarlierHit) {
  // The price is set before the lookup reads it, and gives round figures: 119 gross at 19 % tax is
  // 119 / 1.19 = 100,00 net.
  ls.exec(QStringLiteral("update products set grossprice = 119 where number = '11101'"));
  Note n;
  NoteItemEdit p(n);
  p.show();
  chooseType(p, QStringLiteral("1"));
  EXPECT_EQ(p.EditPosition->text(), QStringLiteral("1"));
  EXPECT_EQ(p.EditStatisticalRelevant->text(), QStringLiteral("true"));
  p.EditNumber->setText(QStringLiteral("11101"));
  // Stands in for leaving the field, which is what starts the lookup.
  p.EditNumber_LostFocus();
  EXPECT_FALSE(p.EditName1->text().isEmpty());
  EXPECT_EQ(p.EditEAN->text(), QStringLiteral("2144711111018"));
  EXPECT_EQ(p.EditNetSellingPrice->text(), QStringLiteral("100,00"));
  EXPECT_TRUE(p.EditNetSellingPrice->isReadOnly());
  EXPECT_EQ(p.PopupUnitSel->currentText(), QStringLiteral("St\u00FCck"));
  EXPECT_TRUE(p.EditUnitName->text().isEmpty());  // the lookup selects the unit only
  EXPECT_TRUE(p.PushTransfer->isEnabled());

  // Typing into the derived field changes nothing.
  QTest::keyClicks(p.EditNetSellingPrice, QStringLiteral("5"));
  // The field is read-only, so the key press is dropped and the derived price stays.
  EXPECT_EQ(p.EditNetSellingPrice->text(), QStringLiteral("100,00"));

  // A failed lookup empties the lookup fields, quantity, net selling price
  // and rebate; the earlier hit's names, hidden values and unit stay.
  QTest::keyClicks(p.EditQuantity, QStringLiteral("2"));
  // Snapshot of the fields that must survive a failed lookup, taken after a successful one so that
  // the comparison does not merely match empty fields with empty fields.
  QStringList kept;
  for (QLineEdit* e : {p.EditName1, p.EditName2, p.EditID, p.EditGrossPrice, p.EditTaxAmount, p.EditUnitID})
    kept << e->text();
  p.EditNumber->setText(QStringLiteral("gibt-es-nicht"));
  p.EditNumber_LostFocus();
  EXPECT_EQ(rec.messages.last(), QStringLiteral("*** Kein Produkt mit diesem Suchkriterium gefunden"));
  // The element type is spelled out so that pointers to classes derived from QLineEdit convert to
  // it. A bare brace list is deduced only when its elements share one type.
  for (QLineEdit* e : std::initializer_list<QLineEdit*>{p.EditNumber, p.EditEAN, p.EditQuantity,
                                                        p.EditNetSellingPrice, p.EditItemRebate})
    EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
  QStringList after;
  for (QLineEdit* e : {p.EditName1, p.EditName2, p.EditID, p.EditGrossPrice, p.EditTaxAmount, p.EditUnitID})
    after << e->text();
  EXPECT_EQ(after, kept);
  EXPECT_FALSE(p.EditName1->text().isEmpty());
  EXPECT_EQ(p.PopupUnitSel->currentText(), QStringLiteral("St\u00FCck"));
  // focusWidget() names the child that holds the focus inside this window, whether or not the
  // window is the active one. The user is put back on the number to try again.
  EXPECT_EQ(p.focusWidget(), p.EditNumber);

  // By GTIN/EAN, letter case of a number ignored.
  p.EditEAN->setText(QStringLiteral("2144711111018"));
  // The number field was emptied by the failed lookup, so finding 11101 in it again shows that the
  // search by EAN filled it.
  p.EditEAN_LostFocus();
  EXPECT_EQ(p.EditNumber->text(), QStringLiteral("11101"));
  EXPECT_TRUE(p.PushTransfer->isEnabled());
}

// The unit popup is display only: "Neu", "Übernehmen" and "Löschen" leave
// it showing the last item's unit, and a looked-up product's row carries
// its unit id but no unit name.
TEST_F(WizardPages, TheItemCommandsLeaveTheUnitPopupAndTheRowStoresNoUnitName) {
  Note n;
  NoteItemEdit p(n);
  p.show();
  const QString piece = QStringLiteral("St\u00FCck");
  addProduct(p, QStringLiteral("11101"), QStringLiteral("2"));
  ASSERT_EQ(p.ListBoxItems->rowCount(), 1);
  EXPECT_EQ(p.PopupUnitSel->currentText(), piece) << "after \"\u00DCbernehmen\"";
  EXPECT_FALSE(p.ListBoxItems->item(0, 29)->text().isEmpty());  // unitID
  // Comparing with QString() accepts a null as well as an empty text, as Qt treats the two as
  // equal.
  EXPECT_EQ(p.ListBoxItems->item(0, 24)->text(), QString());     // Unitname
  p.PushNew->click();
  EXPECT_EQ(p.PopupUnitSel->currentText(), piece) << "after \"Neu\"";
  // "Neu" disables the popup but does not reset it, so the old unit remains readable in a disabled
  // control.
  EXPECT_FALSE(p.PopupUnitSel->isEnabled());
  addProduct(p, QStringLiteral("11102"), QStringLiteral("1"));
  p.ListBoxItems->setCurrentCell(0, 0);
  // setCurrentCell() moves the current cell but emits no cellClicked signal, so the click handler
  // is called directly to load the row into the form.
  p.ListBoxItems_CellClick(0, 0);
  const QString shown = p.PopupUnitSel->currentText();
  // Without a text here, the comparison after the deletion could pass on two empty strings.
  ASSERT_FALSE(shown.isEmpty());
  p.PushDelete->click();
  EXPECT_EQ(p.ListBoxItems->rowCount(), 1);
  EXPECT_EQ(p.PopupUnitSel->currentText(), shown) << "after \"L\u00F6schen\"";
  // Forward writes the remaining row to the Note, which shows that the missing unit name reaches
  // the record and is not just a matter of the list.
  p.PushForward->click();
  ASSERT_EQ(n.Itemcount(), 1);
  EXPECT_EQ(n.Item(0, 24), QString());
}

TEST_F(WizardPages, ProductSearchButtonLooksTheChosenNumberUp) {
  Note n;
  NoteItemEdit p(n);
  // The search dialog is a replaceable static hook. The stub writes the chosen number straight
  // into the target field, so no dialog opens and waits for a user.
  NoteItemEdit::productSearchDialog = [](QLineEdit* target) { target->setText(QStringLiteral("11102")); };
  chooseType(p, QStringLiteral("1"));
  p.PushProductSearch->click();
  // The hook is static and outlives this page, so it is cleared before the checks. Otherwise the
  // stub would still answer in later tests.
  NoteItemEdit::productSearchDialog = nullptr;
  EXPECT_EQ(p.EditNumber->text(), QStringLiteral("11102"));
  EXPECT_FALSE(p.EditName1->text().isEmpty());
  // The test calls no lost-focus handler itself, so the filled name and the enabled quantity come
  // from the button, which runs the lookup once the dialog has returned.
  EXPECT_TRUE(p.EditQuantity->isEnabled());
}

TEST_F(WizardPages, TransferChecksQuantityAndText) {
  Note n;
  NoteItemEdit p(n);
  chooseType(p, QStringLiteral("1"));
  p.EditNumber->setText(QStringLiteral("11101"));
  p.EditNumber_LostFocus();
  // The lookup succeeded but no quantity was entered, so the transfer is refused and the list
  // stays empty.
  p.PushTransfer->click();
  EXPECT_EQ(rec.messages.last(),
            QStringLiteral("*** Zur \u00DCbernahme muss eine positive Menge angegeben werden"));
  EXPECT_EQ(p.ListBoxItems->rowCount(), 0);
  // Type "3" is the text line: it hides the position field and asks for a text instead of a
  // quantity.
  chooseType(p, QStringLiteral("3"));
  EXPECT_FALSE(p.EditPosition->isVisibleTo(&p));
  p.PushTransfer->click();
  EXPECT_EQ(rec.messages.last(),
            QStringLiteral("*** Zur \u00DCbernahme muss mind. ein Text angegeben werden"));
  p.EditText->setPlainText(QStringLiteral("Lieferung frei Haus"));
  p.PushTransfer->click();
  ASSERT_EQ(p.ListBoxItems->rowCount(), 1);
  EXPECT_EQ(p.ListBoxItems->item(0, 20)->text(), QStringLiteral("Lieferung frei Haus"));
  EXPECT_EQ(p.ListBoxItems->item(0, 21)->text(), QStringLiteral("Nein"));
  // A text row has no position number, yet its amount in column 8 is still written as 0,00 and not
  // left empty.
  EXPECT_EQ(p.ListBoxItems->item(0, 1)->text(), QString());
  EXPECT_EQ(p.ListBoxItems->item(0, 8)->text(), QStringLiteral("0,00"));
  // "Weiter >" hands the text line to the record.
  p.PushForward->click();
  EXPECT_EQ(n.Page, 3);
  EXPECT_EQ(n.Itemcount(), 1);
}

// A text line advances the next position too; rewriting a row leaves the
// numbers of the others and the counters as they are.
TEST_F(WizardPages, ATextLineAdvancesThePositionAndAnEditRenumbersNothing) {
  Note n;
  NoteItemEdit p(n);
  addProduct(p, QStringLiteral("11101"), QStringLiteral("1"));
  chooseType(p, QStringLiteral("3"));
  p.EditText->setPlainText(QStringLiteral("Ş Hinweis 王"));
  p.PushTransfer->click();
  // The counter holds the next free position. It starts at 1, the product takes it to 2 and the
  // text line to 3, although the text row itself shows no number.
  EXPECT_EQ(n.Position, 3);
  addProduct(p, QStringLiteral("11102"), QStringLiteral("2"));
  // The second product gets 3, not 2, because the text line used up a number.
  EXPECT_EQ(column(p.ListBoxItems, 1), (QStringList{"1", "", "3"}));
  EXPECT_EQ(n.Position, 4);
  // The last row taken into the form, its position typed anew.
  p.ListBoxItems->setCurrentCell(2, 0);
  p.ListBoxItems_CellClick(2, 0);
  ASSERT_TRUE(p.EditingItem);
  // The form accepts a position typed by hand. Rewriting the row stores the 7 as it stands and
  // does not move the counter, which stays at 4.
  p.EditPosition->setText(QStringLiteral("7"));
  p.EditQuantity->setText(QStringLiteral("5"));
  p.Recalculate();
  p.PushTransfer->click();
  EXPECT_EQ(column(p.ListBoxItems, 1), (QStringList{"1", "", "7"}));
  EXPECT_EQ(column(p.ListBoxItems, 3), (QStringList{"1", "", "5"}));
  // Column 22 counts the rows themselves, text rows included, so it is independent of the
  // positions in column 1.
  EXPECT_EQ(column(p.ListBoxItems, 22), (QStringList{"1", "2", "3"}));
  EXPECT_EQ(n.Position, 4);
}

// The closing page's texts and the header page's two buttons use the
// system font at 11 points (one point is one pixel).
TEST_F(WizardPages, ClosingPageAndHeaderButtonsUseElevenPoints) {
  Note n;
  NoteEditBack back(n);
  for (const char* name : {"StaticText1", "EditDeliveryTerms", "StaticNetAmountPreRebate", "EditTotalAmount",
                           "StaticText5", "PushSave", "PushBackward", "PushAbort", "EditPaymentTerms"}) {
    QWidget* w = back.control(QString::fromLatin1(name));
    ASSERT_TRUE(w) << name;
    // pixelSize() returns -1 for a font that was set in points, so this holds only while the pages
    // set their size in pixels.
    EXPECT_EQ(w->font().pixelSize(), 11) << name;
  }
  EXPECT_TRUE(back.control(QStringLiteral("StaticText5"))->font().bold());
  NoteEdit head(n, false);
  for (const char* name : {"PushAbort", "PushForward"})
    EXPECT_EQ(head.control(QString::fromLatin1(name))->font().pixelSize(), 11) << name;
  // Counter-check: an input field of the header page keeps the application's font size, so the 11
  // pixels are not applied to the whole page.
  EXPECT_EQ(head.control(QStringLiteral("EditDescription"))->font().pixelSize(), QApplication::font().pixelSize());
}

TEST_F(WizardPages, ForwardNeedsAnItem) {
  Note n;
  n.Page = 2;
  NoteItemEdit p(n);
  p.PushForward->click();
  EXPECT_EQ(rec.messages.last(), QStringLiteral("*** Sie m\u00FCssen mindestens eine Position anlegen."));
  // A refused step leaves the Note as it was: the page number does not advance and the items are
  // not marked as filled.
  EXPECT_EQ(n.Page, 2);
  EXPECT_FALSE(n.NoteItemAlreadyFilled);
}

TEST_F(WizardPages, AnEditedRowIsTrackedByItsIdentityAcrossMoves) {
  Note n;
  NoteItemEdit p(n);
  addProduct(p, QStringLiteral("11101"), QStringLiteral("1"));
  addProduct(p, QStringLiteral("11102"), QStringLiteral("2"));
  addProduct(p, QStringLiteral("11103"), QStringLiteral("3"));
  ASSERT_EQ(column(p.ListBoxItems, 2), (QStringList{"11101", "11102", "11103"}));

  // Row 1 taken into the form, then moved up: it stands first now.
  p.ListBoxItems->setCurrentCell(1, 0);
  // Rows count from 0 here, so this loads the second product, 11102, and starts the edit.
  p.ListBoxItems_CellClick(1, 0);
  EXPECT_TRUE(p.EditingItem);
  EXPECT_EQ(p.EditNumber->text(), QStringLiteral("11102"));
  p.PushMoveUp->click();
  ASSERT_EQ(column(p.ListBoxItems, 2), (QStringList{"11102", "11101", "11103"}));
  // The products changed places but positions and row numbers did not travel with them: both
  // columns are numbered anew from the top after a move.
  EXPECT_EQ(column(p.ListBoxItems, 1), (QStringList{"1", "2", "3"}));
  EXPECT_EQ(column(p.ListBoxItems, 22), (QStringList{"1", "2", "3"}));

  // The change lands on the moved row, not on the row now at its old place.
  chooseType(p, QStringLiteral("2"));
  p.EditNumber->setText(QStringLiteral("11103"));
  p.EditNumber_LostFocus();
  p.EditQuantity->setText(QStringLiteral("9"));
  // The edited row now stands at index 0. Writing to the remembered index 1 would overwrite 11101,
  // which has to stay as it is.
  p.PushTransfer->click();
  EXPECT_EQ(column(p.ListBoxItems, 2), (QStringList{"11103", "11101", "11103"}));
  EXPECT_EQ(column(p.ListBoxItems, 3), (QStringList{"9", "1", "3"}));
  // Column 23 holds the type's data value, so the changed row shows "2" and the others keep "1".
  EXPECT_EQ(column(p.ListBoxItems, 23), (QStringList{"2", "1", "1"}));
  EXPECT_EQ(column(p.ListBoxItems, 22), (QStringList{"1", "2", "3"}));
  // The transfer ends the edit.
  EXPECT_FALSE(p.EditingItem);

  // Delete the middle row: the rest is renumbered.
  p.ListBoxItems->setCurrentCell(1, 0);
  p.PushDelete->click();
  EXPECT_EQ(column(p.ListBoxItems, 2), (QStringList{"11103", "11103"}));
  EXPECT_EQ(column(p.ListBoxItems, 1), (QStringList{"1", "2"}));
  // Unlike an edit, a deletion takes the counter back: with two rows left the next position is 3,
  // where it had been 4 after three products.
  EXPECT_EQ(n.Position, 3);

  // Moves at the edges are refused.
  p.ListBoxItems->setCurrentCell(0, 0);
  p.PushMoveUp->click();
  EXPECT_EQ(rec.messages.last(),
            QStringLiteral("*** Die Zeile kann nicht nach oben verschoben werden, da Sie sich "
                           "in der obersten Zeile befinden"));
  // After the deletion index 1 is the last row, so moving down has no target. The texts are
  // compared in full, and this one has no leading "***", unlike the one for moving up.
  p.ListBoxItems->setCurrentCell(1, 0);
  p.PushMoveDown->click();
  EXPECT_EQ(rec.messages.last(),
            QStringLiteral("Die Zeile kann nicht nach unten verschoben werden, da Sie sich in "
                           "der untersten Zeile befinden"));
}

TEST_F(WizardPages, ItemsAreNotLimitedToAHundredAndOneRows) {
  Note n;
  NoteItemEdit p(n);
  // 105 rows go just past the bound of 101 that the test name speaks of.
  for (int i = 0; i < 105; ++i) addProduct(p, QStringLiteral("11101"), QStringLiteral("1"));
  p.PushForward->click();
  ASSERT_EQ(n.Itemcount(), 105);
  // Items are indexed from 0, so index 104 holds position 105.
  EXPECT_EQ(n.Item(104, 1), QStringLiteral("105"));
  EXPECT_EQ(n.Item(104, 22), QStringLiteral("105"));
  // The next visit shows them all again.
  NoteItemEdit again(n);
  EXPECT_EQ(again.ListBoxItems->rowCount(), 105);
}

TEST_F(WizardPages, WholesaleModeShowsTheRebate) {
  // The mode is set before the page is constructed, because the page settles its visible fields
  // while it is being built.
  PrefDoc::set(QStringLiteral("pref.radiosystemmodewholesale"), QStringLiteral("TRUE"));
  Note n;
  NoteItemEdit p(n);
  EXPECT_TRUE(p.EditItemRebate->isVisibleTo(&p));
  EXPECT_TRUE(p.StaticText23->isVisibleTo(&p));
  p.show();
  // A hidden column reports a width of 0, so any positive value shows that the rebate column is
  // open.
  EXPECT_GT(p.ListBoxItems->columnWidth(8), 0);
}

// The rebate columns' widths go into the shared item map, for every later
// user of it.
TEST_F(WizardPages, TheModeSetsTheRebateWidthsOfTheSharedItemMap) {
  // The map is shared by the whole process. It is filled here only if nothing has done so before,
  // which lets this test run alone or after others.
  if (Vazizodu::noteitemstablefields.fieldCount() == 0) Vazizodu::initializeNoteItems();
  FieldTable& shared = Vazizodu::noteitemstablefields;
  // The widths are remembered so that they can be put back at the end, as the map outlives the
  // test.
  const QString width8 = shared.cell(FieldTable::Width, 8), width9 = shared.cell(FieldTable::Width, 9);
  for (const auto& [mode, width] : {std::pair{"TRUE", "10%"}, std::pair{"false", "0%"}}) {
    SCOPED_TRACE(mode);
    PrefDoc::set(QStringLiteral("pref.radiosystemmodewholesale"), QString::fromLatin1(mode));
    // 7% is neither of the two expected values. If the page did not write the widths, the checks
    // would find 7% and fail instead of passing on a leftover from the previous round.
    shared.setCell(FieldTable::Width, 8, QStringLiteral("7%"));
    shared.setCell(FieldTable::Width, 9, QStringLiteral("7%"));
    Note n;
    NoteItemEdit p(n);
    EXPECT_EQ(shared.cell(FieldTable::Width, 8), QString::fromLatin1(width));
    EXPECT_EQ(shared.cell(FieldTable::Width, 9), QString::fromLatin1(width));
  }
  // The checks above are EXPECTs, which do not leave the test on failure, so the widths are
  // restored even then.
  shared.setCell(FieldTable::Width, 8, width8);
  shared.setCell(FieldTable::Width, 9, width9);
}

TEST_F(WizardPages, HeaderShowsTypeCaptionsAndTheRangeValue) {
  Note n;
  NoteEdit p(n, false);
  EXPECT_EQ(p.windowTitle(), QStringLiteral("Modul Vorgangsbearbeitung - Kopf"));
  // findText() returns -1 for an entry that is not in the list, so this type is not offered for
  // choosing by hand.
  EXPECT_EQ(p.PopupNotetypeSel->findText(QStringLiteral("Onlinebestellung")), -1);
  EXPECT_FALSE(p.PopupCustomerSel->isEnabled());
  EXPECT_FALSE(p.PushForward->isEnabled());
  struct {
    const char* type;
    const char* date;
    const char* number;
    const char* value;
  } cases[] = {
      {"Rechnung", "Rechnungsdatum", "Rechnungsnummer", "5002"},
      {"Mahnung", "Datum", "Mahnung-Nummer", "6000"},
      {"Lieferschein", "Datum", "Lieferscheinnummer", "4002"},
  };
  for (const auto& c : cases) {
    // Choosing a type swaps both captions and shows the value of that type's own range, for
    // example 5002 for "Rechnung" but 4002 for "Lieferschein".
    p.PopupNotetypeSel->setCurrentIndex(p.PopupNotetypeSel->findText(QString::fromUtf8(c.type)));
    EXPECT_EQ(p.StaticNoteDate->text(), QString::fromUtf8(c.date));
    EXPECT_EQ(p.StaticNoteNumber->text(), QString::fromUtf8(c.number));
    EXPECT_EQ(p.EditNotenumber->text(), QString::fromUtf8(c.value));
  }
  EXPECT_TRUE(p.PopupCustomerSel->isEnabled());
  p.PopupNotetypeSel->setCurrentIndex(p.PopupNotetypeSel->findText(QStringLiteral("Retourenschein")));
  EXPECT_EQ(rec.messages.last(), QStringLiteral("Fehler Unbekannter Vorgangstyp"));
  // The type is stored in the Note even though its choice raises the error message.
  EXPECT_EQ(n.NoteType, 11);
}

TEST_F(WizardPages, HeaderCopiesTheCustomerAndKeepsTheDeliveryRule) {
  Note n;
  NoteEdit p(n, true);  // the first type is chosen once the page is open
  EXPECT_EQ(p.PopupNotetypeSel->currentIndex(), 0);
  // Choosing a customer copies the data into the page's own fields, and Forward becomes available
  // once a type and a customer are set.
  p.PopupCustomerSel->setCurrentIndex(p.PopupCustomerSel->findText(QStringLiteral("Hinrichsen")));
  EXPECT_EQ(p.EditLastname->text(), QStringLiteral("Hinrichsen"));
  EXPECT_EQ(p.controlAs<QLineEdit>(QStringLiteral("EditCompanyStreet"))->text(),
            QStringLiteral("Birkenweg 3"));
  EXPECT_EQ(p.EditNoteDate->text(), QStringLiteral("10.06.2026"));
  EXPECT_EQ(p.EditUserName->text(), QStringLiteral("Lehrer"));
  EXPECT_TRUE(p.PushForward->isEnabled());
  EXPECT_FALSE(p.EditNotenumber->isEnabled());

  p.setDeliveryDate(QDate(2026, 6, 11), true);
  EXPECT_EQ(p.EditDeliverydate->text(), QStringLiteral("11.06.2026"));
  // Changing the note date overwrites the delivery date set just before: 20.06. plus three days
  // gives 23.06., and the 11.06. is gone.
  p.DateControl1->setDate(QDate(2026, 6, 20));
  EXPECT_EQ(p.EditNoteDate->text(), QStringLiteral("20.06.2026"));
  EXPECT_EQ(p.EditDeliverydate->text(), QStringLiteral("23.06.2026"));
  // With false as the second argument the date is not taken over and the field is emptied.
  p.setDeliveryDate(QDate(2026, 6, 23), false);
  EXPECT_TRUE(p.EditDeliverydate->text().isEmpty());

  // The name is checked when Forward is pressed, so a name cleared after the customer was chosen
  // is still caught and the Note stays on page 1.
  p.EditLastname->clear();
  p.PushForward->click();
  EXPECT_EQ(rec.messages.last(), QStringLiteral("*** Sie m\u00FCssen mindestens einen Kundennamen angeben."));
  EXPECT_EQ(n.Page, 1);
}

TEST_F(WizardPages, ClosingPageRefusesARateOutsideTheTaxRows) {
  Note n;
  const int r = n.AppendItem();
  n.setItem(r, 1, QStringLiteral("1"));
  n.setItem(r, 11, QStringLiteral("116,00"));
  // 116,00 gross contains 16 % tax, but the tax rows hold 0, 7 and 19, so the item fits no class.
  n.setItem(r, 12, QStringLiteral("16,00"));
  n.Page = 3;
  // Counted before the attempt to save, so that the last check can show that no row was added.
  const qint64 notes = ls.count(QStringLiteral("notes"));
  NoteEditBack p(n);
  // The message already comes from building the page. The assertion also guards the last() that
  // follows against an empty list.
  ASSERT_FALSE(rec.messages.isEmpty());
  EXPECT_TRUE(rec.messages.last().contains(QStringLiteral("Position 1 (Zeile 1): Steuersatz 16,00 %")));
  // The item is left out of the totals instead of being counted under some other rate.
  EXPECT_EQ(p.EditNetAmountPreRebate->text(), QStringLiteral("0,00"));
  p.PushSave->click();
  EXPECT_TRUE(
      rec.messages.last().startsWith(QStringLiteral("*** Der Vorgang kann nicht gespeichert werden")));
  EXPECT_EQ(n.Page, 3);
  EXPECT_EQ(ls.count(QStringLiteral("notes")), notes);
}

TEST_F(WizardPages, ClosingPageShowsTheClassesByMode) {
  Note n;
  NoteEditBack retail(n);
  EXPECT_EQ(retail.windowTitle(), QStringLiteral("Modul Vorgangsbearbeitung - Endbearbeitung"));
  // The template's tax rows: 0, 7 and 19; in retail mode class 3 (19 %)
  // still shows while it carries an amount.
  EXPECT_EQ(retail.EditTax[0]->text(), QStringLiteral("0,00"));
  EXPECT_EQ(retail.EditTax[2]->text(), QStringLiteral("19,00"));
  EXPECT_FALSE(retail.EditTaxamount[3]->isVisibleTo(&retail));
  EXPECT_FALSE(retail.EditTaxamount[2]->isVisibleTo(&retail));
  const int r = n.AppendItem();
  n.setItem(r, 11, QStringLiteral("11,90"));
  n.setItem(r, 12, QStringLiteral("19,00"));
  // A new page is built because the first one was set up while the Note had no items.
  NoteEditBack withItem(n);
  EXPECT_TRUE(withItem.EditTaxamount[2]->isVisibleTo(&withItem));
  // 11,90 is a gross amount: 11,90 / 1.19 = 10,00 net, which leaves 1,90 tax.
  EXPECT_EQ(withItem.EditTaxamount[2]->text(), QStringLiteral("1,90"));
  EXPECT_FALSE(withItem.EditNetAmountPreRebate->isEnabled());
  EXPECT_TRUE(withItem.EditShippingCosts->isEnabled());
}

// Shipping costs the calculations cannot carry are refused when the field
// is left, with the reason; the field and the totals keep what they had.
TEST_F(WizardPages, ClosingPageRefusesShippingCostsBeyondTheLimit) {
  Note n;
  const int r = n.AppendItem();
  n.setItem(r, 11, QStringLiteral("11,90"));
  n.setItem(r, 12, QStringLiteral("19,00"));
  NoteEditBack p(n);
  p.show();
  // The refusal happens when the field loses the focus, and focus events need an active window, so
  // the test waits for activation before it types.
  QApplication::setActiveWindow(&p);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
  // Emptied so that the counts below cover just the messages raised by the shipping field.
  rec.messages.clear();
  const QString shipping = p.EditShippingCosts->text();
  const QString total = p.EditTotalAmount->text();
  p.EditShippingCosts->setFocus();
  // With the old value selected, the typed digits replace it instead of being added to it.
  p.EditShippingCosts->selectAll();
  QTest::keyClicks(p.EditShippingCosts, QStringLiteral("1000000000"));
  p.EditShippingCosts->clearFocus();
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_TRUE(rec.messages.first().startsWith(QStringLiteral("Der Betrag ist zu gro\u00DF.")))
      << rec.messages.first().toStdString();
  EXPECT_EQ(p.EditShippingCosts->text(), shipping);
  EXPECT_EQ(p.EditTotalAmount->text(), total);

  p.EditShippingCosts->setFocus();
  p.EditShippingCosts->selectAll();
  QTest::keyClicks(p.EditShippingCosts, QStringLiteral("5"));
  p.EditShippingCosts->clearFocus();
  // Still the one message from before: 5 is accepted without a second one, and the total changes.
  EXPECT_EQ(rec.messages.size(), 1);
  EXPECT_NE(p.EditTotalAmount->text(), total);
}

// The three pages as they are shown after a user's steps: the chosen type
// and customer, the item rows and the entry, the totals; every text whole
// and drawn where its control lies (the pictures are left in the build
// folder for a look).
TEST_F(WizardPages, PagesShowWhatWasChosenAndEnteredInTheirPictures) {
  const QString dir = testpaths::binary(QStringLiteral("wizard-shots"));
  // QImage::save() creates no folders, so the target has to exist first. mkpath() also succeeds
  // when it is already there.
  QDir().mkpath(dir);
  using shownpicture::expectShown;
  // One Note runs through all three blocks. Each page goes out of scope before the next is built,
  // so what a page shows from an earlier step comes from this record.
  Note n;
  {
    NoteEdit p(n, false);
    p.PopupNotetypeSel->setCurrentIndex(p.PopupNotetypeSel->findText(QStringLiteral("Lieferschein")));
    p.PopupCustomerSel->setCurrentIndex(p.PopupCustomerSel->findText(QStringLiteral("Hinrichsen")));
    p.show();
    // Lets the pending layout and paint events run before the picture is taken.
    QApplication::processEvents();
    const QImage picture = shownpicture::pictureOf(&p);
    EXPECT_TRUE(picture.save(dir + QStringLiteral("/NoteEdit.png")));
    windowtexts::expectWhole(p.windowTitle(), &p);
    EXPECT_EQ(p.PopupNotetypeSel->currentText(), QStringLiteral("Lieferschein"));
    EXPECT_EQ(p.PopupCustomerSel->currentText(), QStringLiteral("Hinrichsen"));
    EXPECT_EQ(p.EditLastname->text(), QStringLiteral("Hinrichsen"));
    EXPECT_EQ(p.EditNotenumber->text(), QStringLiteral("4002"));
    for (const QWidget* w : {static_cast<QWidget*>(p.PopupNotetypeSel), static_cast<QWidget*>(p.PopupCustomerSel),
                             static_cast<QWidget*>(p.EditLastname), static_cast<QWidget*>(p.EditNotenumber),
                             static_cast<QWidget*>(p.StaticNoteNumber), static_cast<QWidget*>(p.PushForward)})
      expectShown(picture, &p, w);
    // Hands the header's data to the Note before the page is destroyed.
    p.PushForward->click();
  }
  {
    NoteItemEdit p(n);
    addProduct(p, QStringLiteral("11101"), QStringLiteral("2"));
    addProduct(p, QStringLiteral("11103"), QStringLiteral("1"));
    // The third product is entered but not taken over. It shows in the form while the list keeps
    // two rows, and it is missing from the totals on the closing page.
    chooseType(p, QStringLiteral("1"));
    p.EditNumber->setText(QStringLiteral("11102"));
    p.EditNumber_LostFocus();
    p.EditQuantity->setText(QStringLiteral("3"));
    p.Recalculate();
    p.show();
    QApplication::processEvents();
    const QImage picture = shownpicture::pictureOf(&p);
    EXPECT_TRUE(picture.save(dir + QStringLiteral("/NoteItemEdit.png")));
    windowtexts::expectWhole(p.windowTitle(), &p);
    ASSERT_EQ(p.ListBoxItems->rowCount(), 2);
    // Number, quantity, name and line amount of each row.
    EXPECT_EQ(column(p.ListBoxItems, 2), QStringList({"11101", "11103"}));
    EXPECT_EQ(column(p.ListBoxItems, 3), QStringList({"2", "1"}));
    EXPECT_EQ(column(p.ListBoxItems, 4),
              QStringList({QString::fromUtf8("Fußball „Match Pro“"), QString::fromUtf8("Torwarthandschuhe „Grip“")}));
    // These are gross line amounts: 69,98 for two pieces at 34,99 and 29,95 for one. The closing
    // page takes its net figures from them.
    EXPECT_EQ(column(p.ListBoxItems, 11), QStringList({"69,98", "29,95"}));
    // The entry: 3 × 11102, the line 42,83 net.
    EXPECT_EQ(p.EditName1->text(), QString::fromUtf8("Fußball „Training“"));
    EXPECT_EQ(p.EditItemNetPrice->text(), QStringLiteral("42,83"));
    for (const QWidget* w : {static_cast<QWidget*>(p.EditNumber), static_cast<QWidget*>(p.EditQuantity),
                             static_cast<QWidget*>(p.EditName1), static_cast<QWidget*>(p.EditItemNetPrice),
                             static_cast<QWidget*>(p.PushTransfer)})
      expectShown(picture, &p, w);
    // The two rows are drawn in the list.
    expectShown(picture, &p, p.ListBoxItems->viewport(), true, 0);
    p.PushForward->click();
  }
  {
    NoteEditBack p(n);
    p.EditRebate->setText(QStringLiteral("10"));
    p.EditShippingCosts->setText(QStringLiteral("5"));
    p.EditCashDiscount->setText(QStringLiteral("2"));
    // setText() sends no editing signals, so the totals are recalculated explicitly once the three
    // values are in.
    p.ReCalculate();
    p.show();
    QApplication::processEvents();
    const QImage picture = shownpicture::pictureOf(&p);
    EXPECT_TRUE(picture.save(dir + QStringLiteral("/NoteEditBack.png")));
    windowtexts::expectWhole(p.windowTitle(), &p);
    // The two rows saved on the item page: 58,81 + 25,17 net; 10 % off,
    // 19 % tax, 5,00 shipping; 2 % of the total as cash discount.
    EXPECT_EQ(p.EditNetAmountPreRebate->text(), QStringLiteral("83,98"));
    EXPECT_EQ(p.EditRebateAmount->text(), QStringLiteral("8,40"));
    // 83,98 - 8,40 = 75,58; 19 % of that is 14,36, which gives 89,94. Shipping is added after the
    // tax: 89,94 + 5,00 = 94,94.
    EXPECT_EQ(p.EditTotalAmount->text(), QStringLiteral("94,94"));
    // 2 % of 94,94 is 1,8988, rounded to 1,90. The discount is shown beside the total and not
    // taken off it.
    EXPECT_EQ(p.EditCashDiscountAmount->text(), QStringLiteral("1,90"));
    for (const QWidget* w : {static_cast<QWidget*>(p.EditRebate), static_cast<QWidget*>(p.EditShippingCosts),
                             static_cast<QWidget*>(p.EditCashDiscount), static_cast<QWidget*>(p.EditTotalAmount),
                             static_cast<QWidget*>(p.EditNetAmountPreRebate)})
      expectShown(picture, &p, w);
  }
}

}  // namespace
