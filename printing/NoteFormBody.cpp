// The business-document form's body: item table, totals, terms, closing
// texts and footer.
#include "NoteForm.h"

#include "DocumentFrame.h"
#include "Note.h"
#include "NumberColumns.h"
#include "OrderForm.h"
#include "PreSave.h"
#include "UniversalGraphics.h"
#include "db/PrefDoc.h"
#include "global/Vazizodu.h"

#include <algorithm>
#include <cmath>

namespace CashierReport {

namespace {

// The columns of an article row (offsets from the left margin): each text
// stays inside its column, this far clear of the next one.
constexpr double kColumnGap = 4;
constexpr double kNumberColumn = 35, kNameColumn = 85, kQuantityColumn = 265;
// The item texts below a row run up to the end of the rules.
constexpr double kRuleEnd = 500;
// The amounts of a row: the unit price ends clear of where the position
// price may start; an amount too wide for its column is moved inside it or
// drawn smaller (the body's size is 10 points).
constexpr double kUnitColumn = 310, kPositionPriceStart = 423;
constexpr double kBodySize = 10;

QString note(const QString& control) { return NoteField(control); }
QString note(const char* control) { return NoteField(QString::fromLatin1(control)); }

class Body {
 public:
  Body(UniversalGraphics& g, int type, bool priced, double scaleX, double scaleY)
      : g_(g), type_(type), priced_(priced), sx_(scaleX), sy_(scaleY), L_(Vazizodu::reportLeftMargin) {
    euro_ = Vazizodu::currencySign.isEmpty() ? QStringLiteral("\u20AC") : Vazizodu::currencySign;
    const QString key = QStringLiteral("pref.radiosystemmodewholesale");
    wholesale_ =
        PrefDoc::exists(key) && PrefDoc::get(key).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
  }

  void run() {
    heading();
    items();
    if (priced_) {
      totals();
    } else {
      // Closing rule just above the cursor.
      rule(lineY() - 10 * sy_);
      advance(10);
    }
    terms();
    DrawFooter(g_, x(10), int(std::trunc((L_ + 425) * sx_ - 25 * sx_)), 745, sx_, sy_,
               CompanySource::Preferences);
  }

 private:
  double x(double offset) const { return (L_ + offset) * sx_; }
  void advance(double points) { lf(points * sy_, g_, sy_); }
  double lineY() { return CashierReport::lineY(g_, sy_); }
  void text(const QString& t, double offset) { g_.DrawString(t, x(offset), lineY(), 0, false); }
  void rule(double y) { g_.DrawLine(x(10), y, x(500), y); }
  // An amount in the value column from..to with a suffix, the comma on the
  // column's middle, kept between the offsets left..right; answers where it
  // starts and ends (offsets). With draw = false only measured.
  AmountSpan amountWithin(const QString& value, double from, double to, const QString& suffix, double left,
                          double right, bool draw = true) {
    const AmountSpan s = DrawAmountWithin(g_, AmountText(AmountValue(value)), x(from), x(to), lineY(), suffix,
                                          x(left), x(right), kBodySize * sy_, draw);
    return {s.start / sx_ - L_, s.end / sx_ - L_};
  }
  // An amount of the totals' right column, clear of what stands left of
  // it up to the offset `after`.
  AmountSpan totalAmount(const QString& value, double after = 200) {
    return amountWithin(value, 425, 480, euro_, after + kColumnGap, kRuleEnd);
  }
  // A rate with its text, an amount after it and the amount of the right
  // column with its sign before it: each clear of the one before.
  void signedLine(const QString& rate, const QString& rateSuffix, const QString* base, const QString& s,
                  const QString& value) {
    const AmountSpan r = amountWithin(rate, 110, 162, rateSuffix, 10, 250);
    double end = r.end;
    if (base) end = amountWithin(*base, 260, 310, euro_, r.end + kColumnGap, 400).end;
    const double signWidth = g_.StringWidth(s) / sx_;
    // Measured first: the sign stands before the amount, clear of both.
    const AmountSpan v = amountWithin(value, 425, 480, euro_, end + 2 * kColumnGap + signWidth, kRuleEnd, false);
    sign(s, std::min(415.0, v.start - kColumnGap - signWidth));
    amountWithin(value, 425, 480, euro_, end + 2 * kColumnGap + signWidth, kRuleEnd);
  }
  QString item(int row, const char* control) const {
    const QString v = Vazizodu::dummyNote->GetNoteItemField(row, QString::fromLatin1(control),
                                                            Vazizodu::noteitemstablefields.fieldCount(),
                                                            Vazizodu::noteitemstablefields);
    return v == QLatin1String("Not found") ? QString() : v;
  }

  void heading() {
    g_.Bold(true);
    text(QStringLiteral("Pos."), 10);
    text(QStringLiteral("Art.-Nr."), 35);
    text(QStringLiteral("Bezeichnung 1"), 85);
    text(QStringLiteral("Menge"), 265);
    text(QStringLiteral("Einheit"), 310);
    if (priced_) {
      text(QStringLiteral("Einzelpreis"), 355);
      text(QStringLiteral("Positionspreis"), 425);
    } else if (type_ == 11) {
      text(QStringLiteral("R\u00FCcksendemenge"), 355);
    }
    advance(15);
    text(QStringLiteral("Bezeichnung 2"), 85);
    // The item rebate of wholesale documents stands under the unit price,
    // on the second line of an item.
    if (priced_ && wholesale_) text(QStringLiteral("Rabatt %"), 355);
    lf(std::round(2 * sy_), g_, sy_);
    rule(lineY());
    advance(15);
    g_.Bold(false);
  }

  // The lines of a text that keep it inside the column from..to: broken at
  // blanks, and a word wider than the column where it reaches the edge.
  QStringList columnLines(const QString& t, double from, double to) const {
    return g_.BrokenLines(t, (to - from - kColumnGap) * sx_);
  }

  QStringList itemTextLines(int row) const {
    QString t = item(row, "EditText");
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Lines of 60 characters; one of wide letters is broken again so that
    // it ends with the rules.
    QStringList lines;
    for (const QString& line : Vazizodu::SplitLinesToMaxChars(t, 60))
      lines += columnLines(line, kNameColumn, kRuleEnd + kColumnGap);
    return lines;
  }

  void itemText(int row) {
    for (const QString& line : itemTextLines(row)) {
      text(line, kNameColumn);
      advance(15);
    }
  }

  // The article number's and the name's lines within their columns.
  QStringList numberLines(int row) const {
    return columnLines(item(row, "EditNumber"), kNumberColumn, kNameColumn);
  }
  QStringList name1Lines(int row) const {
    return columnLines(item(row, "EditName1"), kNameColumn, kQuantityColumn);
  }
  QStringList name2Lines(int row) const {
    const QString name2 = item(row, "EditName2");
    return name2.isEmpty() ? QStringList() : columnLines(name2, kNameColumn, kQuantityColumn);
  }
  // The lines the first cells take beyond the row's own line.
  int continuationLines(int row) const {
    return int(std::max(numberLines(row).size(), name1Lines(row).size())) - 1;
  }

  // The line steps an article item takes (the steps of items() below):
  // its first line, the lines its number and name 1 continue on, the
  // second line, the name-2 lines and the text lines.
  int itemLines(int row) const {
    int lines = 1;
    const int continued = continuationLines(row);
    const bool secondLineUsed =
        continued == 0 &&
        ((priced_ && wholesale_) || (!priced_ && type_ == 11));
    lines += continued;
    const QStringList name2 = name2Lines(row);
    if (!name2.isEmpty()) {
      lines += int(name2.size()) + ((type_ == 7 || type_ == 8) ? 1 : 0);
    } else if (secondLineUsed) {
      lines += 1;  // the rebate or the return quantity's blank
    }
    if (!item(row, "EditText").isEmpty()) lines += int(itemTextLines(row).size());
    return lines;
  }

  // The lines of one item stay on one page: when its last line would pass
  // the bottom limit, the item starts on the next page.
  void keepTogether(int lines) {
    if (lines <= 1) return;
    KeepLinesTogether(g_, (lines - 1) * 15 * sy_, sy_);
  }

  void items() {
    const std::shared_ptr<Note> doc = Vazizodu::dummyNote;
    if (!doc) return;
    for (int row = 0; row < doc->Itemcount(); ++row) {
      const QString kind = item(row, "EditItemTypeID").trimmed();
      if (kind == QLatin1String("1") || kind == QLatin1String("2")) {
        keepTogether(itemLines(row));
        const QStringList number = numberLines(row);
        const QStringList name1 = name1Lines(row);
        text(g_.ElidedText(item(row, "EditPosition"), (kNumberColumn - 10 - kColumnGap) * sx_), 10);
        text(number.value(0), kNumberColumn);
        text(name1.value(0), kNameColumn);
        text(WholeNumberText(item(row, "EditQuantity")), kQuantityColumn);
        text(QStringLiteral("St\u00FCck"), kUnitColumn);
        bool secondLineUsed = false;
        if (priced_) {
          const double unitEnd = kUnitColumn + g_.StringWidth(QStringLiteral("St\u00FCck")) / sx_;
          amountWithin(item(row, "EditNetSellingPrice"), 355, 400, euro_, unitEnd + kColumnGap,
                       kPositionPriceStart - kColumnGap / 2);
          amountWithin(item(row, "EditItemNetPrice"), 425, 480, euro_, kPositionPriceStart, kRuleEnd);
          advance(15);
          // Wholesale: every row's item rebate, without a suffix (the
          // heading says "Rabatt %").
          if (wholesale_) {
            amountWithin(item(row, "EditItemRebate"), 355, 400, QString(), kUnitColumn,
                         kPositionPriceStart - kColumnGap / 2);
            secondLineUsed = true;
          }
        } else if (type_ == 11) {
          advance(15);
          text(QStringLiteral("______"), 355);
          secondLineUsed = true;
        } else {
          advance(15);
        }
        // A number or name wider than its column goes on below, line by line.
        const int continued = continuationLines(row);
        for (int i = 1; i <= continued; ++i) {
          if (i < number.size()) text(number[i], kNumberColumn);
          if (i < name1.size()) text(name1[i], kNameColumn);
          advance(15);
        }
        if (continued > 0) secondLineUsed = false;  // passed with those lines
        const QStringList name2 = name2Lines(row);
        if (!name2.isEmpty()) {
          if (type_ == 7 || type_ == 8) advance(15);
          for (const QString& line : name2) {
            text(line, kNameColumn);
            advance(15);
          }
        } else if (secondLineUsed && type_ != 11) {
          advance(15);
        }
        if (!item(row, "EditText").isEmpty()) itemText(row);
      } else if (kind == QLatin1String("3")) {
        keepTogether(int(itemTextLines(row).size()));
        itemText(row);
      }
    }
  }

  void totals() {
    // Net amount.
    g_.Bold(true);
    text(QStringLiteral("Netto-Betrag:"), 10);
    rule(lineY() + 5 * sy_);
    g_.Bold(false);
    totalAmount(note("EditNetAmountPreRebate"));
    advance(15);
    // Rebate.
    if (AmountValue(note("EditRebate")) > 0) {
      text(QStringLiteral("abz\u00FCglich:"), 10);
      signedLine(note("EditRebate"), QStringLiteral("%  Rabatt"), nullptr, QStringLiteral("-"),
                 note("EditRebateAmount"));
      advance(15);
      text(QStringLiteral("Netto-Betrag (nach Rabatt):"), 10);
      totalAmount(note("EditNetAmountPostRebate"));
      advance(15);
    }
    // Tax classes.
    for (int k = 1; k <= 4; ++k) {
      const QString n = QString::number(k);
      const QString taxAmount = note(QStringLiteral("EditTaxamount") + n);
      if (AmountValue(taxAmount) <= 0) continue;
      const QString base = note(QStringLiteral("EditTaxNet") + n);
      signedLine(note(QStringLiteral("EditTax") + n), QStringLiteral("%  USt. von"), &base, QStringLiteral("+"),
                 taxAmount);
      advance(15);
    }
    // Shipping.
    if (AmountValue(note("EditShippingCosts")) > 0) {
      text(QStringLiteral("+ Versandkosten:"), 10);
      totalAmount(note("EditShippingCosts"));
      advance(15);
    }
    // Total.
    g_.Bold(true);
    text(QStringLiteral("Rechnungsbetrag:"), 10);
    rule(lineY() + 5 * sy_);
    g_.Bold(false);
    totalAmount(note("EditTotalAmount"));
    advance(15);
    if (type_ == 15) return;

    // Payment mode (invoices), payment terms and cash discount.
    const QString mode = Datenbank::GetPreSavedField(
        QStringLiteral("EditPaymentMode"), Vazizodu::notetablefields.fieldCount(), Vazizodu::notetablefields);
    const bool showMode = type_ == 5 && !mode.isEmpty() && mode != QLatin1String("Not found");
    if (showMode) {
      g_.DrawString(QStringLiteral("Zahlungsart: "), x(310) - 15 * sx_, lineY(), 0, false);
      text(mode, 360);
    }
    text(QStringLiteral("Zahlungsbedingungen: "), 10);
    termLines(note("EditPaymentTerms"), showMode ? 25 : 60);
    text(QStringLiteral("Skonto:"), 10);
    const AmountSpan rate = amountWithin(note("EditCashDiscount"), 110, 162, QStringLiteral("%"), 10, 250);
    amountWithin(note("EditCashDiscountAmount"), 260, 310, euro_, rate.end + kColumnGap, kRuleEnd);
    advance(15);
  }

  // A sign before the right column's amount, at the offset `at`.
  void sign(const QString& s, double at) { g_.DrawString(s, x(at), lineY(), 0, false); }

  void termLines(const QString& terms, int width) {
    QString t = terms;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = t.isEmpty() ? QStringList() : Vazizodu::SplitLinesToMaxChars(t, width);
    if (lines.isEmpty()) {
      advance(15);
      return;
    }
    for (const QString& line : lines) {
      text(line, 162);
      advance(15);
    }
  }

  void terms() {
    if (type_ == 15) return;
    if (type_ == 11) {
      advance(15);
      advance(15);
      text(QStringLiteral("R\u00FCcksendegrund:"), 10);
      for (int i = 0; i < 3; ++i) {
        advance(25);
        rule(lineY() - 10 * sy_);
      }
      advance(35);
      text(QStringLiteral("Datum: __________________"), 10);
      text(QStringLiteral("Unterschrift: ________________________________"), 260);
      advance(15);
      return;
    }
    text(QStringLiteral("Lieferbedingungen: "), 10);
    termLines(note("EditDeliveryTerms"), 60);
    if (type_ == 35) {
      advance(15);
      for (const char* sentence : {"Ihre Sendung befindet sich auf dem Versandweg.",
                                   "Ihre Bestellung ist damit vollständig ausgeführt.",
                                   "Ihr Kaufvertrag ist mit dieser E-Mail zustande gekommen."}) {
        text(QString::fromUtf8(sentence), 10);
        advance(15);
      }
    }
  }

  UniversalGraphics& g_;
  int type_;
  bool priced_;
  double sx_;
  double sy_;
  double L_;
  QString euro_;
  bool wholesale_ = false;
};

}  // namespace

void PrintNoteBody(UniversalGraphics& g, int type, bool priced, double scaleX, double scaleY) {
  Body(g, type, priced, scaleX, scaleY).run();
}

}  // namespace CashierReport
