// The menu bar of the secondary windows: one menu "&Bearbeiten" with cut,
// copy, paste, select all and quit. Built per window from one factory (a Qt
// menu bar belongs to one window); every bar has the same items and names.
#pragma once

#include <QMenuBar>

#include <functional>

class MinimalBar : public QMenuBar {
  Q_OBJECT
 public:
  // Builds a bar for `window` (its parent) with the items EditMenu, EditCut,
  // EditCopy, EditPaste, UntitledSeparator0, EditSelectAll,
  // UntitledSeparator and FileQuit as objectNames.
  static MinimalBar* Create(QWidget* window);

  // Builds a bar and makes it the menu bar of `window`: the window's layout
  // gets it as its menu bar, or, without a layout, the bar is placed along
  // the window's top edge.
  static MinimalBar* Install(QWidget* window);

  // For a window laid out by design geometry: gives `window` (which must
  // have no layout yet) a layout with the bar on top and a content widget
  // below, sizes the window to the design size plus the bar, and returns
  // the content widget; place the controls in it at their design positions.
  static QWidget* InstallWithContent(QWidget* window, QSize designSize);

  // The quit request of FileQuit. The main program sets it once; without
  // one, FileQuit calls Platform::quit(0).
  static void SetQuitRequestHandler(std::function<void()> handler);

  // Runs the edit command (EditCut, EditCopy, EditPaste, EditSelectAll) on
  // the application's focused text control or HTML viewer. Answers whether
  // a control took it.
  static bool RunEditCommand(const QString& itemName);

  // Whether the edit command can act on the focused control now: cut and
  // copy need a selection (cut and paste an editable control, paste text on
  // the clipboard), select all a control with text. The menu's items are
  // enabled by this while the menu shows.
  static bool CanRunEditCommand(const QString& itemName);

 private:
  explicit MinimalBar(QWidget* parent);
  void EditMenu();
};
