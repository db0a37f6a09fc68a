// The web-shop window: starting and ending the server run.
#include "WebshopControl.h"

#include <QRegularExpression>

#include "Anchors.h"
#include "ProgressWheel.h"
#include "SetPortWindow.h"
#include "db/Datenbank.h"
#include "db/PrefDoc.h"
#include "global/Vazizodu.h"
#include "global/VexaTime.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTcpServer>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>

namespace {

// Runs the shop server as a child process while the program's own stores are closed. startRun
// takes the paths from the open stores, closes them and starts the process; the process's signals
// then lead to the delayed browser start, the trace and, when the server ends by itself, failRun.
// A wanted stop goes through stopRun. Both endings, like the destructor, let go of the process
// before they reopen the stores. While running_ is set the window refuses to close.
constexpr int kWidth = 600;
constexpr int kHeight = 290;
constexpr int kLastProbePort = 9999;
// Characters of the server's error output kept for the message; lines of
// the trace kept in the hidden area.
constexpr int kKeptErrorOutput = 4000;
constexpr int kTraceLines = 5000;
// The caption is also the button's state: PushButton1_Action compares it with kStart to choose
// between starting and stopping. The two texts must therefore differ, and a new caption needs a
// look at that comparison.
const QString kStart = QStringLiteral("Onlineshop starten");
const QString kReturn = QStringLiteral("R\u00FCckkehr zu VENTORIX");

struct Settings {
  WebshopControl::Stores stores;
  QString program;
  // Both times are in milliseconds. setTimings repeats these two defaults, so a change here
  // belongs there too.
  int browserDelay = 2500;
  int poll = 200;
};

// Built on first use and shared by all windows, so the setters can be called before a window
// exists. The values are read when they are needed, not copied into the window.
Settings& settings() {
  static Settings s;
  return s;
}

QString utf8(const QByteArray& bytes) { return QString::fromUtf8(bytes); }

}  // namespace

void WebshopControl::setStores(Stores stores) { settings().stores = std::move(stores); }

void WebshopControl::setServerProgram(const QString& path) { settings().program = path; }

QString WebshopControl::serverProgram() {
  // A path that was set wins over the one beside the executable. Whether the file exists is
  // checked only in startRun.
  if (!settings().program.isEmpty()) return settings().program;
  return QDir(QCoreApplication::applicationDirPath())
      .filePath(QStringLiteral("Helpers/ShopServer/ShopServer"));
}

void WebshopControl::setTimings(int browserDelayMs, int pollMs) {
  // A negative number restores the default, while 0 is a valid time: setTimings(0, -1) opens the
  // browser without delay and polls every 200 ms.
  settings().browserDelay = browserDelayMs < 0 ? 2500 : browserDelayMs;
  settings().poll = pollMs < 0 ? 200 : pollMs;
}

WebshopControl::WebshopControl(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("WebshopControl"));
  setWindowTitle(QStringLiteral("Onlineshop"));
  // With CustomizeWindowHint only the listed title bar parts are asked for, and a close button is
  // not among them. Close requests can still arrive by other ways and are handled in closeEvent.
  setWindowFlags(Qt::Sheet | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint | Qt::CustomizeWindowHint);
  // Modal to every window of the program, not only the main window: the
  // document windows are windows of their own, and none of them may reach
  // the stores while the shop holds them.
  setWindowModality(Qt::ApplicationModal);
  setMinimumSize(64, 64);
  resize(kWidth, kHeight);

  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label1->setTextInteractionFlags(Qt::NoTextInteraction);
  Label1->setText(QStringLiteral(
      "Klick auf \"Onlineshop starten\" \u00F6ffnet ein Internetbrowser-Fenster mit dem VENTORIX-Onlineshop. "
      "Sollte sich die Firewall melden, best\u00E4tigen Sie bitte den Zugriff. Es wird keine "
      "Internet-Verbindung "
      "aufgebaut! Der Shop l\u00E4uft lokal auf Ihrem Rechner.\n\n"
      "Klicken Sie nach Beendigung der Online-Arbeiten auf \"Onlineshop beenden\", um wieder mit VENTORIX zu "
      "arbeiten.\n\n"
      "Im Falle von Problemen klicken Sie auf den Hilfe-Button oder wenden Sie sich bitte an Ihren "
      "Systemadministrator.\n\n"));

  Label2 = new QLabel(QStringLiteral("VENTORIX-Onlineshop"), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  QFont big = Label2->font();
  big.setPixelSize(18);
  Label2->setFont(big);
  Label2->setAlignment(Qt::AlignCenter);

  PushButton1 = new QPushButton(kStart, this);
  PushButton1->setObjectName(QStringLiteral("PushButton1"));
  PushButton1->setDefault(true);
  WinCloseButton = new QPushButton(QStringLiteral("Schlie\u00DFen"), this);
  WinCloseButton->setObjectName(QStringLiteral("WinCloseButton"));
  // Keeps Return on the start button even while this one has the focus.
  WinCloseButton->setAutoDefault(false);
  ProgressWheel1 = new ProgressWheel(this);
  ProgressWheel1->setObjectName(QStringLiteral("ProgressWheel1"));
  ProgressWheel1->hide();
  HelpButton = new QToolButton(this);
  HelpButton->setObjectName(QStringLiteral("HelpButton"));
  HelpButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarContextHelpButton));
  HelpButton->setText(QStringLiteral("?"));
  HelpButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
  HelpButton->setAutoRaise(false);
  HelpButton->setToolTip(QStringLiteral("Port einstellen"));
  HelpButton->setAccessibleName(QStringLiteral("Hilfe"));

  // The trace lies outside the window's visible area.
  DebugArea = new QPlainTextEdit(this);
  DebugArea->setObjectName(QStringLiteral("DebugArea"));
  DebugArea->setReadOnly(true);
  // The oldest lines drop out beyond this count, so the trace of a long run stays bounded.
  DebugArea->setMaximumBlockCount(kTraceLines);
  DebugArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The lower edge is at -287 + 162 = -125, above the window's top, so no window size brings the
  // area into view.
  DebugArea->setGeometry(-347, -287, 560, 162);
  DebugArea->setFocusPolicy(Qt::NoFocus);

  using ui::Anchors;
  auto* anchors = new Anchors(this, QSize(kWidth, kHeight));
  anchors->add(Label2, {20, 20, 560, 31}, Anchors::Left | Anchors::Top);
  anchors->add(Label1, {20, 66, 560, 176}, Anchors::Left | Anchors::Top);
  anchors->add(PushButton1, {305, 248, 275, 20}, Anchors::Right | Anchors::Bottom);
  anchors->add(WinCloseButton, {20, 248, 121, 20}, Anchors::Left | Anchors::Bottom);
  anchors->add(ProgressWheel1, {272, 248, 21, 22}, Anchors::Right | Anchors::Bottom);
  anchors->add(HelpButton, {153, 236, 26, 26}, Anchors::Left | Anchors::Bottom);

  setTabOrder(PushButton1, WinCloseButton);
  setTabOrder(WinCloseButton, HelpButton);

  browserTimer_ = new QTimer(this);
  browserTimer_->setSingleShot(true);
  pollTimer_ = new QTimer(this);

  connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
  connect(WinCloseButton, &QPushButton::clicked, this, [this] { WinCloseButton_Action(); });
  connect(HelpButton, &QToolButton::clicked, this, [this] { HelpButton_Action(); });
  connect(browserTimer_, &QTimer::timeout, this, [this] {
    DisableProgWheel();
    // The server may have ended during the delay; no browser is then opened on an address nobody
    // serves.
    if (!WebShell || WebShell->state() != QProcess::Running) return;
    Message(QStringLiteral("Starte Browser"));
    startBrowser(Port);
  });
  connect(pollTimer_, &QTimer::timeout, this, [this] { pollShell(); });
  showIdle();
}

WebshopControl::~WebshopControl() {
  // A window that goes away during a run leaves no server and no closed stores.
  endChild();
  // Comes after endChild, which waits for the server's end, so the two do not work on the
  // databases together. Without a run, or after one that has already ended, this does nothing.
  reopenStores();
}

QString WebshopControl::debugText() const { return DebugArea->toPlainText(); }

// ---- the buttons -----------------------------------------------------------

void WebshopControl::PushButton1_Action() {
  if (PushButton1->text() == kStart) {
    startRun();
  } else {
    stopRun();
  }
}

void WebshopControl::WinCloseButton_Action() {
  if (!running_) QDialog::reject();
}

// Escape arrives here, and so does the base class's closeEvent, so this guard keeps the window and
// its run together. The way out of a run is PushButton1.
void WebshopControl::reject() {
  if (running_) return;
  QDialog::reject();
}

void WebshopControl::closeEvent(QCloseEvent* event) {
  if (running_) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void WebshopControl::HelpButton_Action() {
  SetPortWindow dialog(Port, this);
  dialog.exec();
  // The result of exec() does not matter, because "OK" and the close box both correct the port and
  // keep it. The new port counts from the next startRun; during a run the button is disabled.
  Port = dialog.Port();
}

void WebshopControl::showIdle() {
  PushButton1->setText(kStart);
  WinCloseButton->setEnabled(true);
  WinCloseButton->show();
  HelpButton->setEnabled(true);
  HelpButton->show();
}

void WebshopControl::showRunning() {
  PushButton1->setText(kReturn);
  WinCloseButton->setEnabled(false);
  WinCloseButton->hide();
  HelpButton->setEnabled(false);
  HelpButton->hide();
}

// ---- the stores --------------------------------------------------------------

void WebshopControl::closeStores() {
  // Marks that a reopening is owed. reopenStores acts only on this flag, so each closing is
  // matched by one reopening, whichever ending comes first.
  storesClosed_ = true;
  Datenbank::setHeldByShop(true);
  // A close function given to setStores replaces the default closing below entirely, so it has to
  // close both stores itself. The same holds for reopen.
  if (settings().stores.close) {
    settings().stores.close();
    return;
  }
  Datenbank::deinitialize();
  PrefDoc::deinitializeA();
}

void WebshopControl::reopenStores() {
  if (!storesClosed_) return;
  // Cleared before the work, so a further call, such as the destructor's after stopRun, returns at
  // once.
  storesClosed_ = false;
  Datenbank::setHeldByShop(false);
  if (settings().stores.reopen) {
    settings().stores.reopen();
  } else {
    Datenbank::initializeA();
    PrefDoc::initializeA();
  }
}

// ---- the run -----------------------------------------------------------------

void WebshopControl::startRun() {
  // The wheel turns from the click until the browser starts or the run ends. Each early return
  // below has to hide it again.
  ProgressWheel1->show();
  // A process still held here is ended and nothing new is started; the user has to click again.
  if (WebShell) {
    Platform::message(QStringLiteral(
        "Webserver l\u00E4uft bereits\n\nVersuchen Sie bitte erneut, den Shop zu starten. Sollte dies nicht "
        "gelingen, beenden Sie Ventorix und starten Sie es erneut. Starten Sie ggf. Ihren Rechner neu, wenn "
        "die "
        "vorige Aktion keinen Erfolg bringt."));
    endChild();
    DisableProgWheel();
    return;
  }
  const QString program = serverProgram();
  if (program.isEmpty() || !QFileInfo(program).isFile()) {
    Platform::message(
        QStringLiteral("Dateifehler\n\nDer Webserver konnte nicht gefunden werden. Installieren Sie das "
                       "Programm erneut oder "
                       "kontaktieren Sie Ihren Systemadministrator."));
    DisableProgWheel();
    // Unlike the other refusals, a missing server program also closes the window. running_ is
    // still false here, so nothing has to be undone.
    QDialog::reject();
    return;
  }
  const std::shared_ptr<SQLiteDatabase> db = Datenbank::db();
  const std::shared_ptr<SQLiteDatabase> prefs = PrefDoc::db();
  if (!db || !prefs || !Datenbank::initialised() || !PrefDoc::initialized()) {
    Platform::message(QStringLiteral(
        "Der Onlineshop kann nicht gestartet werden.\n\nDie Datenbanken der Lernsituation sind nicht "
        "ge\u00F6ffnet."));
    DisableProgWheel();
    return;
  }

  // The paths while the stores are still open, then the stores closed.
  const FolderItem work = Vazizodu::WorkingDirectory();
  // The values follow the order of Run's members. The first four are all strings, so swapping two
  // of them would still compile and hand the server the wrong file.
  run_ = {program, work.nativePath(), prefs->DatabaseFile(), db->DatabaseFile(), VexaTime::offset.load(),
          Port};
  showRunning();
  // Window state, flags and stores are settled before start(), because a failed start can be
  // reported from within that call, and failRun then takes all of it back.
  running_ = true;
  announced_ = false;
  errorOutput_.clear();
  closeStores();

  WebShell = new QProcess(this);
  WebShell->setProgram(run_.program);
  WebShell->setArguments(ShopCommandLine::arguments(run_));
  // Every connection has this window as its receiver, so a single disconnect(this) in endChild or
  // failRun silences the process completely.
  connect(WebShell, &QProcess::started, this, [this] { ShellStarted(); });
  connect(WebShell, &QProcess::readyReadStandardOutput, this, [this] { ShellDataHandler(); });
  connect(WebShell, &QProcess::readyReadStandardError, this, [this] { ShellDataHandler(); });
  connect(WebShell, &QProcess::errorOccurred, this,
          [this](QProcess::ProcessError e) { ShellErrorHandler(e); });
  connect(WebShell, &QProcess::finished, this,
          [this](int code, QProcess::ExitStatus status) { ShellCompletedHandler(code, status); });
  WebShell->start();

  // After a failed start WebShell may already be null here, so the trace uses only run_.
  Message(QStringLiteral("Shell start mit Pfaden ") + ShopCommandLine::traceItems(run_));
  VexaSystem::DebugLog(1, QStringLiteral("Starting server with paths:"));
  VexaSystem::DebugLog(1, run_.workingFolder);
  VexaSystem::DebugLog(1, run_.preferenceFile);
  VexaSystem::DebugLog(1, run_.databaseFile);
  VexaSystem::DebugLog(1, QStringLiteral("Port: ") + QString::number(run_.port));
}

void WebshopControl::ShellStarted() {
  Message(QStringLiteral("Shell l\u00E4uft \u2026"));
  // The delay counts from the start of the process, not from the moment the server answers.
  browserTimer_->start(settings().browserDelay);
  pollTimer_->start(settings().poll);
}

void WebshopControl::pollShell() {
  if (WebShell && WebShell->state() != QProcess::NotRunning) return;
  // Polling only ends its own timer. The end of the server is dealt with by ShellCompletedHandler.
  pollTimer_->stop();
}

void WebshopControl::stopRun() {
  endChild();
  browserTimer_->stop();
  pollTimer_->stop();
  DisableProgWheel();
  showIdle();
  running_ = false;
  // Comes last: endChild has waited for the server by now, and running_ is already false when the
  // stores open again.
  reopenStores();
}

void WebshopControl::endChild() {
  if (!WebShell) return;
  QProcess* shell = WebShell;
  // Cleared and disconnected before the waiting, since waitForFinished can emit finished(), and
  // ShellCompletedHandler would then report a wanted stop as a failed run.
  WebShell = nullptr;
  shell->disconnect(this);
  if (shell->state() != QProcess::NotRunning) {
    // Our own child, by its process id: asked to end, then ended.
    shell->terminate();
    // The window does not respond during these waits, at worst for 5 + 2 = 7 seconds.
    if (!shell->waitForFinished(5000)) {
      shell->kill();
      shell->waitForFinished(2000);
    }
  }
  shell->deleteLater();
}

void WebshopControl::ShellDataHandler() {
  if (!WebShell) return;
  // Either signal drains both channels, so the signal for the other one may find nothing left and
  // leaves no empty entry in the trace.
  const QString out = utf8(WebShell->readAllStandardOutput());
  const QString err = utf8(WebShell->readAllStandardError());
  // The end of what the server wrote (its start-up texts go to standard
  // output) is kept for the user's message, without its address line.
  keepServerText(out, err);
  // Affects only the wording of a later failure message; the browser start goes by its timer and
  // does not wait for this line.
  if (out.contains(QStringLiteral("ShopServer: http"))) announced_ = true;
  const QString text = out + err;
  if (text.isEmpty()) return;
  Message(QStringLiteral("Shell Data:\n") + text);
}

void WebshopControl::keepServerText(const QString& out, const QString& err) {
  static const QRegularExpression address(QStringLiteral("^ShopServer: http://\\S*\\n?"),
                                          QRegularExpression::MultilineOption);
  errorOutput_ = (errorOutput_ + QString(out).remove(address) + err).right(kKeptErrorOutput);
}

void WebshopControl::ShellErrorHandler(QProcess::ProcessError error) {
  // A failed start is not followed by finished(), so the run has to be ended here. A crash is, and
  // is left to ShellCompletedHandler; handling it here too would end the run twice.
  if (error != QProcess::FailedToStart || !WebShell) return;
  const QString result = WebShell->errorString();
  Message(
      QStringLiteral("Fehler ") + QString::number(int(error)) +
      QStringLiteral(" beim Start des Onlineshops\n\n") + result +
      QStringLiteral("\nBitte \u00FCberpr\u00FCfen Sie Firewalls und Antivirenprogramme auf Blockierungen "
                     "von \"ShopServer\"."));
  failRun(QStringLiteral("Der Onlineshop konnte nicht gestartet werden.\n\n") + result);
}

void WebshopControl::ShellCompletedHandler(int code, QProcess::ExitStatus status) {
  if (!WebShell) return;
  // Fetches what arrived after the last data signal, so the server's final words are in
  // errorOutput_ before the reason is chosen below.
  const QString rest = utf8(WebShell->readAllStandardOutput());
  const QString restErr = utf8(WebShell->readAllStandardError());
  keepServerText(rest, restErr);
  const QString result = status == QProcess::CrashExit ? WebShell->errorString() : QString();
  Message(QStringLiteral("** Shell beendet mit Fehlercode ") + QString::number(code));
  Message(QStringLiteral("** Shell Resultat: ") + result);
  Message(QStringLiteral("** Shell Inhalt: ") + rest + restErr);
  VexaSystem::DebugLog(2, QStringLiteral("** Shell beendet mit Fehlercode ") + QString::number(code) +
                              QStringLiteral(" ** Shell Resultat: ") + result);
  // The server never ends on its own while it serves: this run failed.
  const QString reason = errorOutput_.trimmed().isEmpty()
                             ? QStringLiteral("Der Webserver wurde mit Fehlercode %1 beendet.").arg(code)
                             : errorOutput_.trimmed();
  // A server that ends silently with code 3 before announcing its address gives "konnte nicht
  // gestartet werden" and "Fehlercode 3"; one that wrote something has its own text shown in place
  // of the code.
  failRun((announced_ ? QStringLiteral("Der Onlineshop wurde unerwartet beendet.\n\n")
                      : QStringLiteral("Der Onlineshop konnte nicht gestartet werden.\n\n")) +
          reason);
}

// Ends a run whose process never started or is already gone, so unlike endChild it neither
// terminates nor waits.
void WebshopControl::failRun(const QString& userText) {
  browserTimer_->stop();
  pollTimer_->stop();
  DisableProgWheel();
  Message(QStringLiteral("Thread Ende"));
  if (WebShell) {
    WebShell->disconnect(this);
    // This runs inside a signal of that same process, so the deletion has to wait for the event
    // loop; a direct delete would destroy the sender in the middle of its signal.
    WebShell->deleteLater();
    WebShell = nullptr;
  }
  // Back to work with the learning situation: stores open, window idle.
  running_ = false;
  showIdle();
  reopenStores();
  // Shown last, when the stores are open and the window is idle again.
  Platform::message(userText);
}

void WebshopControl::Message(const QString& text) { DebugArea->appendPlainText(text); }

// Hiding the wheel also stops its timer, through its hideEvent.
void WebshopControl::DisableProgWheel() { ProgressWheel1->hide(); }

void WebshopControl::startBrowser(int port) {
  Message(QStringLiteral("starting browser for port ") + QString::number(port));
  Platform::openUrl(ShopCommandLine::browserUrl(port).toString());
}

// ---- the free-port probe -------------------------------------------------------

int WebshopControl::ProbeFreePort() {
  // Tries one port after another on the loopback address, starting at the current one: with 9192
  // taken, 9193 is next. The first that can be opened is released again and becomes Port.
  for (int candidate = Port; candidate <= kLastProbePort; ++candidate) {
    QTcpServer probe;
    if (probe.listen(QHostAddress::LocalHost, quint16(candidate))) {
      probe.close();
      Port = candidate;
      return Port;
    }
    // After the last candidate there is no next port to announce, so 10000 never appears in the
    // trace.
    if (candidate < kLastProbePort) {
      DebugArea->moveCursor(QTextCursor::End);
      DebugArea->insertPlainText(QStringLiteral("Serversocket increased port to ") +
                                 QString::number(candidate + 1));
    }
  }
  // Port falls back to the default although it could not be confirmed as free; only the returned 0
  // tells the caller that the search failed.
  Port = ShopCommandLine::kDefaultPort;
  Platform::message(QStringLiteral(
      "Kein Port verf\u00FCgbar\n\nZwischen 9000 und 9999 konnte kein Port ge\u00F6ffnet werden.\nBitte "
      "kontrollieren Sie Firewall- und Antivreneinstellungen oder fragen Sie Ihren Systemadministrator."));
  return 0;
}
