// Popup menu, check box and link.
#include "FormControls.h"

#include "Html.h"

namespace web {

// ---- PopupMenu ----

QString PopupMenu::text() const {
  // listIndex is a public field, so it can point past the rows: with three rows and listIndex 3
  // the result is empty, as it is for -1.
  return listIndex >= 0 && listIndex < rows.size() ? rows[listIndex] : QString();
}

// The selection goes with the rows; a kept index would select whichever row is later added at that
// position.
void PopupMenu::removeAllRows() {
  rows.clear();
  listIndex = -1;
}

void PopupMenu::render(std::string& out) const {
  out += "<select";
  writeIdAndClass(out, "web-ctl web-popup");
  writeAccessibleName(out);
  out += " style=\"";
  writeBoxStyle(out);
  out += "\" name=\"f:";
  out += escapedId();
  out += '"';
  if (!enabled) out += " disabled";
  // focusPending_ is mutable because render() is const and yet hands the pending request over
  // here.
  if (fulfilFocus(focusPending_)) out += " autofocus";
  out += '>';
  // Without a selection the popup shows an empty row the user cannot choose.
  out += "<option value=\"-1\" hidden";
  if (listIndex < 0 || listIndex >= rows.size()) out += " selected";
  out += "></option>";
  // One cache entry per row position must exist before the loop indexes into it. When rows shift,
  // the text at a position differs and its entry is escaped anew.
  rowBytes_.resize(static_cast<std::size_t>(rows.size()));
  for (int i = 0; i < rows.size(); ++i) {
    out += "<option value=\"";
    appendInt(out, i);
    out += '"';
    if (i == listIndex) out += " selected";
    out += '>';
    out += rowBytes_[static_cast<std::size_t>(i)].of(rows[i]);
    out += "</option>";
  }
  out += "</select>";
}

void PopupMenu::addRenderState(RenderState& state) const {
  Control::addRenderState(state);
  state.add(rows);
  // A waiting focus request counts as state, so setFocus() alone makes the recorded state differ.
  state.add(listIndex, focusPending_ ? 1 : 0);
}

void PopupMenu::setFieldValue(const QString& value) {
  bool ok = false;
  const int i = value.toInt(&ok);
  // A failed conversion yields 0, so without the ok test a text that is no number would select the
  // first row.
  if (ok && i >= -1 && i < rows.size()) listIndex = i;
}

void PopupMenu::shown() {
  if (onShown) onShown();
}

// ---- CheckBox ----

void CheckBox::setValue(bool on) {
  if (on == value_) return;
  // The new state is stored before the handler runs, so the handler reads it through value(), and
  // setting the same state again from inside it stops at the test above.
  value_ = on;
  if (onValueChanged) onValueChanged();
}

void CheckBox::render(std::string& out) const {
  // The hidden field sends "false" for an unticked box; a ticked box's own
  // "true" follows it in the post and wins.
  out += "<label";
  writeIdAndClass(out, "web-ctl web-check");
  out += " style=\"";
  writeBoxStyle(out);
  out += "\"><input type=\"hidden\" name=\"f:";
  out += escapedId();
  out += "\" value=\"false\"><input type=\"checkbox\" name=\"f:";
  out += escapedId();
  out += "\" value=\"true\"";
  if (value_) out += " checked";
  if (!enabled) out += " disabled";
  writeEventAttributes(out, "change");
  out += " hx-trigger=\"change\">";
  out += captionBytes_.of(caption);
  out += "</label>";
}

void CheckBox::addRenderState(RenderState& state) const {
  Control::addRenderState(state);
  state.add(caption);
  state.add(value_);
}

void CheckBox::setFieldValue(const QString& value) { setValue(value == QLatin1String("true")); }

// ---- Link ----

void Link::render(std::string& out) const {
  out += "<a";
  writeIdAndClass(out, multiline ? "web-ctl web-link web-multi" : "web-ctl web-link");
  out += " style=\"";
  writeBoxStyle(out);
  out += "\" href=\"";
  out += urlBytes_.of(url);
  out += '"';
  if (enabled) {
    // The event carries the name that event() accepts, while the browser sends it on the click. A
    // disabled link gets neither attribute.
    writeEventAttributes(out, "mousedown");
    out += " hx-trigger=\"click\"";
  }
  out += '>';
  out += textBytes_.of(text, true);
  out += "</a>";
}

void Link::addRenderState(RenderState& state) const {
  Control::addRenderState(state);
  state.add(text);
  state.add(url);
  state.add(multiline);
}

void Link::event(const QString& name, int) {
  if (name == QLatin1String("mousedown") && onMouseDown) onMouseDown();
}

}  // namespace web
