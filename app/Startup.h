// Start-up and shutdown of the desktop program: log banner, single
// instance, start-up file beside the executable, data folder, stray
// web-shop server, global defaults, configuration store, main window with
// its learning-situation commands; and the orderly shutdown.
#pragma once

#include "Lifecycle.h"

#include <QLockFile>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class Main;
class QWidget;

class Startup {
 public:
  struct Options {
    // The modifier keys held at start (Alt = Option skips the
    // single-instance check, Shift asks for the data folder). Default:
    // QGuiApplication::queryKeyboardModifiers().
    std::function<Qt::KeyboardModifiers()> modifiers;
    // Folder of the single-instance lock; default: the runtime folder when
    // XDG_RUNTIME_DIR names one, else the application-data folder, each
    // only as a folder of the user's own.
    QString lockFolder;
    // Folder holding VENTORIX_conf.json; default: the executable's folder.
    QString executableFolder;
    // Show the main window at the end (tests may leave it hidden).
    bool showMainWindow = true;
  };

  Startup();
  explicit Startup(Options options);
  ~Startup();
  Startup(const Startup&) = delete;
  Startup& operator=(const Startup&) = delete;

  // The start-up sequence. False when another instance runs and this one
  // must end (the message was shown); true when the main window is up.
  bool Event_Open();
  // The shutdown: releases the lock, closes the preference store, the
  // configuration store and the main database, in this order. From
  // Event_Open on, a fatal end of the program runs it as well.
  void Event_Close();

  // The main window, or null before start-up.
  Main* MainWindow() const;
  Lifecycle* lifecycle() const { return lifecycle_.get(); }
  // The cash-register window the cash-register command opened; none at start.
  QPointer<QWidget> CashierWindow;
  // True while this instance holds the single-instance lock.
  bool holdsLock() const;
  // The replaceable hooks and command handlers the wiring left unset (empty
  // after a complete start-up). Event_Open ends the program when any is.
  QStringList unsetHooks() const;

  // The lock file's path for a folder (the program title made file-safe).
  static QString lockFilePath(const QString& folder);
  // Reads "customFolder" from VENTORIX_conf.json in `folder`: sets the
  // data folder when it names one and answers whether that folder is
  // unusable. Logs "::: Error reading conf.json" on any failure. A missing
  // file changes nothing (answers `needsAsking` unchanged), and so does a
  // folder in the working folder, after a message that says so.
  static bool readStartupFile(const QString& folder, bool needsAsking);

 private:
  void wireMainWindow();

  Options options_;
  std::unique_ptr<QLockFile> mMutex;
  std::unique_ptr<Main> main_;
  std::unique_ptr<Lifecycle> lifecycle_;
};
