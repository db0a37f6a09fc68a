// The purchase-order form.
#include "OrderForm.h"

#include "DocumentFrame.h"
#include "NumberColumns.h"
#include "PreSave.h"
#include "UniversalGraphics.h"
#include "global/Vazizodu.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace CashierReport {

namespace {

QString order(const char* control) {
  const QString v = Datenbank::GetPreSavedField(QString::fromLatin1(control), Vazizodu::kOrderFieldCount,
                                                Vazizodu::ordertablefields);
  return v == QLatin1String("Not found") ? QString() : v;
}

// Where the remark lines may go: above the signature line at 700.
constexpr double kRemarkLimit = 685;
// Texts end here (an offset from the left margin, as the document rules
// do), this far clear of the next column.
constexpr double kTextEnd = 500;
constexpr double kColumnGap = 4;

// Draws the text from x on in lines of at most `width` (broken at blanks, a
// word wider than the width where it reaches it: nothing is lost); the
// lines after the first go `step` further down. Answers the y of the last.
double DrawWrapped(UniversalGraphics& g, const QString& text, double x, double y, double width, double step) {
  // A text that fits stays as written (blanks included).
  const bool fits = g.StringWidth(text) <= width && !text.contains(QLatin1Char('\n'));
  const QStringList lines = fits ? QStringList{text} : g.BrokenLines(text, width);
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (i > 0) y += step;
    g.DrawString(lines[i], x, y, 0, false);
  }
  return y;
}

}  // namespace

QString WholeNumberText(const QString& text) {
  const QLocale de(QLocale::German, QLocale::Germany);
  bool ok = false;
  qlonglong v = de.toLongLong(text.trimmed(), &ok);
  if (!ok) v = qlonglong(std::trunc(AmountValue(text)));
  return de.toString(v);
}

void PrintOrderForm(UniversalGraphics& g, double scaleX, double scaleY) {
  const double L = Vazizodu::reportLeftMargin;
  const double T = Vazizodu::reportTopMargin;
  const double labelX = (L + 10) * scaleX;
  const double valueX = (L + 200) * scaleX;
  const double amountEnd = (L + 280) * scaleX;
  const double rightX = (L + 360) * scaleX;
  const double d = 15 * scaleY;
  // The columns: the address and the title up to the date's column, the
  // values and remarks up to the end of the texts.
  const double textEnd = (L + kTextEnd) * scaleX;
  const double addressWidth = rightX - kColumnGap * scaleX - labelX;
  const double valueWidth = textEnd - valueX;
  const auto value = [&](const QString& text, double at) { return DrawWrapped(g, text, valueX, at, valueWidth, d); };
  const auto address = [&](const QString& text, double at) {
    return DrawWrapped(g, text, labelX, at, addressWidth, d);
  };

  // Remarks: line ends made uniform, then 60 characters a line.
  QString remark = order("Editdescription");
  remark.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));

  // 1-2. Letterhead with the order's copy of the company name.
  DrawHeader(g, labelX, rightX, QString(), scaleX, scaleY);
  g.TextSize(10 * scaleX);

  // 3. Supplier address.
  const QString name2 = order("EditSupplierName2");
  const QString name3 = order("EditSupplierName3");
  double y = T * scaleY + 50 * scaleY;
  y = address(order("EditSupplierName1"), y);
  y += d;
  if (!name2.isEmpty()) {
    y = address(name2, y);
    y += d;
  }
  if (!name3.isEmpty()) {
    y = address(name3, y);
    y += d;
  }
  y = address(order("EditSupplierSalutation") + QLatin1Char(' ') + order("EditSupplierClerk"), y);
  y += d;
  y = address(order("EditSupplierStreet"), y);
  y += d;
  // The date on the line the city begins on.
  g.DrawString(order("EditOrderDate"), rightX, y, 0, false);
  y = address(order("EditSupplierPostcode") + QStringLiteral("  ") + order("EditSupplierCity"), y);

  // 4. Title, always at the same height.
  if (name3.isEmpty()) y += d;
  if (name2.isEmpty()) y += d;
  y += 2 * d;
  g.TextSize(18 * scaleX);
  g.Bold(false);
  y = DrawWrapped(g, QStringLiteral("Bestellung  Nr. ") + order("EditOrderNumberInternal"), labelX, y,
                  textEnd - labelX, 20 * scaleY);

  // 5-7. Greeting.
  g.TextFont(QStringLiteral("Arial"));
  g.TextSize(10 * scaleX);
  g.Bold(false);
  y += 30 * scaleY;
  g.DrawString(QStringLiteral("Sehr geehrte Damen und Herren,"), labelX, y, 0, false);
  y += d;
  g.DrawString(QStringLiteral("hiermit bestellen wir:"), labelX, y, 0, false);
  y = value(order("EditOrderNumber") + QStringLiteral(" (Art.-Nr. Ihres Hauses)"), y);

  // 8. Product.
  const QString product[][2] = {
      {QStringLiteral("Menge:"), WholeNumberText(order("EditQuantity")) + QStringLiteral(" St\u00FCck")},
      {QStringLiteral("Bezeichnung 1:"), order("EditName1")},
      {QStringLiteral("Bezeichnung 2:"), order("EditName2")},
      {QStringLiteral("EAN:"), order("EditEAN")},
      {QStringLiteral("Art.-Nr.:"),
       order("EditProductNumber") + QStringLiteral(" (Art.-Nr. unseres Hauses)")},
  };
  for (const auto& line : product) {
    y += d;
    g.DrawString(line[0], labelX, y, 0, false);
    y = value(line[1], y);
  }

  // 9. Figures, commas aligned.
  const QString euro = Vazizodu::currencySign.isEmpty() ? QStringLiteral("\u20AC") : Vazizodu::currencySign;
  const struct {
    double step;
    const char* label;
    const char* control;
    QString suffix;
  } figures[] = {
      {d, "Listeneinkaufspreis:", "EditListPrice", euro},
      {d, "Rabatt:", "EditRebate", QStringLiteral("%")},
      {d, "Skonto:", "EditCashDiscount", QStringLiteral("%")},
      {d, "Bezugskosten:", "EditPurchasingCosts", euro},
      {20 * scaleY, "Einkaufsbetrag (netto):", "EditOrderAmount", euro},
  };
  for (const auto& f : figures) {
    y += f.step;
    const QString label = QString::fromUtf8(f.label);
    g.DrawString(label, labelX, y, 0, false);
    DrawAmountWithin(g, AmountText(AmountValue(order(f.control))), valueX, amountEnd, y, f.suffix,
                     labelX + g.StringWidth(label) + kColumnGap * scaleX, textEnd, 10 * scaleX);
  }

  // 10. Terms.
  y += 2 * d;
  g.DrawString(QStringLiteral("Lieferzeit:"), labelX, y, 0, false);
  // A bare number of days gets its unit; a text such as "5 Werktage" has one.
  const QString deliveryTime = order("EditDeliveryTime");
  static const QRegularExpression kBareNumber(QStringLiteral("^\\s*\\d+([.,]\\d+)?\\s*$"));
  y = value(kBareNumber.match(deliveryTime).hasMatch() ? deliveryTime + QStringLiteral(" Tage") : deliveryTime,
            y);
  y += d;
  g.DrawString(QStringLiteral("Lieferbedingung:"), labelX, y, 0, false);
  y = value(order("EditTerms"), y);
  y += d;
  g.DrawString(QStringLiteral("Zahlungsfrist:"), labelX, y, 0, false);
  y = value(order("EditPaymentPeriod"), y);

  // 11. Remarks; a line that would reach the signature starts a new page.
  y += d;
  g.DrawString(QStringLiteral("Bemerkungen:"), labelX, y, 0, false);
  lin = y;
  // Lines of 60 characters; one of wide letters is broken again so that it
  // ends with the other texts.
  QStringList remarkLines;
  for (const QString& line : Vazizodu::SplitLinesToMaxChars(remark, 60))
    remarkLines += g.BrokenLines(line, valueWidth);
  {
    const BottomLimitScope limit(kRemarkLimit);
    bool first = true;
    for (const QString& line : remarkLines) {
      if (!first) lf(d, g, scaleY);
      first = false;
      g.DrawString(line, valueX, lineY(g, scaleY), 0, false);
    }
  }

  // 12. Signature.
  g.DrawLine(rightX - 50 * scaleX, 700 * scaleY, rightX + 90 * scaleX, 700 * scaleY);
  g.DrawString(QStringLiteral("Unterschrift"), rightX, 700 * scaleY + d, 0, false);

  // 13. Footer with the order's copy of the company data.
  DrawFooter(g, labelX, int(std::trunc(rightX - 25 * scaleX)), 745, scaleX, scaleY,
             CompanySource::OrderBuffer);
}

}  // namespace CashierReport
