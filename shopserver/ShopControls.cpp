// Form controls of the catalogue, cart and checkout.
#include "ShopControls.h"

#include "web/Html.h"

#include <QRegularExpression>

namespace shop {

using web::escape;

namespace {

QString fieldName(const web::Control& c) { return escape(QStringLiteral("f:") + c.id()); }

QString cssColor(const QString& rrggbb) {
  static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{6}$"));
  return hex.match(rrggbb).hasMatch() ? QLatin1Char('#') + rrggbb : QStringLiteral("#fff");
}

}  // namespace

qint64 readQuantity(const QString& text) {
  static const QRegularExpression re(QStringLiteral("^\\s*([+-]?)(\\d{1,18})\\s*$"));
  const QRegularExpressionMatch m = re.match(text);
  if (!m.hasMatch()) return 0;
  bool ok = false;
  const qint64 v = m.captured(2).toLongLong(&ok);
  if (!ok) return 0;
  return m.captured(1) == QLatin1String("-") ? -v : v;
}

// ---- NumberField ----

void NumberField::render(QString& out) const {
  QString st = boxStyle();
  if (!alignment.isEmpty()) st += QStringLiteral("text-align:%1;").arg(alignment);
  out += QLatin1String("<input") + idAndClass("web-ctl web-field web-number") + QLatin1String(" style=\"") +
         st + QLatin1String("\" type=\"number\" step=\"1\" name=\"") + fieldName(*this) +
         QLatin1String("\" value=\"") + escape(text) + QLatin1String("\" placeholder=\"") +
         escape(placeholder) + QLatin1String("\" autocomplete=\"on\" hx-trigger=\"change delay:250ms\"") +
         eventAttributes(QStringLiteral("change"));
  if (!enabled) out += QLatin1String(" disabled");
  out += QLatin1Char('>');
}

void NumberField::setFieldValue(const QString& value) { text = value; }

void NumberField::event(const QString& name, int) {
  if (name == QLatin1String("change") && TextChanged) TextChanged();
}

// ---- SearchField ----

void SearchField::render(QString& out) const {
  out += QLatin1String("<input") + idAndClass("web-ctl web-field web-search") + QLatin1String(" style=\"") +
         boxStyle() + QLatin1String("\" type=\"search\" name=\"") + fieldName(*this) +
         QLatin1String("\" value=\"") + escape(text) + QLatin1String("\" placeholder=\"") + escape(cueText) +
         QLatin1String("\" autocomplete=\"off\" hx-trigger=\"input changed delay:300ms, search\"") +
         eventAttributes(QStringLiteral("change"));
  if (!enabled) out += QLatin1String(" disabled");
  out += QLatin1Char('>');
}

void SearchField::setFieldValue(const QString& value) { text = value; }

void SearchField::event(const QString& name, int) {
  if (name == QLatin1String("change") && TextChanged) TextChanged();
}

// ---- CheckBox ----
//
// Check boxes and popup menus post nothing of their own: every event post
// of the page carries their state, so a click right after choosing never
// meets a page that is being replaced.

void CheckBox::render(QString& out) const {
  // The hidden field sends "0" for an unchecked box; a checked one sends
  // "1" after it (the later value wins).
  out += QLatin1String("<label") + idAndClass("web-ctl web-check") + QLatin1String(" style=\"") + boxStyle() +
         QLatin1String("display:flex;align-items:center;gap:4px;padding:0 4px;cursor:pointer;\">") +
         QLatin1String("<input type=\"hidden\" name=\"") + fieldName(*this) +
         QLatin1String("\" value=\"0\"><input type=\"checkbox\" name=\"") + fieldName(*this) +
         QLatin1String("\" value=\"1\"");
  if (value) out += QLatin1String(" checked");
  if (!enabled) out += QLatin1String(" disabled");
  if (focusPending_) {
    out += QLatin1String(" autofocus");
    focusPending_ = false;
  }
  out += QLatin1String("><span>") + escape(caption) + QLatin1String("</span></label>");
}

void CheckBox::setFieldValue(const QString& v) { value = v == QLatin1String("1"); }

// ---- PopupMenu ----

QString PopupMenu::Text() const {
  return selectedIndex >= 0 && selectedIndex < rows.size() ? rows[selectedIndex] : QString();
}

void PopupMenu::render(QString& out) const {
  out += QLatin1String("<select") + idAndClass("web-ctl web-popup") + QLatin1String(" style=\"") +
         boxStyle() + QLatin1String("font:inherit;\" name=\"") + fieldName(*this) + QLatin1String("\"");
  if (!enabled) out += QLatin1String(" disabled");
  if (focusPending_) {
    out += QLatin1String(" autofocus");
    focusPending_ = false;
  }
  out += QLatin1Char('>');
  out += QStringLiteral("<option value=\"-1\" hidden%1></option>")
             .arg(selectedIndex < 0 ? QStringLiteral(" selected") : QString());
  for (int i = 0; i < rows.size(); ++i)
    out += QStringLiteral("<option value=\"%1\"%2>").arg(i).arg(i == selectedIndex ? " selected" : "") +
           escape(rows[i]) + QLatin1String("</option>");
  out += QLatin1String("</select>");
}

void PopupMenu::setFieldValue(const QString& value) {
  bool ok = false;
  const int i = value.toInt(&ok);
  selectedIndex = ok && i >= 0 && i < rows.size() ? i : -1;
}

void PopupMenu::shown() {
  if (shownOnce_) return;
  shownOnce_ = true;
  if (onShown) onShown();
}

// ---- ListBox ----

void ListBox::render(QString& out) const {
  out += QLatin1String("<div") + idAndClass("web-ctl web-listbox") + QLatin1String(" style=\"") + boxStyle() +
         QLatin1String(
             "overflow:auto;\"><table style=\"width:100%;border-collapse:collapse;table-layout:fixed\">");
  out += QLatin1String("<colgroup>");
  for (const QString& w : columnWidths.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    bool ok = false;
    const int px = w.trimmed().toInt(&ok);
    out += ok ? QStringLiteral("<col style=\"width:%1px\">").arg(px) : QStringLiteral("<col>");
  }
  out += QLatin1String("</colgroup><thead><tr>");
  for (const QString& h : headings)
    out +=
        QLatin1String("<th class=\"") + escape(headerStyle) +
        QStringLiteral("\" style=\"height:%1px;padding:0 4px;font-weight:normal\">").arg(minimumRowHeight) +
        escape(h) + QLatin1String("</th>");
  out += QLatin1String("</tr></thead><tbody>");
  for (std::size_t r = 0; r < rows.size(); ++r) {
    out += QStringLiteral("<tr style=\"height:%1px;background:%2\">")
               .arg(minimumRowHeight)
               .arg(cssColor(r % 2 == 0 ? primaryColor : alternateColor));
    for (int c = 0; c < rows[r].size(); ++c) {
      const QString cls = c < columnStyles.size() ? columnStyles[c] : QString();
      out += QLatin1String("<td class=\"") + escape(cls) +
             QLatin1String(
                 "\" style=\"padding:0 8px 0 4px;white-space:nowrap;overflow:hidden;"
                 "text-overflow:ellipsis\">") +
             escape(rows[r][c]) + QLatin1String("</td>");
    }
    out += QLatin1String("</tr>");
  }
  out += QLatin1String("</tbody></table></div>");
}

void ListBox::shown() {
  if (shownOnce_) return;
  shownOnce_ = true;
  if (onShown) onShown();
}

// ---- ClickLabel ----

void ClickLabel::render(QString& out) const {
  QString st = boxStyle();
  if (!alignment.isEmpty()) st += QStringLiteral("text-align:%1;").arg(alignment);
  st += QStringLiteral("white-space:nowrap;cursor:pointer;user-select:none;");
  out += QLatin1String("<div") + idAndClass("web-ctl web-label web-click") + QLatin1String(" style=\"") + st +
         QLatin1String("\"") + eventAttributes(QStringLiteral("mousedown")) +
         QLatin1String(" hx-trigger=\"click\">") + escape(text) + QLatin1String("</div>");
}

void ClickLabel::event(const QString& name, int) {
  if (name == QLatin1String("mousedown") && MouseDown) MouseDown();
  if (name == QLatin1String("doubleclick") && DoubleClick) DoubleClick();
}

// ---- ClickArea ----

void ClickArea::render(QString& out) const {
  out += QLatin1String("<div") + idAndClass("web-ctl web-clickarea") + QLatin1String(" style=\"") +
         boxStyle() + QLatin1String("cursor:pointer;\" role=\"button\"") +
         eventAttributes(QStringLiteral("mouseup")) + QLatin1String(" hx-trigger=\"mouseup\"></div>");
}

void ClickArea::event(const QString& name, int) {
  if (name == QLatin1String("mouseup") && MouseUp) MouseUp();
}

}  // namespace shop
