// The document totals: see CalculateInvoice.h.
#include "CalculateInvoice.h"

#include "db/Datenbank.h"
#include "db/cSmartSQL.h"
#include "global/NumberFormat.h"
#include "global/VazizoduFormat.h"

namespace {

// a - a * percent / 100, in doubles, back to four decimals.
Currency rebated(Currency amount, double percent) {
  // The amount passes through double and back, so the result is cut to Currency's four decimals on
  // each call; 10.50 at 3 percent gives 10.185.
  const double a = amount.toDouble();
  return Currency::fromDouble(a - a * percent / 100.0);
}

// A stored number, whatever kind the database delivered.
Currency storedAmount(const DatabaseColumn& column) {
  // A NULL price becomes 0, which lets a row with neither price compare equal to Currency() in
  // compute() and count as a text line.
  if (column.IsNull()) return Currency();
  return CalculateInvoice::amountOf(column.Value());
}

}  // namespace

QString InvoiceTotals::unclassifiedWarning() const {
  if (unclassifiedCount == 0) return QString();
  const QString names = unclassifiedNames.join(QStringLiteral(", "));
  // The four texts go into a single arg() call, which fills all markers in one pass; a product
  // name that itself contains "%1" stays as it is.
  return QStringLiteral(
             "Achtung: %1 ohne Steuerklasse 1 bis 4 (%2): netto %3, Steuer %4 sind im "
             "Rechnungsbetrag enthalten. Bitte die Steuerklasse der Position prüfen.")
      .arg(unclassifiedCount == 1 ? QStringLiteral("1 Position")
                                  : QStringLiteral("%1 Positionen").arg(unclassifiedCount),
           names, Vazizodu::CurrencyText(unclassifiedNet),
           Vazizodu::CurrencyText(unclassifiedTax.roundedToCents()));
}

// One pass over the rows fills the sums per class and the overall nets; the totals are then
// derived from those sums, so cent rounding happens on sums and not on single lines.
InvoiceTotals CalculateInvoice::compute(const std::vector<InvoiceItem>& items, const InvoiceInputs& inputs) {
  InvoiceTotals out;
  Currency n1;
  std::array<Currency, 4> classNet{};
  std::array<Currency, 4> classTax{};
  std::array<Currency, 4> classRate{};

  // Each row: rebated gross and net, the line tax, summed by class.
  for (const InvoiceItem& item : items) {
    const Currency grossR = rebated(item.gross, inputs.rebate);
    const Currency netR = rebated(item.net, inputs.rebate);
    // Tax is the difference of the two rebated amounts, not net times rate: net 100, gross 119 and
    // 10 percent rebate give 107.10 - 90 = 17.10. The stored rate is only carried along for
    // display and for the empty test below.
    const Currency tax = grossR - netR;
    // Both branches test stored values, not rebated ones, so a row with a price is still counted
    // under a 100 percent rebate.
    if (item.taxClass >= 1 && item.taxClass <= 4) {
      const auto k = static_cast<std::size_t>(item.taxClass - 1);
      classTax[k] += tax;
      classNet[k] += netR;
      n1 += netR;
      out.netPreRebate += item.net;
      classRate[k] = Currency::fromDouble(item.rate);
    } else if (item.net != Currency() || item.gross != Currency()) {
      // Not silently dropped: counted and reported.
      ++out.unclassifiedCount;
      out.unclassifiedNames << (item.name.isEmpty() ? QStringLiteral("ohne Namen") : item.name);
      out.unclassifiedNet += netR;
      out.unclassifiedTax += tax;
      n1 += netR;
      out.netPreRebate += item.net;
    }
  }

  // Nets: the rebate amount unrounded, the net after rebate in cents.
  out.rebateAmount = out.netPreRebate - n1;
  // Rounding the rebate first can differ by a cent from rounding the rebated net: 10.50 at 3
  // percent has a rebate of 0.315, rounded 0.32, so the net is 10.18, while 10.185 itself would
  // round to 10.19. A class base is rounded the second way, so the bases need not add up to this
  // net.
  out.netPostRebate = (out.netPreRebate - out.rebateAmount.roundedToCents()).roundedToCents();

  // Classes and the total.
  Currency total = out.netPostRebate;
  for (std::size_t k = 0; k < 4; ++k) {
    TaxClassTotal& c = out.classes[k];
    c.empty = classRate[k] == Currency();
    // A skipped class keeps the defaults of TaxClassTotal; its nets are already in the total
    // through netPostRebate.
    if (c.empty) continue;
    c.rate = classRate[k];
    c.base = classNet[k].roundedToCents();
    c.tax = classTax[k];
    total += classTax[k].roundedToCents();
  }
  // Only the tax is added here, since the unclassified nets already went into n1.
  total += out.unclassifiedTax.roundedToCents();
  total += inputs.shippingCosts;
  out.total = total;

  // Cash discount, not rounded.
  out.cashDiscountAmount = Currency::fromDouble(total.toDouble() * inputs.cashDiscount / 100.0);
  // A total of 107.10 with 2 percent gives a discount of 2.142 and 104.958 here, so callers get
  // fractions of a cent.
  out.totalDiscounted = total - out.cashDiscountAmount;
  return out;
}

std::vector<InvoiceItem> CalculateInvoice::loadItems(SQLiteDatabase& db, const QVariant& noteId) {
  cSmartSQL sql;
  sql.AddTable(QStringLiteral("noteitems"));
  sql.AddFields({QStringLiteral("itemnetprice"), QStringLiteral("taxid"), QStringLiteral("producttaxamount"),
                 QStringLiteral("itemgrossprice"), QStringLiteral("productname1")});
  sql.AddSimpleWhereClause(QStringLiteral("noteID"), noteId);
  // The order decides which rate a class shows, because compute() lets the last row of a class
  // win.
  sql.AddOrderClause(QStringLiteral("_rowid"));
  RowSet rs = Datenbank::SelectSQL(db, sql);
  std::vector<InvoiceItem> items;
  items.reserve(static_cast<std::size_t>(rs.RowCount()));
  for (rs.MoveToFirstRow(); !rs.AfterLastRow(); rs.MoveToNextRow()) {
    InvoiceItem item;
    item.net = storedAmount(rs.Column(QStringLiteral("itemnetprice")));
    item.gross = storedAmount(rs.Column(QStringLiteral("itemgrossprice")));
    const DatabaseColumn k = rs.Column(QStringLiteral("taxid"));
    // percentOf accepts numbers and text alike, and the cast drops any fraction. NULL becomes
    // class 0, which compute() reports as unclassified if the row has a price.
    item.taxClass = k.IsNull() ? 0 : static_cast<qint64>(percentOf(k.Value()));
    item.rate = percentOf(rs.Column(QStringLiteral("producttaxamount")).Value());
    item.name = rs.Column(QStringLiteral("productname1")).StringValue();
    items.push_back(item);
  }
  return items;
}

std::optional<Currency> CalculateInvoice::defaultRateOfClass2(SQLiteDatabase& db) {
  cSmartSQL sql;
  sql.AddTable(QStringLiteral("tax"));
  sql.AddField(QStringLiteral("amount"));
  sql.AddSimpleWhereClause(QStringLiteral("_rowid"), 2);
  const RowSet rs = Datenbank::SelectSQL(db, sql);
  if (rs.RowCount() == 0) return std::nullopt;
  // A row whose amount is NULL yields 0, not nullopt.
  return amountOf(rs.Value(0, 0));
}

double CalculateInvoice::percentOf(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return 0.0;
  switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
      return value.toDouble();
    default:
      break;
  }
  if (value.canConvert<Currency>() && value.typeId() == qMetaTypeId<Currency>())
    return value.value<Currency>().toDouble();
  QString text = value.toString().trimmed();
  text.remove(QLatin1Char('%'));
  // The second trim removes the blank left before the percent sign: "5,00 %" becomes "5,00 " and
  // then "5,00".
  return NumberFormat::parseDouble(text.trimmed());
}

Currency CalculateInvoice::amountOf(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return Currency();
  if (value.typeId() == qMetaTypeId<Currency>()) return value.value<Currency>();
  switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
      // Whole numbers are scaled in integers, without a detour through double.
      return Currency::fromRaw(value.toLongLong() * Currency::kScale);
    case QMetaType::Double:
    case QMetaType::Float:
      return Currency::fromDouble(value.toDouble());
    default:
      break;
  }
  QString text = value.toString();
  text.remove(QLatin1Char('%'));
  return Vazizodu::ToCurrency(text.trimmed());
}
