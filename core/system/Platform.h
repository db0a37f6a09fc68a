// Injectable hooks for what the user sees and what the platform does
// (message boxes, folder chooser, quit request, opening a URL, beeps).
//
// Code without a GUI (core, the web-shop server) calls these; the desktop
// program installs Qt implementations at start-up, and tests install their
// own to answer and record what the user was shown. The defaults are
// headless: messages go to the debug log and stderr, questions get their
// default answer.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace Platform {

// Plain message box: one text, one OK button.
using MessageFn = std::function<void(const QString& text)>;

// Alert with button bits (1 OK, 2 Yes, 4 No, 8 Cancel, 16 Retry, 32 Close),
// icon code 0-4 and title. Returns the pressed button: OK 1, Cancel 2,
// Retry 4, Yes 6, No 7, Close 8, anything else 0.
using MessageRKFn = std::function<int(const QString& text, int buttons, int icon, const QString& title)>;

// Modal folder chooser. Returns the chosen native path, or an empty text
// when the user cancelled.
using ChooseFolderFn =
    std::function<QString(const QString& title, const QString& prompt, const QString& actionCaption,
                          const QString& cancelCaption, const QString& initialFolder)>;

// The application's quit request with an exit code: the orderly end the
// user asked for (the quit command, the main window's close).
using QuitFn = std::function<void(int exitCode)>;

// The end of the program after a fatal error that the user was told about
// ("Die Anwendung muss sich beenden."): the process ends at once, whether
// or not the event loop runs.
using EndProgramFn = std::function<void(int exitCode)>;

// Opens a file or URL with the default application; true when handed over.
using OpenUrlFn = std::function<bool(const QString& urlOrPath)>;

using BeepFn = std::function<void()>;

// Modal open-file dialog: title (also its prompt), initial folder, a Qt
// filter text ("Lernsituation (*.lsi)"). Returns the chosen native path, or
// an empty text when the user cancelled.
using ChooseOpenFileFn =
    std::function<QString(const QString& title, const QString& folder, const QString& filter)>;

// Modal save-file dialog: title (also its prompt), initial folder, suggested
// file name, filter. Returns the chosen native path, or an empty text when
// the user cancelled.
using ChooseSaveFileFn = std::function<QString(const QString& title, const QString& folder,
                                               const QString& defaultName, const QString& filter)>;

// Message dialog with icon code, title, message, explanation and up to three
// buttons (an empty caption leaves that button out). Returns 0 for the
// action button, 1 for the alternate button and 2 for the cancel button.
using MessageDialogFn = std::function<int(int icon, const QString& title, const QString& message,
                                          const QString& explanation, const QString& actionCaption,
                                          const QString& alternateCaption, const QString& cancelCaption)>;

struct Hooks {
  MessageFn message;
  MessageRKFn messageRK;
  ChooseFolderFn chooseFolder;
  QuitFn quit;
  OpenUrlFn openUrl;
  BeepFn beep;
  ChooseOpenFileFn chooseOpenFile;
  ChooseSaveFileFn chooseSaveFile;
  MessageDialogFn messageDialog;
  EndProgramFn endProgram;
};

// Replaces the hooks; unset members fall back to the headless defaults.
void install(const Hooks& hooks);

// Told true before a message, a question or a file dialog is shown and
// false once it is answered, whichever hook shows it (a busy step's wait
// cursor steps aside for the learner's answer). Kept when the hooks are
// replaced; an empty function stops the telling.
void setDialogWatch(std::function<void(bool shown)> watch);
// Restores the headless defaults.
void reset();

void message(const QString& text);
int messageRK(const QString& text, int buttons, int icon, const QString& title);
QString chooseFolder(const QString& title, const QString& prompt, const QString& actionCaption,
                     const QString& cancelCaption, const QString& initialFolder = QString());
void quit(int exitCode);

// Exit status of a fatal end.
inline constexpr int kFatalExitCode = 1;
// Ends the program after a fatal error. Default (and in the desktop
// program): exitProcess(exitCode). Never returns there; a test's hook may
// return, and the caller then goes on with its "nothing" result.
void endProgram(int exitCode = kFatalExitCode);
// The program's shutdown steps (release the single-instance lock, close the
// stores), set by the start-up; each step must be safe at any moment on the
// main thread. An empty function clears them.
void setShutdownSteps(std::function<void()> steps);
// Runs the shutdown steps (at most once per process), flushes the standard
// streams and ends the process with `exitCode` at once, without unwinding.
[[noreturn]] void exitProcess(int exitCode);
bool openUrl(const QString& urlOrPath);
void beep();
// Headless defaults: the dialogs answer "cancelled" (empty text); the
// message dialog answers its cancel button, or the action button when it
// has none.
QString chooseOpenFile(const QString& title, const QString& folder, const QString& filter);
QString chooseSaveFile(const QString& title, const QString& folder, const QString& defaultName,
                       const QString& filter);
enum DialogButton : int { ActionButton = 0, AlternateButton = 1, CancelButton = 2 };
int messageDialog(int icon, const QString& title, const QString& message, const QString& explanation,
                  const QString& actionCaption, const QString& alternateCaption,
                  const QString& cancelCaption);

// Holds the plain messages of this thread while it lives (message, and
// messageRK with the OK button alone, which answers OK at once), so that
// what several steps of one action tell comes in one box at its end.
// Questions and file dialogs are shown as they come. A hold within another
// hands what it holds on to the outer one when it ends; the outermost shows
// it. endProgram shows what is held before the program ends.
class HeldMessages {
 public:
  HeldMessages();
  // Shows what is still held (release).
  ~HeldMessages();
  HeldMessages(const HeldMessages&) = delete;
  HeldMessages& operator=(const HeldMessages&) = delete;

  // True when a message is held.
  bool holds() const;
  // The texts held, in the order they came, and holds them no more (they
  // are not shown); holding goes on.
  QStringList take();
  // Stops holding and shows what is held in one box: the last message
  // first, the others after it in the order they came, a blank line
  // between two; the box of the last alert among them, with its title and
  // icon, else a plain one. Nothing when none is held.
  void release();

 private:
  struct Held {
    QString text;
    bool alert = false;  // from messageRK, with `icon` and `title`
    int icon = 0;
    QString title;
  };
  friend void message(const QString& text);
  friend int messageRK(const QString& text, int buttons, int icon, const QString& title);
  friend void endProgram(int exitCode);
  static bool hold(const Held& held);

  HeldMessages* outer_;
  bool holding_ = true;
  QList<Held> held_;
};

}  // namespace Platform
