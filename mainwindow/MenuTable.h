// The design of the main menu bar as data: every menu, entry and submenu with
// its name, caption, shortcut and auto-enabled flag, in bar order; and the
// table of the main window's commands (what each one opens and whether it
// marks the learning situation as changed).
#pragma once

#include <QKeySequence>
#include <QString>

#include <vector>

namespace MenuTable {

enum class EntryKind {
  Menu,       // a menu appended directly to the bar
  Command,    // a plain command
  Separator,  // a separator line (caption "-")
  Submenu,    // an entry that holds entries
  QuitItem,   // the quit command
  PreferencesItem,
  AboutItem,  // the application-menu (about) entry
};

struct Entry {
  const char* name;    // unique in the whole bar; code finds entries by it
  const char* parent;  // the menu or submenu it is appended to; empty for menus
  EntryKind kind;
  const char* caption;   // "&" marks the access letter
  const char* shortcut;  // "Cmd+Shift+S" style; empty for none
  bool autoEnabled;      // true: the toolkit's own rule decides; false: disabled until enabled
};

// All 64 entries (7 menus, 57 below them) in build order: each menu followed
// by its entries top to bottom, a submenu's entries right after it.
const std::vector<Entry>& entries();

// The entry of that exact name, or nullptr.
const Entry* entry(const QString& name);

// Turns a shortcut text of the design ("Cmd+Shift+Option+v", "Cmd+,") into
// the key sequence of this platform: Cmd becomes Ctrl, Option becomes Alt, a
// letter key counts in either case. An empty text gives an empty sequence.
QKeySequence toKeySequence(const QString& shortcut);

// How a command opens its window.
enum class ShowKind { None, Sheet, AppModal, Free, OnCreation };

// What the main window does for a command before or instead of its handler.
enum class CommandKind {
  Window,        // opens a window through its registered handler
  NewOrOpen,     // refused while a learning situation is open, then the handler
  SaveOrSaveAs,  // refused while none is open, then the handler
  Close,         // the handler (closing the learning situation)
  Quit,          // the quit guard, then the application quits
  Report,        // the report dispatch with reportKind
  About,         // the about window of this library
  Admin,         // the handler, then the logo is reloaded
};

struct Command {
  const char* name;
  CommandKind kind;
  bool marksChanged;   // marks the open learning situation as changed first
  int reportKind;      // for Report: the report kind number
  const char* window;  // the window class the command opens ("" when none)
  ShowKind show;
  bool hasMenuEntry;  // false for the five commands that no menu reaches
};

// The 45 commands of the main window, in menu order, then the five without
// a menu entry.
const std::vector<Command>& commands();

// The command of that exact name, or nullptr.
const Command* command(const QString& name);

}  // namespace MenuTable
