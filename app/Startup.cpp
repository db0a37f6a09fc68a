// The start-up sequence and the shutdown.
#include "Startup.h"

#include "AppInfo.h"
#include "CashRegisterCommand.h"
#include "CashSalesCopier.h"
#include "ConfigDoc.h"
#include "DataFolders.h"
#include "DocumentCommands.h"
#include "ExportPreviewWindow.h"
#include "ExtrasCommands.h"
#include "PurchasingCommands.h"
#include "LearningSituation.h"
#include "ManagementCommands.h"
#include "Main.h"
#include "MasterDataCommands.h"
#include "NoteManagement.h"
#include "PurchasingHooks.h"
#include "Menueleiste.h"
#include "MinimalBar.h"
#include "RKDesktopExtension.h"
#include "RegisterPrinting.h"
#include "reports/ReportCommands.h"
#include "ShopControlCommands.h"
#include "TasksEdit.h"
#include "admin/AdminCommand.h"
#include "db/Datenbank.h"
#include "db/PrefDoc.h"
#include "global/Pathkit.h"
#include "global/Vazizodu.h"
#include "global/VexaTime.h"
#include "importcalc/ImportCalculationCommand.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace {
void log(const QString& text) { VexaSystem::DebugLog(1, text); }

// The folder of the single-instance lock: the runtime folder where
// XDG_RUNTIME_DIR names one, otherwise the application-data folder (made
// when it is missing). Either counts only as a folder of the user's own
// that others may not write and the user may, so that no other user can
// place the lock there first; a shared temporary folder never holds it.
// Empty when neither is such a folder.
QString lockFolder() {
  QStringList candidates;
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
    candidates << QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  candidates << Pathkit::AppSupportPath().nativePath();
  for (const QString& folder : candidates) {
    if (folder.isEmpty()) continue;
    QDir().mkpath(folder);
    struct stat st {};
    const QByteArray path = QFile::encodeName(folder);
    if (::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
        !(st.st_mode & S_IWOTH) && ::access(path.constData(), W_OK | X_OK) == 0)
      return folder;
  }
  return QString();
}

// The start's message about a start-up file's data folder `named` that
// nests with the working folder: it is not used, and while it lies in the
// working folder holding folders of the program's own, no learning
// situation opens.
QString namedInWorkingFolder(const FolderItem& named, const QString& clash) {
  const QString text = QStringLiteral("Eigenes Datenverzeichnis nicht verwendet\n\n") + clash +
                       QStringLiteral(" Das Programm verwendet daher seine Standardordner.");
  const QStringList own =
      Vazizodu::LiesInWorkingFolder(named) ? Vazizodu::OwnFoldersIn(named) : QStringList();
  if (own.isEmpty())
    return text + QStringLiteral(
                      " Bitte w\u00E4hlen Sie unter Extras > Einstellungen ein anderes eigenes Verzeichnis.");
  const bool one = own.size() == 1;
  const QString listed = one ? own.first()
                             : QStringList(own.mid(0, own.size() - 1)).join(QStringLiteral(", ")) +
                                   QStringLiteral(" und ") + own.last();
  const QString them = one ? QStringLiteral("ihn") : QStringLiteral("sie");
  return text + QStringLiteral(" In \u201E") + named.nativePath() + QStringLiteral("\u201C ") +
         (one ? QStringLiteral("liegt noch der Ordner ") : QStringLiteral("liegen noch die Ordner ")) +
         listed + QStringLiteral("; solange ") + (one ? QStringLiteral("er") : QStringLiteral("sie")) +
         QStringLiteral(" dort ") + (one ? QStringLiteral("liegt") : QStringLiteral("liegen")) +
         QStringLiteral(", \u00F6ffnet das Programm keine Lernsituation. Bitte verschieben Sie ") + them +
         QStringLiteral(
             " aus dem Arbeitsverzeichnis heraus und w\u00E4hlen Sie unter Extras > Einstellungen "
             "ein anderes eigenes Verzeichnis.");
}
}  // namespace

Startup::Startup() : Startup(Options{}) {}
Startup::Startup(Options options) : options_(std::move(options)) {}

Startup::~Startup() {
  Platform::setShutdownSteps({});
  MinimalBar::SetQuitRequestHandler({});
  Vazizodu::setAdminMenuItemLookup({});
  if (main_) main_->setQuitGuard({});
}

Main* Startup::MainWindow() const { return main_.get(); }

bool Startup::holdsLock() const { return mMutex && mMutex->isLocked(); }

QString Startup::lockFilePath(const QString& folder) {
  QString name = AppInfo::programTitle();
  for (QChar& c : name)
    if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('_')) c = QLatin1Char('_');
  return QDir(folder).filePath(name + QStringLiteral(".lock"));
}

bool Startup::readStartupFile(const QString& folder, bool needsAsking) {
  const QString path = QDir(folder).filePath(QStringLiteral("VENTORIX_conf.json"));
  if (!QFileInfo::exists(path)) return needsAsking;
  try {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("unreadable");
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) throw std::runtime_error("invalid");
    const QJsonValue value = doc.object().value(QStringLiteral("customFolder"));
    if (!value.isString()) throw std::runtime_error("no customFolder");
    const QString custom = value.toString();
    if (!custom.isEmpty()) {
      const FolderItem named(QDir::fromNativeSeparators(custom));
      if (const QString clash = Vazizodu::DataFolderClash(named); !clash.isEmpty()) {
        // Opening a learning situation would replace what it holds: the
        // default folders are used instead, the file stays as it is.
        log(QStringLiteral("::: customFolder in the working folder, not used: ") + named.nativePath());
        RKDesktopExtension::MessageBoxRK(namedInWorkingFolder(named, clash), RKDesktopExtension::OK,
                                         RKDesktopExtension::IconCaution, QString());
        return needsAsking;
      }
      Vazizodu::customsavepath = named;
      const FolderItem& chosen = Vazizodu::customsavepath;
      needsAsking = !(chosen.exists() && chosen.isFolder() && chosen.isWriteable());
    }
  } catch (const std::exception&) {
    log(QStringLiteral("::: Error reading conf.json"));
  }
  return needsAsking;
}

bool Startup::Event_Open() {
  // Banner first: the level is raised before anything is written.
  VexaSystem::debuglevel = 1000;
  for (const QString& line : AppInfo::banner()) log(line);
  log(QStringLiteral("::: App.Open Enter"));

  // A home folder whose name is no UTF-8 ends the start before anything
  // is made: the folders would go into a folder of another name.
  const QString home = Pathkit::UnusableHomeText();
  if (!home.isEmpty()) {
    log(QStringLiteral("::: ") + home);
    RKDesktopExtension::MessageBoxRK(home + QStringLiteral("\n\nDie Anwendung muss sich beenden."),
                                     RKDesktopExtension::OK, RKDesktopExtension::IconCritical, QString());
    log(QStringLiteral("::: App.Open Exit (Benutzerordner)"));
    return false;
  }

  // A fatal end from here on (also before the event loop runs) releases the
  // lock and closes the stores first.
  Platform::setShutdownSteps([this] { Event_Close(); });
  // Only the quit command and the main window's own close end the program:
  // closing a message box, a dialog or the login window never does, even
  // though the main window does not count as a last window.
  QGuiApplication::setQuitOnLastWindowClosed(false);

  const Qt::KeyboardModifiers mods =
      options_.modifiers ? options_.modifiers() : QGuiApplication::queryKeyboardModifiers();

  // Single instance (Alt skips the check). A lock left by a crashed
  // instance is taken over.
  if (mods & Qt::AltModifier) {
    log(QStringLiteral("::: Mutex deactivated"));
  } else {
    QString folder = options_.lockFolder;
    if (folder.isEmpty())
      folder = lockFolder();
    else
      QDir().mkpath(folder);
    if (folder.isEmpty()) {
      // No folder where only this user can place the lock: the start goes
      // on without the check rather than let another user's file stop it.
      log(QStringLiteral("::: Mutex: no folder of the user's own for the lock"));
    } else {
      mMutex = std::make_unique<QLockFile>(lockFilePath(folder));
      mMutex->setStaleLockTime(0);
      if (!mMutex->tryLock(0)) {
        if (mMutex->error() == QLockFile::LockFailedError) {
          // removeStaleLockFile only removes a lock whose owner is gone.
          mMutex->removeStaleLockFile();
        }
        if (!mMutex->tryLock(0)) {
          const QString text =
              QStringLiteral("Die Anwendung l\u00E4uft bereits.\nDas Programm muss sich beenden.");
          log(QStringLiteral("::: ") + text);
          RKDesktopExtension::MessageBoxRK(text, RKDesktopExtension::OK, RKDesktopExtension::IconInformation,
                                           QStringLiteral("Anwendung bereits gestartet"));
          mMutex.reset();
          if (!Vazizodu::AdminMode) {
            log(QStringLiteral("::: App.Open Exit (bereits gestartet)"));
            return false;
          }
        }
      }
    }
  }

  // A folder picked for the working folder is refused while it holds the
  // learner's own files; beside a learning situation that was not closed,
  // the refusal tells the way to its recovery.
  Vazizodu::setForeignWorkingItems(&LearningSituation::ForeignItemsIn);
  Vazizodu::setRecoveryWithout(&Lifecycle::recoveryOfferedWithout);

  // Data folder: the application-data folder, the start-up file, Shift.
  const FolderItem support = Pathkit::AppSupport();
  bool needsAsking = support.isNull() || !support.exists() || !support.isWriteable();
  QString exeFolder = options_.executableFolder;
  if (exeFolder.isEmpty()) exeFolder = Pathkit::ApplicationFolder().nativePath();
  needsAsking = readStartupFile(exeFolder, needsAsking);
  if (needsAsking || (mods & Qt::ShiftModifier)) Vazizodu::getcustomsavepath();

  Vazizodu::killServer();
  Vazizodu::initializeA();
  ConfigDoc::initializeA();

  Menueleiste::removeAdminEntryUnlessAdminMode(Vazizodu::AdminMode);

  main_ = std::make_unique<Main>();
  lifecycle_ = std::make_unique<Lifecycle>(*main_);
  wireMainWindow();
  // Every replaceable hook is set by the wiring above; one left unset is a
  // fault of this program, found here and not when a user reaches it.
  const QStringList unset = unsetHooks();
  if (!unset.isEmpty()) {
    const QString text = QStringLiteral("Startfehler: nicht verbunden: ") + unset.join(QStringLiteral(", "));
    log(QStringLiteral("::: ") + text);
    RKDesktopExtension::MessageBoxRK(text + QStringLiteral("\n\nDie Anwendung muss sich beenden."),
                                     RKDesktopExtension::OK, RKDesktopExtension::IconCritical, QString());
    Platform::endProgram();
    return false;
  }
  main_->Event_Open();
  if (options_.showMainWindow) main_->show();
  log(QStringLiteral("::: App.Open Exit"));
  return true;
}

QStringList Startup::unsetHooks() const {
  QStringList unset = main_ ? main_->unsetHooks() : QStringList{QStringLiteral("Hauptfenster")};
  unset << PurchasingHooks::unsetHooks();
  if (!NoteManagement::PrinterPreviewHook()) unset << QStringLiteral("NoteManagement.PrinterPreviewHook");
  if (!ExportPreviewWindow::PrintHook()) unset << QStringLiteral("ExportPreviewWindow.PrintHook");
  if (!ExportPreviewWindow::PdfHook()) unset << QStringLiteral("ExportPreviewWindow.PdfHook");
  const DataFolders::ConfigStore& store = DataFolders::configStore();
  if (!store.exists || !store.get || !store.set || !store.close || !store.open || !store.isOpen)
    unset << QStringLiteral("DataFolders.configStore");
  return unset;
}

void Startup::wireMainWindow() {
  Main& m = *main_;
  Lifecycle* lc = lifecycle_.get();
  Vazizodu::setAdminMenuItemLookup([] { return static_cast<QObject*>(Menueleiste::adminMenuItem()); });
  m.setMenuStateProvider([] {
    return MenuEnablingState{Vazizodu::isFileOpen, Vazizodu::isCashierWindowOpen, Vazizodu::AdminMode};
  });
  m.setClockSource([] { return VexaTime::getDate(); });
  MenuCommands& cmds = m.commands();
  cmds.setHandler(QStringLiteral("FileNew"), [lc] {
    lc->NewLearningSituation();
    return true;
  });
  cmds.setHandler(QStringLiteral("FileOpen"), [lc] {
    lc->SelectLearningSituation();
    return true;
  });
  cmds.setHandler(QStringLiteral("FileSave"), [lc] { return lc->SaveLearningSituation(); });
  cmds.setHandler(QStringLiteral("FileSaveAs"), [lc] { return lc->SaveLearningSituationAs(); });
  cmds.setHandler(QStringLiteral("FileClose"), [lc] {
    lc->CloseLearningSituation();
    return true;
  });
  cmds.setHandler(QStringLiteral("FileQuit"), [lc] { return lc->notAllowed2Quit(); });
  // The master-data editors open from the Stammdaten menu.
  registerMasterDataEditors(m);
  // The windows of the Extras menu.
  registerExtrasWindows(m);
  // Print preview, the forms' drawing routines and the report dispatch's
  // preview and printer services.
  Printing::registerPrinting(m);
  // The sales reports and their interval dialog.
  Printing::registerReports(m);
  // Purchase orders, the open-order list and stock movements.
  registerPurchasing(m);
  DataFolders::setConfigStore({[](const QString& k) { return ConfigDoc::initialized() && ConfigDoc::exists(k); },
                               [](const QString& k) { return ConfigDoc::get(k); },
                               [](const QString& k, const QString& v) { ConfigDoc::set(k, v); },
                               [] { ConfigDoc::deinitialize(); }, [] { ConfigDoc::initializeA(); },
                               [] { return ConfigDoc::initialized(); }});
  // The import price calculator (no menu entry) and the administration window.
  registerImportCalculation(m);
  registerAdminWindow(m);
  // The cash register ("Kasse") with its login.
  registerCashRegister(m, {[](const QString& k) { return ConfigDoc::get(k); },
                           [](const QString& k) { return ConfigDoc::initialized() && ConfigDoc::exists(k); }});
  // The web-shop window: the stores are handed to the server for a run and
  // taken back afterwards; the run may have added customers and orders.
  registerShopControl(m, {[] {
                            Datenbank::deinitialize();
                            PrefDoc::deinitializeA();
                          },
                          [] {
                            Datenbank::initializeA();
                            PrefDoc::initializeA();
                          }});
  // The business-document windows (Verkauf).
  registerDocumentWindows(m);
  // The document management window (Verkauf > Vorgangsverwaltung).
  registerManagementWindows(m);
  // The exercise cards take their pictures from the folder the configuration names.
  TasksEdit::setExerciseFolderLookup([]() -> std::optional<QString> {
    const QString key = QStringLiteral("config.editexercisefolder");
    if (!ConfigDoc::initialized() || !ConfigDoc::exists(key)) return std::nullopt;
    return ConfigDoc::get(key);
  });
  m.setQuitGuard([lc] { return lc->notAllowed2Quit(); });
  m.setMarkChanged([] {
    if (Vazizodu::isFileOpen) Vazizodu::isFileChanged = true;
  });
  Main::OpenHooks hooks;
  hooks.workingFolderEntryCount = [] { return Lifecycle::workingFolderEntryCount(); };
  hooks.crashedLearningSituation = [lc] { lc->CrashedLearningSituation(); };
  hooks.prepareFolders = [] {
    Vazizodu::TemplateDirectory();
    Vazizodu::LearningSituationDirectory();
  };
  m.setOpenHooks(hooks);
  Main::MaintenanceServices maintenance;
  maintenance.sqlDump = [] { return Datenbank::SQLdump(); };
  maintenance.copier = std::make_shared<CashSalesCopier>();
  maintenance.clearLearningSituationFlags = [] {
    Vazizodu::isFileOpen = false;
    Vazizodu::isFileChanged = false;
  };
  m.setMaintenanceServices(maintenance);
  Main* mp = main_.get();
  MinimalBar::SetQuitRequestHandler([mp] { mp->runCommand(QStringLiteral("FileQuit")); });
}

void Startup::Event_Close() {
  log(QStringLiteral("::: App.Close Enter"));
  if (mMutex && mMutex->isLocked()) mMutex->unlock();
  PrefDoc::deinitializeA();
  ConfigDoc::deinitialize();
  Datenbank::deinitialize();
  log(QStringLiteral("::: App.Close Exit"));
}
