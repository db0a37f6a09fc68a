// The windows of the open learning situation: every window shown beside the
// main window (the document editor, the document management, "Offene
// Bestellungen", print previews, the register, ...). Whatever ends the
// learning situation closes them first, so that none of them reaches its
// closed stores or stores its work into the next one. Windows are found as
// they are shown, so a new kind of window needs nothing here; one that can
// hold unsaved work tells so through setUnsavedWork.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace SituationWindows {

// True when `w` is a window of its own (a window, a dialog, a tool window),
// not a popup, a tooltip or a plain widget.
bool isOwnWindowType(const QWidget* w);

// What `window` holds that is not stored yet, as one sentence naming it, or
// empty when nothing; asked before the learning situation closes the
// window. Kept as long as the window lives; a second call replaces it.
void setUnsavedWork(QWidget* window, std::function<QString()> unsavedWork);

// The windows that belong to the learning situation now: shown top-level
// windows other than `mainWindow` (popups and tooltips excluded), the
// modal window in front first.
QList<QWidget*> openWindows(const QWidget* mainWindow);

// What the learning situation's windows hold that is not stored yet: the
// sentence of each window that holds some (see setUnsavedWork), in the
// order of openWindows.
QStringList unsavedWork(const QWidget* mainWindow);

// Asks before the learning situation's windows close: a window waiting in
// a dialog of its own (a file dialog, a message box, the date picker or
// another popup of choices) is named and its dialog brought to the front
// (it cannot close under its dialog), and each window holding unsaved work
// asks whether to discard it. Once every such window has answered
// "Verwerfen", those windows close, each through its own closing; the
// others stay open. True when every window may close; false after the
// first "Abbrechen" (then nothing is closed), or when a window whose work
// was discarded refused to close.
bool mayCloseAll(const QWidget* mainWindow);

// Notes from now on which window the learner activates, so that
// frontWindow knows the order; once is enough, later calls do nothing.
void followActivation();

// The window of the learning situation the learner worked in last: the
// active one, else the one last active among those shown and not
// minimised (the main window never); nullptr when there is none.
QWidget* frontWindow(const QWidget* mainWindow);

// Brings a window still shown to the front and activates it.
void showInFront(QWidget* window);

// Closes the windows of the learning situation, each through its own
// closing. False when one of them stays open (it refused); the rest are
// closed then.
bool closeAll(const QWidget* mainWindow);

}  // namespace SituationWindows
