// The minimal menu bar of secondary windows.
#include "MinimalBar.h"

#include "TypedInput.h"
#include "system/Platform.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {
// Gives secondary windows a menu whose edit commands act on whatever control has the focus.
// Installing a bar constructs it, and the constructor fills the menu. An edit item's object name
// is also its command: RunEditCommand carries it out, and CanRunEditCommand decides by the same
// name whether the item is enabled while the menu shows. The quit handler lives in one static
// shared by all bars, so setting it once serves every window.
std::function<void()>& quitHandler() {
  static std::function<void()> h;
  return h;
}
}  // namespace

MinimalBar::MinimalBar(QWidget* parent) : QMenuBar(parent) {
  setObjectName(QStringLiteral("MinimalBar"));
  // Keeps the bar inside its window. On macOS a native menu bar would sit at the top of the
  // screen, and the height reserved for it here would stay empty.
  setNativeMenuBar(false);
  EditMenu();
}

MinimalBar* MinimalBar::Create(QWidget* window) { return new MinimalBar(window); }

MinimalBar* MinimalBar::Install(QWidget* window) {
  MinimalBar* bar = Create(window);
  if (window && window->layout()) {
    window->layout()->setMenuBar(bar);
  } else if (window) {
    bar->setGeometry(0, 0, window->width(), bar->sizeHint().height());
    // A child added to a window that is already visible stays hidden until it is shown.
    bar->show();
  }
  return bar;
}

QWidget* MinimalBar::InstallWithContent(QWidget* window, QSize designSize) {
  // The layout has to exist before Install runs; otherwise Install would place the bar by hand and
  // the layout would keep no room for it.
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  MinimalBar* bar = Install(window);
  auto* content = new QWidget(window);
  content->setObjectName(QStringLiteral("DesignContent"));
  layout->addWidget(content);
  // A design size of 400 x 300 and a bar 22 high give a window of 400 x 322, which leaves the
  // content its full 300.
  window->resize(designSize.width(), designSize.height() + bar->sizeHint().height());
  content->resize(designSize);
  return content;
}

void MinimalBar::SetQuitRequestHandler(std::function<void()> handler) { quitHandler() = std::move(handler); }

bool MinimalBar::RunEditCommand(const QString& itemName) {
  QWidget* focus = QApplication::focusWidget();
  if (!focus) return false;
  // An HTML viewer: its focus sits on an inner widget of the view.
  for (QWidget* w = focus; w; w = w->parentWidget()) {
    if (auto* view = qobject_cast<QWebEngineView*>(w)) {
      // Select all is the starting value, so in a web view it also stands for any name not tested
      // below.
      QWebEnginePage::WebAction a = QWebEnginePage::SelectAll;
      if (itemName == QLatin1String("EditCut"))
        a = QWebEnginePage::Cut;
      else if (itemName == QLatin1String("EditCopy"))
        a = QWebEnginePage::Copy;
      else if (itemName == QLatin1String("EditPaste"))
        a = QWebEnginePage::Paste;
      view->triggerPageAction(a);
      return true;
    }
  }
  const char* slot = nullptr;
  if (itemName == QLatin1String("EditCut"))
    slot = "cut";
  else if (itemName == QLatin1String("EditCopy"))
    slot = "copy";
  else if (itemName == QLatin1String("EditPaste"))
    slot = "paste";
  else if (itemName == QLatin1String("EditSelectAll"))
    slot = "selectAll";
  if (!slot) return false;
  // Has to come before the call by name below, which would send the paste straight to the line
  // edit's own slot.
  if (auto* line = qobject_cast<QLineEdit*>(focus); line && itemName == QLatin1String("EditPaste")) {
    ui::TypedInput::paste(line);  // held to what keys type there
    return true;
  }
  if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) ||
      qobject_cast<QPlainTextEdit*>(focus)) {
    // The three classes share these slot names but no base class that declares them, so the slot
    // is called by name. The answer is false if the call could not be made.
    return QMetaObject::invokeMethod(focus, slot);
  }
  // A spin box holds the focus itself in place of its inner line edit. It offers a public
  // selectAll but no clipboard slots, so cut, copy and paste end in false.
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(focus)) {
    if (itemName == QLatin1String("EditSelectAll")) {
      spin->selectAll();
      return true;
    }
  }
  return false;
}

bool MinimalBar::CanRunEditCommand(const QString& itemName) {
  QWidget* focus = QApplication::focusWidget();
  if (!focus) return false;
  const bool cut = itemName == QLatin1String("EditCut");
  const bool copy = itemName == QLatin1String("EditCopy");
  const bool paste = itemName == QLatin1String("EditPaste");
  const bool all = itemName == QLatin1String("EditSelectAll");
  // The clipboard is read only when the question is about paste, as the menu asks once for each
  // edit item when it opens.
  const bool clipboardText = paste && QApplication::clipboard() && !QApplication::clipboard()->text().isEmpty();
  for (QWidget* w = focus; w; w = w->parentWidget()) {
    if (auto* view = qobject_cast<QWebEngineView*>(w)) {
      if (cut || copy) return view->hasSelection();
      return paste ? clipboardText : all;
    }
  }
  if (auto* line = qobject_cast<QLineEdit*>(focus)) {
    // QLineEdit does not cut or copy text it shows masked, such as a password, so both are
    // answered with false there.
    const bool shown = line->echoMode() == QLineEdit::Normal;
    if (cut) return line->hasSelectedText() && !line->isReadOnly() && shown;
    if (copy) return line->hasSelectedText() && shown;
    if (paste) return !line->isReadOnly() && clipboardText;
    return all && !line->text().isEmpty();
  }
  // Shared by the two text editors below. A read-only one with a selection allows copy but not
  // cut.
  const auto textControl = [&](bool selection, bool readOnly, bool empty) {
    if (cut) return selection && !readOnly;
    if (copy) return selection;
    if (paste) return !readOnly && clipboardText;
    return all && !empty;
  };
  if (auto* text = qobject_cast<QTextEdit*>(focus))
    return textControl(text->textCursor().hasSelection(), text->isReadOnly(), text->document()->isEmpty());
  if (auto* plain = qobject_cast<QPlainTextEdit*>(focus))
    return textControl(plain->textCursor().hasSelection(), plain->isReadOnly(), plain->document()->isEmpty());
  if (qobject_cast<QAbstractSpinBox*>(focus)) return all;
  return false;
}

void MinimalBar::EditMenu() {
  QMenu* menu = addMenu(QStringLiteral("&Bearbeiten"));
  menu->setObjectName(QStringLiteral("EditMenu"));
  menu->menuAction()->setObjectName(QStringLiteral("EditMenu"));

  struct Item {
    const char* name;
    QString text;
    QKeySequence shortcut;
  };
  const Item items[] = {
      {"EditCut", QStringLiteral("A&usschneiden"), QKeySequence(QStringLiteral("Ctrl+X"))},
      {"EditCopy", QStringLiteral("K&opieren"), QKeySequence(QStringLiteral("Ctrl+C"))},
      {"EditPaste", QStringLiteral("E&infügen"), QKeySequence(QStringLiteral("Ctrl+V"))},
      {"UntitledSeparator0", QStringLiteral("-"), QKeySequence()},
      {"EditSelectAll", QStringLiteral("&Alles auswählen"), QKeySequence(QStringLiteral("Ctrl+A"))},
      {"UntitledSeparator", QStringLiteral("-"), QKeySequence()},
      {"FileQuit", QStringLiteral("&Quit"), QKeySequence(QStringLiteral("Ctrl+Q"))},
  };
  for (const Item& it : items) {
    const QString name = QString::fromLatin1(it.name);
    QAction* a = nullptr;
    // The text "-" marks a separator; it gets an object name like the others but no shortcut and
    // no action.
    if (it.text == QLatin1String("-")) {
      a = menu->addSeparator();
    } else {
      a = menu->addAction(it.text);
      a->setShortcut(it.shortcut);
      // The text controls take their own editing keys first; the menu item
      // serves when they do not.
      a->setShortcutContext(Qt::WindowShortcut);
    }
    a->setObjectName(name);
    if (name == QLatin1String("FileQuit")) {
      a->setMenuRole(QAction::QuitRole);
      connect(a, &QAction::triggered, this, [] {
        // The handler is looked up when the item is chosen, so one set after this bar was built
        // still counts.
        if (quitHandler()) {
          quitHandler()();
        } else {
          Platform::quit(0);
        }
      });
    } else if (!a->isSeparator()) {
      // The name is captured by value because the loop variable is gone when the item is
      // triggered.
      connect(a, &QAction::triggered, this, [name] { RunEditCommand(name); });
    }
  }
  // While the menu shows, an editing item is active only when it can act on
  // the focused control; afterwards all are active again, so that their
  // shortcuts reach the control as before.
  connect(menu, &QMenu::aboutToShow, this, [menu] {
    for (QAction* a : menu->actions())
      if (!a->isSeparator() && a->objectName() != QLatin1String("FileQuit"))
        a->setEnabled(CanRunEditCommand(a->objectName()));
  });
  // The menu is the timer's context object, so the pending call is dropped if the menu is
  // destroyed first.
  connect(menu, &QMenu::aboutToHide, this, [menu] {
    // Deferred: an item chosen with the mouse is triggered after the menu hides.
    QTimer::singleShot(0, menu, [menu] {
      for (QAction* a : menu->actions()) a->setEnabled(true);
    });
  });
}
