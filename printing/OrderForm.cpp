// The purchase-order form.
#include "OrderForm.h"

#include "DocumentFrame.h"
#include "NumberColumns.h"
#include "PreSave.h"
#include "UniversalGraphics.h"
#include "global/Vazizodu.h"

#include <QLocale>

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

  // Remarks: line ends made uniform, then 60 characters a line.
  QString remark = order("Editdescription");
  remark.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  const QStringList remarkLines = Vazizodu::SplitLinesToMaxChars(remark, 60);

  // 1-2. Letterhead with the order's copy of the company name.
  DrawHeader(g, labelX, rightX, QString(), scaleX, scaleY);
  g.TextSize(10 * scaleX);

  // 3. Supplier address.
  const QString name2 = order("EditSupplierName2");
  const QString name3 = order("EditSupplierName3");
  double y = T * scaleY + 50 * scaleY;
  g.DrawString(order("EditSupplierName1"), labelX, y, 0, false);
  y += d;
  if (!name2.isEmpty()) {
    g.DrawString(name2, labelX, y, 0, false);
    y += d;
  }
  if (!name3.isEmpty()) {
    g.DrawString(name3, labelX, y, 0, false);
    y += d;
  }
  g.DrawString(order("EditSupplierSalutation") + QLatin1Char(' ') + order("EditSupplierClerk"), labelX, y, 0,
               false);
  y += d;
  g.DrawString(order("EditSupplierStreet"), labelX, y, 0, false);
  y += d;
  g.DrawString(order("EditSupplierPostcode") + QStringLiteral("  ") + order("EditSupplierCity"), labelX, y, 0,
               false);
  g.DrawString(order("EditOrderDate"), rightX, y, 0, false);

  // 4. Title, always at the same height.
  if (name3.isEmpty()) y += d;
  if (name2.isEmpty()) y += d;
  y += 2 * d;
  g.TextSize(18 * scaleX);
  g.Bold(false);
  g.DrawString(QStringLiteral("Bestellung  Nr. ") + order("EditOrderNumberInternal"), labelX, y, 0, false);

  // 5-7. Greeting.
  g.TextFont(QStringLiteral("Arial"));
  g.TextSize(10 * scaleX);
  g.Bold(false);
  y += 30 * scaleY;
  g.DrawString(QStringLiteral("Sehr geehrte Damen und Herren,"), labelX, y, 0, false);
  y += d;
  g.DrawString(QStringLiteral("hiermit bestellen wir:"), labelX, y, 0, false);
  g.DrawString(order("EditOrderNumber") + QStringLiteral(" (Art.-Nr. Ihres Hauses)"), valueX, y, 0, false);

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
    g.DrawString(line[1], valueX, y, 0, false);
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
    g.DrawString(QString::fromUtf8(f.label), labelX, y, 0, false);
    DrawDoubleString(g, AmountText(AmountValue(order(f.control))), valueX, amountEnd, y, f.suffix);
  }

  // 10. Terms.
  y += 2 * d;
  g.DrawString(QStringLiteral("Lieferzeit:"), labelX, y, 0, false);
  g.DrawString(order("EditDeliveryTime") + QStringLiteral(" Tage"), valueX, y, 0, false);
  y += d;
  g.DrawString(QStringLiteral("Lieferbedingung:"), labelX, y, 0, false);
  g.DrawString(order("EditTerms"), valueX, y, 0, false);
  y += d;
  g.DrawString(QStringLiteral("Zahlungsfrist:"), labelX, y, 0, false);
  g.DrawString(order("EditPaymentPeriod"), valueX, y, 0, false);

  // 11. Remarks; a line that would reach the signature starts a new page.
  y += d;
  g.DrawString(QStringLiteral("Bemerkungen:"), labelX, y, 0, false);
  lin = y;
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
