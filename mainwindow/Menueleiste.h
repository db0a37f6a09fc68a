// The desktop program's main menu bar: seven menus built once from the menu
// table, kept as one shared instance and installed in the main window. Every
// entry is a QAction whose objectName is the entry's name; menus and submenus
// are QMenus of that name whose menuAction carries the name too.
#pragma once

#include <QHash>
#include <QMenuBar>
#include <QPointer>

class QAction;
class QMenu;

class Menueleiste : public QMenuBar {
  Q_OBJECT

 public:
  // The shared bar, built on the first call; later calls return the same
  // instance. The bar is owned by the window that installs it; when that
  // window is destroyed, the next call builds a fresh bar.
  static Menueleiste* shared();

  // The administration entry `ExtrasAdmin` as a direct child of
  // `ExtrasMenu` in the shared bar, or nullptr once it has been removed.
  static QAction* adminMenuItem();

  // The start-up step: unless administrator mode is on, removes the
  // administration entry from the shared bar's Extras menu. Nothing is
  // reported when it is gone already.
  static void removeAdminEntryUnlessAdminMode(bool adminMode);

  // A bar of its own (the shared accessor uses this; tests may too).
  explicit Menueleiste(QWidget* parent = nullptr);

  // The entry of that name anywhere below the bar (a menu's or submenu's
  // own action for their names), or nullptr.
  QAction* find(const QString& name) const;

  // The entry `name` when it is a direct child of the menu or submenu
  // `parentName`; nullptr otherwise (also when `parentName` is no menu).
  QAction* childOf(const QString& parentName, const QString& name) const;

  // The menu or submenu of that name, or nullptr.
  QMenu* menu(const QString& name) const;

  // Removes the direct child `name` from the menu `parentName` and deletes
  // it. True when it was there.
  bool removeEntry(const QString& parentName, const QString& name);

  // The names of every entry that the bar holds now, in build order.
  QStringList entryNames() const;

 private:
  void build();
  QHash<QString, QAction*> actions_;
  QHash<QString, QMenu*> menus_;
  QStringList order_;
};
