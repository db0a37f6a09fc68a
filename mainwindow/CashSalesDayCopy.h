// Copying the cash sales of one source day, with their receipt lines, to a
// target day: either scaled by an inflation factor or rebuilt from the
// articles' current prices. The one day copy of the program: the
// maintenance controls of the main window and the administration window
// both run it. Works on an open connection inside the transaction its
// caller owns; one sale per call, so a window can stay responsive between
// the sales.
#pragma once

#include "db/SQLiteDatabase.h"
#include "global/Currency.h"

#include <QSet>
#include <QString>

#include <functional>
#include <vector>

class CashSalesDayCopy {
 public:
  // The number of decimals a scaled amount and a scaled quantity keep
  // (rounded half away from zero on their decimal digits). The maintenance
  // controls keep cents and quantities of two decimals, the administration
  // window the four decimals of the money type and whole quantities.
  struct Rounding {
    int amountDecimals;
    int quantityDecimals;
  };
  static constexpr Rounding kMaintenance{2, 2};
  static constexpr Rounding kAdministration{4, 0};

  // Draws a whole number from `low` to `high` inclusive (the amount a cash
  // customer hands over).
  using DrawFn = std::function<int(int low, int high)>;

  // The row ids of the cash sales that stand at one moment. A run over
  // several days takes them before its first copy and hands them to each
  // day, so a day copies only what stood before the run began, never what
  // an earlier day of the same run has just written onto it.
  using Standing = QSet<qint64>;
  // Reads them; false with a German message when the select fails.
  static bool standingSales(SQLiteDatabase& db, Standing& ids, QString& error);

  // `sourceDay` and `targetDay` are SQL dates ("yyyy-MM-dd"), the target
  // may be the source day itself; `factor` is the inflation factor of the
  // factor path (any finite number, 0 and negative ones too). With `standing` only the source
  // day's sales among those are copied (the set must outlive the copy).
  CashSalesDayCopy(SQLiteDatabase& db, QString sourceDay, QString targetDay, double factor, Rounding rounding,
                   DrawFn draw = {}, const Standing* standing = nullptr);

  // Reads the tax rates and a snapshot of the source day's sales with all
  // their lines, before anything is written: each source sale is copied
  // exactly once, also onto its own day. False with a German message when
  // the day cannot be copied (a factor that is no number, a failed select).
  // The tax table is checked only by the sales rebuilt at current prices.
  bool prepare(QString& error);

  // Number of sales in the snapshot and how many have been handled.
  int saleCount() const { return static_cast<int>(sales_.size()); }
  int handled() const { return next_; }
  bool finished() const { return next_ >= saleCount(); }

  // Copies the next sale. `currentPrices` chooses the path, `deleteOriginals`
  // deletes the source sale and its lines after the copy; both are read
  // per sale. The copy keeps the receipt number and the receipt's time of
  // day (copied lines carry no time of their own) and gets the target day,
  // its time stamp and the link to its own lines directly on the new rows. The factor path
  // scales the amounts, the quantities and the item count (more pieces at
  // the old unit prices): unit prices and each line's tax rate are copied,
  // the receipt's second tax amount is the 19 % share of the scaled total,
  // and the line discounts keep their column defaults. The current-price
  // path puts the tax sum of tax row 2 beside the lowest rate and that of
  // tax row 1 beside the next; it refuses a table of fewer than two rates
  // and a line whose tax class has no row. False with a German message on
  // any failure; the caller rolls back.
  bool copyNext(bool currentPrices, bool deleteOriginals, QString& error);

  // The amount a cash customer hands over for `total`, by the drawn number
  // r (1 to 100): the total itself, or the next whole euro, or the next
  // step of 2, 5, 10, 20 or 50 euros above the whole euros of the total.
  static Currency cashTendered(Currency total, int r);

 private:
  struct Sale {
    QVariantList row;                 // the cashsales row
    std::vector<QVariantList> lines;  // its cashsaleitems rows
  };
  bool copyByFactor(const Sale& sale, qint64& newId, QString& error);
  bool copyAtCurrentPrices(const Sale& sale, qint64& newId, QString& error);
  QVariant saleValue(const Sale& sale, const char* column) const;
  QVariant lineValue(const QVariantList& line, const char* column) const;
  bool exec(const QString& sql, const QVariantList& values, QString& error);

  QVariant scaled(const QVariant& value) const;
  QVariant scaledQuantity(const QVariant& value) const;

  SQLiteDatabase& db_;
  QString source_, target_;
  double factor_;
  Rounding rounding_;
  DrawFn draw_;
  const Standing* standing_;
  QStringList saleColumns_, lineColumns_;
  std::vector<Sale> sales_;
  std::vector<std::pair<qint64, double>> rates_;  // tax row id and rate, by row id
  double lowestRate_ = 0, secondRate_ = 0;        // the two lowest rates
  bool twoRates_ = false;                         // the table holds at least two rates
  int next_ = 0;
};
