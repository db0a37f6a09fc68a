// The page frame every sales report shares: the title block with the own
// company's address, the interval line, whole-number columns, and the
// database-error notice of a report whose figures could not be read.
//
// Positions are page points of an A4 page multiplied by the caller's scale
// factors (x by scaleX; y, line steps and font sizes by scaleY); y is the
// baseline of a text.
#pragma once

#include <QDate>
#include <QString>

#include <optional>

class UniversalGraphics;

namespace CashierReport {

// Draws the company's name and address lines from the preferences (missing
// or empty keys leave no gap), the place line (always, also empty) and the
// title 30 points below it in Arial 18 bold; leaves Arial 10, not bold.
// Returns the y from which the report goes on: 15 points below the place
// line, truncated to a whole number.
int PrintHeader(UniversalGraphics& g, const QString& title, double scaleX, double scaleY);

// The interval line "Von <start> bis <end>" (or "Am <start>" without an end
// date), dates written in the German long form ("Montag, 5. Juni 2023"),
// drawn at (x, y + 40 x scale) in the current font; returns that y. With
// `skip` nothing is drawn and y is returned.
double PrintTimeHeader(UniversalGraphics& g, double y, double x, const QDate& start, const std::optional<QDate>& end,
                       bool skip, double scale);

// The text read as a German number (0 when it is none), written as a whole
// number with grouping points ("1.500") and drawn so that it ends on the
// middle of xLeft..xRight.
void DrawIntegerString(UniversalGraphics& g, const QString& text, int xLeft, int xRight, int y);

// Whole numbers through DrawIntegerString with the bounds and y truncated,
// others through the comma-aligned DrawDoubleString.
void DrawNumberString(UniversalGraphics& g, const QString& text, double xLeft, double xRight, double y,
                      bool isInteger);

// A number drawn as DrawNumberString draws it, but kept between `left` and
// `right` (DrawAmountWithin): moved inside where its aligned place would
// cross them, drawn smaller where even then it is too wide. `size` is the
// surface's current text size. A suffix follows after one blank.
void DrawNumberWithin(UniversalGraphics& g, const QString& text, double xLeft, double xRight, double y,
                      bool isInteger, double left, double right, double size,
                      const QString& suffix = QString());

// The whole-number text of a value: "-#####,##0" ("1.500", "-3").
QString IntegerText(double value);

// Shows "Im System trat ein Datenbankfehler auf : " with the message: the
// report then draws its frame and no figures.
void ShowQueryError(const QString& message);

}  // namespace CashierReport
