// Named styles and their CSS.
#include "Style.h"

#include <QStringList>

namespace web {
namespace {

// The names come in order of preference, and callers add the generic family themselves. On Windows
// the browser tries Segoe UI before Tahoma.
QStringList systemFonts(BrowserPlatform p) {
  switch (p) {
    case BrowserPlatform::Mac:
      return {QStringLiteral("Lucida Grande")};
    case BrowserPlatform::Windows:
      return {QStringLiteral("Segoe UI"), QStringLiteral("Tahoma")};
    case BrowserPlatform::Other:
      break;
  }
  return {QStringLiteral("Helvetica")};
}

// Tells family keywords from font names: a keyword must be written without quotes, because in
// quotes CSS takes it for the name of a font.
bool isGeneric(const QString& n) {
  static const QStringList generic{QStringLiteral("sans-serif"), QStringLiteral("serif"),
                                   QStringLiteral("monospace"), QStringLiteral("fantasy"),
                                   QStringLiteral("cursive")};
  return generic.contains(n);
}

// A CSS length as stored ("3pt", "-6px", "4%"): digits with an optional
// sign and point, then a known unit. Anything else is refused so no stored
// text can break out of its declaration.
bool isLength(const QString& v) {
  int i = 0;
  if (i < v.size() && (v[i] == QLatin1Char('-') || v[i] == QLatin1Char('+'))) ++i;
  const int digits = i;
  while (i < v.size() && (v[i].isDigit() || v[i] == QLatin1Char('.'))) ++i;
  // At least one digit or point must stand between sign and unit, so a bare px or a lone minus is
  // refused. A number without a unit, even 0, fails the unit test below.
  if (i == digits) return false;
  const QString unit = v.mid(i);
  return unit == QLatin1String("px") || unit == QLatin1String("pt") || unit == QLatin1String("%") ||
         unit == QLatin1String("em");
}

// Builds the list in stored order, keeping the first of any duplicates. For
// Arial,sans-serif,System on a Mac it gives Arial in quotes, sans-serif bare and Lucida Grande in
// quotes; as a generic family is already there, none is added.
QString fontList(const QString& value, BrowserPlatform p) {
  QStringList names;
  for (const QString& raw : value.split(QLatin1Char(','))) {
    const QString n = raw.trimmed();
    if (n.isEmpty()) continue;
    // System is replaced where it stands, so the platform's fonts keep its rank in the list.
    const QStringList expanded = (n == QLatin1String("System")) ? systemFonts(p) : QStringList{n};
    for (const QString& e : expanded)
      if (!names.contains(e)) names << e;
  }
  bool generic = false;
  for (const QString& n : names) generic = generic || isGeneric(n);
  if (!generic) names << QStringLiteral("sans-serif");
  QStringList out;
  for (const QString& n : names) {
    if (isGeneric(n)) {
      out << n;
    } else {
      QString safe = n;
      // The name goes between double quotes: a quote inside it would end the string early, and a
      // backslash at its end would escape the closing quote.
      safe.remove(QLatin1Char('"'))
          .remove(QLatin1Char('\\'))
          .remove(QLatin1Char(';'))
          .remove(QLatin1Char('}'));
      out << QLatin1Char('"') + safe + QLatin1Char('"');
    }
  }
  return out.join(QLatin1String(", "));
}

// Takes exactly three words and drops the whole border when one is refused. 1px solid 000000FF
// becomes 1px solid rgba(0, 0, 0, 1.00).
QString border(const QString& value) {
  const QStringList f = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (f.size() != 3 || !isLength(f[0])) return QString();
  if (f[1] != QLatin1String("solid") && f[1] != QLatin1String("none")) return QString();
  const QString c = cssColor(f[2]);
  if (c.isEmpty()) return QString();
  return f[0] + QLatin1Char(' ') + f[1] + QLatin1Char(' ') + c;
}

QString background(const QString& value) {
  const QStringList f = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (f.size() == 2 && f[0] == QLatin1String("solid")) {
    const QString c = cssColor(f[1]);
    if (c.isEmpty()) return QString();
    // CSS paints a background image over the colour, so the image is switched off too; a gradient
    // from a weaker rule would otherwise cover the colour.
    return QStringLiteral("background-color: %1; background-image: none;").arg(c);
  }
  // Two leading words plus pairs of position and colour always make an even count, so an odd one
  // means half a stop.
  if (f.size() >= 4 && f[0] == QLatin1String("gradient") && f[1] == QLatin1String("vertical") &&
      f.size() % 2 == 0) {
    QStringList stops;
    for (int i = 2; i + 1 < f.size(); i += 2) {
      bool ok = false;
      const double pos = f[i].toDouble(&ok);
      const QString c = cssColor(f[i + 1]);
      // One bad stop drops the whole gradient; it is not drawn from the remaining stops.
      if (!ok || pos < 0 || pos > 1 || c.isEmpty()) return QString();
      // Positions are stored as 0 to 1 and written as percentages with six significant digits:
      // 0.25 gives 25% and 0.333333333 gives 33.3333%.
      stops << QStringLiteral("%1 %2%").arg(c, QString::number(pos * 100, 'g', 6));
    }
    return QStringLiteral("background-image: linear-gradient(to bottom, %1);")
        .arg(stops.join(QLatin1String(", ")));
  }
  return QString();
}

}  // namespace

BrowserPlatform platformOfUserAgent(const QString& ua) {
  if (ua.contains(QLatin1String("Macintosh"))) return BrowserPlatform::Mac;
  if (ua.contains(QLatin1String("Windows"))) return BrowserPlatform::Windows;
  return BrowserPlatform::Other;
}

NamedStyle::NamedStyle(QString name, StyleValues pairs) : name_(std::move(name)), design_(std::move(pairs)) {}

// call_once lets several threads ask for the values at the same time: one builds them and the
// others wait. The reference stays valid as long as the style lives, since the dictionary is not
// replaced afterwards.
const StyleValues& NamedStyle::NormalValues() {
  std::call_once(normalOnce_, [this] {
    auto d = std::make_unique<StyleValues>();
    for (const auto& p : design_) d->push_back(p);
    normal_ = std::move(d);
  });
  return *normal_;
}

const StyleValues& NamedStyle::HoverValues() {
  // Built empty, so cssRules() writes no hover rule; the pressed and visited states work the same
  // way.
  std::call_once(hoverOnce_, [this] { hover_ = std::make_unique<StyleValues>(); });
  return *hover_;
}

const StyleValues& NamedStyle::PressedValues() {
  std::call_once(pressedOnce_, [this] { pressed_ = std::make_unique<StyleValues>(); });
  return *pressed_;
}

const StyleValues& NamedStyle::VisitedValues() {
  std::call_once(visitedOnce_, [this] { visited_ = std::make_unique<StyleValues>(); });
  return *visited_;
}

QString cssColor(const QString& c) {
  // The fixed length means every mid() below yields two characters. A text such as #0052CC, with
  // seven, is refused here.
  if (c.size() != 8) return QString();
  int v[4];
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    v[i] = c.mid(i * 2, 2).toInt(&ok, 16);
    if (!ok) return QString();
  }
  // 0052CCFF becomes rgba(0, 82, 204, 1.00). The last pair is the opacity, scaled from 0..255 to
  // 0..1 with two decimals: 80 is 128 / 255, written as 0.50.
  return QStringLiteral("rgba(%1, %2, %3, %4)")
      .arg(v[0])
      .arg(v[1])
      .arg(v[2])
      .arg(QString::number(v[3] / 255.0, 'f', 2));
}

// Picks the form by the key and checks the value against it. An empty result means that nothing is
// written, so cssRules() can leave out a refused property and keep the others.
QString cssDeclarations(const QString& key, const QString& value, BrowserPlatform p) {
  if (value.isEmpty()) return QString();
  if (key == QLatin1String("text-font")) return QStringLiteral("font-family: %1;").arg(fontList(value, p));
  if (key == QLatin1String("text-decoration")) {
    const QStringList w = value.split(QLatin1Char(' '));
    // A missing word counts as false, so a short value is accepted: true false true gives bold and
    // underline.
    auto set = [&](int i) {
      return i < w.size() && w[i].compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    };
    QStringList lines;
    if (set(2)) lines << QStringLiteral("underline");
    if (set(3)) lines << QStringLiteral("line-through");
    if (set(4)) lines << QStringLiteral("overline");
    // All three properties are written even when every flag is off, so that normal and none
    // override what the control would inherit.
    return QStringLiteral("font-weight: %1; font-style: %2; text-decoration: %3;")
        .arg(set(0) ? QStringLiteral("bold") : QStringLiteral("normal"),
             set(1) ? QStringLiteral("italic") : QStringLiteral("normal"),
             lines.isEmpty() ? QStringLiteral("none") : lines.join(QLatin1Char(' ')));
  }
  if (key == QLatin1String("text-size"))
    return isLength(value) ? QStringLiteral("font-size: %1;").arg(value) : QString();
  if (key == QLatin1String("text-align")) {
    if (value == QLatin1String("left") || value == QLatin1String("center") || value == QLatin1String("right"))
      return QStringLiteral("text-align: %1;").arg(value);
    return QString();
  }
  if (key == QLatin1String("text-color")) {
    const QString c = cssColor(value);
    return c.isEmpty() ? QString() : QStringLiteral("color: %1;").arg(c);
  }
  if (key == QLatin1String("padding-right"))
    return isLength(value) ? QStringLiteral("padding-right: %1;").arg(value) : QString();
  if (key.startsWith(QLatin1String("border-"))) {
    // Both prefixes, border- and corner-, are seven characters long; the rest names the side or
    // the corner.
    const QString side = key.mid(7);
    if (side != QLatin1String("top") && side != QLatin1String("left") && side != QLatin1String("bottom") &&
        side != QLatin1String("right"))
      return QString();
    const QString b = border(value);
    return b.isEmpty() ? QString() : QStringLiteral("border-%1: %2;").arg(side, b);
  }
  if (key.startsWith(QLatin1String("corner-"))) {
    // Maps the stored corner names to the hyphenated ones CSS uses: corner-topleft with 3pt
    // becomes border-top-left-radius: 3pt.
    static const std::pair<const char*, const char*> corners[] = {{"topleft", "top-left"},
                                                                  {"bottomleft", "bottom-left"},
                                                                  {"bottomright", "bottom-right"},
                                                                  {"topright", "top-right"}};
    for (const auto& [k, css] : corners)
      if (key.mid(7) == QLatin1String(k))
        return isLength(value) ? QStringLiteral("border-%1-radius: %2;").arg(QLatin1String(css), value)
                               : QString();
    return QString();
  }
  if (key == QLatin1String("shadow-text")) {
    const QStringList f = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (f.size() != 4 || !isLength(f[0]) || !isLength(f[1]) || !isLength(f[2])) return QString();
    const QString c = cssColor(f[3]);
    if (c.isEmpty()) return QString();
    // The stored order is vertical, horizontal, blur, while CSS expects the horizontal offset
    // first, so the first two change places: 1px 2px 3px is written as 2px 1px 3px.
    return QStringLiteral("text-shadow: %1 %2 %3 %4;").arg(f[1], f[0], f[2], c);
  }
  if (key == QLatin1String("misc-background")) return background(value);
  return QString();
}

QString cssRules(NamedStyle& style, BrowserPlatform p) {
  QString out;
  // The order matters: the three pseudo-class rules have equal weight in CSS, so where several
  // apply to a control the later one wins.
  const std::pair<const StyleValues*, const char*> states[] = {{&style.NormalValues(), ""},
                                                               {&style.HoverValues(), ":hover"},
                                                               {&style.PressedValues(), ":active"},
                                                               {&style.VisitedValues(), ":visited"}};
  for (const auto& [values, suffix] : states) {
    // Only a state without any pairs is skipped; one whose pairs are all refused still gets a
    // rule, with nothing between its braces.
    if (values->empty()) continue;
    QStringList decls;
    for (const auto& [k, v] : *values) {
      const QString d = cssDeclarations(k, v, p);
      if (!d.isEmpty()) decls << d;
    }
    out += QLatin1Char('.') + style.Name() + QLatin1String(suffix) + QLatin1String(" { ") +
           decls.join(QLatin1Char(' ')) + QLatin1String(" }\n");
  }
  return out;
}

// The result depends on the platform, which is why serveStyles() keeps one style sheet per
// platform. For Windows the list is Segoe UI, Tahoma, sans-serif.
QString cssBody(BrowserPlatform p) {
  QStringList fonts;
  for (const QString& f : systemFonts(p)) fonts << QLatin1Char('"') + f + QLatin1Char('"');
  fonts << QStringLiteral("sans-serif");
  return QStringLiteral("body { font-family: %1; font-size: 10pt; }\n").arg(fonts.join(QLatin1String(", ")));
}

}  // namespace web
