// Named styles: a name and, for each of the four states of a control
// (normal, hover, pressed, visited), an ordered dictionary of look
// properties whose keys and values are texts. A control that carries a
// style carries its name as its CSS class; the style sheet holds one rule
// per state that sets anything.
//
// Property keys and value forms:
//   text-font        "Arial,sans-serif,System"   font list ("System": the
//                                                 browser platform's UI font)
//   text-decoration  "true false false false false"  bold italic underline
//                                                 line-through overline
//   text-size        "9pt"        text-align "left|center|right"
//   text-color       "RRGGBBAA"   padding-right  a length, written unchanged
//   border-top|left|bottom|right  "1px solid RRGGBBAA"
//   corner-topleft|bottomleft|bottomright|topright  a length
//   shadow-text      "<v> <h> <blur> RRGGBBAA"
//   misc-background  "solid RRGGBBAA" | "gradient vertical <p> RRGGBBAA ..."
#pragma once

#include <QString>

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace web {

using StyleValues = std::vector<std::pair<QString, QString>>;

// The browser's platform, for the "System" font and the page's own font.
enum class BrowserPlatform { Mac, Windows, Other };

// Mac for a user agent naming "Macintosh", Windows for "Windows", else Other.
BrowserPlatform platformOfUserAgent(const QString& userAgent);

class NamedStyle {
 public:
  // `pairs` are the normal state's properties in their stored order.
  NamedStyle(QString name, StyleValues pairs);
  virtual ~NamedStyle() = default;

  const QString& Name() const { return name_; }
  // The state dictionaries: each is built on its first call and the same
  // object is returned afterwards. Only the normal state holds pairs.
  const StyleValues& NormalValues();
  const StyleValues& HoverValues();
  const StyleValues& PressedValues();
  const StyleValues& VisitedValues();

 private:
  QString name_;
  StyleValues design_;
  std::once_flag normalOnce_, hoverOnce_, pressedOnce_, visitedOnce_;
  std::unique_ptr<StyleValues> normal_, hover_, pressed_, visited_;
};

// "RRGGBBAA" as "rgba(r, g, b, a.aa)"; the text itself when malformed is
// dropped (empty result).
QString cssColor(const QString& rrggbbaa);

// The CSS declarations of one property ("key: value;" lines joined by
// blanks); empty for an unknown key, an empty value or a malformed one.
QString cssDeclarations(const QString& key, const QString& value, BrowserPlatform platform);

// The rules of one style (one per state that sets anything), selector
// "." + name plus ":hover", ":active" or ":visited".
QString cssRules(NamedStyle& style, BrowserPlatform platform);

// The page's own rule for body text: the platform's UI font, then
// sans-serif, at 10pt.
QString cssBody(BrowserPlatform platform);

}  // namespace web
