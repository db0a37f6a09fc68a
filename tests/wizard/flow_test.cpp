// The wizard end to end through its real windows, run by the driver's page
// loop on a copy of the template: header, items, totals, save, numbering,
// stock booking, a failed save, re-saving and aborting.
#include "AlternateList.h"
#include "MaskedField.h"
#include "closing/NoteEditBack.h"
#include "header/NoteEdit.h"
#include "items/NoteItemEdit.h"
#include "wizard_support.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

using wiztest::PageAction;

class WizardFlow : public ::testing::Test {
 protected:
  wiztest::Situation ls;
  wiztest::Recorder rec;

  void SetUp() override {
    // Two products for the closing page's example: 119,00 at 19 % and
    // 10,70 at 7 %; the tax rows hold 7 and 19 only.
    ls.exec(QStringLiteral("update products set grossprice = 119, taxid = 1 where number = '11101'"));
    ls.exec(QStringLiteral("update products set grossprice = 10.70, taxid = 2 where number = '11102'"));
    ls.exec(QStringLiteral("delete from tax where amount = 0"));
  }

  qint64 stock(const QString& number) {
    return ls.value(QStringLiteral("select actualstock from products where number = ?"), {number})
        .toLongLong();
  }

  // Header: the type by its name and the customer by its name.
  static PageAction header(const QString& type, const QString& customer) {
    return [type, customer](QDialog* d) {
      auto* p = qobject_cast<NoteEdit*>(d);
      ASSERT_NE(p, nullptr);
      if (!type.isEmpty()) p->PopupNotetypeSel->setCurrentIndex(p->PopupNotetypeSel->findText(type));
      if (!customer.isEmpty()) p->PopupCustomerSel->setCurrentIndex(p->PopupCustomerSel->findText(customer));
      p->PushForward->click();
    };
  }

  // Adds a product item on the item page: type "Artikel", article number,
  // quantity, "Übernehmen".
  static void addProduct(NoteItemEdit* p, const QString& number, const QString& quantity) {
    p->PopupItemtypeSel->setCurrentIndex(p->PopupItemtypeSel->findData(QStringLiteral("1")));
    p->EditNumber->setText(number);
    p->EditNumber_LostFocus();
    p->EditQuantity->setText(quantity);
    p->Recalculate();
    p->PushTransfer->click();
  }

  static PageAction items(QList<QPair<QString, QString>> products) {
    return [products](QDialog* d) {
      auto* p = qobject_cast<NoteItemEdit*>(d);
      ASSERT_NE(p, nullptr);
      for (const auto& pr : products) addProduct(p, pr.first, pr.second);
      p->PushForward->click();
    };
  }

  // The closing page's inputs, then "Speichern".
  static PageAction closing(const QString& rebate, const QString& shipping, const QString& discount) {
    return [rebate, shipping, discount](QDialog* d) {
      auto* p = qobject_cast<NoteEditBack*>(d);
      ASSERT_NE(p, nullptr);
      p->EditRebate->setText(rebate);
      p->EditShippingCosts->setText(shipping);
      p->EditCashDiscount->setText(discount);
      p->ReCalculate();
      p->PushSave->click();
    };
  }

  qint64 lastNote() { return ls.value(QStringLiteral("select max(_rowid) from notes")).toLongLong(); }
};

TEST_F(WizardFlow, DeliveryNoteIsSavedWithItemsTotalsNumberAndStock) {
  const qint64 notesBefore = ls.count(QStringLiteral("notes"));
  const qint64 stock1 = stock(QStringLiteral("11101"));
  const qint64 stock2 = stock(QStringLiteral("11102"));
  QStringList shownTotals;
  Note n;
  const wiztest::RunResult r = wiztest::runWizard(
      n, {header(QStringLiteral("Lieferschein"), QStringLiteral("Hinrichsen")),
          items({{QStringLiteral("11101"), QStringLiteral("1")},
                 {QStringLiteral("11102"), QStringLiteral("1")}}),
          [&shownTotals](QDialog* d) {
            auto* p = qobject_cast<NoteEditBack*>(d);
            ASSERT_NE(p, nullptr);
            p->EditRebate->setText(QStringLiteral("10"));
            p->EditShippingCosts->setText(QStringLiteral("5"));
            p->EditCashDiscount->setText(QStringLiteral("2"));
            p->ReCalculate();
            for (QLineEdit* e :
                 {p->EditNetAmountPreRebate, p->EditRebateAmount, p->EditNetAmountPostRebate, p->EditTax[0],
                  p->EditTaxNet[0], p->EditTaxamount[0], p->EditTax[1], p->EditTaxNet[1], p->EditTaxamount[1],
                  p->EditShippingCosts, p->EditTotalAmount, p->EditCashDiscountAmount})
              shownTotals << e->text();
            p->PushSave->click();
          }});
  EXPECT_FALSE(r.leftOpen) << rec.messages.join(" | ").toStdString();
  EXPECT_EQ(r.classes, (QStringList{"NoteEdit", "NoteItemEdit", "NoteEditBack"}));
  EXPECT_EQ(n.Page, 0);
  EXPECT_FALSE(n.aborted);
  // The closing page's worked example.
  EXPECT_EQ(shownTotals, (QStringList{"110,00", "11,00", "99,00", "7,00", "9,00", "0,63", "19,00", "90,00",
                                      "17,10", "5,00", "121,73", "2,43"}));
  // The stock question was asked once and answered "Ja".
  ASSERT_EQ(rec.questions.size(), 1);
  EXPECT_EQ(
      rec.questions[0],
      QStringLiteral("M\u00F6chten Sie die gelieferten Positionen automatisch im Lager abbuchen lassen?"));

  ASSERT_EQ(ls.count(QStringLiteral("notes")), notesBefore + 1);
  const qint64 id = lastNote();
  EXPECT_EQ(n.NoteID, id);
  EXPECT_EQ(ls.column(QStringLiteral("select NoteTypeID, Notenumber, NoteDate, CustomerID, CompanyName1, "
                                     "Totalamount, Netamountprerebate, Taxamount2, CashdiscountAmount, "
                                     "WasProcessed, UserName from notes where _rowid = ?"),
                      {id}),
            (QStringList{"4|4002|2026-06-10|1|Hinrichsen|121.73|110|17.1|2.43|false|Lehrer"}));
  EXPECT_EQ(
      ls.column(QStringLiteral("select Position, Productnumber, Quantity, itemgrossprice, itemnetprice, "
                               "producttaxAmount, sortposition, DateSt from noteitems where NoteID = ? "
                               "order by sortposition"),
                {id}),
      (QStringList{"1|11101|1|119|100|19|1|2026-06-10", "2|11102|1|10.7|10|7|2|2026-06-10"}));
  // Stock booked once, the range advanced after the save.
  EXPECT_EQ(stock(QStringLiteral("11101")), stock1 - 1);
  EXPECT_EQ(stock(QStringLiteral("11102")), stock2 - 1);
  EXPECT_EQ(ls.storedPref(QStringLiteral("pref.editdeliverynoteactual")), QStringLiteral("4003"));
}

// A delivery note of a product without a stock so far: its stock counts
// from 0 and ends at -3, never staying NULL.
TEST_F(WizardFlow, AProductWithoutStockIsBookedFromZero) {
  ls.exec(QStringLiteral("update products set actualstock = NULL where number = '11101'"));
  Note n;
  const wiztest::RunResult r =
      wiztest::runWizard(n, {header(QStringLiteral("Lieferschein"), QStringLiteral("Hinrichsen")),
                             items({{QStringLiteral("11101"), QStringLiteral("3")}}), [&](QDialog* d) {
                               auto* p = qobject_cast<NoteEditBack*>(d);
                               ASSERT_NE(p, nullptr);
                               p->PushSave->click();
                             }});
  EXPECT_FALSE(r.leftOpen);
  EXPECT_EQ(ls.value(QStringLiteral("select actualstock is null from products where number = '11101'"))
                .toLongLong(),
            0);
  EXPECT_EQ(stock(QStringLiteral("11101")), -3);
}

// An item whose product was deleted after it was entered books nothing and
// stops nothing: the document saves with all its items and the other
// items' stock is booked.
TEST_F(WizardFlow, AnItemOfADeletedProductBooksNothingAndTheDocumentSaves) {
  const qint64 notesBefore = ls.count(QStringLiteral("notes"));
  const qint64 stock1 = stock(QStringLiteral("11101"));
  const qint64 stock2 = stock(QStringLiteral("11102"));
  Note n;
  const wiztest::RunResult r = wiztest::runWizard(
      n, {header(QStringLiteral("Lieferschein"), QStringLiteral("Hinrichsen")),
          items({{QStringLiteral("11101"), QStringLiteral("2")}, {QStringLiteral("11102"), QStringLiteral("1")}}),
          [&](QDialog* d) {
            auto* p = qobject_cast<NoteEditBack*>(d);
            ASSERT_NE(p, nullptr);
            // The first item's product row goes (its number lives on under
            // another row id, so its stock can be watched).
            ls.exec(QStringLiteral("update products set _rowid = 99999 where number = '11101'"));
            p->PushSave->click();
          }});
  EXPECT_FALSE(r.leftOpen) << rec.messages.join(" | ").toStdString();
  ASSERT_EQ(rec.questions.size(), 1);
  for (const QString& m : rec.messages)
    EXPECT_FALSE(m.contains(QStringLiteral("Datenbankfehler")) || m.contains(QStringLiteral("existiert nicht")) ||
                 m.contains(QStringLiteral("nicht in der Datenbank gespeichert")))
        << m.toStdString();
  ASSERT_EQ(ls.count(QStringLiteral("notes")), notesBefore + 1);
  EXPECT_EQ(ls.column(QStringLiteral("select Productnumber, Quantity from noteitems where NoteID = ? "
                                     "order by sortposition"),
                      {lastNote()}),
            (QStringList{"11101|2", "11102|1"}));
  EXPECT_EQ(stock(QStringLiteral("11101")), stock1);
  EXPECT_EQ(stock(QStringLiteral("11102")), stock2 - 1);
}

TEST_F(WizardFlow, AFailedSaveKeepsTheWizardOpenWithItsItems) {
  ls.exec(QStringLiteral(
      "create trigger refuse before insert on noteitems begin select raise(abort, 'gesperrt'); end"));
  const qint64 notesBefore = ls.count(QStringLiteral("notes"));
  const qint64 stock1 = stock(QStringLiteral("11101"));
  bool stayedOpen = false;
  int itemsKept = -1;
  Note n;
  const wiztest::RunResult r = wiztest::runWizard(
      n, {header(QStringLiteral("Lieferschein"), QStringLiteral("Hinrichsen")),
          items({{QStringLiteral("11101"), QStringLiteral("3")}}), [&](QDialog* d) {
            auto* p = qobject_cast<NoteEditBack*>(d);
            ASSERT_NE(p, nullptr);
            p->PushSave->click();
            stayedOpen = p->isVisible() && n.Page == 3;
            itemsKept = n.Itemcount();
            EXPECT_EQ(ls.count(QStringLiteral("notes")), notesBefore);
            EXPECT_EQ(stock(QStringLiteral("11101")), stock1);  // the booking was rolled back
            EXPECT_EQ(ls.storedPref(QStringLiteral("pref.editdeliverynoteactual")), QStringLiteral("4002"));
            // The cause removed, the same page saves.
            ls.exec(QStringLiteral("drop trigger refuse"));
            p->PushSave->click();
          }});
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(itemsKept, 1);
  EXPECT_TRUE(rec.messages.contains(
      QStringLiteral("*** Fehler: Der Vorgang konnte nicht in der Datenbank gespeichert werden.")));
  EXPECT_FALSE(r.leftOpen);
  EXPECT_EQ(n.Page, 0);
  EXPECT_EQ(ls.count(QStringLiteral("notes")), notesBefore + 1);
  EXPECT_EQ(stock(QStringLiteral("11101")), stock1 - 3);
  // One number given out: by the save that stood.
  EXPECT_EQ(
      ls.value(QStringLiteral("select Notenumber from notes where _rowid = ?"), {lastNote()}).toLongLong(),
      4002);
  EXPECT_EQ(ls.storedPref(QStringLiteral("pref.editdeliverynoteactual")), QStringLiteral("4003"));
}

TEST_F(WizardFlow, NumberingSkipsUsedNumbersAndWrapsAround) {
  // 1002 (the offer range's current value) is taken already.
  ls.exec(QStringLiteral("insert into notes (NoteTypeID, Notenumber) values (1, 1002)"));
  Note first;
  wiztest::runWizard(first, {header(QStringLiteral("Angebot"), QStringLiteral("Hinrichsen")),
                             items({{QStringLiteral("11101"), QStringLiteral("1")}}),
                             closing(QString(), QString(), QString())});
  EXPECT_EQ(
      ls.value(QStringLiteral("select Notenumber from notes where _rowid = ?"), {first.NoteID}).toLongLong(),
      1003);
  EXPECT_EQ(ls.storedPref(QStringLiteral("pref.editquotationactual")), QStringLiteral("1004"));
  EXPECT_TRUE(rec.questions.isEmpty());  // an offer books no stock

  // At the range's end the next document takes the maximum, and the range
  // starts again at its minimum.
  PrefDoc::set(QStringLiteral("pref.EditQuotationActual"), QStringLiteral("1999"));
  Note last;
  wiztest::runWizard(last, {header(QStringLiteral("Angebot"), QStringLiteral("Hinrichsen")),
                            items({{QStringLiteral("11101"), QStringLiteral("1")}}),
                            closing(QString(), QString(), QString())});
  EXPECT_EQ(
      ls.value(QStringLiteral("select Notenumber from notes where _rowid = ?"), {last.NoteID}).toLongLong(),
      1999);
  EXPECT_TRUE(
      rec.messages.contains(QStringLiteral("Die Maximale Vorgangsnummer wurde erreicht. Die Z\u00E4hlung "
                                           "beginnt wieder beim konfigurierten Minimum")));
  EXPECT_EQ(ls.storedPref(QStringLiteral("pref.editquotationactual")), QStringLiteral("1000"));
}

TEST_F(WizardFlow, ReSavingKeepsNumberAndAsksTheStockQuestionEveryTime) {
  Note n;
  wiztest::runWizard(n, {header(QStringLiteral("Lieferschein"), QStringLiteral("Hinrichsen")),
                         items({{QStringLiteral("11101"), QStringLiteral("2")}}),
                         closing(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"))});
  const qint64 id = n.NoteID;
  ASSERT_GT(id, 0);
  const qint64 stockAfterFirst = stock(QStringLiteral("11101"));
  const qint64 notes = ls.count(QStringLiteral("notes"));
  rec.questions.clear();

  // The same document through the wizard again: one more item, saved again.
  const wiztest::RunResult r = wiztest::runWizard(
      n, {header(QString(), QString()), items({{QStringLiteral("11102"), QStringLiteral("1")}}),
          closing(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"))});
  EXPECT_FALSE(r.leftOpen) << rec.messages.join(" | ").toStdString();
  EXPECT_EQ(n.NoteID, id);
  EXPECT_EQ(ls.count(QStringLiteral("notes")), notes);
  // A stored delivery note is asked again, with the warning; "Ja" books its
  // items once more.
  EXPECT_EQ(
      rec.questions,
      QStringList{QStringLiteral(
          "M\u00F6chten Sie die gelieferten Positionen automatisch im Lager abbuchen lassen?  Vorsicht, "
          "da der Vorgang schon einmal gespeichert wurde kann es sein, dass dieser bereits als "
          "Lieferschein gebucht wurde.")});
  EXPECT_EQ(stock(QStringLiteral("11101")), stockAfterFirst - 2);
  // The booking leaves no mark on the document.
  EXPECT_EQ(ls.column(QStringLiteral("select Notenumber, WasProcessed from notes where _rowid = ?"), {id}),
            (QStringList{"4002|false"}));
  EXPECT_EQ(
      ls.column(QStringLiteral("select Productnumber, Quantity, sortposition from noteitems where NoteID = ? "
                               "order by sortposition"),
                {id}),
      (QStringList{"11101|2|1", "11102|1|2"}));
  EXPECT_EQ(ls.storedPref(QStringLiteral("pref.editdeliverynoteactual")), QStringLiteral("4003"));

  // Asked a third time and answered "Nein": nothing is booked.
  rec.questions.clear();
  rec.stockAnswer = false;
  const qint64 stockNow = stock(QStringLiteral("11101"));
  wiztest::runWizard(n, {header(QString(), QString()), items({}),
                         closing(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"))});
  EXPECT_EQ(rec.questions.size(), 1);
  EXPECT_EQ(stock(QStringLiteral("11101")), stockNow);
}

// A range whose minimum lies above its maximum: every save shows the
// message and puts the counter back to the minimum; the documents still
// get numbers of their own.
TEST_F(WizardFlow, ARangeWithItsMinimumAboveItsMaximumWrapsToTheMinimum) {
  PrefDoc::set(QStringLiteral("pref.EditQuotationActual"), QStringLiteral("3000"));
  PrefDoc::set(QStringLiteral("pref.EditQuotationMin"), QStringLiteral("3000"));
  PrefDoc::set(QStringLiteral("pref.EditQuotationMax"), QStringLiteral("2000"));
  const QString wrapped = QStringLiteral(
      "Die Maximale Vorgangsnummer wurde erreicht. Die Z\u00E4hlung beginnt wieder beim konfigurierten "
      "Minimum");
  QList<qint64> numbers;
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    rec.messages.clear();
    Note n;
    const wiztest::RunResult r =
        wiztest::runWizard(n, {header(QStringLiteral("Angebot"), QStringLiteral("Hinrichsen")),
                               items({{QStringLiteral("11101"), QStringLiteral("1")}}),
                               closing(QString(), QString(), QString())});
    EXPECT_FALSE(r.leftOpen) << rec.messages.join(" | ").toStdString();
    ASSERT_GT(n.NoteID, 0);
    EXPECT_TRUE(rec.messages.contains(wrapped)) << rec.messages.join(" | ").toStdString();
    EXPECT_EQ(ls.storedPref(QStringLiteral("pref.editquotationactual")), QStringLiteral("3000"));
    numbers
        << ls.value(QStringLiteral("select Notenumber from notes where _rowid = ?"), {n.NoteID}).toLongLong();
  }
  EXPECT_EQ(numbers, (QList<qint64>{3000, 3001}));
}

TEST_F(WizardFlow, AbortOnTheItemPageEndsTheWizardAndWritesNothing) {
  const qint64 notesBefore = ls.count(QStringLiteral("notes"));
  Note n;
  const wiztest::RunResult r = wiztest::runWizard(
      n, {header(QStringLiteral("Rechnung"), QStringLiteral("Hinrichsen")), [](QDialog* d) {
            auto* p = qobject_cast<NoteItemEdit*>(d);
            ASSERT_NE(p, nullptr);
            addProduct(p, QStringLiteral("11101"), QStringLiteral("1"));
            p->PushAbort->click();
          }});
  EXPECT_EQ(r.pagesShown, 2);
  EXPECT_EQ(n.Page, 0);
  EXPECT_TRUE(n.aborted);
  EXPECT_EQ(n.Itemcount(), 0);  // the page's items were not handed over
  EXPECT_EQ(ls.count(QStringLiteral("notes")), notesBefore);
  for (int f = 0; f < Vazizodu::kNoteFieldCount; ++f)
    EXPECT_TRUE(Vazizodu::notetablefields.preSaveValue(f).isEmpty()) << f;
  EXPECT_EQ(ls.storedPref(QStringLiteral("pref.editinvoiceactual")), QStringLiteral("5002"));
}

TEST_F(WizardFlow, EscapeOnTheHeaderAbortsAndBackAndForthKeepsTheItems) {
  // Header, items (one product), back to the header, forward: the item
  // page shows the same row again; then Escape on the item page aborts.
  Note n;
  int rowsShownAgain = -1;
  QString numberShownAgain;
  const wiztest::RunResult r =
      wiztest::runWizard(n, {header(QStringLiteral("Rechnung"), QStringLiteral("Hinrichsen")),
                             [](QDialog* d) {
                               auto* p = qobject_cast<NoteItemEdit*>(d);
                               addProduct(p, QStringLiteral("11101"), QStringLiteral("4"));
                               p->PushBackward->click();
                             },
                             [](QDialog* d) {
                               auto* p = qobject_cast<NoteEdit*>(d);
                               EXPECT_EQ(p->PopupCustomerSel->currentText(), QStringLiteral("Hinrichsen"));
                               p->PushForward->click();
                             },
                             [&](QDialog* d) {
                               auto* p = qobject_cast<NoteItemEdit*>(d);
                               rowsShownAgain = p->ListBoxItems->rowCount();
                               numberShownAgain = p->ListBoxItems->item(0, 2)->text();
                               QTest::keyClick(p, Qt::Key_Escape);
                             }});
  EXPECT_EQ(r.classes, (QStringList{"NoteEdit", "NoteItemEdit", "NoteEdit", "NoteItemEdit"}));
  EXPECT_EQ(rowsShownAgain, 1);
  EXPECT_EQ(numberShownAgain, QStringLiteral("11101"));
  EXPECT_TRUE(n.aborted);
  EXPECT_EQ(n.Page, 0);
}

TEST_F(WizardFlow, APageClosedByItsCloseBoxIsShownAgain) {
  Note n;
  const wiztest::RunResult r = wiztest::runWizard(
      n, {[](QDialog* d) { d->close(); }, header(QStringLiteral("Angebot"), QStringLiteral("Hinrichsen")),
          [](QDialog* d) { qobject_cast<NoteItemEdit*>(d)->PushAbort->click(); }});
  EXPECT_EQ(r.classes, (QStringList{"NoteEdit", "NoteEdit", "NoteItemEdit"}));
  EXPECT_TRUE(n.aborted);
}

TEST_F(WizardFlow, TheDeliveryDateIsStoredAsAnSqlDate) {
  Note n;
  wiztest::runWizard(
      n, {[](QDialog* d) {
            auto* p = qobject_cast<NoteEdit*>(d);
            p->setDeliveryDate(QDate(2026, 6, 11), true);  // moved to three days after the 10th
            header(QStringLiteral("Rechnung"), QStringLiteral("Hinrichsen"))(d);
          },
          items({{QStringLiteral("11101"), QStringLiteral("1")}}), closing(QString(), QString(), QString())});
  EXPECT_EQ(
      ls.column(QStringLiteral("select NoteDate, DeliveryDate from notes where _rowid = ?"), {n.NoteID}),
      (QStringList{"2026-06-10|2026-06-13"}));
}

}  // namespace

// "Speichern" while the web shop holds the store: told once what was not
// done and why, no stock question, nothing written, the page keeps what was
// typed; once the store is back the same press saves.
TEST_F(WizardFlow, ASaveWhileTheShopHoldsTheStoreIsRefusedOnceAndThePageStays) {
  const qint64 notesBefore = ls.count(QStringLiteral("notes"));
  QByteArray stored;
  QByteArray storedAfter;
  QStringList shown;
  QString heldText;
  QStringList asked;
  bool stayedOpen = false;
  QString rebate;
  Note n;
  const wiztest::RunResult r = wiztest::runWizard(
      n, {header(QStringLiteral("Lieferschein"), QStringLiteral("Hinrichsen")),
          items({{QStringLiteral("11101"), QStringLiteral("1")}}), [&](QDialog* d) {
            auto* p = qobject_cast<NoteEditBack*>(d);
            ASSERT_NE(p, nullptr);
            p->EditRebate->setText(QStringLiteral("10"));
            Datenbank::deinitialize();
            Datenbank::setHeldByShop(true);
            const auto bytes = [this] {
              QFile f(ls.vevo);
              return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
            };
            stored = bytes();
            rec.messages.clear();
            rec.questions.clear();
            p->PushSave->click();
            shown = rec.messages;
            heldText = Datenbank::closedText();
            asked = rec.questions;
            stayedOpen = p->isVisible() && n.Page == 3;
            rebate = p->EditRebate->text();
            storedAfter = bytes();
            Datenbank::setHeldByShop(false);
            Datenbank::initializeA();
            p->PushSave->click();
          }});
  EXPECT_EQ(shown, QStringList{NoteEditBack::notSavedText() + QStringLiteral("\n\n") + heldText});
  EXPECT_TRUE(asked.isEmpty()) << asked.join(" | ").toStdString();
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(rebate, QStringLiteral("10"));
  EXPECT_EQ(storedAfter, stored);
  EXPECT_FALSE(r.leftOpen);
  EXPECT_EQ(n.Page, 0);
  EXPECT_EQ(ls.count(QStringLiteral("notes")), notesBefore + 1);
}
