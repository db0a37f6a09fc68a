// Form controls of the catalogue, cart and checkout.
#include "ShopControls.h"

#include "web/Html.h"

#include <QRegularExpression>

namespace shop {

using web::appendEscaped;
using web::appendInt;

namespace {

// Appends "#rrggbb" for six hex digits, else white.
void appendCssColor(std::string& out, const QString& rrggbb) {
  // The length and every character are checked, so only "#" with six hex digits or the fixed white
  // reaches the style attribute: "EDF3FE" becomes "#EDF3FE", while "EDF3F" or an empty text
  // becomes "#fff". That is why the text is appended without escaping.
  bool hex = rrggbb.size() == 6;
  for (const QChar c : rrggbb)
    hex = hex && ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                  (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
                  (c >= QLatin1Char('A') && c <= QLatin1Char('F')));
  if (!hex) {
    out += "#fff";
    return;
  }
  out += '#';
  out += rrggbb.toLatin1().toStdString();
}

}  // namespace

// The sign and the digits are captured apart and joined at the end: " -0012 " gives "-" and "12",
// so -12. Negative results are passed on, so a caller that needs a positive quantity must check
// for itself. A result of 0 can mean a typed zero as well as unreadable text.
qint64 readQuantity(const QString& text) {
  // At most 18 digits after the leading zeros, as a 19th could overflow;
  // of "000" the last zero is the number.
  static const QRegularExpression re(QStringLiteral("^\\s*([+-]?)0*(\\d{1,18})\\s*$"));
  const QRegularExpressionMatch m = re.match(text);
  if (!m.hasMatch()) return 0;
  bool ok = false;
  const qint64 v = m.captured(2).toLongLong(&ok);
  if (!ok) return 0;
  return m.captured(1) == QLatin1String("-") ? -v : v;
}

// ---- NumberField ----

void NumberField::render(std::string& out) const {
  // The post is triggered by "change", which browsers send once an entry is committed and not for
  // each key. An empty alignment is passed as an empty view.
  writeInput(out, {"web-ctl web-field web-number", "number",
                   alignment.isEmpty() ? std::string_view() : std::string_view(alignmentBytes_.of(alignment)),
                   placeholder, "step=\"1\" autocomplete=\"on\"", "change"});
}

// Keep this in step with render: placeholder and alignment are what it writes beyond the values of
// InputField.
void NumberField::addRenderState(web::RenderState& state) const {
  InputField::addRenderState(state);
  state.add(placeholder);
  state.add(alignment);
}

// The handler is optional; without one the new text is simply kept.
void NumberField::textChanged() {
  if (TextChanged) TextChanged();
}

// ---- SearchField ----

void SearchField::render(std::string& out) const {
  // In this htmx trigger "changed" drops events that leave the text as it was, and the delay
  // starts again with each key, so one post follows 300 ms after the last. The "search" event
  // covers the clear button and Enter, without the delay.
  writeInput(out, {"web-ctl web-field web-search",
                   "search",
                   {},
                   cueText,
                   "autocomplete=\"off\"",
                   "input changed delay:300ms, search"});
}

void SearchField::addRenderState(web::RenderState& state) const {
  InputField::addRenderState(state);
  state.add(cueText);
}

void SearchField::textChanged() {
  if (TextChanged) TextChanged();
}

// ---- CheckBox ----
//
// Check boxes and popup menus post nothing of their own: every event post
// of the page carries their state once changed, so a click right after choosing never
// meets a page that is being replaced.

void CheckBox::render(std::string& out) const {
  // The hidden field sends "0" for an unchecked box; a checked one sends
  // "1" after it (the later value wins).
  out += "<label";
  writeIdAndClass(out, "web-ctl web-check");
  out += " style=\"";
  writeBoxStyle(out);
  out +=
      "display:flex;align-items:center;gap:4px;padding:0 4px;cursor:pointer;\"><input type=\"hidden\" "
      "name=\"f:";
  out += escapedId();
  out += "\" value=\"0\"><input type=\"checkbox\" name=\"f:";
  out += escapedId();
  out += "\" value=\"1\"";
  if (value) out += " checked";
  if (!enabled) out += " disabled";
  if (fulfilFocus(focusPending_)) out += " autofocus";
  out += "><span>";
  // The escaped caption comes from a mutable cache, which is how the const render can fill it.
  out += captionBytes_.of(caption);
  out += "</span></label>";
}

// The pending focus request is part of the state because render writes "autofocus" for it.
void CheckBox::addRenderState(web::RenderState& state) const {
  Control::addRenderState(state);
  state.add(caption);
  state.add(value ? 1 : 0, focusPending_ ? 1 : 0);
}

// Only the exact text "1" checks the box; "0", an empty text or anything else unchecks it.
void CheckBox::setFieldValue(const QString& v) { value = v == QLatin1String("1"); }

// ---- PopupMenu ----

QString PopupMenu::Text() const {
  // Both bounds are checked because rows and selectedIndex are public and can be changed
  // independently, so the index may point past a shortened list.
  return selectedIndex >= 0 && selectedIndex < rows.size() ? rows[selectedIndex] : QString();
}

void PopupMenu::render(std::string& out) const {
  out += "<select";
  writeIdAndClass(out, "web-ctl web-popup");
  writeAccessibleName(out);
  out += " style=\"";
  writeBoxStyle(out);
  out += "font:inherit;\" name=\"f:";
  out += escapedId();
  out += '"';
  if (!enabled) out += " disabled";
  if (fulfilFocus(focusPending_)) out += " autofocus";
  out += '>';
  // A browser shows the first row of a select as chosen when no option is marked. The hidden
  // option stands for index -1 and keeps the menu blank until the customer picks a row.
  out += selectedIndex < 0 ? "<option value=\"-1\" hidden selected></option>"
                           : "<option value=\"-1\" hidden></option>";
  rowBytes_.resize(static_cast<std::size_t>(rows.size()));
  for (int i = 0; i < rows.size(); ++i) {
    // The option's value is the row's index, not its text; setFieldValue reads it back. Rows must
    // therefore keep their order between rendering and the post.
    out += "<option value=\"";
    appendInt(out, i);
    out += i == selectedIndex ? "\" selected>" : "\">";
    out += rowBytes_[static_cast<std::size_t>(i)].of(rows[i]);
    out += "</option>";
  }
  out += "</select>";
}

void PopupMenu::addRenderState(web::RenderState& state) const {
  Control::addRenderState(state);
  state.add(rows);
  state.add(selectedIndex, focusPending_ ? 1 : 0);
}

// The posted text is checked against the present rows. With three rows "2" selects the last one,
// while "3", "-1" and "x" all give -1, nothing chosen.
void PopupMenu::setFieldValue(const QString& value) {
  bool ok = false;
  const int i = value.toInt(&ok);
  selectedIndex = ok && i >= 0 && i < rows.size() ? i : -1;
}

// Runs onShown once in the control's life. The flag is set before the call, so a handler that
// leads back here does not run twice.
void PopupMenu::shown() {
  if (shownOnce_) return;
  shownOnce_ = true;
  if (onShown) onShown();
}

// ---- ListBox ----

void ListBox::render(std::string& out) const {
  out += "<div";
  writeIdAndClass(out, "web-ctl web-listbox");
  out += " style=\"";
  writeBoxStyle(out);
  out +=
      "overflow:auto;\"><table style=\"width:100%;border-collapse:collapse;table-layout:fixed\"><colgroup>";
  // Each entry makes one column: "55,*,110,110" gives 55 px, a column without a width, then twice
  // 110 px. In a table with fixed layout the column without a width takes the remaining space.
  // Empty entries are skipped and make no column.
  for (const QString& w : columnWidths.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    bool ok = false;
    const int px = w.trimmed().toInt(&ok);
    if (ok) {
      out += "<col style=\"width:";
      appendInt(out, px);
      out += "px\">";
    } else {
      out += "<col>";
    }
  }
  out += "</colgroup><thead><tr>";
  for (const QString& h : headings) {
    out += "<th class=\"";
    appendEscaped(out, headerStyle);
    out += "\" style=\"height:";
    appendInt(out, minimumRowHeight);
    out += "px;padding:0 4px;font-weight:normal\">";
    appendEscaped(out, h);
    out += "</th>";
  }
  out += "</tr></thead><tbody>";
  // The caches follow the rows here and not in AddRow or DeleteAllRows, as rows is public. Their
  // sizes must match before the loops below index them.
  cellBytes_.resize(rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    out += "<tr style=\"height:";
    appendInt(out, minimumRowHeight);
    out += "px;background:";
    // Counting starts at 0, so the first row has primaryColor and the second alternateColor.
    appendCssColor(out, r % 2 == 0 ? primaryColor : alternateColor);
    out += "\">";
    std::vector<web::EscapedText>& cells = cellBytes_[r];
    // Rows may have different numbers of cells, so each row's cache is sized on its own.
    cells.resize(static_cast<std::size_t>(rows[r].size()));
    for (int c = 0; c < rows[r].size(); ++c) {
      out += "<td class=\"";
      // A cell beyond the last column style gets an empty class instead of reading past the list.
      if (c < columnStyles.size()) appendEscaped(out, columnStyles[c]);
      out += "\" style=\"padding:0 8px 0 4px;white-space:nowrap;overflow:hidden;text-overflow:ellipsis\">";
      out += cells[static_cast<std::size_t>(c)].of(rows[r][c]);
      out += "</td>";
    }
    out += "</tr>";
  }
  out += "</tbody></table></div>";
}

// Every cell's text is included, so a change in a single cell alters the state as much as a new
// row does.
void ListBox::addRenderState(web::RenderState& state) const {
  Control::addRenderState(state);
  state.add(columnWidths);
  state.add(headings);
  state.add(columnStyles);
  state.add(headerStyle);
  state.add(primaryColor);
  state.add(alternateColor);
  state.add(minimumRowHeight);
  state.add(rows.size());
  for (const QStringList& row : rows) state.add(row);
}

// Works once only, like PopupMenu::shown; emptying the list later does not make onShown run again.
void ListBox::shown() {
  if (shownOnce_) return;
  shownOnce_ = true;
  if (onShown) onShown();
}

// ---- ClickLabel ----

void ClickLabel::render(std::string& out) const {
  out += "<div";
  writeIdAndClass(out, "web-ctl web-label web-click");
  out += " style=\"";
  writeBoxStyle(out);
  if (!alignment.isEmpty()) {
    out += "text-align:";
    out += alignmentBytes_.of(alignment);
    out += ';';
  }
  // Without "user-select:none" a double click would also mark the label's text in the browser.
  out += "white-space:nowrap;cursor:pointer;user-select:none;\"";
  writeEventAttributes(out, "mousedown");
  // The event is named "mousedown", but the browser posts it on "click", so MouseDown runs after
  // the button is released.
  out += " hx-trigger=\"click\">";
  out += textBytes_.of(text);
  out += "</div>";
}

// Each name is matched together with its handler, so an unknown name or an unset handler does
// nothing.
void ClickLabel::event(const QString& name, int) {
  if (name == QLatin1String("mousedown") && MouseDown) MouseDown();
  if (name == QLatin1String("doubleclick") && DoubleClick) DoubleClick();
}

// ---- ClickArea ----

void ClickArea::render(std::string& out) const {
  // The element has no content of its own; its box alone takes the mouse, and "role" tells
  // assistive software that it acts as a button.
  out += "<div";
  writeIdAndClass(out, "web-ctl web-clickarea");
  out += " style=\"";
  writeBoxStyle(out);
  out += "cursor:pointer;\" role=\"button\"";
  writeEventAttributes(out, "mouseup");
  out += " hx-trigger=\"mouseup\"></div>";
}

void ClickArea::event(const QString& name, int) {
  if (name == QLatin1String("mouseup") && MouseUp) MouseUp();
}

}  // namespace shop
