// Positions of the sale in progress: field table, ringing up, cancelling and
// the subtotal.
#include "CashierItems.h"

#include "global/CashLine.h"
#include "global/NumberFormat.h"
#include "global/VazizoduFormat.h"

#include <QLocale>

#include <cmath>

namespace {

// These words are stored in the rows and decide whether a row counts, so they must stay in step
// with the marks that callers pass to append.
const QString kCancelled = QStringLiteral("storniert");
const QString kCounter = QStringLiteral("stornobuchung");
const QString kReturn = QStringLiteral("retoure");

}  // namespace

// The one test that bookingRefusal and subtotal share, so both always work on the same set of
// rows. Any mark other than empty or a return keeps the row out of the sums.
bool CashierItemRow::booked() const {
  return mark.isEmpty() || mark.compare(kReturn, Qt::CaseInsensitive) == 0;
}

FieldTable CashierItems::initializeItems() {
  struct Def {
    const char* width;
    const char* header;
    const char* control;
    const char* column;
    const char* type;
  };
  // The order is that of the enum Column, which indexes the cells directly: entry 9, for example,
  // is "itemprice" and ItemPrice is 9. Inserting or moving an entry means changing the enum, and
  // the list's columns move with it.
  static const Def defs[kFieldCount] = {
      {"0%", "", "EditItemID", "_rowID", "S"},
      {"10%", "Menge", "EditItemQuantity", "Quantity", "I"},
      {"0%", "ID", "EditID", "productID", "I"},
      {"15%", "Art.-Nr.", "EditNumber", "number", "S"},
      {"28%", "Bezeichnung 1", "EditName1", "name1", "S"},
      {"23%", "Bezeichnung 2", "EditName2", "name2", "S"},
      {"0%", "EK-Preis (netto)", "EditNetPrice", "netPrice", "D"},
      {"12%", "BVP", "EditGrossPrice", "grossPrice", "D"},
      {"0%", "Steuersatz in Prozent", "EditTaxAmount", "taxAmount", "D"},
      {"12%", "Preis", "EditItemPrice", "itemprice", "D"},
      {"0%", "", "EditCashsaleID", "CashsaleID", "I"},
      {"0%", "", "EditDivision", "Division", "S"},
      {"0%", "", "EditProductClass", "ProductClass", "S"},
      {"0%", "", "EditProductKind", "ProductKind", "S"},
      {"0%", "", "", "DateSt", "S"},
      {"0%", "", "", "TimeSt", "S"},
      {"0%", "", "EditDiscountItemPrice", "DiscountItemPrice", "D"},
      {"0%", "", "EditDiscountItemPercent", "DiscountItemPercent", "D"},
  };
  FieldTable t(kFieldCount, false);
  t.setTableName(QStringLiteral("cashsaleitems"));
  for (int i = 0; i < kFieldCount; ++i) {
    t.setCell(FieldTable::Width, i, QString::fromUtf8(defs[i].width));
    t.setCell(FieldTable::Header, i, QString::fromUtf8(defs[i].header));
    t.setCell(FieldTable::ControlName, i, QString::fromUtf8(defs[i].control));
    t.setCell(FieldTable::Column, i, QString::fromUtf8(defs[i].column));
    t.setCell(FieldTable::TypeCode, i, QString::fromUtf8(defs[i].type));
  }
  return t;
}

QString CashierItems::amount(double value) {
  return NumberFormat::format(value, QStringLiteral("-#####,##0.00"));
}

double CashierItems::toNumber(const QString& text) { return NumberFormat::parseDouble(text); }

double CashierItems::positionPrice(double q, double g, double d, double p) {
  return CashLine::charged({q, g, d, p});
}

QString CashierItems::bookingRefusal(double positionPrice) const {
  const QString limit = QStringLiteral(
      "\n\nBetr\u00E4ge k\u00F6nnen nur bis 999.999.999,99 \u20AC (und bis -999.999.999,99 \u20AC) berechnet "
      "werden. Die Position wurde nicht gebucht.");
  // The position is checked alone first, so the message names the position rather than the receipt
  // when it is too large by itself.
  if (!Currency::inputRefusal(positionPrice).isEmpty())
    return QStringLiteral("Der Betrag der Position ist zu gro\u00DF.") + limit;
  // The rows already booked are added to the new price. With 999.999.990,00 on the receipt, a
  // position of 20,00 is refused, although it is small. Cancelled rows and their counter-positions
  // add nothing.
  double total = positionPrice;
  for (const CashierItemRow& row : rows_)
    if (row.booked()) total += toNumber(row.cells[ItemPrice]);
  if (!Currency::inputRefusal(total).isEmpty())
    return QStringLiteral("Die Summe des Bons w\u00E4re zu gro\u00DF.") + limit;
  return QString();
}

int CashierItems::append(const QString& itemId, const ControlText& textOf, const QDateTime& now,
                         const QString& mark) {
  CashierItemRow row;
  row.mark = mark;
  row.underlined = mark == kReturn;
  row.cells.reserve(kFieldCount);
  row.cells << itemId;
  // One cell is added per pass even when it stays empty, since the index of a cell is its column.
  // Starting at 1 leaves out the position's ID, which is passed in.
  for (int i = 1; i < kFieldCount; ++i) {
    QString cell;
    const QString name = fields_.controlName(i);
    if (!name.isEmpty()) {
      if (const std::optional<QString> text = textOf(name)) {
        const QString type = fields_.typeCode(i);
        // Decimal fields are brought into one notation, so "1234,5" is stored as "1.234,50" and an
        // empty control as "0,00". Other types keep their text as typed.
        cell = type == QLatin1String("D") ? amount(toNumber(*text)) : *text;
      }
    }
    row.cells << cell;
  }
  // The field table names no control for the date and time, so the loop left both cells empty.
  // They can be set by index only because all 18 cells exist by now.
  row.cells[DateSt] = now.date().toString(QStringLiteral("yyyy-MM-dd"));
  row.cells[TimeSt] = Vazizodu::FormatTime(now.time(), Vazizodu::DateStyle::Long);
  rows_.push_back(std::move(row));
  return count() - 1;
}

CashierItems::CancelResult CashierItems::cancel(int r, const QString& itemId) {
  if (r < 0 || r >= count()) return CancelResult::NoRow;
  CashierItemRow& original = rows_[static_cast<std::size_t>(r)];
  // A second cancellation would add another counter-position for the same sale, and a
  // counter-position is itself the result of one, so both are turned away before anything changes.
  if (original.mark.compare(kCancelled, Qt::CaseInsensitive) == 0) return CancelResult::AlreadyCancelled;
  if (original.mark.compare(kCounter, Qt::CaseInsensitive) == 0) return CancelResult::CounterPosition;
  // Copied before the original is marked, so article, names and net price carry over unchanged and
  // only the fields set below differ.
  CashierItemRow counter = original;
  counter.cells[ItemID] = itemId;
  counter.mark = kCounter;
  counter.italic = true;
  counter.underlined = false;
  // A quantity of "3" becomes "-3,00", because the result passes through the amount format.
  // Subtracting from 0 instead of using a minus sign keeps a zero from turning into negative zero.
  for (const int c : {int(Quantity), int(ItemPrice), int(TaxAmount)})
    counter.cells[c] = amount(0 - toNumber(original.cells[c]));
  original.mark = kCancelled;
  original.italic = true;
  // Appending can move the vector's storage and leave the reference to the original dangling, so
  // every change to that row has to come before this line.
  rows_.push_back(std::move(counter));
  return CancelResult::Cancelled;
}

CashierItems::Subtotal CashierItems::subtotal(const std::array<double, 4>& rates) const {
  Subtotal s;
  for (const CashierItemRow& row : rows_) {
    if (!row.booked()) continue;
    const double price = toNumber(row.cells[ItemPrice]);
    const Currency line = Currency::fromDouble(price);
    // Absolute values keep returns from lowering the count: a sale of 2 and a quantity of -1 give
    // 3.
    s.itemCount += std::fabs(toNumber(row.cells[Quantity]));
    const double rate = toNumber(row.cells[TaxAmount]);
    for (std::size_t j = 0; j < rates.size(); ++j) {
      // The price includes the tax, so the net part is divided out: 119,00 at 19 percent is 100,00
      // net and 19,00 tax. The tax is converted to Currency row by row before it is summed. A row
      // whose rate equals none of the four adds no tax but still counts in the total.
      if (rate == rates[j]) s.tax[j] += Currency::fromDouble(price - price / (rate / 100 + 1));
    }
    s.total += line;
  }
  return s;
}
