// The frame of the three wizard pages (header, items, closing page): a
// modal dialog over one document record (`Note`), built from a design table
// (one row per control, window coordinates, one point = one pixel), with
// control lookup by name (letter case ignored), the "lost focus" events of
// chosen fields, and the cancel button that Escape presses.
//
// Page protocol with the driver: a page writes the record's Page (0 end,
// 1 header, 2 items, 3 closing page) and closes itself with finish(); a
// page closed any other way (its close box) leaves Page unchanged, and the
// driver builds the same page again.
#pragma once

#include "DesignFactory.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

class Note;
class QPushButton;

class WizardPage : public QDialog {
  Q_OBJECT
 public:
  // The kinds and flags of the design factory (DesignFactory.h); a page
  // uses the plain kinds, Label to Line.
  using Kind = ::Design::Kind;
  using Flag = ::Design::Flag;
  using enum ::Design::Flag;
  struct Design {
    Kind kind;
    const char* name;
    const char* text;
    int x, y, w, h;      // window coordinates; y < 0 lies outside the visible area
    const char* parent;  // "" or a group box's name
    int flags;
  };

  // The document record the page works on (shared with the driver and the
  // other pages; not owned).
  Note& n;

  // The control named `name` (letter case ignored), or nullptr.
  QWidget* control(const QString& name) const;
  template <typename T>
  T* controlAs(const QString& name) const {
    return qobject_cast<T*>(control(name));
  }

  // The mode of the learning situation: nullopt when the preference
  // "pref.radiosystemmodewholesale" does not exist, true for wholesale
  // ("true", letter case ignored), false for retail.
  static std::optional<bool> wholesaleMode();

 protected:
  WizardPage(Note& note, const QString& title, QSize size, QWidget* parent);

  // Creates the design's controls in row order.
  void build(std::span<const Design> design);
  // Sets the keyboard focus order of the named controls, first to last.
  void setFocusOrder(std::initializer_list<const char*> names);
  // Runs `handler` whenever `field` loses the keyboard focus to another
  // control of the page (not when the window itself is deactivated, for
  // instance by a message box).
  void onFocusLost(QWidget* field, std::function<void()> handler);
  // Takes the keyboard focus from the control that holds it; its lost-focus
  // handler runs now (once).
  void leaveFocusedField();
  // Ends the page: Page = `nextPage`, then the window closes.
  void finish(int nextPage);

  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::vector<QWidget*> built_;
  QHash<QString, QWidget*> byName_;  // lower-case name
  QHash<QWidget*, std::function<void()>> lostFocus_;
  QPointer<QWidget> handledFocus_;
  QPushButton* cancelButton_ = nullptr;
};
