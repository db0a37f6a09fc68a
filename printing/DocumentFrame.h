// The frame the document forms share: the letterhead (title and logo at the
// top margin), the footer (a rule, the own company's address, tax and bank
// data) and the line cursor with which a form steps down the page.
//
// The line cursor `lin` holds the y (in device units) of the next line. A
// step only moves it; the page break comes when the next line is drawn
// (`lineY`): a cursor past the bottom limit then starts a new page and
// stands on the scaled top margin. So a form never leaves an empty page
// behind its last line, and the limit can keep the body clear of a footer.
#pragma once

#include <QString>

class UniversalGraphics;

namespace CashierReport {

// The y of the next line, in device units; each form sets it first.
extern double lin;
// The lowest y (unscaled points) a line may stand on; 0 means the page
// height less the top margin. Forms with a footer set it while they draw.
extern double bottomLimit;

// A preference's value, empty when the preference does not exist.
QString PreferenceOrEmpty(const QString& key);
// A control's value in the document's pre-save buffer, empty when the
// buffer has no such control.
QString NoteField(const QString& control);

// Where the own company's data come from.
enum class CompanySource {
  // The order buffer's copy, each empty value from the company preference.
  OrderBuffer,
  // The company preferences alone.
  Preferences,
};

// One own-company value: the order buffer's control (OrderBuffer only),
// else the preference when it exists, else empty.
QString CompanyValue(const QString& orderControl, const QString& preferenceKey, CompanySource source);

// Letterhead: bold "Arial" 18 x scaleY, the logo in an 80 x scaleX box at
// (logoX, top margin), the title at (titleX, top margin). An empty title
// draws the order buffer's company name instead (the purchase-order form).
// Bold is off afterwards.
void DrawHeader(UniversalGraphics& g, double titleX, double logoX, const QString& title, double scaleX,
                double scaleY);
// The logo file "logo.jpg", else "logo.png" (any letter case) of the
// working folder, scaled so that its longer side fills the square box.
// No logo: a debug-log line and nothing drawn.
void DrawLogo(UniversalGraphics& g, int x, int y, int boxSize);
// Footer: "Arial" 8 x scaleY; a rule at ruleY (unscaled points) from leftX
// to rightAnchor + 100 x scaleX, below it the company block at leftX and
// the tax and bank block at rightAnchor - 40 x scaleX.
void DrawFooter(UniversalGraphics& g, double leftX, int rightAnchor, double ruleY, double scaleX,
                double scaleY, CompanySource source = CompanySource::Preferences);

// Moves the cursor down by `step` (device units).
void lf(double step, UniversalGraphics& g, double scaleY);
// The cursor for the next line: when it has passed the bottom limit
// (strictly), a new page is started and the cursor set to the top margin
// x scaleY first.
double lineY(UniversalGraphics& g, double scaleY);
// Keeps a block of lines on one page: when its last line, `extent` device
// units below the cursor, would pass the bottom limit, a new page is
// started now and the cursor set to the top margin x scaleY. A block that
// starts at the top margin stays where it is (it is taller than a page).
void KeepLinesTogether(UniversalGraphics& g, double extent, double scaleY);
// The bottom limit in device units for g.
double limitY(UniversalGraphics& g, double scaleY);
// Puts the cursor on the top margin: lin = top margin x scale.
void resetlf(double scale);

}  // namespace CashierReport

namespace CashierReport {

// Sets the bottom limit for the life of the scope and restores it, also
// when drawing throws.
class BottomLimitScope {
 public:
  explicit BottomLimitScope(double limit) : saved_(bottomLimit) { bottomLimit = limit; }
  ~BottomLimitScope() { bottomLimit = saved_; }
  BottomLimitScope(const BottomLimitScope&) = delete;
  BottomLimitScope& operator=(const BottomLimitScope&) = delete;

 private:
  double saved_;
};

}  // namespace CashierReport
