// One source day's cash sales copied to a target day, sale by sale.
#include "CashSalesDayCopy.h"

#include "global/CashLine.h"
#include "global/Decimal.h"
#include "global/VazizoduFormat.h"
#include "system/VexaSystem.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace {

// Copies a day's sales in two stages: prepare() reads the tax rates and the whole source day into
// memory, then each copyNext() writes one sale from that snapshot. A sale is either multiplied by
// the factor or priced anew from the products table, and both ways insert the sale row first
// because its lines need the new row id. prepare() must succeed before the first copyNext().
// Errors come back as false plus a message, possibly with rows already written, so the caller has
// to roll back.
const char kWriteError[] = "Datenbank Transaction-Schreibfehler";

// Finds a column by name in a SELECT * result, so the table's column order does not matter. Case
// is ignored, as SQLite does for column names; -1 means the column is absent.
int columnIndex(const QStringList& names, const char* column) {
  const QString c = QString::fromLatin1(column);
  for (int i = 0; i < names.size(); ++i)
    if (names[i].compare(c, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

bool yes(const QVariant& v) { return Vazizodu::CheckBooleanValue(v); }

// The value lists in copyByFactor() and copyAtCurrentPrices() are bound by position and must
// follow this column order exactly. A column added here needs a value at the same place in both.
const char kSaleInsert[] =
    "INSERT INTO cashsales (username, userID, cashierName, cashierID, cashamount, cashyes, totalamount, "
    "changeamount, taxamount1, tax1, taxamount2, tax2, taxamount3, tax3, taxamount4, tax4, directdebitYES, "
    "directdebitamount, electroniccashYES, electroniccashamount, customercardYES, customercardamount, "
    "itemcount, "
    "number, datest, timest, datetime) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
// A copied line leaves both discount columns to their defaults; a rebuilt
// one writes its percentage.
const char kCopiedLineInsert[] =
    "INSERT INTO cashsaleitems (quantity, productid, number, name1, name2, netprice, grossprice, taxamount, "
    "itemprice, cashsaleID, division, productclass, productkind, datest) "
    "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
// cashsaleID is the tenth column, index 9; copyAtCurrentPrices() fills that position late, so
// moving the column means changing the index there too.
const char kRebuiltLineInsert[] =
    "INSERT INTO cashsaleitems (quantity, productid, number, name1, name2, netprice, grossprice, taxamount, "
    "itemprice, cashsaleID, division, productclass, productkind, datest, discountItemPercent) "
    "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";

}  // namespace

// The set is emptied first, so after a failed select it holds no ids from an earlier call.
bool CashSalesDayCopy::standingSales(SQLiteDatabase& db, Standing& ids, QString& error) {
  ids.clear();
  const auto rows = db.SelectSQL(QStringLiteral("SELECT _rowid FROM cashsales"));
  if (!rows) {
    error = QStringLiteral("Keine Cashsale-Daten");
    return false;
  }
  ids.reserve(rows->RowCount());
  for (const QVariantList& r : rows->Rows()) ids.insert(r.value(0).toLongLong());
  return true;
}

CashSalesDayCopy::CashSalesDayCopy(SQLiteDatabase& db, QString sourceDay, QString targetDay, double factor,
                                   Rounding rounding, DrawFn draw, const Standing* standing)
    : db_(db),
      source_(std::move(sourceDay)),
      target_(std::move(targetDay)),
      factor_(factor),
      rounding_(rounding),
      draw_(std::move(draw)),
      standing_(standing) {
  // bounded() excludes its upper limit, hence high + 1: a draw from 1 to 100 can return 100. A
  // caller that passes its own function can make the cash amounts repeatable.
  if (!draw_) draw_ = [](int low, int high) { return QRandomGenerator::global()->bounded(low, high + 1); };
}

// Meant to run once per object: rates and sales are appended to the members without clearing them,
// so a second call would queue the day's sales twice.
bool CashSalesDayCopy::prepare(QString& error) {
  // Every factor scales the amounts, 0 and a negative one too; a text that
  // read as no number never gets here as a number.
  if (!std::isfinite(factor_)) {
    error = QStringLiteral("Der Inflationsfaktor ist keine Zahl.");
    return false;
  }
  // Tax rates by their row id; only the sales rebuilt at current prices
  // need them: the two lowest rates for every sale, and the row of each
  // line's tax class.
  const auto tax = db_.SelectSQL(QStringLiteral("SELECT _rowid, amount FROM tax ORDER BY _rowid"));
  if (!tax) {
    error = QStringLiteral("Die Steuersätze konnten nicht gelesen werden: ") + db_.ErrorMessage();
    return false;
  }
  // A separate list is sorted so that rates_ keeps each rate paired with its row id. With row 1 at
  // 19 and row 2 at 7, the sorted list is 7, 19, making lowestRate_ 7 and secondRate_ 19.
  std::vector<double> ascending;
  for (const QVariantList& r : tax->Rows()) {
    rates_.push_back({r.value(0).toLongLong(), r.value(1).toDouble()});
    ascending.push_back(r.value(1).toDouble());
  }
  // Too few rates are only noted here, since the factor path works without them.
  twoRates_ = ascending.size() >= 2;
  std::sort(ascending.begin(), ascending.end());
  if (twoRates_) {
    lowestRate_ = ascending[0];
    secondRate_ = ascending[1];
  }
  // 17 significant digits are enough to identify a double exactly, so the log shows the factor
  // really used.
  VexaSystem::DebugLog(QStringLiteral("Copy2Date Inflation Factor: ") + QString::number(factor_, 'g', 17));
  VexaSystem::DebugLog(QStringLiteral("Copy2Date Start"));

  // Snapshot of the day: its sales and all their lines, read before the first insert.
  const auto sales =
      db_.SelectSQL(QStringLiteral("SELECT * FROM cashsales WHERE datest = ? ORDER BY _rowid"), {source_});
  if (!sales) {
    error = QStringLiteral("Keine Cashsale-Daten");
    return false;
  }
  saleColumns_ = sales->ColumnNames();
  const int idAt = columnIndex(saleColumns_, "_rowid");
  for (const QVariantList& row : sales->Rows()) {
    // Skips sales that were not in the set taken before the run, such as copies written to this
    // day by an earlier step.
    if (standing_ && !standing_->contains(row.value(idAt).toLongLong())) continue;
    const auto lines =
        db_.SelectSQL(QStringLiteral("SELECT * FROM cashsaleitems WHERE cashsaleID = ? ORDER BY _rowid"),
                      {row.value(idAt)});
    // Only a failed select stops the day. A sale with no lines is accepted into the snapshot; the
    // factor path then copies just its sale row, while the current-price path refuses it.
    if (!lines) {
      error = QStringLiteral("Keine CashsaleItems gefunden! Bitte Entwickler kontaktieren!");
      return false;
    }
    if (lineColumns_.isEmpty()) lineColumns_ = lines->ColumnNames();
    sales_.push_back({row, lines->Rows()});
  }
  // With no sale in the snapshot no line select has run, so the column names are fetched by a
  // query that returns no rows.
  if (lineColumns_.isEmpty()) {
    const auto none = db_.SelectSQL(QStringLiteral("SELECT * FROM cashsaleitems WHERE 0"));
    if (none) lineColumns_ = none->ColumnNames();
  }
  VexaSystem::DebugLog(QStringLiteral("--> RecordCount :") + QString::number(sales_.size()));
  return true;
}

// NULL stays NULL instead of becoming 0. With factor 1.1, 12.34 becomes 13.574, stored as 13.57 at
// two decimals and as 13.574 at four.
QVariant CashSalesDayCopy::scaled(const QVariant& value) const {
  return value.isNull()
             ? value
             : QVariant(Decimal::roundHalfAway(value.toDouble() * factor_, rounding_.amountDecimals));
}

// With no decimals the result is bound as an integer rather than a double: 3 times 1.1 is stored
// as 3, but as 3.3 when two decimals are kept.
QVariant CashSalesDayCopy::scaledQuantity(const QVariant& value) const {
  if (value.isNull()) return value;
  const double q = Decimal::roundHalfAway(value.toDouble() * factor_, rounding_.quantityDecimals);
  return rounding_.quantityDecimals == 0 ? QVariant(static_cast<qint64>(q)) : QVariant(q);
}

// An unknown column yields a null value, not an error, and would be written to the copy as NULL.
QVariant CashSalesDayCopy::saleValue(const Sale& sale, const char* column) const {
  const int i = columnIndex(saleColumns_, column);
  return i < 0 ? QVariant() : sale.row.value(i);
}

QVariant CashSalesDayCopy::lineValue(const QVariantList& line, const char* column) const {
  const int i = columnIndex(lineColumns_, column);
  return i < 0 ? QVariant() : line.value(i);
}

// All writes go through here, so each failure is logged and carries the database's own message
// behind the fixed text.
bool CashSalesDayCopy::exec(const QString& sql, const QVariantList& values, QString& error) {
  if (db_.ExecuteSQL(sql, values)) return true;
  error = QString::fromLatin1(kWriteError) + QStringLiteral(": ") + db_.ErrorMessage();
  VexaSystem::DebugLog(error);
  return false;
}

// Calling it after the last sale does nothing and returns true. next_ advances only once the copy
// and any deletion have succeeded, so handled() does not count a failed sale.
bool CashSalesDayCopy::copyNext(bool currentPrices, bool deleteOriginals, QString& error) {
  if (finished()) return true;
  const Sale& sale = sales_[static_cast<size_t>(next_)];
  const QVariant sourceId = saleValue(sale, "_rowid");
  VexaSystem::DebugLog(QStringLiteral("Bearbeite _rowid = ") + sourceId.toString());
  qint64 newId = 0;
  const bool ok = currentPrices ? copyAtCurrentPrices(sale, newId, error) : copyByFactor(sale, newId, error);
  if (!ok) return false;
  VexaSystem::DebugLog(QStringLiteral("Copy2Date Start - Neue Row ID ist ") + QString::number(newId));
  // The originals are deleted by row id, not by day, so a copy written onto the source day itself
  // is not removed with them.
  if (deleteOriginals) {
    if (!exec(QStringLiteral("DELETE FROM cashsales WHERE _rowid = ?"), {sourceId}, error)) return false;
    if (!exec(QStringLiteral("DELETE FROM cashsaleitems WHERE cashsaleid = ?"), {sourceId}, error))
      return false;
  }
  ++next_;
  return true;
}

bool CashSalesDayCopy::copyByFactor(const Sale& sale, qint64& newId, QString& error) {
  const QVariant time = saleValue(sale, "timest");
  // Joins the target day and the old time, as in "2024-05-03 14:07:00". Without a time the stamp
  // stays NULL rather than holding a bare date.
  const QVariant stamp = time.isNull() ? QVariant() : QVariant(target_ + QLatin1Char(' ') + time.toString());
  // Every amount scales; rates and flags stay. The second tax amount is the
  // 19 % share of the scaled total, the item count scales to whole pieces.
  const QVariant total = saleValue(sale, "totalamount");
  // The total contains the tax, so dividing by 1.19 gives the net amount and 0.19 of that the tax:
  // 11.90 at factor 2 is 23.80, net 20.00, tax 3.80. The scaled total is not rounded first, so
  // only the final result is.
  const QVariant taxShare =
      total.isNull() ? total
                     : QVariant(Decimal::roundHalfAway(((total.toDouble() * factor_) / 1.19) * 0.19,
                                                       rounding_.amountDecimals));
  const QVariant items = saleValue(sale, "itemcount");
  // Always rounded to whole pieces, whatever rounding_ says about line quantities: 3 pieces at
  // factor 1.5 give 4.5, stored as 5.
  const QVariant itemCount =
      items.isNull() ? items
                     : QVariant(static_cast<qint64>(Decimal::roundHalfAway(items.toDouble() * factor_, 0)));
  const QVariantList values = {saleValue(sale, "username"),
                               saleValue(sale, "userID"),
                               saleValue(sale, "cashierName"),
                               saleValue(sale, "cashierID"),
                               scaled(saleValue(sale, "cashamount")),
                               saleValue(sale, "cashyes"),
                               scaled(saleValue(sale, "totalamount")),
                               scaled(saleValue(sale, "changeamount")),
                               scaled(saleValue(sale, "taxamount1")),
                               saleValue(sale, "tax1"),
                               taxShare,
                               saleValue(sale, "tax2"),
                               scaled(saleValue(sale, "taxamount3")),
                               saleValue(sale, "tax3"),
                               scaled(saleValue(sale, "taxamount4")),
                               saleValue(sale, "tax4"),
                               saleValue(sale, "directdebitYES"),
                               scaled(saleValue(sale, "directdebitamount")),
                               saleValue(sale, "electroniccashYES"),
                               scaled(saleValue(sale, "electroniccashamount")),
                               saleValue(sale, "customercardYES"),
                               scaled(saleValue(sale, "customercardamount")),
                               itemCount,
                               saleValue(sale, "number"),
                               target_,
                               time,
                               stamp};
  if (!exec(QString::fromLatin1(kSaleInsert), values, error)) return false;
  // Read directly after the sale's insert, because the line inserts below create row ids of their
  // own.
  newId = db_.LastRowID();
  for (const QVariantList& line : sale.lines) {
    // More pieces at the same unit prices; the line's tax rate stays.
    const QVariantList lv = {scaledQuantity(lineValue(line, "quantity")),
                             lineValue(line, "productid"),
                             lineValue(line, "number"),
                             lineValue(line, "name1"),
                             lineValue(line, "name2"),
                             lineValue(line, "netprice"),
                             lineValue(line, "grossprice"),
                             lineValue(line, "taxamount"),
                             scaled(lineValue(line, "itemprice")),
                             newId,
                             lineValue(line, "division"),
                             lineValue(line, "productclass"),
                             lineValue(line, "productkind"),
                             target_};
    if (!exec(QString::fromLatin1(kCopiedLineInsert), lv, error)) return false;
  }
  return true;
}

// The higher r, the coarser the step. The result lies above the whole euros even when the total
// has no cents: 12.00 with step 1 gives 13. For 12.34 the bands give 12.34, 13, 14, 15, 20, 20 and
// 50 in turn; r = 40 falls in the band of step 5, where 12 / 5 * 5 + 5 is 15.
Currency CashSalesDayCopy::cashTendered(Currency total, int r) {
  const qint64 n = total.raw() / Currency::kScale;  // whole euros, toward zero
  const auto step = [n](qint64 k) { return Currency::fromRaw(((n / k) * k + k) * Currency::kScale); };
  if (r <= 4) return total;
  if (r <= 15) return step(1);
  if (r <= 35) return step(2);
  if (r <= 50) return step(5);
  if (r <= 70) return step(10);
  if (r <= 90) return step(20);
  return step(50);
}

// All lines are priced in memory before anything is inserted. The sale row needs their totals, and
// a missing product or tax rate is then found before this sale has written a row.
bool CashSalesDayCopy::copyAtCurrentPrices(const Sale& sale, qint64& newId, QString& error) {
  // The rebuilt sale's two tax sums stand beside the two lowest rates.
  if (!twoRates_) {
    error = QStringLiteral("Die Steuertabelle enthält weniger als zwei Steuersätze.");
    return false;
  }
  if (sale.lines.empty()) {
    error = QStringLiteral("Keine CashsaleItems gefunden! Bitte Entwickler kontaktieren!");
    return false;
  }
  struct NewLine {
    QVariantList values;  // without the sale link (position 9)
  };
  std::vector<NewLine> lines;
  Currency total, taxOne, taxTwo;
  for (const QVariantList& line : sale.lines) {
    const qint64 quantity = lineValue(line, "quantity").toLongLong();
    const qint64 productId = lineValue(line, "productid").toLongLong();
    // The source line's discount as a percentage of its list amount: euros
    // off become their share of quantity times unit price; a line without
    // a list amount has none.
    const double percent = CashLine::percentOff({static_cast<double>(quantity),
                                                 lineValue(line, "grossprice").toDouble(),
                                                 lineValue(line, "discountItemPrice").toDouble(),
                                                 lineValue(line, "discountItemPercent").toDouble()});

    const auto product = db_.SelectSQL(
        QStringLiteral(
            "SELECT number, name1, name2, division, productclass, productkind, netprice, grossprice, "
            "taxID FROM products WHERE _rowid = ?"),
        {productId});
    // A failed select and a product that no longer exists are reported alike.
    if (!product || product->RowCount() == 0) {
      error =
          QStringLiteral("Produkt mit ID ") + QString::number(productId) + QStringLiteral(" nicht gefunden.");
      return false;
    }
    const qint64 taxId = product->Value(0, 8).toLongLong();
    // Only two tax sums are kept, one per class, so another class would have no sum to go into.
    if (taxId != 1 && taxId != 2) {
      error = QStringLiteral("Nicht unterstützte Steuerklasse!");
      return false;
    }
    const auto row = std::find_if(rates_.begin(), rates_.end(), [taxId](const auto& r) { return r.first == taxId; });
    if (row == rates_.end()) {
      // Without its row the line's rate cannot be read (it counted as 0 %).
      error = QStringLiteral("Die Steuertabelle enthält keinen Steuersatz für die Steuerklasse ") +
              QString::number(taxId) + QStringLiteral(".");
      return false;
    }
    const double rate = row->second;
    const Currency gross = Currency::fromDouble(product->Value(0, 7).toDouble());
    // The percentage applies to the whole line.
    const Currency full = gross * static_cast<std::int64_t>(quantity);
    // Quantity 2 at 10.70 with 10 % off: full is 21.40 and price 19.26.
    const Currency price = full - full * (percent / 100.0);
    total += price;
    // The price includes the tax, so the share is taken out of it: 19.26 at 7 % is 19.26 / 107 * 7
    // = 1.26. It is computed per line and then summed by tax class.
    const Currency tax = Currency::fromDouble(price.toDouble() / (100.0 + rate) * rate);
    (taxId == 1 ? taxOne : taxTwo) += tax;
    // Ordered as in kRebuiltLineInsert, while the product columns are picked by their place in the
    // select above. The taxamount column receives the rate, not the tax in euros, and itemprice
    // the discounted price of the whole line. Position 9 stays empty until the sale has its row
    // id.
    lines.push_back({{quantity, productId, product->Value(0, 0), product->Value(0, 1), product->Value(0, 2),
                      product->Value(0, 6), product->Value(0, 7), rate, price.toDouble(), QVariant(),
                      product->Value(0, 3), product->Value(0, 4), product->Value(0, 5), target_, percent}});
  }

  // Payment: the first flag set decides.
  Currency cash, change, debit, ec, card;
  const bool cashYes = yes(saleValue(sale, "cashyes"));
  const bool debitYes = yes(saleValue(sale, "directdebitYES"));
  const bool ecYes = yes(saleValue(sale, "electroniccashYES"));
  const bool cardYes = yes(saleValue(sale, "customercardYES"));
  // Only a cash sale draws a number; the other kinds are paid exactly. A total of 12.34 paid with
  // 15 gives 2.66 change. The flags themselves are copied unchanged, and with none set no payment
  // amount is assigned although the total is still written.
  if (cashYes) {
    cash = cashTendered(total, draw_(1, 100));
    change = cash - total;
  } else if (debitYes) {
    debit = total;
  } else if (ecYes) {
    ec = total;
  } else if (cardYes) {
    card = total;
  }
  const QVariant time = saleValue(sale, "timest");
  const QVariant stamp = time.isNull() ? QVariant() : QVariant(target_ + QLatin1Char(' ') + time.toString());
  // The tax sum of tax row 2 beside the lowest rate, that of tax row 1
  // beside the next one.
  const QVariantList values = {saleValue(sale, "username"),
                               saleValue(sale, "userID"),
                               saleValue(sale, "cashierName"),
                               saleValue(sale, "cashierID"),
                               cash.toDouble(),
                               saleValue(sale, "cashyes"),
                               total.toDouble(),
                               change.toDouble(),
                               taxTwo.toDouble(),
                               lowestRate_,
                               taxOne.toDouble(),
                               secondRate_,
                               0.0,
                               0.0,
                               0.0,
                               0.0,
                               saleValue(sale, "directdebitYES"),
                               debit.toDouble(),
                               saleValue(sale, "electroniccashYES"),
                               ec.toDouble(),
                               saleValue(sale, "customercardYES"),
                               card.toDouble(),
                               saleValue(sale, "itemcount"),
                               saleValue(sale, "number"),
                               target_,
                               time,
                               stamp};
  if (!exec(QString::fromLatin1(kSaleInsert), values, error)) return false;
  newId = db_.LastRowID();
  for (NewLine& l : lines) {
    // Fills the cashsaleID position left open above, linking the line to the new sale.
    l.values[9] = newId;
    if (!exec(QString::fromLatin1(kRebuiltLineInsert), l.values, error)) return false;
  }
  return true;
}
