/*
 * Draws the parts that reports have in common: the company header with the title, the line with
 * the period, and numbers placed in columns. The two header functions pass the vertical position
 * along: PrintHeader returns a y from which PrintTimeHeader can go on, and that returns the
 * baseline it used. The number functions choose between whole numbers and decimals and leave the
 * decimals to other drawing functions.
 */
#include "ReportFrame.h"

#include "NumberColumns.h"
#include "UniversalGraphics.h"
#include "db/PrefDoc.h"
#include "global/NumberFormat.h"
#include "global/VazizoduState.h"
#include "system/Platform.h"

#include <QLocale>

#include <cmath>

namespace CashierReport {

namespace {

// The value of a company preference; empty when the key is missing.
QString pref(const char* key) {
  const QString k = QString::fromLatin1(key);
  return PrefDoc::exists(k) ? PrefDoc::get(k) : QString();
}

// Fixed to German, so the printed date does not depend on the computer's language setting.
QString longDate(const QDate& d) { return QLocale(QLocale::German, QLocale::Germany).toString(d, QLocale::LongFormat); }

}  // namespace

int PrintHeader(UniversalGraphics& g, const QString& title, double scaleX, double scaleY) {
  // The left margin cancels out of `room`, which is always 514 - 10 = 504 layout units times
  // scaleX.
  const double x = (Vazizodu::reportLeftMargin + 10) * scaleX;
  // Every line ends, shortened with "…", where the reports' tables end.
  const double room = (Vazizodu::reportLeftMargin + 514) * scaleX - x;
  g.TextFont(QStringLiteral("Arial"));
  g.TextSize(12 * scaleY);
  g.Bold(true);
  double y = Vazizodu::reportTopMargin * scaleY;
  for (const char* key : {"company.EditName1", "company.EditName2", "company.EditName3", "company.EditAddress"}) {
    const QString value = pref(key);
    // A missing or empty entry takes no line, so the following ones move up without a gap.
    if (value.isEmpty()) continue;
    g.DrawString(g.ElidedText(value, room), x, y, 0, false);
    y += 15 * scaleY;
  }
  QString place = pref("company.EditZIPCode");
  if (PrefDoc::exists(QStringLiteral("company.EditCity"))) {
    if (!place.isEmpty()) place += QLatin1Char(' ');
    place += PrefDoc::get(QStringLiteral("company.EditCity"));
  }
  g.DrawString(g.ElidedText(place, room), x, y, 0, false);
  g.TextSize(18 * scaleY);
  g.DrawString(g.ElidedText(title, room), x, y + 30 * scaleY, 0, false);
  // Size 10 without bold stays in force after the return, so later text uses it unless the caller
  // sets its own.
  g.TextSize(10 * scaleY);
  g.Bold(false);
  // With scale 1, a top margin of 20 and two filled lines, the place stands at 50 and the title at
  // 80, and 65 is returned. PrintTimeHeader adds 40 and so writes at 105, below the title.
  return static_cast<int>(std::trunc(y + 15 * scaleY));
}

double PrintTimeHeader(UniversalGraphics& g, double y, double x, const QDate& start, const std::optional<QDate>& end,
                       bool skip, double scale) {
  // A skipped line takes no space: y comes back unchanged.
  if (skip) return y;
  const QString text = end ? QStringLiteral("Von ") + longDate(start) + QStringLiteral(" bis ") + longDate(*end)
                           : QStringLiteral("Am ") + longDate(start);
  const double at = y + 40 * scale;
  g.DrawString(text, x, at, 0, false);
  return at;
}

QString IntegerText(double value) { return NumberFormat::format(value, QStringLiteral("-#####,##0")); }

void DrawIntegerString(UniversalGraphics& g, const QString& text, int xLeft, int xRight, int y) {
  const QString shown = IntegerText(NumberFormat::parseDouble(text));
  // The number ends at the middle of the column, not at its right edge. Between 100 and 161 the
  // middle is 130.5, so a text 20 wide starts at 110.5.
  const double mid = xLeft + double(xRight - xLeft) / 2;
  g.DrawString(shown, mid - g.StringWidth(shown), y, 0, false);
}

void DrawNumberString(UniversalGraphics& g, const QString& text, double xLeft, double xRight, double y,
                      bool isInteger) {
  if (isInteger) {
    // Whole numbers are placed on whole coordinates, so 100.9 becomes 100; decimals keep their
    // fractions.
    DrawIntegerString(g, text, int(std::trunc(xLeft)), int(std::trunc(xRight)), int(std::trunc(y)));
    return;
  }
  DrawDoubleString(g, text, xLeft, xRight, y);
}

void DrawNumberWithin(UniversalGraphics& g, const QString& text, double xLeft, double xRight, double y,
                      bool isInteger, double left, double right, double size, const QString& suffix) {
  if (isInteger) {
    // Cuts the column edges and y to whole units as DrawNumberString does, while the limits `left`
    // and `right` keep their fractions.
    DrawAmountWithin(g, IntegerText(NumberFormat::parseDouble(text)), std::trunc(xLeft), std::trunc(xRight),
                     std::trunc(y), suffix, left, right, size);
    return;
  }
  DrawAmountWithin(g, text, xLeft, xRight, y, suffix, left, right, size);
}

void ShowQueryError(const QString& message) {
  Platform::beep();
  Platform::message(QStringLiteral("Im System trat ein Datenbankfehler auf : ") + message);
}

}  // namespace CashierReport
