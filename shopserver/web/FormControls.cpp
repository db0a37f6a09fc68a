// Popup menu, check box and link.
#include "FormControls.h"

#include "Html.h"

namespace web {

// ---- PopupMenu ----

QString PopupMenu::text() const {
  return listIndex >= 0 && listIndex < rows.size() ? rows[listIndex] : QString();
}

void PopupMenu::removeAllRows() {
  rows.clear();
  listIndex = -1;
}

void PopupMenu::render(QString& out) const {
  out += QLatin1String("<select") + idAndClass("web-ctl web-popup") + QLatin1String(" style=\"") +
         boxStyle() + QLatin1String("\" name=\"") + escape(QStringLiteral("f:") + id()) + QLatin1Char('"');
  if (!enabled) out += QLatin1String(" disabled");
  if (focusPending_) {
    out += QLatin1String(" autofocus");
    focusPending_ = false;
  }
  out += QLatin1Char('>');
  // Without a selection the popup shows an empty row the user cannot choose.
  out += QLatin1String("<option value=\"-1\" hidden");
  if (listIndex < 0 || listIndex >= rows.size()) out += QLatin1String(" selected");
  out += QLatin1String("></option>");
  for (int i = 0; i < rows.size(); ++i) {
    out += QStringLiteral("<option value=\"%1\"").arg(i);
    if (i == listIndex) out += QLatin1String(" selected");
    out += QLatin1Char('>') + escape(rows[i]) + QLatin1String("</option>");
  }
  out += QLatin1String("</select>");
}

void PopupMenu::setFieldValue(const QString& value) {
  bool ok = false;
  const int i = value.toInt(&ok);
  if (ok && i >= -1 && i < rows.size()) listIndex = i;
}

void PopupMenu::shown() {
  if (onShown) onShown();
}

// ---- CheckBox ----

void CheckBox::setValue(bool on) {
  if (on == value_) return;
  value_ = on;
  if (onValueChanged) onValueChanged();
}

void CheckBox::render(QString& out) const {
  // The hidden field sends "false" for an unticked box; a ticked box's own
  // "true" follows it in the post and wins.
  const QString name = escape(QStringLiteral("f:") + id());
  out += QLatin1String("<label") + idAndClass("web-ctl web-check") + QLatin1String(" style=\"") + boxStyle() +
         QLatin1String("\"><input type=\"hidden\" name=\"") + name +
         QLatin1String("\" value=\"false\"><input type=\"checkbox\" name=\"") + name +
         QLatin1String("\" value=\"true\"");
  if (value_) out += QLatin1String(" checked");
  if (!enabled) out += QLatin1String(" disabled");
  out += eventAttributes(QStringLiteral("change")) + QLatin1String(" hx-trigger=\"change\">") +
         escape(caption) + QLatin1String("</label>");
}

void CheckBox::setFieldValue(const QString& value) { setValue(value == QLatin1String("true")); }

// ---- Link ----

void Link::render(QString& out) const {
  out += QLatin1String("<a") + idAndClass(multiline ? "web-ctl web-link web-multi" : "web-ctl web-link") +
         QLatin1String(" style=\"") + boxStyle() + QLatin1String("\" href=\"") + escape(url) +
         QLatin1Char('"');
  if (enabled) out += eventAttributes(QStringLiteral("mousedown")) + QLatin1String(" hx-trigger=\"click\"");
  out += QLatin1Char('>') + escapeLines(text) + QLatin1String("</a>");
}

void Link::event(const QString& name, int) {
  if (name == QLatin1String("mousedown") && onMouseDown) onMouseDown();
}

}  // namespace web
