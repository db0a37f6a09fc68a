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

#include <cmath>

namespace CashierReport {

namespace {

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
  // An amount in the value column from..to with a suffix.
  void amount(const QString& value, double from, double to, const QString& suffix) {
    DrawDoubleString(g_, AmountText(AmountValue(value)), x(from), x(to), lineY(), suffix);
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

  QStringList itemTextLines(int row) const {
    QString t = item(row, "EditText");
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return Vazizodu::SplitLinesToMaxChars(t, 60);
  }

  void itemText(int row) {
    for (const QString& line : itemTextLines(row)) {
      text(line, 85);
      advance(15);
    }
  }

  // The line steps an article item takes (the steps of items() below):
  // its first line, the second line, the name-2 line and the text lines.
  int itemLines(int row) const {
    int lines = 1;
    const bool secondLineUsed =
        (priced_ && wholesale_ && AmountValue(item(row, "EditItemRebate")) != 0) || (!priced_ && type_ == 11);
    if (!item(row, "EditName2").isEmpty()) {
      lines += (type_ == 7 || type_ == 8) ? 2 : 1;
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
        text(item(row, "EditPosition"), 10);
        text(item(row, "EditNumber"), 35);
        text(item(row, "EditName1"), 85);
        text(WholeNumberText(item(row, "EditQuantity")), 265);
        text(QStringLiteral("St\u00FCck"), 310);
        bool secondLineUsed = false;
        if (priced_) {
          amount(item(row, "EditNetSellingPrice"), 355, 400, euro_);
          amount(item(row, "EditItemNetPrice"), 425, 480, euro_);
          advance(15);
          const QString rebate = item(row, "EditItemRebate");
          if (wholesale_ && AmountValue(rebate) != 0) {
            amount(rebate, 355, 400, QStringLiteral("%"));
            secondLineUsed = true;
          }
        } else if (type_ == 11) {
          advance(15);
          text(QStringLiteral("______"), 355);
          secondLineUsed = true;
        } else {
          advance(15);
        }
        const QString name2 = item(row, "EditName2");
        if (!name2.isEmpty()) {
          if (type_ == 7 || type_ == 8) advance(15);
          text(name2, 85);
          advance(15);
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
    amount(note("EditNetAmountPreRebate"), 425, 480, euro_);
    advance(15);
    // Rebate.
    if (AmountValue(note("EditRebate")) > 0) {
      text(QStringLiteral("abz\u00FCglich:"), 10);
      amount(note("EditRebate"), 110, 162, QStringLiteral("%  Rabatt"));
      sign(QStringLiteral("-"));
      amount(note("EditRebateAmount"), 425, 480, euro_);
      advance(15);
      text(QStringLiteral("Netto-Betrag (nach Rabatt):"), 10);
      amount(note("EditNetAmountPostRebate"), 425, 480, euro_);
      advance(15);
    }
    // Tax classes.
    for (int k = 1; k <= 4; ++k) {
      const QString n = QString::number(k);
      const QString taxAmount = note(QStringLiteral("EditTaxamount") + n);
      if (AmountValue(taxAmount) <= 0) continue;
      amount(note(QStringLiteral("EditTax") + n), 110, 162, QStringLiteral("%  USt. von"));
      amount(note(QStringLiteral("EditTaxNet") + n), 260, 310, euro_);
      sign(QStringLiteral("+"));
      amount(taxAmount, 425, 480, euro_);
      advance(15);
    }
    // Shipping.
    if (AmountValue(note("EditShippingCosts")) > 0) {
      text(QStringLiteral("+ Versandkosten:"), 10);
      amount(note("EditShippingCosts"), 425, 480, euro_);
      advance(15);
    }
    // Total.
    g_.Bold(true);
    text(QStringLiteral("Rechnungsbetrag:"), 10);
    rule(lineY() + 5 * sy_);
    g_.Bold(false);
    amount(note("EditTotalAmount"), 425, 480, euro_);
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
    amount(note("EditCashDiscount"), 110, 162, QStringLiteral("%"));
    amount(note("EditCashDiscountAmount"), 260, 310, euro_);
    advance(15);
  }

  void sign(const QString& s) { g_.DrawString(s, x(425) - 10 * sx_, lineY(), 0, false); }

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
