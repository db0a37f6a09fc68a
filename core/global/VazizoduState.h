// Process-wide state of the desktop program: the open learning situation
// (open, changed, archive, manifest), the currency sign, the logged-in user,
// the cash-register flag, the report interval and margins, the document
// handed to the print forms and the administrator flag. Everything here is
// read and written on the main thread only.
#pragma once

#include "global/FolderItem.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

class QObject;
class Note;  // the in-memory business document (record engine)

namespace Vazizodu {

extern bool isFileOpen;           // a learning situation is open
extern bool isFileChanged;        // ... and may have unsaved changes
extern bool isCashierWindowOpen;  // the cash register window is open
extern QString currencySign;      // "€" after initializeA(); empty before
extern QString User;              // user name of the last successful login
// The document handed to the print forms; null at start.
extern std::shared_ptr<Note> dummyNote;
// Start values of the report-interval dialog (system time at initializeA()).
extern QDateTime reportStartDate;
extern QDateTime reportEndDate;
extern int reportLeftMargin;  // 50, drawing units of the page
extern int reportTopMargin;   // 40
extern bool AdminMode;        // false; nothing switches it on
// Backing texts of fileOpen() and manifestfile(): native paths or empty.
extern QString mfileOpen;
extern QString mmanifestfile;

// The open learning-situation archive (".lsi"), or null. A new folder item
// for the stored path on every call; the file need not exist.
FolderItem fileOpen();
// Stores the item's native path, or the empty text for a null item.
void setFileOpen(const FolderItem& file);

// The manifest of the open learning situation in the working folder, or
// null; kept like fileOpen().
FolderItem manifestfile();
void setManifestfile(const FolderItem& file);

// The menu item "ExtrasAdmin" of the main menu bar's "ExtrasMenu", or null.
// The main window installs the lookup; without one the answer is null.
QObject* AdminMenuItem();
using MenuItemLookup = std::function<QObject*()>;
void setAdminMenuItemLookup(MenuItemLookup lookup);

// Start values of the state (currency sign, flags, user, report dates from
// the system clock) and the field tables of documents, document items,
// products and orders, with their trace lines. Called once at start-up.
void initializeA();

// Restores every property of this header to its value at program load
// (tests).
void resetState();

}  // namespace Vazizodu
