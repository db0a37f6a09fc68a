// The own company's letterhead on a plain painter: the footer (a line,
// name, contact, street and place on the left, VAT id, IBAN and BIC on the
// right) and the logo fitted into a square. The newsletter editor carries
// them; the layout is computed apart from the painting so it can be checked.
#pragma once

#include <QImage>
#include <QLineF>
#include <QSize>
#include <QString>

#include <vector>

class QPainter;

namespace NewsletterLetterhead {

// The ten values of the footer.
struct FooterValues {
  QString name1, name2, name3, contact, street, postcode, city, vatId, iban, bic;
};

// Each value from the purchase-order field table's value before saving
// (its first 109 fields, by control name: "EditCompanyName1", ...); where
// that is empty and the company preference exists ("company.EditName1",
// ...), the preference. A control name missing from the table gives the
// text "Not found", which stays.
FooterValues footerValues();

struct PlacedText {
  QString text;
  double x = 0;
  double y = 0;  // baseline
};

struct FooterLayout {
  float fontSize = 8;  // points, "Arial"
  QLineF line;
  std::vector<PlacedText> texts;  // left column first, then the right one
};

// x0: left edge; x1: where the right column and the line's end are measured
// from; y: the line's position before scaling; sx, sy: the scale factors.
FooterLayout footerLayout(const FooterValues& values, double x0, int x1, double y, double sx, double sy);

// Draws footerLayout(footerValues(), ...) on one line per text, unwrapped.
void drawFooter(QPainter& g, double x0, int x1, double y, double sx, double sy);

// The size of a picture fitted into a square of side `size` keeping its
// proportions (a smaller picture is enlarged); each side cut to a whole
// number. Empty for an empty picture or a size below 1.
QSize fittedLogoSize(QSize picture, int size);

// "logo.jpg", else "logo.png" of `folder` (letter case ignored); a null
// image when neither gives a picture.
QImage loadLogo(const QString& folder);

// Draws the working folder's logo fitted into the square at (x, y); without
// a logo it writes "DrawLogo: Logo konnte nicht gefunden werden!" to the
// debug log (level 1) and draws nothing.
void drawLogo(QPainter& g, int x, int y, int size);

}  // namespace NewsletterLetterhead
