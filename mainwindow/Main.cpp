// The main window: building, title, header band, clock, menu bar
// installation and enabling, colours and closing.
#include "Main.h"
#include "BuildDate.h"

#include "HeaderBand.h"
#include "MenuTable.h"
#include "Menueleiste.h"
#include "WordMark.h"
#include "global/Vazizodu.h"
#include "global/VexaTime.h"
#include "system/Platform.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

// The content area below the menu bar: paints the window background and
// lays the controls out by their anchors when its size changes.
class Main::Content : public QWidget {
 public:
  explicit Content(Main* owner) : QWidget(owner), owner_(owner) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
  }
  // Runs on size changes of the content area. layoutControls works from the stored design
  // rectangles and the current size, so the old size carried by the event is not needed.
  void resizeEvent(QResizeEvent*) override { owner_->layoutControls(); }

 private:
  Main* owner_;
};

namespace {

// The parent owns the returned area. It is hidden explicitly, and Qt does not show such a child
// along with its parent, so it stays invisible until setVisible(true) is called on it.
QPlainTextEdit* makeSqlArea(QWidget* parent, const char* name) {
  auto* e = new QPlainTextEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setFrameShape(QFrame::NoFrame);
  e->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  e->setVisible(false);
  return e;
}

QPushButton* makeButton(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromLatin1(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setVisible(false);
  return b;
}

QLineEdit* makeField(QWidget* parent, const char* name) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setVisible(false);
  return e;
}

}  // namespace

// The order of the steps matters: content_ must exist before controls are created in it, and the
// controls must be anchored before the layoutControls call near the end. No state provider is set
// yet, so the closing refreshMenus works with a default MenuEnablingState.
Main::Main(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("Main"));
  // The close event quits through the platform hook, not by the last window.
  setAttribute(Qt::WA_QuitOnClose, false);

  // 1. The shared menu bar.
  installMenuBar();

  // 2. The design: content 826 x 514, resizable between 550 x 200 and
  // 1600 x 1200 (the menu bar comes on top of these).
  content_ = new Content(this);
  content_->setObjectName(QStringLiteral("MainContent"));
  content_->setMinimumSize(550, 200);
  content_->setMaximumSize(1600, 1200);
  setCentralWidget(content_);
  // setWindowFlags hides a window that is already visible, so the flags are set here, before the
  // first show.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint);
  resetTitle();

  // 3. The controls, in creation order.
  header_ = new HeaderBand(content_);
  header_->setObjectName(QStringLiteral("Rectangle1"));
  // The four flags are left, top, right and bottom. Left and right together stretch the band with
  // the window: a content width of 926 gives a band 926 wide, while its height stays 108.
  anchor(header_, QRect(0, 27, 826, 108), true, true, true, false);

  editSQLDump_ = makeSqlArea(content_, "EditSQLDump");
  anchor(editSQLDump_, QRect(20, 319, 389, 166), true, true, false, true);
  pushSQLDump_ = makeButton(content_, "PushSQLDump", "SQLDump");
  anchor(pushSQLDump_, QRect(20, 489, 113, 22), true, false, false, true);

  // The mark starts at a fixed height, since it has no bottom anchor here; Event_Open adds one
  // later.
  wordMark_ = new WordMarkCanvas(content_);
  wordMark_->setObjectName(QStringLiteral("ImageWellLogoVentorix"));
  anchor(wordMark_, QRect(20, 140, 786, 161), true, true, true, false);

  editSQLLoad_ = makeSqlArea(content_, "EditSQLLoad");
  anchor(editSQLLoad_, QRect(413, 319, 393, 166), false, true, true, true);
  pushSQLLoad_ = makeButton(content_, "PushSQLLoad", "SQLLoad");
  pushSQLLoad_->setEnabled(false);  // no SQL load is offered
  anchor(pushSQLLoad_, QRect(700, 489, 106, 22), false, false, true, true);

  // This text stays in the label until Timer1_Action first replaces it, about one second after the
  // timer is started and once the event loop runs.
  clock_ = new QLabel(QStringLiteral("Lokale Programmzeit"), content_);
  clock_->setObjectName(QStringLiteral("StaticLocalTime"));
  clock_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  clock_->setTextInteractionFlags(Qt::NoTextInteraction);
  clock_->setWordWrap(false);
  anchor(clock_, QRect(620, 3, 196, 20), false, true, true, false);

  timer_ = new QTimer(this);
  timer_->setObjectName(QStringLiteral("Timer1"));
  timer_->setInterval(1000);
  timer_->setSingleShot(false);
  connect(timer_, &QTimer::timeout, this, &Main::Timer1_Action);
  timer_->start();

  pushQuickExit_ = makeButton(content_, "PushQuickExit", "Quick Exit");
  anchor(pushQuickExit_, QRect(20, 301, 95, 22), true, true, false, false);
  pushCopyDay2_ = makeButton(content_, "PushCopyDay2", "CopyDay2");
  anchor(pushCopyDay2_, QRect(203, 1, 96, 22), true, true, false, false);
  editCopyDate_ = makeField(content_, "EditCopyDate");
  anchor(editCopyDate_, QRect(73, 1, 80, 22), true, true, false, false);
  editCopy2Date_ = makeField(content_, "EditCopy2Date");
  anchor(editCopy2Date_, QRect(300, 1, 80, 22), true, true, false, false);
  editCopyFactor_ = makeField(content_, "EditCopyFactor");
  anchor(editCopyFactor_, QRect(175, 1, 24, 22), true, true, false, false);

  // 4. The handlers.
  connect(pushSQLDump_, &QPushButton::clicked, this, &Main::PushSQLDump_Action);
  connect(pushSQLLoad_, &QPushButton::clicked, this, &Main::PushSQLLoad_Action);
  connect(pushQuickExit_, &QPushButton::clicked, this, &Main::PushQuickExit_Action);
  connect(pushCopyDay2_, &QPushButton::clicked, this, &Main::PushCopyDay2_Action);

  // Installed on the application object, the filter also sees events addressed to child controls
  // and other windows, which a filter on this window alone would miss.
  qApp->installEventFilter(this);

  // The window height includes the menu bar, so the bar is added to leave the content its design
  // height. With a bar 22 high the window becomes 826 x 536.
  const int barHeight = menuBar() ? menuBar()->sizeHint().height() : 0;
  resize(kDesignWidth, kDesignHeight + barHeight);
  layoutControls();
  refreshMenus();
}

Main::~Main() = default;

// ---- Title ----------------------------------------------------------------

QString Main::programTitle() { return QStringLiteral("VENTORIX - Kontorwerk"); }

QString Main::titleLine() {
  // The arg calls bind to the literal before the plus is evaluated, so the placeholders are filled
  // in the version text alone and the program title is not searched for percent signs.
  return programTitle() + QStringLiteral("  Version: %1.%2.%3  vom  %4")
                              .arg(VENTORIX_VERSION_MAJOR)
                              .arg(VENTORIX_VERSION_MINOR)
                              .arg(VENTORIX_VERSION_PATCH)
                              .arg(QStringLiteral(VENTORIX_BUILD_DATE));
}

void Main::setLearningSituationTitle(const QString& archiveFileName) {
  setWindowTitle(archiveFileName + QStringLiteral(" - ") + titleLine());
}

void Main::resetTitle() { setWindowTitle(titleLine()); }

// ---- Open event ---------------------------------------------------------

void Main::setOpenHooks(OpenHooks hooks) { openHooks_ = std::move(hooks); }

// Relies on the controls and anchors made by the constructor. The second installMenuBar call
// returns early when the shared bar is still the one already connected, so no connection is
// doubled.
void Main::Event_Open() {
  // Colour changes arrive as palette and theme events (see event()).
  installMenuBar();
  resetTitle();

  // The word mark grows and shrinks with the window from now on.
  for (Anchored& a : anchored_) {
    // The loop changes the stored entry itself, so later layoutControls calls use the new rule.
    // Top is already anchored, so adding bottom stretches the mark: its height becomes 261 plus
    // the extra content height, for example 361 at a content height of 614.
    if (a.widget == wordMark_) {
      a.design.setHeight(161 + 100);
      a.bottom = true;
    }
  }
  // Changing an anchor does not cause a resize event, so the new geometry has to be applied by
  // hand.
  layoutControls();

  // Files of a learning situation that was not closed: ask what to do.
  if (openHooks_.workingFolderEntryCount && openHooks_.crashedLearningSituation &&
      HoldsUnclosedSituation(openHooks_.workingFolderEntryCount())) {
    openHooks_.crashedLearningSituation();
  }
  if (openHooks_.prepareFolders) openHooks_.prepareFolders();
  // Comes last because the hooks may have changed what the state provider reports.
  refreshMenus();
}

// ---- Header band --------------------------------------------------------

void Main::setStaticTextName(const QString& name) { header_->setCompanyName(name); }
QString Main::staticTextName() const { return header_->companyName(); }
void Main::setLogo(const QImage& logo) { header_->setLogo(logo); }
QImage Main::logo() const { return header_->logo(); }
void Main::setShowLogo(bool show) { header_->setShowLogo(show); }
bool Main::showLogo() const { return header_->showLogo(); }

bool Main::CopyLogoFromFolder(const QString& folder) {
  const QDir dir(folder);
  // The order gives Logo.jpg precedence. A name that is missing, or is a folder, moves on to the
  // next one, but an existing file that cannot be read ends the search with false.
  for (const char* name : {"Logo.jpg", "Logo.png"}) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    if (!QFileInfo(path).isFile()) continue;
    QImage img(path);
    // A file that is not a readable picture leaves everything as it was.
    if (img.isNull()) return false;
    setLogo(img);
    setShowLogo(true);
    return true;
  }
  return false;
}

bool Main::CopyLogoFromManifest() { return CopyLogoFromFolder(Vazizodu::WorkingDirectory().nativePath()); }

// ---- Clock --------------------------------------------------------------

void Main::setClockSource(std::function<QDateTime()> source) { clockSource_ = std::move(source); }

// Capital MM is the month and small mm the minute; HH counts 24 hours, and the day, month and time
// fields are padded to two digits. An invalid QDateTime gives an empty string.
QString Main::formatClock(const QDateTime& when) {
  return when.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

void Main::Timer1_Action() {
  // The source is looked up on each tick, so one plugged in after the timer has started takes
  // effect with the next tick.
  const QDateTime now = clockSource_ ? clockSource_() : VexaTime::getDate();
  clock_->setText(formatClock(now));
  // Shortcuts follow the flags without waiting for a menu to open.
  refreshMenus();
}

bool Main::clockRunning() const { return timer_->isActive(); }

// ---- Menus --------------------------------------------------------------

Menueleiste* Main::menueleiste() const { return qobject_cast<Menueleiste*>(menuBar()); }

void Main::installMenuBar() {
  Menueleiste* bar = Menueleiste::shared();
  // menuWidget() is asked because menuBar() would create an empty bar just to be compared.
  // setMenuBar hands ownership of the shared bar to this window.
  if (menuWidget() != bar) setMenuBar(bar);
  // Connections are made once per bar. Qt cannot recognise the lambdas below as duplicates, so a
  // second pass would run a command twice for one click. connectedBar_ is a QPointer and turns
  // null when its bar is destroyed, so a successor gets connected again.
  if (connectedBar_ == bar) return;
  connectedBar_ = bar;

  // Before each menu opens the enabling rules run.
  for (const MenuTable::Entry& e : MenuTable::entries()) {
    if (QMenu* m = bar->menu(QString::fromUtf8(e.name))) {
      connect(m, &QMenu::aboutToShow, this, &Main::refreshMenus);
    }
  }
  if (QMenu* edit = bar->menu(QStringLiteral("EditMenu"))) {
    // Qt calls slots in the order of connection. If EditMenu is also among the entries above, this
    // rule therefore runs after refreshMenus and has the last word on the edit entries.
    connect(edit, &QMenu::aboutToShow, this, &Main::applyEditRule);
  }
  // Each entry reaches the command of its name.
  for (const MenuTable::Command& c : MenuTable::commands()) {
    const QString name = QString::fromUtf8(c.name);
    if (QAction* a = bar->find(name)) {
      // The name is captured by value because it must outlive the loop. Passing this as context
      // ends the connection when the window is destroyed. The result of runCommand is dropped
      // here.
      connect(a, &QAction::triggered, this, [this, name] { runCommand(name); });
    }
  }
  for (const char* n : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"}) {
    const QString name = QString::fromLatin1(n);
    if (QAction* a = bar->find(name)) {
      connect(a, &QAction::triggered, this, [this, name] { runEdit(name); });
    }
  }
}

void Main::setMenuStateProvider(std::function<MenuEnablingState()> provider) {
  // The provider is called at once by refreshMenus, so whatever it reads must be ready before it
  // is handed over.
  stateProvider_ = std::move(provider);
  refreshMenus();
}

// The state is fetched afresh and not cached. This runs on clock ticks, shortcut lookups, menu
// openings and window activation, so a slow provider would be felt throughout the window.
void Main::refreshMenus() {
  Menueleiste* bar = menueleiste();
  if (!bar) return;
  MenuEnabling::apply(*bar, stateProvider_ ? stateProvider_() : MenuEnablingState{});
}

// The toolkit rule of the edit entries: they act on the focused text control.
void Main::applyEditRule() {
  Menueleiste* bar = menueleiste();
  if (!bar) return;
  QWidget* w = QApplication::focusWidget();
  // These values stay false when nothing has the focus or the focused widget is no text control,
  // which disables all six edit entries. QPlainTextEdit does not derive from QTextEdit, so each
  // needs its own branch.
  bool text = false, selection = false, undo = false, editable = false;
  if (auto* le = qobject_cast<QLineEdit*>(w)) {
    text = true;
    selection = le->hasSelectedText();
    undo = le->isUndoAvailable();
    editable = !le->isReadOnly();
  } else if (auto* te = qobject_cast<QTextEdit*>(w)) {
    text = true;
    selection = te->textCursor().hasSelection();
    undo = te->document()->isUndoAvailable();
    editable = !te->isReadOnly();
  } else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
    text = true;
    selection = pe->textCursor().hasSelection();
    undo = pe->document()->isUndoAvailable();
    editable = !pe->isReadOnly();
  }
  // Text alone counts: a clipboard holding just a picture leaves EditPaste disabled.
  const bool clip = !QApplication::clipboard()->text().isEmpty();
  // Names the bar does not know are skipped. A read-only field with selected text, for example,
  // ends with EditCopy and EditSelectAll enabled and the other four disabled.
  auto set = [bar](const char* n, bool on) {
    if (QAction* a = bar->find(QString::fromLatin1(n))) a->setEnabled(on);
  };
  set("EditUndo", text && editable && undo);
  set("EditCut", text && editable && selection);
  set("EditCopy", text && selection);
  set("EditPaste", text && editable && clip);
  set("EditClear", text && editable && selection);
  set("EditSelectAll", text);
}

void Main::runEdit(const QString& name) {
  QWidget* w = QApplication::focusWidget();
  if (!w) return;
  // Handled apart because clear() of these classes would empty the whole text instead of the
  // selection. With nothing selected, del() removes the character after the cursor, while
  // removeSelectedText does nothing.
  if (name == QLatin1String("EditClear")) {
    if (auto* le = qobject_cast<QLineEdit*>(w))
      le->del();
    else if (auto* te = qobject_cast<QTextEdit*>(w))
      te->textCursor().removeSelectedText();
    else if (auto* pe = qobject_cast<QPlainTextEdit*>(w))
      pe->textCursor().removeSelectedText();
    return;
  }
  if (auto* le = qobject_cast<QLineEdit*>(w); le && name == QLatin1String("EditPaste")) {
    // As Ctrl+V pastes: the program's rule for pasted text holds it.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    // sendEvent delivers the key before it returns and takes no ownership, so the event can live
    // on the stack.
    QApplication::sendEvent(le, &press);
    return;
  }
  // The three text classes have slots of these names, so one call by name serves them all. An
  // unlisted name falls through to selectAll, so callers must pass just the names connected in
  // installMenuBar.
  const char* slot = name == QLatin1String("EditUndo")    ? "undo"
                     : name == QLatin1String("EditCut")   ? "cut"
                     : name == QLatin1String("EditCopy")  ? "copy"
                     : name == QLatin1String("EditPaste") ? "paste"
                                                          : "selectAll";
  if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) {
    QMetaObject::invokeMethod(w, slot);
  }
}

MenuCommands& Main::commands() { return commands_; }
void Main::setMarkChanged(std::function<void()> markChanged) { markChanged_ = std::move(markChanged); }
void Main::setQuitGuard(std::function<bool()> notAllowed2Quit) { quitGuard_ = std::move(notAllowed2Quit); }

void Main::markChanged() {
  if (markChanged_) markChanged_();
}

// ---- Layout -------------------------------------------------------------

void Main::anchor(QWidget* w, const QRect& design, bool left, bool top, bool right, bool bottom) {
  // The entry keeps a plain pointer. The controls are children of content_ and so live as long as
  // the window; one deleted earlier would have to be taken out of the list first.
  anchored_.push_back({w, design, left, top, right, bottom});
  w->setGeometry(design);
}

// Starts from the design rectangles on each call, so rounding and earlier sizes do not add up. At
// a content size of 926 x 614 both differences are 100: the clock moves from x 620 to 720, and
// PushSQLLoad from (700, 489) to (800, 589).
void Main::layoutControls() {
  if (!content_) return;
  const int dw = content_->width() - kDesignWidth;
  const int dh = content_->height() - kDesignHeight;
  for (const Anchored& a : anchored_) {
    QRect r = a.design;
    if (a.right) {
      // Anchored on both sides a control stretches; anchored right alone it moves. moveLeft keeps
      // the width, which setLeft would change.
      if (a.left)
        r.setWidth(r.width() + dw);
      else
        r.moveLeft(r.left() + dw);
    }
    if (a.bottom) {
      if (a.top)
        r.setHeight(r.height() + dh);
      else
        r.moveTop(r.top() + dh);
    }
    a.widget->setGeometry(r);
  }
  // While the window is resized, the two SQL areas share the width.
  if (dw != 0 || dh != 0) {
    // Replaces the widths and the left edge set by the loop, but keeps its heights and tops, so it
    // must come after it. A content width of 926 gives w = 463 - 13 = 450 and puts the second area
    // at x = 20 + 450 + 8 = 478. At the design size the widths 389 and 393 remain.
    const int w = static_cast<int>(content_->width() / 2.0 - 13);
    editSQLDump_->resize(w, editSQLDump_->height());
    editSQLLoad_->setGeometry(editSQLDump_->x() + w + 8, editSQLLoad_->y(), w, editSQLLoad_->height());
  }
}

// ---- Colours and events -------------------------------------------------

void Main::SystemColorsChanged() {
  // update() queues a repaint instead of painting at once, so several colour events in a row can
  // be merged into one paint.
  update();
  content_->update();
  header_->update();
  wordMark_->update();
}

bool Main::isDarkMode() const { return WordMark::isDark(palette()); }

void Main::changeEvent(QEvent* e) {
  if (e->type() == QEvent::PaletteChange) SystemColorsChanged();
  QMainWindow::changeEvent(e);
}

// The cases merely react to an event in passing. It must still reach QMainWindow::event, which
// dispatches to handlers such as changeEvent and closeEvent.
bool Main::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::ApplicationPaletteChange:
    case QEvent::ThemeChange:
      SystemColorsChanged();
      break;
    case QEvent::WindowActivate:
      refreshMenus();
      break;
    default:
      break;
  }
  return QMainWindow::event(e);
}

bool Main::eventFilter(QObject* watched, QEvent* e) {
  // A shortcut is looked for in the active window: the menus are brought up
  // to date when that is this one. The filter sees every object of the
  // application, also the web view's inner objects, whose classes carry no
  // type information; it never calls into them.
  if (e->type() == QEvent::ShortcutOverride && QApplication::activeWindow() == this) refreshMenus();
  // The base class result lets the event travel on; returning true here would swallow it for
  // whichever object it was meant for.
  return QMainWindow::eventFilter(watched, e);
}

void Main::closeEvent(QCloseEvent* e) {
  // Closing the window itself asks the quit guard; a quit that has asked
  // already does not ask twice.
  if (!quitting_ && quitGuard_ && quitGuard_()) {
    e->ignore();
    return;
  }
  // The flag covers a single close: runCommand sets it right before close(), and a later close by
  // the user asks the guard again.
  quitting_ = false;
  timer_->stop();
  e->accept();
  Platform::quit(0);
}
