// The windows of the open learning situation, asked and closed before it
// ends.
#include "SituationWindows.h"

#include "system/Platform.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <vector>

namespace SituationWindows {

namespace {

struct Entry {
  QPointer<QWidget> window;
  std::function<QString()> unsavedWork;
};

std::vector<Entry>& registry() {
  static std::vector<Entry> entries;
  return entries;
}

void prune() {
  auto& entries = registry();
  std::erase_if(entries, [](const Entry& e) { return e.window.isNull(); });
}

QString unsavedWorkOf(const QWidget* window) {
  for (const Entry& e : registry())
    if (e.window == window && e.unsavedWork) return e.unsavedWork();
  return QString();
}

QString titleOf(const QWidget* w) {
  const QString title = w->windowTitle();
  return title.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : title;
}

void bringToFront(QWidget* w) {
  w->raise();
  w->activateWindow();
}

// The windows as they were last active, the most recent first.
std::vector<QPointer<QWidget>>& activation() {
  static std::vector<QPointer<QWidget>> windows;
  return windows;
}

void noteActive(QWindow* window) {
  if (!window) return;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->windowHandle() != window || !isOwnWindowType(w)) continue;
    auto& windows = activation();
    std::erase_if(windows, [w](const QPointer<QWidget>& p) { return p.isNull() || p == w; });
    windows.insert(windows.begin(), QPointer<QWidget>(w));
    return;
  }
}

// The window a waiting dialog or popup belongs to: the top-level window of
// its parent, or the dialog itself when it has none.
QWidget* ownerOf(QWidget* dialog) {
  QWidget* parent = dialog->parentWidget();
  return parent ? parent->window() : dialog;
}

struct Waiting {
  QWidget* dialog = nullptr;  // what waits for the learner's input
  QWidget* owner = nullptr;   // the window it belongs to
};

// A dialog of its own that one of the windows waits for: a popup still
// open for a choice (the date picker, a list of choices; menus excluded, a
// menu's command closes it first), or, while a nested event loop runs, a
// modal window (a file dialog, a message box, a window of its own).
Waiting waitingDialog(const QWidget* mainWindow, const QList<QWidget*>& windows) {
  if (QWidget* popup = QApplication::activePopupWidget(); popup && !qobject_cast<QMenu*>(popup)) {
    QWidget* owner = ownerOf(popup);
    if (owner != popup && owner != mainWindow && windows.contains(owner)) return {popup, owner};
  }
  if (QThread::currentThread()->loopLevel() > 1) {
    for (QWidget* w : windows) {
      if (w->windowModality() == Qt::NonModal) continue;
      QWidget* owner = ownerOf(w);
      return {w, owner != mainWindow && windows.contains(owner) ? owner : w};
    }
  }
  return {};
}

}  // namespace

bool isOwnWindowType(const QWidget* w) {
  switch (w->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Drawer:
    case Qt::Tool:
      return true;
    default:
      return false;
  }
}

void followActivation() {
  static bool following = false;
  if (following || !qApp) return;
  following = true;
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow* w) { noteActive(w); });
  noteActive(QGuiApplication::focusWindow());
}

QWidget* frontWindow(const QWidget* mainWindow) {
  const QList<QWidget*> windows = openWindows(mainWindow);
  if (QWidget* active = QApplication::activeWindow(); active && windows.contains(active)) return active;
  for (const QPointer<QWidget>& w : activation())
    if (!w.isNull() && !w->isMinimized() && windows.contains(w.data())) return w.data();
  return nullptr;
}

void showInFront(QWidget* window) {
  if (window && window->isVisible()) bringToFront(window);
}

void setUnsavedWork(QWidget* window, std::function<QString()> unsavedWork) {
  if (!window) return;
  prune();
  for (Entry& e : registry()) {
    if (e.window == window) {
      e.unsavedWork = std::move(unsavedWork);
      return;
    }
  }
  registry().push_back({QPointer<QWidget>(window), std::move(unsavedWork)});
}

QList<QWidget*> openWindows(const QWidget* mainWindow) {
  QList<QWidget*> out;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != mainWindow && w->isVisible() && isOwnWindowType(w)) out << w;
  // The window that takes the input now comes first: of a dialog opened
  // from another modal window, the one in front is the one waiting.
  if (QWidget* front = QApplication::activeModalWidget()) {
    const qsizetype at = out.indexOf(front);
    if (at > 0) out.move(at, 0);
  }
  return out;
}

QStringList unsavedWork(const QWidget* mainWindow) {
  prune();
  QStringList sentences;
  for (QWidget* w : openWindows(mainWindow))
    if (const QString unsaved = unsavedWorkOf(w); !unsaved.isEmpty()) sentences << unsaved;
  return sentences;
}

bool mayCloseAll(const QWidget* mainWindow) {
  prune();
  const QList<QWidget*> windows = openWindows(mainWindow);
  // A dialog that one of the windows shows and waits for would return into
  // a window whose stores are gone: the window is named, and the dialog
  // brought to the front for its answer.
  if (const Waiting waiting = waitingDialog(mainWindow, windows); waiting.dialog) {
    // A dialog with a title of its own ("Wareneingang", a file dialog's) is
    // named by it; a message box without one, or a popup, by its window.
    const QString title =
        waiting.dialog->windowType() != Qt::Popup && !waiting.dialog->windowTitle().isEmpty()
            ? waiting.dialog->windowTitle()
            : titleOf(waiting.owner);
    Platform::message(QStringLiteral("Das Fenster \u201E") + title +
                      QStringLiteral("\u201C wartet auf Ihre Eingabe. Bitte schlie\u00DFen Sie es, bevor die "
                                     "Lernsituation geschlossen wird."));
    if (waiting.dialog->windowType() != Qt::Popup) bringToFront(waiting.dialog);
    return false;
  }
  QList<QPointer<QWidget>> discarded;
  for (QWidget* w : windows) {
    const QString unsaved = unsavedWorkOf(w);
    if (unsaved.isEmpty()) continue;
    const int answer = Platform::messageDialog(
        1, QStringLiteral("Nicht gespeichert"), unsaved,
        QStringLiteral(
            "Wenn Sie die Lernsituation jetzt schlie\u00DFen, geht dies verloren. Mit \u201EAbbrechen\u201C "
            "bleiben die Lernsituation und das Fenster ge\u00F6ffnet."),
        QStringLiteral("Verwerfen"), QString(), QStringLiteral("Abbrechen"));
    if (answer != Platform::ActionButton) {
      bringToFront(w);
      return false;
    }
    discarded << QPointer<QWidget>(w);
  }
  // What the learner discarded goes now, each window through its own
  // closing (which takes back what it wrote), so that the stores are judged
  // without it; every other window stays until the learning situation
  // really closes.
  bool closed = true;
  for (const QPointer<QWidget>& w : discarded) {
    if (w.isNull() || !w->isVisible()) continue;
    w->close();
    if (!w.isNull() && w->isVisible()) closed = false;
  }
  return closed;
}

bool closeAll(const QWidget* mainWindow) {
  // One window's closing may close others (the editor its product selector)
  // or show one again (the editor the document management): a window shown
  // after a pass is closed in the next.
  constexpr int kPasses = 3;
  for (int pass = 0; pass < kPasses; ++pass) {
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : openWindows(mainWindow)) windows << QPointer<QWidget>(w);
    if (windows.isEmpty()) break;
    for (const QPointer<QWidget>& w : windows)
      if (!w.isNull() && w->isVisible()) w->close();
  }
  prune();
  // A window that hides itself on closing (the document management) is
  // closed for the learner; one still shown refused.
  return openWindows(mainWindow).isEmpty();
}

}  // namespace SituationWindows
