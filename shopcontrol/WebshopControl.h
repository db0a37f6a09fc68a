// The web-shop window "Onlineshop": its one button starts the web-shop
// server on the open learning situation's two database files (which the
// desktop program closes for the run) and opens the browser on it after
// 2.5 s; pressed again ("Rückkehr zu VENTORIX") it ends the server, its own
// child process, and reopens the stores. The help button chooses the port,
// kept for the window's life. A failure to start the server, or its end on
// its own, is shown to the user, and the stores are reopened whatever
// happened. A hidden text area collects a trace of every run.
#pragma once

#include "ShopCommandLine.h"

#include <QDialog>
#include <QProcess>

#include <functional>

class ProgressWheel;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QToolButton;

class WebshopControl : public QDialog {
  Q_OBJECT
 public:
  // What the application does with its stores around a run.
  struct Stores {
    std::function<void()> close;        // the main database, then the preference store
    std::function<void()> reopen;       // the main database, then the preference store
  };
  // Set once by the application; unset members close and reopen the two
  // stores directly. What a run wrote is found by the stores' own change
  // check, so a run marks nothing.
  static void setStores(Stores stores);

  // The server program; an empty path restores the default,
  // "Helpers/ShopServer/ShopServer" beside the desktop program.
  static void setServerProgram(const QString& path);
  static QString serverProgram();

  // The pause before the browser opens (2500 ms) and the watch rhythm
  // (200 ms); tests shorten them. Negative values restore the defaults.
  static void setTimings(int browserDelayMs, int pollMs);

  explicit WebshopControl(QWidget* parent = nullptr);
  ~WebshopControl() override;

  // The port of the next start.
  int port() const { return Port; }
  // True from a start press until the stop press (or the end of a failed run).
  bool running() const { return running_; }
  // The hidden trace.
  QString debugText() const;

  // Tries `port()` and the ports above it up to 9999 on the loopback
  // address and keeps the first free one as the port (each step traced
  // "Serversocket increased port to N"); without one, the port goes back to
  // 9192 and "Kein Port verfügbar" is shown. Returns the port kept, or 0.
  int ProbeFreePort();

  void PushButton1_Action();
  void WinCloseButton_Action();
  void HelpButton_Action();

 protected:
  // Escape presses "Schließen" while idle and does nothing during a run.
  void reject() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void startRun();
  void stopRun();
  void Message(const QString& text);
  void DisableProgWheel();
  void startBrowser(int port);
  void ShellStarted();
  void ShellDataHandler();
  void ShellErrorHandler(QProcess::ProcessError error);
  void ShellCompletedHandler(int code, QProcess::ExitStatus status);
  void pollShell();
  void failRun(const QString& userText);
  void endChild();
  void closeStores();
  void reopenStores();
  void showIdle();
  void showRunning();

  int Port = ShopCommandLine::kDefaultPort;
  QProcess* WebShell = nullptr;
  ShopCommandLine::Run run_;
  bool running_ = false;
  bool storesClosed_ = false;
  bool announced_ = false;  // the server printed the address it serves on
  QString errorOutput_;
  // Adds what the server wrote to the end kept in errorOutput_.
  void keepServerText(const QString& out, const QString& err);

  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QPushButton* PushButton1 = nullptr;
  QPushButton* WinCloseButton = nullptr;
  ProgressWheel* ProgressWheel1 = nullptr;
  QToolButton* HelpButton = nullptr;
  QPlainTextEdit* DebugArea = nullptr;
  QTimer* browserTimer_ = nullptr;
  QTimer* pollTimer_ = nullptr;
};
