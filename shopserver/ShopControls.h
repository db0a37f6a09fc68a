// The form controls of the catalogue, the cart and the checkout on top of
// the web layer: a number field and a search field that report a changed
// text, a check box, a popup menu, a list box with columns, and a label
// that reports mouse presses. Each renders escaped HTML with its position
// from the web layer and posts its own event; the values of the page's
// fields reach them through setFieldValue before any handler runs.
#pragma once

#include "web/Control.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

namespace shop {

// A text field shown as the browser's number input; TextChanged runs when
// the browser reports a committed change (leaving the field, Enter, the
// spin buttons) or a post carries a changed text.
class NumberField : public web::InputField {
 public:
  using web::InputField::InputField;
  QString placeholder;
  QString alignment = QStringLiteral("right");
  std::function<void()> TextChanged;
  void render(std::string& out) const override;
  void addRenderState(web::RenderState& state) const override;

 protected:
  void textChanged() override;

 private:
  mutable web::EscapedText alignmentBytes_;
};

// A search field with cue text; TextChanged runs shortly after typing
// pauses, when the field's clear button is pressed, and when a post
// carries a changed text.
class SearchField : public web::InputField {
 public:
  using web::InputField::InputField;
  QString cueText;
  std::function<void()> TextChanged;
  void render(std::string& out) const override;
  void addRenderState(web::RenderState& state) const override;

 protected:
  void textChanged() override;
};

// A check box with its caption; the page's post always carries its state.
class CheckBox : public web::Control {
 public:
  using web::Control::Control;
  QString caption;
  bool value = false;
  void setFocus() { focusPending_ = true; }
  void render(std::string& out) const override;
  void addRenderState(web::RenderState& state) const override;
  void setFieldValue(const QString& value) override;

 private:
  mutable bool focusPending_ = false;
  mutable web::EscapedText captionBytes_;
};

// A popup menu: rows of text and the selected index (-1: none chosen).
class PopupMenu : public web::Control {
 public:
  using web::Control::Control;
  QStringList rows;
  int selectedIndex = -1;
  std::function<void()> onShown;
  void AddRow(const QString& row) { rows << row; }
  // The selected row's text, "" when none is selected.
  QString Text() const;
  void setFocus() { focusPending_ = true; }
  void render(std::string& out) const override;
  void addRenderState(web::RenderState& state) const override;
  void setFieldValue(const QString& value) override;
  void shown() override;

 private:
  mutable bool focusPending_ = false;
  bool shownOnce_ = false;
  mutable std::vector<web::EscapedText> rowBytes_;
};

// A list box: a heading row and rows of cells; column widths as a text of
// pixel numbers and "*" ("55,*,110,110"); a style per column; rows in two
// alternating colours. No row can be selected.
class ListBox : public web::Control {
 public:
  using web::Control::Control;
  QString columnWidths;
  QStringList headings;
  QStringList columnStyles;
  QString headerStyle;
  QString primaryColor = QStringLiteral("FFFFFF");
  QString alternateColor = QStringLiteral("EDF3FE");
  int minimumRowHeight = 22;
  std::vector<QStringList> rows;
  std::function<void()> onShown;
  void AddRow(const QStringList& cells) { rows.push_back(cells); }
  void DeleteAllRows() { rows.clear(); }
  int RowCount() const { return static_cast<int>(rows.size()); }
  void render(std::string& out) const override;
  void addRenderState(web::RenderState& state) const override;
  void shown() override;

 private:
  bool shownOnce_ = false;
  // Escaped cells, row by row; remade cell by cell as they change.
  mutable std::vector<std::vector<web::EscapedText>> cellBytes_;
};

// A label that reports presses: MouseDown for a click, DoubleClick for a
// double click (the two clicks before it are reported as well).
class ClickLabel : public web::Label {
 public:
  using web::Label::Label;
  std::function<void()> MouseDown;
  std::function<void()> DoubleClick;
  void render(std::string& out) const override;
  void event(const QString& name, int argument) override;
};

// A picture canvas whose mouse-up is reported (the attachment icons).
class ClickArea : public web::Control {
 public:
  using web::Control::Control;
  std::function<void()> MouseUp;
  void render(std::string& out) const override;
  void event(const QString& name, int argument) override;
};

// Reads a quantity typed by the customer: optional blanks around an
// optional sign and decimal digits only; anything else (empty text,
// fractions, letters, more than 18 digits after the leading zeros) gives 0.
qint64 readQuantity(const QString& text);

}  // namespace shop
