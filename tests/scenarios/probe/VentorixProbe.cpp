// The desktop program with a read-only probe, for the scenarios that drive
// it with real input under an X server: exactly bin/Ventorix's main
// sequence (start-up, event loop, shutdown) with the tests' command line
// (TestCommandLine.h: the learning situation to open, the log on standard
// error), plus a local socket that answers questions about what is on the
// screen. The probe never changes
// state: it sends no events, closes nothing and sets nothing. All input
// comes through the window system (the scenario runner uses xdotool).
//
// Environment:
//   VENTORIX_PROBE_SOCKET  the path of the local socket to listen on
//
// Protocol: one JSON object a line in, one JSON object a line out.
//   {"cmd":"state"}    the active window, the active modal and popup
//                      widget and the focused widget; the popup also
//                      tells "shownMs", the milliseconds since it was
//                      shown, and "doubleClickMs", the double-click time
//                      (a list just opened ignores a release within it)
//   {"cmd":"windows"}  the visible top-level windows
//   {"cmd":"find", "name":..., "text":..., "class":..., "window":...,
//    "contains":bool, "all":bool}
//                      widgets by object name (case-insensitive), by shown
//                      text (the "&" of a mnemonic left out) and/or class,
//                      inside the windows whose title holds "window"; only
//                      visible ones unless "all"; "exact": the whole title
//   {"cmd":"rows", "name":..., "window":..., "popup":bool}
//                      the rows of a list or table (or of the open popup
//                      list), each cell's text and screen rectangle (the
//                      part of it the list and its window show)
//   {"cmd":"tabs", "name":..., "window":...}
//                      the tabs of a tab widget or tab bar
//   {"cmd":"menu"}     the entries of the open menu, or of the menu bar;
//                      "active" marks the entry the keyboard stands on
//   {"cmd":"roll"}     what the on-screen receipt printer has printed: each
//                      text and amount with its line (y) and the left and
//                      right edge it is drawn at, in points of the paper
//   {"cmd":"delayed"}  the delayed changes (a field's handling two seconds
//                      after the last key, the deferred recalculations):
//                      "pending", how many wait for their delay now, and
//                      "ran", how many have run after their delay so far
//   {"cmd":"closes"}   "closes": how many close requests (the close box,
//                      Alt+F4) the top-level windows have been handed so
//                      far, whether they closed or refused
// A line edit also tells "textLeft": the x (in the field) at which its text
// starts; below 0 the text's first letters are scrolled out of sight.
// Every widget tells "shown", the part of its rectangle its window shows
// (clipped by every widget it lies in; empty when none), and, inside a
// scroll area, "scrollBars": the rectangles of that area's visible bars
// ("vertical", "horizontal"), where a wheel turned scrolls the area alone.
// Every rectangle is global (screen) coordinates: [x, y, width, height].
#include "App.h"
#include "CashierPrinter.h"
#include "DeferredCall.h"
#include "TestCommandLine.h"
#include "smartSQLListbox.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

#include <cstdio>

namespace {

QJsonArray rectOf(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

QJsonArray globalRect(const QWidget* w, const QRect& local) {
  return rectOf(QRect(w->mapToGlobal(local.topLeft()), local.size()));
}

QString plain(QString text) { return text.remove(QLatin1Char('&')).trimmed(); }

// What a widget shows as its text.
QString shownText(const QWidget* w) {
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return plain(b->text());
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
  if (auto* s = qobject_cast<const QAbstractSpinBox*>(w)) return s->text();
  if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) return p->toPlainText();
  if (auto* t = qobject_cast<const QTextEdit*>(w)) return t->toPlainText();
  if (auto* tab = qobject_cast<const QTabWidget*>(w)) return plain(tab->tabText(tab->currentIndex()));
  if (w->isWindow()) return w->windowTitle();
  return {};
}

// The part of `w` its window shows, in global coordinates: its rectangle
// clipped by each widget it lies in.
QRect shownPart(const QWidget* w) {
  QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
  for (const QWidget* p = w; !p->isWindow() && p->parentWidget(); p = p->parentWidget())
    r &= QRect(p->parentWidget()->mapToGlobal(QPoint(0, 0)), p->parentWidget()->size());
  return r;
}

QJsonObject scrollBarsOf(const QWidget* w) {
  QJsonObject bars;
  for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
    const auto* area = qobject_cast<const QScrollArea*>(p);
    if (!area || !area->widget() || !area->widget()->isAncestorOf(w)) continue;
    for (const QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
      if (bar->isVisible())
        bars[bar->orientation() == Qt::Vertical ? QStringLiteral("vertical") : QStringLiteral("horizontal")] =
            globalRect(bar, bar->rect());
    break;
  }
  return bars;
}

QJsonObject describe(const QWidget* w) {
  QJsonObject o;
  if (!w) return o;
  o[QStringLiteral("name")] = w->objectName();
  o[QStringLiteral("class")] = QString::fromLatin1(w->metaObject()->className());
  o[QStringLiteral("text")] = shownText(w);
  o[QStringLiteral("rect")] = globalRect(w, w->rect());
  o[QStringLiteral("enabled")] = w->isEnabled();
  o[QStringLiteral("visible")] = w->isVisible();
  o[QStringLiteral("focus")] = w->hasFocus();
  o[QStringLiteral("window")] = w->window()->windowTitle();
  const QRect shown = shownPart(w);
  o[QStringLiteral("shown")] = shown.isEmpty() ? QJsonArray() : rectOf(shown);
  if (const QJsonObject bars = scrollBarsOf(w); !bars.isEmpty()) o[QStringLiteral("scrollBars")] = bars;
  if (auto* b = qobject_cast<const QAbstractButton*>(w); b && b->isCheckable())
    o[QStringLiteral("checked")] = b->isChecked();
  if (auto* e = qobject_cast<const QLineEdit*>(w)) {
    o[QStringLiteral("readOnly")] = e->isReadOnly();
    const QRect cursor = e->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // The cursor's rectangle is centred on the cursor line.
    o[QStringLiteral("textLeft")] =
        cursor.center().x() - e->fontMetrics().horizontalAdvance(e->text().left(e->cursorPosition()));
  }
  if (auto* c = qobject_cast<const QComboBox*>(w)) {
    o[QStringLiteral("index")] = c->currentIndex();
    QJsonArray items;
    for (int i = 0; i < c->count(); ++i) items.append(c->itemText(i));
    o[QStringLiteral("items")] = items;
  }
  if (auto* t = qobject_cast<const QTabWidget*>(w)) o[QStringLiteral("index")] = t->currentIndex();
  return o;
}

QJsonObject describeWindow(const QWidget* w) {
  QJsonObject o = describe(w);
  o[QStringLiteral("title")] = w->windowTitle();
  o[QStringLiteral("rect")] = rectOf(w->frameGeometry());
  o[QStringLiteral("client")] = rectOf(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
  o[QStringLiteral("modal")] = w->isModal();
  o[QStringLiteral("active")] = w->isActiveWindow();
  o[QStringLiteral("dialog")] = qobject_cast<const QDialog*>(w) != nullptr;
  if (auto* box = qobject_cast<const QMessageBox*>(w))
    o[QStringLiteral("text")] = box->text() + QLatin1Char(' ') + box->informativeText();
  return o;
}

// The visible top-level windows, menus and popups left out.
QList<QWidget*> windows() {
  QList<QWidget*> list;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && !(w->windowType() == Qt::Popup) && !(w->windowType() == Qt::ToolTip)) list << w;
  return list;
}

QList<QWidget*> windowsMatching(const QString& title, bool exact) {
  QList<QWidget*> list;
  for (QWidget* w : windows())
    if (title.isEmpty() || (exact ? w->windowTitle().compare(title, Qt::CaseInsensitive) == 0
                                  : w->windowTitle().contains(title, Qt::CaseInsensitive)))
      list << w;
  return list;
}

QList<QWidget*> findWidgets(const QJsonObject& q) {
  const QString name = q.value(QStringLiteral("name")).toString();
  const QString text = q.value(QStringLiteral("text")).toString();
  const QString cls = q.value(QStringLiteral("class")).toString();
  const bool contains = q.value(QStringLiteral("contains")).toBool();
  const bool all = q.value(QStringLiteral("all")).toBool();
  QList<QWidget*> roots = windowsMatching(q.value(QStringLiteral("window")).toString(),
                                          q.value(QStringLiteral("exact")).toBool());
  if (q.value(QStringLiteral("popup")).toBool()) roots = {QApplication::activePopupWidget()};
  QList<QWidget*> found;
  for (QWidget* root : roots) {
    if (!root) continue;
    QList<QWidget*> candidates = root->findChildren<QWidget*>();
    candidates.prepend(root);
    for (QWidget* w : candidates) {
      if (!all && !w->isVisible()) continue;
      if (!name.isEmpty() && w->objectName().compare(name, Qt::CaseInsensitive) != 0) continue;
      if (!cls.isEmpty() && !w->inherits(cls.toLatin1().constData())) continue;
      if (!text.isEmpty()) {
        const QString shown = plain(shownText(w));
        if (contains ? !shown.contains(text, Qt::CaseInsensitive)
                     : shown.compare(text, Qt::CaseInsensitive) != 0)
          continue;
      }
      found << w;
    }
  }
  return found;
}

QJsonObject rowsOf(const QJsonObject& q) {
  QAbstractItemView* view = nullptr;
  if (q.value(QStringLiteral("popup")).toBool()) {
    if (QWidget* popup = QApplication::activePopupWidget()) view = popup->findChild<QAbstractItemView*>();
  } else {
    for (QWidget* w : findWidgets(q))
      if ((view = qobject_cast<QAbstractItemView*>(w))) break;
  }
  if (!view || !view->model()) return {{QStringLiteral("error"), QStringLiteral("no list")}};
  QAbstractItemModel* model = view->model();
  const QModelIndex root = view->rootIndex();
  // The program's bound lists paint their cells from the raw values.
  const auto* bound = dynamic_cast<const smartSQLListbox*>(view);
  const QRect shown = shownPart(view->viewport());
  QJsonArray rows;
  for (int r = 0; r < model->rowCount(root); ++r) {
    QJsonArray cells;
    for (int c = 0; c < model->columnCount(root); ++c) {
      const QModelIndex index = model->index(r, c, root);
      // The part of the cell the list and its window show.
      const QRect local = view->visualRect(index).intersected(view->viewport()->rect());
      const QRect rect = QRect(view->viewport()->mapToGlobal(local.topLeft()), local.size()) & shown;
      const QString text = bound ? bound->CellText(r, c) : index.data().toString();
      QJsonObject cell{{QStringLiteral("text"), text}};
      cell[QStringLiteral("rect")] = rect.isEmpty() ? QJsonArray() : rectOf(rect);
      cells.append(cell);
    }
    const bool selected = view->selectionModel() && view->selectionModel()->isRowSelected(r, root);
    rows.append(QJsonObject{{QStringLiteral("cells"), cells}, {QStringLiteral("selected"), selected}});
  }
  QJsonArray headers;
  for (int c = 0; c < model->columnCount(root); ++c)
    headers.append(model->headerData(c, Qt::Horizontal).toString());
  QJsonObject o = describe(view);
  o[QStringLiteral("rows")] = rows;
  o[QStringLiteral("headers")] = headers;
  return o;
}

QJsonObject tabsOf(const QJsonObject& q) {
  for (QWidget* w : findWidgets(q)) {
    QTabBar* bar = qobject_cast<QTabBar*>(w);
    if (auto* t = qobject_cast<QTabWidget*>(w)) bar = t->tabBar();
    if (!bar) continue;
    QJsonArray tabs;
    for (int i = 0; i < bar->count(); ++i)
      tabs.append(QJsonObject{{QStringLiteral("text"), plain(bar->tabText(i))},
                              {QStringLiteral("rect"), globalRect(bar, bar->tabRect(i))},
                              {QStringLiteral("enabled"), bar->isTabEnabled(i)}});
    QJsonObject o = describe(w);
    o[QStringLiteral("tabs")] = tabs;
    o[QStringLiteral("index")] = bar->currentIndex();
    return o;
  }
  return {{QStringLiteral("error"), QStringLiteral("no tabs")}};
}

QJsonObject menuEntries() {
  QJsonArray entries;
  auto add = [&entries](QWidget* owner, QAction* a, const QRect& r) {
    if (!a->isVisible() || a->isSeparator()) return;
    // The entry the keyboard stands on (an open menu's highlighted one).
    const auto* menu = qobject_cast<const QMenu*>(owner);
    entries.append(QJsonObject{{QStringLiteral("text"), plain(a->text())},
                               {QStringLiteral("name"), a->objectName()},
                               {QStringLiteral("enabled"), a->isEnabled()},
                               {QStringLiteral("active"), menu && menu->activeAction() == a},
                               {QStringLiteral("rect"), globalRect(owner, r)}});
  };
  if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
    for (QAction* a : menu->actions()) add(menu, a, menu->actionGeometry(a));
    return {{QStringLiteral("menu"), menu->title()}, {QStringLiteral("entries"), entries}};
  }
  for (QWidget* w : windows())
    if (auto* main = qobject_cast<QMainWindow*>(w); main && main->menuWidget())
      if (auto* bar = qobject_cast<QMenuBar*>(main->menuWidget())) {
        for (QAction* a : bar->actions()) add(bar, a, bar->actionGeometry(a));
        break;
      }
  return {{QStringLiteral("menu"), QString()}, {QStringLiteral("entries"), entries}};
}

QJsonObject rollOf() {
  QJsonArray lines;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* printer = qobject_cast<CashierPrinter*>(w);
    if (!printer) continue;
    const QFontMetricsF metrics(ReceiptRoll::font());
    for (const ReceiptRoll::Command& c : printer->roll().commands()) {
      if (c.kind != ReceiptRoll::Kind::Text && c.kind != ReceiptRoll::Kind::Number) continue;
      double left = c.x;
      if (c.kind == ReceiptRoll::Kind::Number) {
        const qsizetype comma = c.text.indexOf(QLatin1Char(','));
        left = ReceiptRoll::numberX(c.x, c.nextStop,
                                    metrics.horizontalAdvance(comma < 0 ? c.text : c.text.left(comma)));
      }
      lines.append(QJsonObject{{QStringLiteral("kind"), c.kind == ReceiptRoll::Kind::Number
                                                            ? QStringLiteral("number")
                                                            : QStringLiteral("text")},
                               {QStringLiteral("text"), c.text},
                               {QStringLiteral("x"), c.x},
                               {QStringLiteral("y"), c.y},
                               {QStringLiteral("left"), left},
                               {QStringLiteral("right"), left + metrics.horizontalAdvance(c.text)}});
    }
  }
  return {{QStringLiteral("roll"), lines}};
}

// Counts the close events the top-level windows receive; lets every event
// through unchanged.
class CloseCounter : public QObject {
 public:
  explicit CloseCounter(QObject* parent) : QObject(parent) {}
  static inline qint64 closes = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
      ++closes;
    return false;
  }
};

// Notes when each popup was last shown (the program's clock); lets every
// event through unchanged.
class PopupClock : public QObject {
 public:
  explicit PopupClock(QObject* parent) : QObject(parent) {}
  static inline QPointer<QWidget> shown;
  static inline QElapsedTimer since;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->windowType() == Qt::Popup) {
      shown = static_cast<QWidget*>(watched);
      since.start();
    }
    return false;
  }
};

QJsonObject answer(const QJsonObject& q) {
  const QString cmd = q.value(QStringLiteral("cmd")).toString();
  if (cmd == QLatin1String("state")) {
    QJsonObject o;
    if (QWidget* w = QApplication::activeWindow()) o[QStringLiteral("active")] = describeWindow(w);
    if (QWidget* w = QApplication::activeModalWidget()) o[QStringLiteral("modal")] = describeWindow(w);
    if (QWidget* w = QApplication::activePopupWidget()) {
      QJsonObject popup = describe(w);
      if (w == PopupClock::shown) popup[QStringLiteral("shownMs")] = PopupClock::since.elapsed();
      popup[QStringLiteral("doubleClickMs")] = QApplication::doubleClickInterval();
      o[QStringLiteral("popup")] = popup;
    }
    if (QWidget* w = QApplication::focusWidget()) o[QStringLiteral("focus")] = describe(w);
    return o;
  }
  if (cmd == QLatin1String("windows")) {
    QJsonArray list;
    for (QWidget* w : windows()) list.append(describeWindow(w));
    return {{QStringLiteral("windows"), list}};
  }
  if (cmd == QLatin1String("find")) {
    QJsonArray list;
    for (QWidget* w : findWidgets(q)) list.append(describe(w));
    return {{QStringLiteral("widgets"), list}};
  }
  if (cmd == QLatin1String("rows")) return rowsOf(q);
  if (cmd == QLatin1String("tabs")) return tabsOf(q);
  if (cmd == QLatin1String("menu")) return menuEntries();
  if (cmd == QLatin1String("roll")) return rollOf();
  if (cmd == QLatin1String("delayed"))
    return {{QStringLiteral("pending"), DeferredCall::pendingCount()},
            {QStringLiteral("ran"), static_cast<qint64>(DeferredCall::ranCount())}};
  if (cmd == QLatin1String("closes")) return {{QStringLiteral("closes"), CloseCounter::closes}};
  return {{QStringLiteral("error"), QStringLiteral("unknown command ") + cmd}};
}

// Answers each line a client sends; lives as long as the application.
class Probe : public QObject {
 public:
  explicit Probe(const QString& path) : QObject(qApp) {
    qApp->installEventFilter(new CloseCounter(this));
    qApp->installEventFilter(new PopupClock(this));
    QLocalServer::removeServer(path);
    if (!server_.listen(path)) {
      std::fprintf(stderr, "PROBE cannot listen on %s\n", path.toUtf8().constData());
      return;
    }
    connect(&server_, &QLocalServer::newConnection, this, [this] {
      while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, socket, [socket] {
          while (socket->canReadLine()) {
            const QJsonObject q = QJsonDocument::fromJson(socket->readLine()).object();
            socket->write(QJsonDocument(answer(q)).toJson(QJsonDocument::Compact) + '\n');
            socket->flush();
          }
        });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
  }

 private:
  QLocalServer server_;
};

}  // namespace

int main(int argc, char** argv) {
  ProgramMain::Hooks probed;
  probed.beforeStartup = [](App&) {
    const QString path = qEnvironmentVariable("VENTORIX_PROBE_SOCKET");
    if (!path.isEmpty()) new Probe(path);
  };
  return ProgramMain::run(argc, argv, testprogram::withCommandLine(argc, argv, std::move(probed)));
}
