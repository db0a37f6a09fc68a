// Builds the main menu bar from the menu table and finds entries by name.
#include "Menueleiste.h"

#include "MenuTable.h"

#include <QAction>
#include <QMenu>

namespace {
// The QPointer turns null by itself when the bar is destroyed, which is how shared() notices that
// it needs a new one. A plain pointer would dangle.
QPointer<Menueleiste>& sharedSlot() {
  static QPointer<Menueleiste> slot;
  return slot;
}
}  // namespace

// The bar is a widget, so the QApplication must exist before the first call. A rebuilt bar comes
// from the full table and holds ExtrasAdmin again, so the start-up removal has to be repeated for
// it.
Menueleiste* Menueleiste::shared() {
  QPointer<Menueleiste>& slot = sharedSlot();
  if (!slot) slot = new Menueleiste();
  return slot.data();
}

QAction* Menueleiste::adminMenuItem() {
  return shared()->childOf(QStringLiteral("ExtrasMenu"), QStringLiteral("ExtrasAdmin"));
}

void Menueleiste::removeAdminEntryUnlessAdminMode(bool adminMode) {
  // In administrator mode the test stops at its first half and does not build the bar. Otherwise
  // adminMenuItem() builds it if needed.
  if (adminMode || !adminMenuItem()) return;
  shared()->removeEntry(QStringLiteral("ExtrasMenu"), QStringLiteral("ExtrasAdmin"));
}

Menueleiste::Menueleiste(QWidget* parent) : QMenuBar(parent) {
  setObjectName(QStringLiteral("Menueleiste"));
  // The bar is part of the window on every platform, so the same layout and
  // the same captions show everywhere.
  setNativeMenuBar(false);
  build();
}

// Relies on the table's order: a parent must come before its entries, because the lookup in menus_
// gives a null pointer for a menu not yet built and the result is used unchecked.
void Menueleiste::build() {
  using MenuTable::EntryKind;
  for (const MenuTable::Entry& e : MenuTable::entries()) {
    const QString name = QString::fromUtf8(e.name);
    const QString caption = QString::fromUtf8(e.caption);
    QAction* action = nullptr;
    switch (e.kind) {
      case EntryKind::Menu: {
        QMenu* m = addMenu(caption);
        m->setObjectName(name);
        menus_.insert(name, m);
        action = m->menuAction();
        break;
      }
      case EntryKind::Submenu: {
        QMenu* parentMenu = menus_.value(QString::fromUtf8(e.parent));
        QMenu* m = parentMenu->addMenu(caption);
        m->setObjectName(name);
        menus_.insert(name, m);
        action = m->menuAction();
        break;
      }
      case EntryKind::Separator: {
        QMenu* parentMenu = menus_.value(QString::fromUtf8(e.parent));
        // The caption "-" only marks the kind; a separator shows no text.
        action = parentMenu->addSeparator();
        break;
      }
      default: {
        QMenu* parentMenu = menus_.value(QString::fromUtf8(e.parent));
        action = parentMenu->addAction(caption);
        action->setShortcut(MenuTable::toKeySequence(QString::fromUtf8(e.shortcut)));
        action->setShortcutContext(Qt::WindowShortcut);
        // NoRole replaces Qt's default, which on macOS guesses a role from the caption and may
        // move the entry to another menu.
        QAction::MenuRole role = QAction::NoRole;
        if (e.kind == EntryKind::QuitItem) role = QAction::QuitRole;
        if (e.kind == EntryKind::PreferencesItem) role = QAction::PreferencesRole;
        if (e.kind == EntryKind::AboutItem) role = QAction::AboutRole;
        action->setMenuRole(role);
        break;
      }
    }
    action->setObjectName(name);
    action->setVisible(true);
    // An entry that is not auto-enabled stays disabled until the enabling
    // rules enable it.
    if (!e.autoEnabled) action->setEnabled(false);
    actions_.insert(name, action);
    // QHash has no fixed order, so the build order is kept separately for entryNames().
    order_ << name;
  }
}

QAction* Menueleiste::find(const QString& name) const { return actions_.value(name); }

QAction* Menueleiste::childOf(const QString& parentName, const QString& name) const {
  QMenu* parentMenu = menus_.value(parentName);
  QAction* action = actions_.value(name);
  if (!parentMenu || !action) return nullptr;
  // Only direct children count: ModuleNewOrder lies in EInka, so asking for it under ModuleMenu
  // gives nullptr.
  return parentMenu->actions().contains(action) ? action : nullptr;
}

QMenu* Menueleiste::menu(const QString& name) const { return menus_.value(name); }

bool Menueleiste::removeEntry(const QString& parentName, const QString& name) {
  QAction* action = childOf(parentName, name);
  if (!action) return false;
  menus_.value(parentName)->removeAction(action);
  actions_.remove(name);
  order_.removeAll(name);
  // A submenu's action belongs to its QMenu and goes with it; a plain entry such as ExtrasAdmin is
  // not in menus_, so its action is deleted itself.
  if (QMenu* sub = menus_.take(name)) {
    sub->deleteLater();
  } else {
    action->deleteLater();
  }
  return true;
}

QStringList Menueleiste::entryNames() const { return order_; }
