// Global state of the desktop program and its start values.
#include "global/VazizoduState.h"

#include "global/VazizoduFieldTables.h"
#include "global/VexaTime.h"
#include "system/VexaSystem.h"

#include <mutex>

namespace Vazizodu {

// Holds the process-wide variables and gives them their values: initializeA() sets the start
// values and then builds the field tables in a fixed order, while resetState() puts the variables
// back to their load values. The archive and manifest paths are kept as plain text and become
// folder items on request. The menu lookup stands apart, in a function-local static behind its own
// mutex.
bool isFileOpen = false;
bool isFileChanged = false;
bool isCashierWindowOpen = false;
QString currencySign;
QString User;
std::shared_ptr<Note> dummyNote;
QDateTime reportStartDate;
QDateTime reportEndDate;
int reportLeftMargin = 50;
int reportTopMargin = 40;
bool AdminMode = false;
QString mfileOpen;
QString mmanifestfile;

namespace {

std::mutex& lookupMutex() {
  static std::mutex m;
  return m;
}

MenuItemLookup& menuLookup() {
  static MenuItemLookup lookup;
  return lookup;
}

FolderItem itemOf(const QString& path) { return path.isEmpty() ? FolderItem() : FolderItem(path); }

}  // namespace

FolderItem fileOpen() { return itemOf(mfileOpen); }
void setFileOpen(const FolderItem& file) { mfileOpen = file.nativePath(); }

FolderItem manifestfile() { return itemOf(mmanifestfile); }
void setManifestfile(const FolderItem& file) { mmanifestfile = file.nativePath(); }

QObject* AdminMenuItem() {
  MenuItemLookup lookup;
  {
    // Copied under the lock and called after it, so a lookup that itself installs another one does
    // not block on this non-recursive mutex.
    std::lock_guard<std::mutex> lock(lookupMutex());
    lookup = menuLookup();
  }
  return lookup ? lookup() : nullptr;
}

void setAdminMenuItemLookup(MenuItemLookup lookup) {
  std::lock_guard<std::mutex> lock(lookupMutex());
  menuLookup() = std::move(lookup);
}

// Leaves the margins, AdminMode, dummyNote and both stored paths alone, so a second call is not a
// full reset.
void initializeA() {
  VexaSystem::DebugLog(1, QStringLiteral("Vazizodu initializeA enter"));
  currencySign = QStringLiteral("€");
  isFileOpen = false;
  isFileChanged = false;
  isCashierWindowOpen = false;
  User.clear();
  // The real moment, not the program clock.
  const QDateTime now = VexaTime::systemDate();
  reportStartDate = now;
  reportEndDate = now;

  VexaSystem::DebugLog(1, QStringLiteral("Vazizodu initialize Notes"));
  initializeNotes();
  VexaSystem::DebugLog(1, QStringLiteral("Vazizodu initialize NoteItems"));
  initializeNoteItems();
  VexaSystem::DebugLog(1, QStringLiteral("Vazizodu initialize Products"));
  initializeProducts();
  VexaSystem::DebugLog(1, QStringLiteral("Vazizodu initialize Orders"));
  initializeOrders();
  VexaSystem::DebugLog(1, QStringLiteral("Vazizodu initializeA exit"));
}

// The installed menu lookup and the field tables stay as they are. The margins here must match the
// initialisers at the top.
void resetState() {
  isFileOpen = false;
  isFileChanged = false;
  isCashierWindowOpen = false;
  currencySign.clear();
  User.clear();
  dummyNote.reset();
  reportStartDate = QDateTime();
  reportEndDate = QDateTime();
  reportLeftMargin = 50;
  reportTopMargin = 40;
  AdminMode = false;
  mfileOpen.clear();
  mmanifestfile.clear();
}

}  // namespace Vazizodu
