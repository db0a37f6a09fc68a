// The receipt lines the register prints on the on-screen receipt printer:
// header with tax rates, item and discount lines, cancellation lines, the
// subtotal, the payment, the tax lines and the closing lines.
#include "Cashier.h"

#include "CashierPrinter.h"
#include "MaskedField.h"
#include "db/PrefDoc.h"
#include "global/CashLine.h"
#include "global/NumberFormat.h"
#include "global/VazizoduBank.h"
#include "global/VazizoduFormat.h"
#include "global/VazizoduState.h"
#include "system/VexaSystem.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTableWidget>

namespace {

// A text at the start of a line, on as many lines as the paper needs.
void printWrapped(CashierPrinter& p, const QString& text) {
  // The current line is ended after each part, so the next print command starts at the left edge
  // again.
  for (const QString& line : ReceiptRoll::wrap(text, ReceiptRoll::kPaperWidth)) {
    p.printLine(line);
    p.newLine();
  }
}

QString quantityText(double q) { return NumberFormat::format(q, QStringLiteral("########")); }

// The article name of an item or cancellation line in its column: from tab
// stop 2 up to a small gap before the amount at tab stop 3, on as many
// lines as it needs, so that a long name never runs into the amount.
QStringList nameLines(const CashierPrinter& p, const QString& name, const QString& amount) {
  // The room for the name depends on the amount. Only the digits before the comma are measured, as
  // numberX places a number by that part; an amount without a comma is measured whole. If the
  // amount starts at 150 and tab stop 2 is at 57, the name gets 150 - 4 - 57 = 89 points. The
  // stops must be set before this is called.
  constexpr double kGap = 4;
  const ReceiptRoll& roll = p.roll();
  const QFontMetricsF metrics(ReceiptRoll::font());
  const qsizetype comma = amount.indexOf(QLatin1Char(','));
  const double amountLeft = ReceiptRoll::numberX(roll.tabStopPosition(3), roll.tabStopPosition(4),
                                                 metrics.horizontalAdvance(comma < 0 ? amount : amount.left(comma)));
  return ReceiptRoll::columnLines(name, amountLeft - kGap - roll.tabStopPosition(2));
}

// The rest of a name after its first line, each part in the name column of
// a line of its own.
void printNameRest(CashierPrinter& p, const QStringList& lines) {
  // Starts at 1 because the caller has already printed the first part beside the amount. A name
  // that fits on one line prints nothing here. Two tab stops lead to the name column.
  for (qsizetype i = 1; i < lines.size(); ++i) {
    p.tabStop();
    p.tabStop();
    p.printLine(lines.at(i));
    p.newLine();
  }
}

}  // namespace

void Cashier::tearLinePrint() {
  printer_->newLine();
  QString tear;
  for (int i = 0; i < 30; ++i) tear += QStringLiteral("- ");
  printer_->tearLine(tear);
  printer_->newLine();
}

void Cashier::headerPrint() {
  // Each receipt starts with the rates in force and empty tax sums.
  for (int i = 0; i < 4; ++i) {
    // This runs before the printer check, so rates and sums are reset even when no receipt is
    // printed. The position in PopupTax is the tax class: its entry 1 becomes taxRates_[1], and
    // classes without an entry get rate 0.
    taxRates_[static_cast<std::size_t>(i)] =
        i < PopupTax->count() ? NumberFormat::parseDouble(PopupTax->itemText(i)) : 0.0;
    taxSums_[static_cast<std::size_t>(i)] = Currency();
  }
  if (!printerOn_ || !printer_) return;
  CashierPrinter& p = *printer_;
  tearLinePrint();
  p.newLine();
  // A missing key prints nothing in either case; evenEmpty matters only for a key that exists with
  // an empty value.
  const auto line = [&p](const QString& key, bool evenEmpty) {
    if (!PrefDoc::exists(key)) return;
    const QString value = PrefDoc::get(key);
    if (value.isEmpty() && !evenEmpty) return;
    printWrapped(p, value);
  };
  line(QStringLiteral("company.EditName1"), true);
  line(QStringLiteral("company.EditName2"), false);
  line(QStringLiteral("company.EditName3"), false);
  line(QStringLiteral("company.EditAddress"), true);
  if (PrefDoc::exists(QStringLiteral("company.EditZIPCode"))) {
    p.printLine(PrefDoc::get(QStringLiteral("company.EditZIPCode")) + QStringLiteral("  "));
    if (PrefDoc::exists(QStringLiteral("company.EditCity"))) {
      // Moves tab stop 1 to 35 for the city column. newItemPrint sets the same stop to 47 again
      // before it prints an item.
      p.setTabStop(1, 35);
      p.tabStop();
      p.printLine(PrefDoc::get(QStringLiteral("company.EditCity")));
    }
    p.newLine();
  }
  p.printLine(QStringLiteral("____________________"));
  p.newLine();
}

// Takes the item from the entry fields, not from items_, so it must run while those fields still
// hold the item being sold.
void Cashier::newItemPrint() {
  if (!printerOn_ || !printer_) return;
  CashierPrinter& p = *printer_;
  const double q = NumberFormat::parseDouble(EditItemQuantity->text());
  const double g = NumberFormat::parseDouble(EditGrossPrice->text());
  const double rate = NumberFormat::parseDouble(EditTaxAmount->text());
  // Tab stops 1 to 5: the "x", the name, the amount, the currency sign and the tax class. They are
  // set before nameLines, which measures with stops 2 to 4, and they stay in force for the
  // cancellation and total lines that follow.
  const int stops[] = {47, 57, 175, 210, 220};
  for (int i = 0; i < 5; ++i) p.setTabStop(i + 1, stops[i]);
  const QString amount = CashierItems::amount(q * g);
  const QStringList name = nameLines(p, EditName1->text(), amount);
  p.printLine(quantityText(q));
  p.tabStop();
  p.printLine(QStringLiteral("x"));
  p.tabStop();
  p.printLine(name.first());
  p.tabStop();
  p.printNumber(amount);
  p.tabStop();
  p.printLine(Vazizodu::currencySign);
  p.tabStop();
  bool classFound = false;
  // The class digit is the index of the item's rate in taxRates_, as headerPrint filled it.
  // Comparing doubles for equality works here because both sides come from parseDouble, so the
  // same text gives the same value. A rate that is not in the table is logged and the line goes
  // out without a digit.
  for (int i = 0; i < 4; ++i) {
    if (taxRates_[static_cast<std::size_t>(i)] == rate) {
      p.printLine(QString::number(i));
      classFound = true;
    }
  }
  if (!classFound) VexaSystem::DebugLog(QStringLiteral("cashier.NewItemPrint:: Unbekannter Steuersatz"));
  p.newLine();
  // Follows the finished amount line, so the amount stays level with the first part of a long
  // name.
  printNameRest(p, name);

  const double percent = NumberFormat::parseDouble(EditDiscountItemPercent->text());
  const double discount = NumberFormat::parseDouble(EditDiscountItemPrice->text());
  if (percent == 0 && discount == 0) return;
  p.tabStop();
  p.printLine(QStringLiteral("-"));
  p.tabStop();
  // The amount off, so that the item line less the discount line gives the
  // position price to the cent (CashLine).
  const double off = CashLine::discountAmount({q, g, discount, percent});
  // The label names the percentage whenever one is entered, even if a fixed discount is entered
  // too; the amount printed beside it is the one CashLine works out from both.
  p.printLine(percent != 0 ? QStringLiteral("Preisnachlass ") + CashierItems::amount(percent) + QStringLiteral(" %")
                           : QStringLiteral("Preisnachlass "));
  p.tabStop();
  p.printNumber(CashierItems::amount(off * -1));
  p.tabStop();
  p.printLine(Vazizodu::currencySign);
  p.tabStop();
  p.newLine();
}

// Prints the last row of items_, so it has to be called while the cancelled item is still in the
// list. The count check protects back(), which must not be called on an empty list. No tab stops
// are set here: the line relies on those newItemPrint left behind.
void Cashier::cancelItemPrint() {
  if (!printerOn_ || !printer_ || items_.count() == 0) return;
  CashierPrinter& p = *printer_;
  const CashierItemRow& row = items_.rows().back();
  p.printLine(row.cells.value(CashierItems::Quantity));
  p.tabStop();
  p.printLine(QStringLiteral("x"));
  p.tabStop();
  // The stored cell is text; it is parsed and formatted again so that it has the same form as the
  // amount on the item line.
  const QString amount = CashierItems::amount(CashierItems::toNumber(row.cells.value(CashierItems::ItemPrice)));
  const QStringList name = nameLines(p, row.cells.value(CashierItems::Name1), amount);
  p.printLine(name.first());
  p.tabStop();
  p.printNumber(amount);
  p.tabStop();
  p.printLine(Vazizodu::currencySign);
  p.newLine();
  printNameRest(p, name);
}

void Cashier::subtotalItemsPrint() {
  if (!printerOn_ || !printer_) return;
  totalItemsPrintTotal(QStringLiteral("Summe"), TextFieldTotal->text());
}

// Uses printer_ unchecked, so callers must first make sure it is there, as subtotalItemsPrint and
// totalItemsPrint do. The tab stops are those of the item lines, which puts the totals under the
// item amounts.
void Cashier::totalItemsPrintTotal(const QString& label, const QString& fieldText) {
  CashierPrinter& p = *printer_;
  p.tabStop();
  p.printLine(QStringLiteral("*"));
  p.tabStop();
  p.printLine(label);
  p.tabStop();
  p.printNumber(CashierItems::amount(CashierItems::toNumber(fieldText)));
  p.tabStop();
  p.printLine(Vazizodu::currencySign);
  p.newLine();
}

// Needs printer_ to be set, like totalItemsPrintTotal. Classes whose sum is zero are left out.
// Class 1 at a rate of 7 is labelled "MwSt 1 7% "; QString::number writes no trailing zeros and
// uses a point for decimals whatever the locale.
void Cashier::totalItemsPrintVAT() {
  CashierPrinter& p = *printer_;
  for (int j = 0; j < 4; ++j) {
    const Currency sum = taxSums_[static_cast<std::size_t>(j)];
    if (sum == Currency()) continue;
    p.tabStop();
    p.tabStop();
    p.printLine(QStringLiteral("MwSt ") + QString::number(j) + QLatin1Char(' ') +
                QString::number(taxRates_[static_cast<std::size_t>(j)]) + QStringLiteral("% "));
    p.tabStop();
    p.printNumber(Vazizodu::CurrencyFormat(sum));
    p.tabStop();
    p.printLine(Vazizodu::currencySign);
    p.newLine();
  }
}

void Cashier::totalItemsPrint() {
  if (!printerOn_ || !printer_ || !currentSale_) return;
  CashierPrinter& p = *printer_;
  const cashsale& sale = *currentSale_;
  QRandomGenerator* random = QRandomGenerator::global();
  // These values are generated anew on each call and are not read from the sale. One call uses the
  // same IBAN and code in every payment block it prints. The code joins two nine-digit numbers
  // into 18 digits; the upper bound of bounded() is exclusive.
  const QString iban = Vazizodu::CreateIBAN();
  const QString bic = Vazizodu::CreateBIC();
  const QString code = QString::number(random->bounded(110010010, 891011101)) +
                       QString::number(random->bounded(110010010, 891011101));
  const QString customer = QString::number(random->bounded(100000, 10000000));

  // The four payment flags are tested independently, not as alternatives: a sale with two of them
  // set prints both blocks, each followed by the tax lines.
  if (sale.cashYES) {
    totalItemsPrintTotal(QStringLiteral("Bar"), TextFieldCash->text());
    totalItemsPrintTotal(QStringLiteral("R\u00FCckgeld"), TextFieldChange->text());
    totalItemsPrintVAT();
  }
  if (sale.electroniccashYES) {
    totalItemsPrintTotal(QStringLiteral("girocard"), EditElectronicCash->text());
    totalItemsPrintVAT();
    p.newLine();
    p.printLine(QStringLiteral("IBAN: ") + iban);
    p.newLine();
    p.printLine(QStringLiteral("TC: ") + code);
    p.newLine();
    p.newLine();
  }
  if (sale.directdebitYES) {
    totalItemsPrintTotal(QStringLiteral("Lastschrift"), EditDirectDebit->text());
    totalItemsPrintVAT();
    for (const QString& text :
         {QStringLiteral("IBAN: ") + iban, QStringLiteral("BIC: ") + bic, QStringLiteral("TC: ") + code}) {
      p.printLine(text);
      p.newLine();
    }
    p.newLine();
    // The acknowledgement and the signature line belong to the direct debit block alone.
    p.printLine(QStringLiteral("Hiermit erkenne ich die umseitig abgedruckten"));
    p.newLine();
    p.printLine(QStringLiteral("Zahlungsbedingungen an."));
    p.newLine();
    p.newLine();
    p.printLine(QStringLiteral("___________________________"));
    p.newLine();
    p.printLine(QStringLiteral("Unterschrift"));
    p.newLine();
  }
  if (sale.customercardYES) {
    totalItemsPrintTotal(QStringLiteral("Kundenkarte"), EditCustomerCard->text());
    totalItemsPrintVAT();
    p.printLine(QStringLiteral("KdNr: ") + customer);
    p.newLine();
  }
  p.printLine(QStringLiteral("Kassierer(in): ") + EditUser->text());
  p.newLine();
  p.printLine(QStringLiteral("Bon-Nr. ") + QString::number(sale.number));
  p.newLine();
  // Date and time are stored as separate texts and joined with a space before parsing, so the
  // receipt shows the time of the sale and not that of printing.
  const QDateTime when = Vazizodu::toDate(sale.DateSt + QLatin1Char(' ') + sale.TimeSt);
  p.printLine(Vazizodu::FormatDateTime(when));
  p.newLine();
  p.newLine();
  if (PrefDoc::initialized()) {
    const QString l1 = QStringLiteral("pref.EditCashierEndTextLine1");
    printWrapped(p, PrefDoc::exists(l1) ? PrefDoc::get(l1)
                                        : QStringLiteral("Wir w\u00FCnschen Ihnen einen sch\u00F6nen Tag"));
    for (const QString& key :
         {QStringLiteral("pref.EditCashierEndTextLine2"), QStringLiteral("pref.EditCashierEndTextLine3")}) {
      if (PrefDoc::exists(key)) printWrapped(p, PrefDoc::get(key));
    }
  }
}
