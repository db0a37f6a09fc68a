// Input controls beyond text fields and buttons: a popup menu of text rows,
// a check box and a link.
//
// A popup menu and a check box send their state, once changed on the page
// shown, with every event post of the page, like text fields ("f:<id>"):
// the popup its selected index, the check box "true" or "false". A check box whose state arrives changed
// raises its value-changed handler, as does a change made by the program.
#pragma once

#include "Control.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace web {

class PopupMenu : public Control {
 public:
  using Control::Control;
  QStringList rows;
  // The selected row, -1 for none.
  int listIndex = -1;
  // The selected row's text; empty with none selected.
  QString text() const;
  void addRow(const QString& row) { rows << row; }
  void removeAllRows();
  // Asks the browser to put the input focus here at the next rendering.
  void setFocus() { focusPending_ = true; }
  // Raised when the page that holds the popup has been shown.
  std::function<void()> onShown;
  void render(std::string& out) const override;
  void addRenderState(RenderState& state) const override;
  // An index within the rows or -1; anything else is ignored.
  void setFieldValue(const QString& value) override;
  void shown() override;

 private:
  mutable bool focusPending_ = false;
  mutable std::vector<EscapedText> rowBytes_;
};

class CheckBox : public Control {
 public:
  using Control::Control;
  QString caption;
  bool value() const { return value_; }
  // Sets the state; raises onValueChanged when it changes.
  void setValue(bool on);
  std::function<void()> onValueChanged;
  void render(std::string& out) const override;
  void addRenderState(RenderState& state) const override;
  void setFieldValue(const QString& value) override;

 private:
  bool value_ = false;
  mutable EscapedText captionBytes_;
};

// A text that acts when clicked; `url` is its address ("#": the page stays).
class Link : public Control {
 public:
  using Control::Control;
  QString text;
  QString url = QStringLiteral("#");
  bool multiline = false;
  std::function<void()> onMouseDown;
  void render(std::string& out) const override;
  void addRenderState(RenderState& state) const override;
  void event(const QString& name, int argument) override;

 private:
  mutable EscapedText textBytes_, urlBytes_;
};

}  // namespace web
