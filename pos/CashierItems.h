// The positions of the sale in progress at the cash register: the item field
// table (18 fields shared by the list's columns and the stored receipt
// lines), ringing up a position, cancelling one with its counter-position,
// taking a return, and the subtotal over the booked positions.
//
// A position is one row of 18 texts, as the register's item list shows
// them, with its row mark: empty for a sale, "retoure" for a returned
// article, "storniert" for a cancelled position and "stornobuchung" for the
// counter-position. Only empty and "retoure" rows are summed, stored and
// booked.
#pragma once

#include "global/Currency.h"
#include "global/FieldTable.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

struct CashierItemRow {
  QStringList cells;  // 18 texts, field by field
  QString mark;       // "", "storniert", "stornobuchung", "retoure"
  bool italic = false;
  bool underlined = false;
  // Sale and return positions count; cancelled ones and counter-positions not.
  bool booked() const;
};

class CashierItems {
 public:
  static constexpr int kFieldCount = 18;
  // Columns of the fields the register reads.
  enum Column {
    ItemID = 0,
    Quantity = 1,
    ProductID = 2,
    Number = 3,
    Name1 = 4,
    Name2 = 5,
    NetPrice = 6,
    GrossPrice = 7,
    TaxAmount = 8,
    ItemPrice = 9,
    CashsaleID = 10,
    DateSt = 14,
    TimeSt = 15,
    DiscountItemPrice = 16,
    DiscountItemPercent = 17
  };

  // The item field table `itemstablefields`: widths, headings, control
  // names, columns of `cashsaleitems` and type codes.
  static FieldTable initializeItems();
  // The receipt amount format "-#####,##0.00" in German notation.
  static QString amount(double value);
  // A text read as a German number; empty or unreadable texts read as 0.
  static double toNumber(const QString& text);
  // The position price (CashLine::charged): the percent discount wins over
  // the price discount, which is the euros off the whole position; computed
  // in doubles, not rounded.
  static double positionPrice(double quantity, double grossPrice, double discountPrice,
                              double discountPercent);

  // Why a position priced `positionPrice` cannot be booked: its own amount
  // or the receipt's total with it would leave what the calculations carry
  // (999.999.999,99 € either way). Empty when it can be booked.
  QString bookingRefusal(double positionPrice) const;

  // Appends a position whose cells 1-17 come from the controls named in the
  // field table (`textOf` answers a control's text; a name without control
  // answers nullopt and leaves the cell empty), converted by type code; cell
  // 0 is `itemId`. Cells 14 and 15 take the date and time of `now`.
  // Returns the new row's index.
  using ControlText = std::function<std::optional<QString>(const QString& controlName)>;
  int append(const QString& itemId, const ControlText& textOf, const QDateTime& now, const QString& mark);

  enum class CancelResult { Cancelled, AlreadyCancelled, CounterPosition, NoRow };
  // Cancels row `row`: marks it "storniert" (italic) and appends its
  // counter-position "stornobuchung" with negated quantity, tax rate and
  // price.
  CancelResult cancel(int row, const QString& itemId);

  struct Subtotal {
    Currency total;
    double itemCount = 0;
    std::array<Currency, 4> tax{};  // tax contained, per tax class
  };
  // Sums the booked rows: the position prices, the absolute quantities and
  // per tax class (rate equal to `rates[j]`) the tax contained in the price.
  Subtotal subtotal(const std::array<double, 4>& rates) const;

  const std::vector<CashierItemRow>& rows() const { return rows_; }
  int count() const { return static_cast<int>(rows_.size()); }
  void clear() { rows_.clear(); }

 private:
  std::vector<CashierItemRow> rows_;
  FieldTable fields_ = initializeItems();
};
