// The sale at the register: product lookup, ringing up, cancelling and
// returning positions, the subtotal and the payment.
#include "Cashier.h"

#include "CashierCustomerDisplay.h"
#include "CashierReturns.h"
#include "MaskedField.h"
#include "RecordEngine.h"
#include "db/Datenbank.h"
#include "db/PrefDoc.h"
#include "global/NumberFormat.h"
#include "global/VazizoduFieldTables.h"
#include "global/VazizoduFormat.h"
#include "global/VazizoduState.h"
#include "global/VexaTime.h"
#include "system/Platform.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <cmath>

namespace {

// Whole numbers from the leading digits of a text ("12", "12.7" -> 12).
qint64 leadingNumber(const QString& text) {
  return static_cast<qint64>(std::trunc(NumberFormat::parseDouble(text)));
}

}  // namespace

// ---- product lookup -------------------------------------------------------

bool Cashier::searchProduct(int column, const QString& text) {
  for (int r = 0; r < ListBoxProducts->rowCount(); ++r) {
    const QTableWidgetItem* cell = ListBoxProducts->item(r, column);
    const QString value = cell ? cell->text() : QString();
    if (value.compare(text, Qt::CaseInsensitive) != 0) continue;
    // The fields' text-change rules run on the copy (an 8-character article
    // number copied in confirms itself, which may copy the product again);
    // the EAN field knows by this count that a copy is under way.
    ++copyingProduct_;
    Datenbank::CopyFields(Vazizodu::kProductFieldCount, Vazizodu::productstablefields, this, ListBoxProducts,
                          r);
    --copyingProduct_;
    return true;
  }
  return false;
}

bool Cashier::searchProductNumber(const QString& number) {
  if (!searchProduct(6, number)) return false;
  if (customerDisplayOn_ && customerDisplay_)
    customerDisplay_->setDisplay(EditName1->text(), EditGrossPrice->text());
  return true;
}

bool Cashier::searchProductEAN(const QString& ean) { return searchProduct(1, ean); }

void Cashier::clearProductFields() {
  Datenbank::ClearFields(Vazizodu::kProductFieldCount, Vazizodu::productstablefields, this);
}

// ---- positions ------------------------------------------------------------

void Cashier::showItems() {
  const int rows = items_.count();
  ListBoxItems->setRowCount(rows);
  for (int r = 0; r < rows; ++r) {
    const CashierItemRow& row = items_.rows()[static_cast<std::size_t>(r)];
    for (int c = 0; c < CashierItems::kFieldCount; ++c) {
      QTableWidgetItem* cell = ListBoxItems->item(r, c);
      if (!cell) {
        cell = new QTableWidgetItem;
        ListBoxItems->setItem(r, c, cell);
      }
      cell->setText(row.cells.value(c));
      if (c > 0) {
        cell->setData(Qt::UserRole, row.mark);
        QFont f = ListBoxItems->font();
        f.setItalic(row.italic);
        f.setUnderline(row.underlined);
        cell->setFont(f);
      }
      const QString type = CashierItems::initializeItems().typeCode(c);
      if (type == QLatin1String("D")) cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
  }
}

void Cashier::resetPaymentArea() {
  TextFieldTotal->clear();
  TextFieldChange->clear();
  TextFieldCash->clear();
  TextFieldTotal->setEnabled(false);
  TextFieldCash->setEnabled(false);
  PushButtonSubtotal->setEnabled(true);
  PushButtonClose->setEnabled(false);
}

bool Cashier::refusedPosition(double price) {
  const QString refusal = items_.bookingRefusal(price);
  if (refusal.isEmpty()) return false;
  Platform::beep();
  Platform::message(refusal);
  return true;
}

bool Cashier::newItem() {
  const double q = CashierItems::toNumber(EditItemQuantity->text());
  const double g = CashierItems::toNumber(EditGrossPrice->text());
  const double price =
      CashierItems::positionPrice(q, g, CashierItems::toNumber(EditDiscountItemPrice->text()),
                                  CashierItems::toNumber(EditDiscountItemPercent->text()));
  if (refusedPosition(price)) return false;
  EditItemPrice->setText(CashierItems::amount(price));
  const auto textOf = [this](const QString& name) -> std::optional<QString> {
    for (QLineEdit* f : findChildren<QLineEdit*>())
      if (f->objectName().compare(name, Qt::CaseInsensitive) == 0) return f->text();
    return std::nullopt;
  };
  items_.append(EditItemID->text(), textOf, VexaTime::getDate(), QString());
  showItems();
  resetPaymentArea();
  newItemPrint();
  return true;
}

bool Cashier::cancelItem() {
  const int r = ListBoxItems->selectedItems().isEmpty() ? -1 : ListBoxItems->currentRow();
  switch (items_.cancel(r, EditItemID->text())) {
    case CashierItems::CancelResult::NoRow:
      return false;
    case CashierItems::CancelResult::AlreadyCancelled:
      Platform::beep();
      Platform::message(QStringLiteral("Diese Position wurde bereits storniert."));
      return false;
    case CashierItems::CancelResult::CounterPosition:
      Platform::beep();
      Platform::message(QStringLiteral("Eine Stornobuchung kann nicht storniert werden."));
      return false;
    case CashierItems::CancelResult::Cancelled:
      break;
  }
  showItems();
  ListBoxItems->selectRow(r);
  resetPaymentArea();
  // A subtotal taken before is void; the customer display stays as it was.
  currentSale_.reset();
  cancelItemPrint();
  return true;
}

void Cashier::returnItem() {
  CashierReturns dialog(this);
  dialog.setWindowModality(Qt::WindowModal);
  runReturns(dialog);
  if (dialog.aborted) return;
  if (!searchProductNumber(dialog.articleNumber)) {
    Platform::message(QStringLiteral("Vorausgew\u00E4hlte Art.-Nr. nicht gefunden."));
    return;
  }
  const double price = -dialog.articleQuantity * dialog.articleGrossPrice.toDouble();
  if (refusedPosition(price)) return;
  EditGrossPrice->setText(CashierItems::amount(dialog.articleGrossPrice.toDouble()));
  EditItemQuantity->setText(QString::number(-dialog.articleQuantity));
  EditItemPrice->setText(CashierItems::amount(CashierItems::toNumber(EditItemQuantity->text()) *
                                              CashierItems::toNumber(EditGrossPrice->text())));
  const auto textOf = [this](const QString& name) -> std::optional<QString> {
    for (QLineEdit* f : findChildren<QLineEdit*>())
      if (f->objectName().compare(name, Qt::CaseInsensitive) == 0) return f->text();
    return std::nullopt;
  };
  items_.append(EditItemID->text(), textOf, VexaTime::getDate(), QStringLiteral("retoure"));
  showItems();
  resetPaymentArea();
  newItemPrint();
}

// ---- subtotal and payment -------------------------------------------------

bool Cashier::takeReceiptNumber(cashsale& sale, QString& refusal, const QString& notDone) {
  using Outcome = Datenbank::FreeNumber::Outcome;
  refusal.clear();
  if (!Datenbank::forAction(notDone)) return false;
  const Datenbank::FreeNumber next =
      Datenbank::SearchFreeNumber(PrefDoc::get(QStringLiteral("pref.EditSalesSlipMin")),
                                  PrefDoc::get(QStringLiteral("pref.EditSalesSlipActual")),
                                  PrefDoc::get(QStringLiteral("pref.EditSalesSlipMax")),
                                  QStringLiteral("cashsales"), QStringLiteral("number"));
  refusal.clear();
  switch (next.outcome) {
    case Outcome::Found:
      sale.number = NumberFormat::parseInteger(next.number);
      return true;
    case Outcome::QueryFailed:
      // The search has shown the database error; nothing more to tell.
      return false;
    case Outcome::NoneFree:
      // Every number tried is taken, or the range holds none to try.
      refusal = QStringLiteral(
          "Es steht keine freie Bon-Nummer zur Verf\u00FCgung (alle Nummern des Nummernkreises vergeben "
          "oder Minimum \u00FCber Maximum).");
      return false;
    case Outcome::NotConnected:
      // The search says nothing of a database it cannot connect.
      refusal =
          QStringLiteral("Es steht keine freie Bon-Nummer zur Verf\u00FCgung (Datenbank nicht erreichbar).");
      return false;
  }
  return false;
}

bool Cashier::subtotalItems() {
  auto sale = std::make_unique<cashsale>(EditUser->text(), leadingNumber(EditUserID->text()),
                                         EditCashierName->text(), leadingNumber(EditCashierID->text()));
  QString refusal;
  if (!takeReceiptNumber(*sale, refusal, notSubtotalledText())) {
    // No receipt without a number of its own.
    Platform::beep();
    if (!refusal.isEmpty()) Platform::message(refusal + QLatin1Char(' ') + notSubtotalledText());
    return false;
  }
  const CashierItems::Subtotal s = items_.subtotal(taxRates_);
  // The class sums of this subtotal alone: taking the subtotal again (after
  // a cancellation) never counts a position twice.
  for (std::size_t j = 0; j < 4; ++j) taxSums_[j] = s.tax[j];
  if (customerDisplayOn_ && customerDisplay_)
    customerDisplay_->setDisplay(QStringLiteral("SUMME"), Vazizodu::CurrencyFormat(s.total));
  sale->itemcount = s.itemCount;
  for (int j = 0; j < 4; ++j)
    if (taxSums_[static_cast<std::size_t>(j)] != Currency())
      sale->setTax(j, taxRates_[static_cast<std::size_t>(j)], taxSums_[static_cast<std::size_t>(j)]);
  TextFieldTotal->setText(Vazizodu::CurrencyFormat(s.total));
  sale->totalamount = Vazizodu::ToCurrency(TextFieldTotal->text());
  currentSale_ = std::move(sale);
  TextFieldTotal->setEnabled(true);
  TextFieldCash->setEnabled(true);
  PushButtonSubtotal->setEnabled(false);
  subtotalItemsPrint();
  return true;
}

bool Cashier::totalItems(const QString& token) {
  if (!currentSale_) return false;
  cashsale& sale = *currentSale_;
  // A payment tried again after a failed save starts from a clean record.
  sale.cashYES = sale.electroniccashYES = sale.directdebitYES = sale.customercardYES = false;
  sale.cashamount = sale.changeamount = sale.electroniccashamount = sale.directdebitamount =
      sale.customercardamount = Currency();
  const Currency total = Vazizodu::ToCurrency(TextFieldTotal->text());
  QString paidWith;  // the card payment's word on the customer display
  if (token == QLatin1String("ENTER")) {
    // A text that reads as no amount ("1'250.00") is no amount of 0: it is
    // told as what it is and stays in the field to be corrected.
    const QString typed = TextFieldCash->text().trimmed();
    const std::optional<Currency> read = Currency::parse(typed);
    if (!typed.isEmpty() && !read) {
      Platform::message(QStringLiteral("Der gegebene Betrag \u201E") + typed +
                        QStringLiteral("\u201C ist keine g\u00FCltige Zahl."));
      TextFieldChange->clear();
      return false;
    }
    const Currency given = read.value_or(Currency());
    TextFieldCash->setText(Vazizodu::CurrencyFormat(given));
    const Currency change = given - total;
    TextFieldChange->setText(Vazizodu::CurrencyFormat(change));
    sale.changeamount = change;
    if (change < Currency()) {
      Platform::message(QStringLiteral("Der gegebene Betrag ist zu niedrig."));
      TextFieldChange->clear();
      return false;
    }
    sale.cashYES = true;
    sale.cashamount = Vazizodu::ToCurrency(TextFieldCash->text());
  } else {
    QLineEdit* field = nullptr;
    if (token == QLatin1String("CH1")) {
      field = EditElectronicCash;
      paidWith = QStringLiteral("Girocard");
      sale.electroniccashYES = true;
      sale.electroniccashamount = total;
    } else if (token == QLatin1String("CH2")) {
      field = EditDirectDebit;
      paidWith = QStringLiteral("Lastschrift");
      sale.directdebitYES = true;
      sale.directdebitamount = total;
    } else if (token == QLatin1String("CH3")) {
      field = EditCustomerCard;
      paidWith = QStringLiteral("Kundenkarte");
      sale.customercardYES = true;
      sale.customercardamount = total;
    } else {
      return false;
    }
    field->setText(TextFieldTotal->text());
  }

  // The receipt with its positions and stock: all or nothing. Its number is
  // taken when it is stored, so a number used meanwhile (by another register
  // or a refused attempt) never blocks the retry. A sale that could not be
  // stored stays open with its positions and shows nothing as paid; nothing
  // is printed. A failure the search has told already gets no second box.
  const auto refuse = [&](const QString& text) {
    if (!text.isEmpty()) Platform::message(text);
    TextFieldChange->clear();
    EditElectronicCash->clear();
    EditDirectDebit->clear();
    EditCustomerCard->clear();
    return false;
  };
  QString refusal;
  if (!takeReceiptNumber(sale, refusal, notStoredText()))
    return refuse(refusal.isEmpty() ? refusal : refusal + QLatin1Char(' ') + notStoredText());
  if (!sale.saveWithItems(items_.rows()))
    return refuse(QStringLiteral("Fehler: Der Bon konnte nicht gespeichert werden!"));
  if (customerDisplayOn_ && customerDisplay_) {
    if (sale.cashYES)
      customerDisplay_->setDisplay(
          QStringLiteral("Gegeben: ") + Vazizodu::CurrencyFormat(sale.cashamount) + QLatin1Char(' ') +
              Vazizodu::currencySign,
          QStringLiteral("R\u00FCck: ") + Vazizodu::CurrencyFormat(sale.changeamount));
    else
      customerDisplay_->setDisplay(paidWith + QStringLiteral(" :") + Vazizodu::CurrencyFormat(total),
                                   QString());
  }
  PrefDoc::set(QStringLiteral("Pref.EditsalesslipActual"), QString::number(sale.number));
  totalItemsPrint();

  TextFieldTotal->setEnabled(false);
  TextFieldCash->setEnabled(false);
  TextFieldChange->setEnabled(false);
  PushButtonSubtotal->setEnabled(false);
  PushButtonClose->setEnabled(true);
  PushButtonReturns->setEnabled(true);
  items_.clear();
  showItems();
  EditElectronicCash->clear();
  EditDirectDebit->clear();
  EditCustomerCard->clear();
  return true;
}
