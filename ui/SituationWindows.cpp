// The windows of the open learning situation, asked and closed before it
// ends.
#include "SituationWindows.h"

#include "system/Platform.h"

#include <QApplication>
#include <QPointer>
#include <QThread>
#include <QWidget>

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

QString titleOf(const QWidget* w) {
  const QString title = w->windowTitle();
  return title.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : title;
}

void bringToFront(QWidget* w) {
  w->raise();
  w->activateWindow();
}

}  // namespace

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

bool mayCloseAll(const QWidget* mainWindow) {
  prune();
  const QList<QWidget*> windows = openWindows(mainWindow);
  // A dialog that one of the windows shows and waits for (a nested event
  // loop runs) would return into a window whose stores are gone.
  if (QThread::currentThread()->loopLevel() > 1) {
    for (QWidget* w : windows) {
      if (w->windowModality() == Qt::NonModal) continue;
      Platform::message(
          QStringLiteral("Das Fenster \u201E") + titleOf(w) +
          QStringLiteral("\u201C wartet auf Ihre Eingabe. Bitte schlie\u00DFen Sie es, bevor die "
                         "Lernsituation geschlossen wird."));
      bringToFront(w);
      return false;
    }
  }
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
  }
  return true;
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
