// New, open, save, save as, close, quit guard and recovery.
#include "Lifecycle.h"

#include "FileTypes.h"
#include "LearningSituation.h"
#include "Main.h"
#include "MainLogin.h"
#include "NoteDraft.h"
#include "RKDesktopExtension.h"
#include "SchemaTopUp.h"
#include "SituationWindows.h"
#include "WorkingSwitch.h"
#include "db/DatabaseException.h"
#include "db/Datenbank.h"
#include "db/PrefDoc.h"
#include "global/Pathkit.h"
#include "global/Vazizodu.h"
#include "system/FileNames.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"
#include "zip/Exceptions.h"
#include "zip/ZipWriter.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include <sys/stat.h>

namespace {

const QString kCrashDelete = QStringLiteral("L\u00F6schen");

// The wait cursor while an opening brings its stores up to date and
// settles them (seconds on a large older archive), until end() or the end
// of the scope, however it is left. While a message, a question or a file
// dialog waits for the learner, the cursor is the normal one.
class WaitCursor {
 public:
  WaitCursor() { begin(); }
  ~WaitCursor() { end(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
  void begin() {
    if (on_ || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    on_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Platform::setDialogWatch([depth = 0](bool shown) mutable {
      if (shown && depth++ == 0) QApplication::restoreOverrideCursor();
      if (!shown && --depth == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
    });
  }
  void end() {
    if (!on_) return;
    on_ = false;
    Platform::setDialogWatch({});
    QApplication::restoreOverrideCursor();
  }

 private:
  bool on_ = false;
};

// True when `path`, or the file an opening reads or a save writes for it
// (a link's file, which need not exist yet), lies in `folder`, as
// FolderItem::liesWithin decides it.
bool isInside(const QString& path, const QString& folder) {
  if (path.isEmpty() || folder.isEmpty()) return false;
  const FolderItem outer(folder);
  if (FolderItem(path).liesWithin(outer)) return true;
  const QString linked = PKZip::ZipWriter::LinkedFile(path);
  return !linked.isEmpty() && linked != path && FolderItem(linked).liesWithin(outer);
}

// True when `path` is the working folder or lies in it (isInside).
bool inWorkingFolder(const QString& path) {
  const FolderItem working = Vazizodu::WorkingDirectory();
  return !working.isNull() && isInside(path, working.nativePath());
}

// The refusal of the working folder as a place to open or save; true when
// the user was told.
bool refuseWorkingFolder(const QString& path) {
  if (!inWorkingFolder(path)) return false;
  Platform::message(QStringLiteral(
      "Der Ordner \u201EArbeitsdateien\u201C ist das Arbeitsverzeichnis des Programms; dort k\u00F6nnen "
      "keine "
      "Lernsituationen ge\u00F6ffnet oder gespeichert werden. Bitte w\u00E4hlen Sie einen anderen Ordner."));
  return true;
}

}  // namespace

Lifecycle::Lifecycle(Main& main) : main_(main) {}

void Lifecycle::setLogin(LoginFn login) { login_ = std::move(login); }

FolderItem Lifecycle::templateArchive() {
  const FolderItem resources = Pathkit::Resources();
  if (resources.isNull()) return FolderItem();
  const FolderItem inData = resources.child(QStringLiteral("Daten")).child(QStringLiteral("basis.lsi"));
  if (inData.exists()) return inData;
  const FolderItem direct = resources.child(QStringLiteral("basis.lsi"));
  return direct.exists() ? direct : FolderItem();
}

namespace {
// How many of the entries `names` of the working folder `folder` are not
// among `without` (paths).
int counted(const FolderItem& folder, const QStringList& names, const QStringList& without) {
  int count = 0;
  for (const QString& name : names)
    if (!without.contains(folder.child(name).nativePath())) ++count;
  return count;
}
}  // namespace

int Lifecycle::workingFolderEntryCount() {
  const FolderItem folder = Vazizodu::WorkingDirectory();
  if (folder.isNull() || !folder.exists()) return -1;
  // An opening that a crash interrupted is completed before the files are
  // counted; the switch's own hidden items count only while it is pending.
  const QString resumed = WorkingSwitch::Resume(folder.nativePath());
  // A folder of the learner's that the completion must not move keeps it
  // pending: nothing is offered until the learner has moved the folder out
  // (both ways on would be refused for it), and then the next start
  // completes the opening and offers the learning situation.
  if (!resumed.isEmpty() && WorkingSwitch::Pending(folder.nativePath()) &&
      !WorkingSwitch::HeldOwnFolder(folder.nativePath()).isEmpty()) {
    Platform::message(resumed + QStringLiteral(" Danach schlie\u00DFt der n\u00E4chste Start das \u00D6ffnen ab "
                                               "und bietet die Lernsituation an."));
    return 0;
  }
  if (!resumed.isEmpty()) Platform::message(resumed);
  return counted(folder, WorkingSwitch::Entries(folder.nativePath()), {});
}

bool Lifecycle::recoveryOfferedWithout(const FolderItem& folder, const QStringList& items) {
  if (folder.isNull() || !folder.exists()) return false;
  // Counted as the start will count them: an interrupted opening completed
  // first, as the start completes it, but without moving anything here (the
  // pick is refused).
  return Main::HoldsUnclosedSituation(
      counted(folder, WorkingSwitch::EntriesOnceResumed(folder.nativePath()), items));
}

QString Lifecycle::incompleteWorkingFolder() {
  const FolderItem folder = Vazizodu::WorkingDirectory();
  if (WorkingSwitch::Pending(folder.nativePath()))
    return QStringLiteral("Ein unterbrochenes \u00D6ffnen wurde nicht abgeschlossen.");
  // The stores would otherwise be taken from the templates without a word.
  for (const QString& file : {QStringLiteral("vevo.sqlite"), QStringLiteral("prefs.sqlite")})
    if (!QFileInfo(folder.child(file).nativePath()).isFile())
      return QStringLiteral("Ihr fehlt die Datenbank ") + file + QLatin1Char('.');
  return QString();
}

bool Lifecycle::login() {
  if (login_) return login_();
  MainLogin dialog(&main_);
  dialog.exec();
  return dialog.success();
}

bool Lifecycle::wholesaleMode() const {
  const QString key = QStringLiteral("pref.radiosystemmodewholesale");
  return PrefDoc::exists(key) && PrefDoc::get(key).compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}

void Lifecycle::showCompany() {
  const QString key = QStringLiteral("company.EditName1");
  if (PrefDoc::exists(key)) main_.setStaticTextName(PrefDoc::get(key));
}

void Lifecycle::setAdminItemEnabled(bool enabled) {
  if (!Vazizodu::AdminMode) return;
  if (auto* item = qobject_cast<QAction*>(Vazizodu::AdminMenuItem())) item->setEnabled(enabled);
}

void Lifecycle::settleStores() {
  QStringList files;
  for (const std::shared_ptr<SQLiteDatabase>& conn : {Datenbank::db(), PrefDoc::db()})
    if (conn) files << conn->DatabaseFile();
  stores_.settle(files);
}

void Lifecycle::settleOpening() {
  // No editor is open yet: item rows of a draft that an older save packed
  // or a crash left are no document of the learning situation.
  if (const auto db = Datenbank::db()) NoteDraft::DeleteLeftoversAtOpening(*db);
  settleStores();
}

bool Lifecycle::hasChanges() const {
  return Vazizodu::isFileOpen && (Vazizodu::isFileChanged || stores_.changed());
}

void Lifecycle::deleteWorkingFiles(const FolderItem& manifest) {
  LearningSituation::DeleteWorkingFiles(manifest, Vazizodu::WorkingDirectory());
}

void Lifecycle::abandonOpening(const QString& reason) {
  PrefDoc::deinitializeA();
  Datenbank::deinitialize();
  deleteWorkingFiles(Vazizodu::manifestfile());
  Vazizodu::isFileOpen = false;
  Vazizodu::isFileChanged = false;
  stores_.clear();
  main_.setShowLogo(false);
  main_.setStaticTextName(QString());
  main_.resetTitle();
  main_.refreshMenus();
  if (!reason.isEmpty()) Platform::message(reason);
}

void Lifecycle::NewLearningSituation() {
  const FolderItem archive = templateArchive();
  if (archive.isNull()) {
    Platform::message(QStringLiteral("Template-Lernsituation wurde nicht gefunden"));
    Vazizodu::isFileOpen = false;
    return;
  }
  OpenLearningSituation(archive);
}

void Lifecycle::SelectLearningSituation() {
  try {
    const FolderItem folder = Vazizodu::TemplateDirectory();
    const QString chosen =
        Platform::chooseOpenFile(QStringLiteral("Lernsituation ausw\u00E4hlen"), folder.nativePath(),
                                 FileTypes::ApplicationLearningsituationmanifest().dialogFilter());
    OpenLearningSituation(chosen.isEmpty() ? FolderItem() : FolderItem(chosen));
  } catch (const std::exception& e) {
    int number = 0;
    QString text = QString::fromUtf8(e.what());
    if (auto* r = dynamic_cast<const RuntimeException*>(&e)) {
      number = r->ErrorNumber();
      text = r->Message();
    } else if (auto* d = dynamic_cast<const DatabaseException*>(&e)) {
      number = d->code();
      text = d->message();
    }
    Platform::message(QStringLiteral("Fehler ") + QString::number(number) +
                      QStringLiteral(" trat beim \u00D6ffnen des Ordners der Lernsituationen auf. Vermutlich wurde "
                                     "die Anwendung transferiert.\n\n") +
                      text);
  }
}

void Lifecycle::OpenLearningSituation(const FolderItem& archive) {
  if (archive.isNull()) {
    Vazizodu::isFileOpen = false;
    return;
  }
  // Opening empties the working folder: an archive from there would be lost.
  if (refuseWorkingFolder(archive.nativePath())) return;
  // Nor does it replace the work a failed save left there for the next
  // start, while it lies there.
  if (workKept_) {
    const FolderItem working = Vazizodu::WorkingDirectory();
    workKept_ = !working.isNull() &&
                Main::HoldsUnclosedSituation(int(WorkingSwitch::Entries(working.nativePath()).size()));
    if (workKept_) {
      Platform::message(
          QStringLiteral("Im Arbeitsverzeichnis ") + working.nativePath() +
          QStringLiteral(" liegt die Arbeit der Lernsituation, die nicht gespeichert werden konnte. "
                         "Damit sie nicht verloren geht, wird bis zum n\u00E4chsten Start des "
                         "Programms keine Lernsituation ge\u00F6ffnet; der n\u00E4chste Start bietet "
                         "sie zum \u00D6ffnen an."));
      return;
    }
  }
  const QTimeZone zone = QTimeZone::systemTimeZone();
  const LearningSituation::FileStamp stamp = LearningSituation::StampOf(archive, true);
  LearningSituation::UnpackReport unpacked;
  const FolderItem manifest =
      LearningSituation::CopyArchiv2ManifestFiles(archive, Vazizodu::WorkingDirectory(), &unpacked);
  Vazizodu::setManifestfile(manifest);
  if (manifest.isNull()) {
    // A refusal of the checks, or a failure of the working folder, has said
    // everything.
    if (!unpacked.refused) Platform::message(QStringLiteral("Fehler beim Kopieren der Lernsituation."));
    return;
  }

  // Named and counted as open right after unpacking; a failure on the way
  // below closes it again.
  main_.setLearningSituationTitle(archive.name());
  Vazizodu::isFileOpen = true;
  Vazizodu::isFileChanged = false;
  Vazizodu::setFileOpen(archive);
  stamp_ = stamp;

  const QString failed = QStringLiteral("Die Lernsituation ") + archive.name() +
                         QStringLiteral(" konnte nicht ge\u00F6ffnet werden.");
  // From the stores' opening to their settling, but for the login.
  WaitCursor busy;
  const auto refuse = [&](const QString& why) {
    busy.end();
    abandonOpening(why);
  };
  try {
    SchemaTopUp::OpenStores();
    if (!PrefDoc::initialized() || !Datenbank::initialised()) {
      refuse(failed + QStringLiteral(" Ihre Datenbanken lassen sich nicht lesen."));
      return;
    }
    SchemaTopUp::TopUpSchema();
  } catch (const DatabaseException& e) {
    refuse(failed + QStringLiteral("\n\n") + e.message());
    return;
  } catch (const std::exception& e) {
    refuse(failed + QStringLiteral("\n\n") + QString::fromUtf8(e.what()));
    return;
  }

  if (wholesaleMode()) {
    busy.end();
    if (!login()) {
      abandonOpening(QString());
      return;
    }
    busy.begin();
  }

  showCompany();
  CopyLogoFromManifest();
  setAdminItemEnabled(true);
  SchemaTopUp::NormalizeOrderDates(zone);
  // What the opening itself wrote (the top-up, the order dates) is no
  // change of the learner's.
  settleOpening();
  main_.refreshMenus();
  busy.end();
  VexaSystem::DebugLog(1, QStringLiteral("::: Lernsituation ge\u00F6ffnet: ") + archive.name());
}

bool Lifecycle::SaveLearningSituation() {
  const FolderItem archive = Vazizodu::fileOpen();
  if (archive.isNull()) {
    Platform::message(QStringLiteral(
        "Die Lernsituation konnte nicht gespeichert werden, da beim Start des Programms eine wiederhergestellte "
        "Lernsituation ge\u00F6ffnet wurde."));
    VexaSystem::DebugLog(1, QStringLiteral("Main.SaveLearningSituation :: Die Lernsituation konnte nicht "
                                           "gespeichert werden, da beim Start des Programms eine "
                                           "wiederhergestellte Lernsituation  ge\u00F6ffnet wurde."));
    return false;
  }
  // The program's own resources are never written: a learning situation
  // opened from there is saved under a new name.
  const FolderItem resources = Pathkit::Resources();
  if (!resources.isNull() && isInside(archive.nativePath(), resources.nativePath())) return SaveLearningSituationAs();

  // A template folder that cannot be filled fails the save, not the
  // program: the learning situation stays open with its work.
  QString unfilled;
  const FolderItem templates = Vazizodu::TemplateDirectory(&unfilled);
  if (!unfilled.isEmpty()) {
    Platform::message(QStringLiteral("Fehler beim Speichern der Lernsituation\n\n") + unfilled +
                      QStringLiteral("\nDie Lernsituation bleibt ge\u00F6ffnet, die Datei ") + archive.name() +
                      QStringLiteral(" ist unver\u00E4ndert."));
    return false;
  }
  if (!templates.isNull() && isInside(archive.nativePath(), templates.nativePath())) {
    const int answer = RKDesktopExtension::MessageBoxRK(
        QStringLiteral("Lernsituation \u00FCberschreiben?\n\nWollen Sie die Muster-Lernsituation wirklich "
                       "\u00FCberschreiben?"),
        RKDesktopExtension::Yes | RKDesktopExtension::No | RKDesktopExtension::Cancel,
        RKDesktopExtension::IconCaution, QString());
    if (answer == RKDesktopExtension::ResultNo) return SaveLearningSituationAs();
    if (answer != RKDesktopExtension::ResultYes) return false;
  }

  if (refuseWorkingFolder(archive.nativePath())) return false;
  const FolderItem fresh(archive.nativePath());
  bool savedAs = false;
  LearningSituation::FileStamp seen;
  if (!mayReplace(fresh, savedAs, seen)) return savedAs;
  bool saved = false;
  if (!pack(fresh, &seen, saved)) return saved;
  main_.setWindowTitle(fresh.name());
  RKDesktopExtension::MessageBoxRK(QStringLiteral("Lernsituation gespeichert\n\n") + fresh.name(),
                                   RKDesktopExtension::OK, RKDesktopExtension::IconNone,
                                   QStringLiteral("Gespeichert"));
  Vazizodu::isFileChanged = false;
  settleStores();
  Vazizodu::setFileOpen(fresh);
  stamp_ = LearningSituation::StampOf(fresh, true);
  return true;
}

bool Lifecycle::pack(const FolderItem& archive, const LearningSituation::FileStamp* expected, bool& saved) {
  // A failed save told its cause; nothing more is said of it, unless its
  // stores did not open again.
  LearningSituation::Reopening reopening;
  saved =
      !LearningSituation::CopyManifestFiles2Archive(Vazizodu::manifestfile(), archive, expected, &reopening)
           .isNull();
  if (!reopening.cause.isEmpty()) endAfterSave(archive, reopening);
  return saved && reopening.cause.isEmpty();
}

bool Lifecycle::mayReplace(const FolderItem& archive, bool& savedAs, LearningSituation::FileStamp& seen) {
  savedAs = false;
  // A file as it was loses nothing when it is written, and neither does
  // one of a learning situation not opened from a file.
  if (LearningSituation::StillAsStamped(stamp_, archive, seen) || !stamp_.present()) return true;
  if (!seen.present()) {
    // A file that is gone is written where it was, but not into a folder
    // now on another device: a stick pulled leaves its mount folder, and
    // the save would land on the disk below it, hidden once the stick is
    // back. A folder that is gone fails the save, which says so.
    struct stat folder {};
    const FolderItem parent = archive.parent();
    if (::stat(FileNames::encode(parent.nativePath()).constData(), &folder) != 0 ||
        qint64(folder.st_dev) == stamp_.device)
      return true;
    const int answer = Platform::messageDialog(
        2, QStringLiteral("Datei nicht mehr vorhanden"),
        QStringLiteral("Die Datei ") + archive.name() +
            QStringLiteral(" ist nicht mehr dort, wo diese Lernsituation ge\u00F6ffnet wurde. Der Ordner ") +
            parent.nativePath() +
            QStringLiteral(" liegt jetzt auf einem anderen Laufwerk, vielleicht weil ein USB-Stick abgezogen "
                           "wurde."),
        QStringLiteral(
            "Speichern als w\u00E4hlt einen Ort f\u00FCr die Datei. Abbrechen speichert nichts, die "
            "Lernsituation bleibt ge\u00F6ffnet; stecken Sie den Datentr\u00E4ger wieder ein, um "
            "dorthin zu speichern."),
        QStringLiteral("Speichern als"), QString(), QStringLiteral("Abbrechen"));
    if (answer == Platform::ActionButton) savedAs = SaveLearningSituationAs();
    return false;
  }
  const int answer = Platform::messageDialog(
      2, QStringLiteral("Lernsituation ge\u00E4ndert"),
      QStringLiteral("Die Datei ") + archive.name() +
          QStringLiteral(" wurde ge\u00E4ndert, seit diese Lernsituation ge\u00F6ffnet oder zuletzt gespeichert "
                         "wurde, vielleicht von einem anderen Programmfenster."),
      QStringLiteral("Ersetzen \u00FCberschreibt diese \u00C4nderungen. Unter anderem Namen speichern "
                     "beh\u00E4lt beide. Abbrechen l\u00E4sst die Datei, wie sie ist."),
      QStringLiteral("Ersetzen"), QStringLiteral("Unter anderem Namen speichern"), QStringLiteral("Abbrechen"));
  if (answer == Platform::ActionButton) return true;
  if (answer == Platform::AlternateButton) savedAs = SaveLearningSituationAs();
  return false;
}

bool Lifecycle::SaveLearningSituationAs() {
  const FolderItem folder = Vazizodu::LearningSituationDirectory();
  const FolderItem current = Vazizodu::fileOpen();
  const QString title = QStringLiteral("Namen f\u00FCr Lernsituation ausw\u00E4hlen");
  QString chosen = Platform::chooseSaveFile(title, folder.nativePath(), current.isNull() ? QString() : current.name(),
                                            FileTypes::ApplicationLearningsituationmanifest().dialogFilter());
  if (chosen.isEmpty()) return false;
  if (refuseWorkingFolder(chosen)) return false;
  // A name typed without ".lsi" gets it; when a file of that name exists,
  // the dialog did not ask about it, so ask here before replacing it.
  if (!chosen.endsWith(QStringLiteral(".lsi"), Qt::CaseInsensitive)) {
    chosen += QStringLiteral(".lsi");
    if (QFileInfo::exists(chosen)) {
      const int answer = RKDesktopExtension::MessageBoxRK(
          QStringLiteral("\u201E") + QFileInfo(chosen).fileName() +
              QStringLiteral("\u201C existiert bereits.\n\nM\u00F6chten Sie die Datei ersetzen?"),
          RKDesktopExtension::Yes | RKDesktopExtension::No, RKDesktopExtension::IconCaution, QString());
      if (answer != RKDesktopExtension::ResultYes) return false;
    }
  }
  const FolderItem target(chosen);

  const FolderItem resources = Pathkit::Resources();
  if (!resources.isNull() && isInside(chosen, resources.nativePath())) {
    Platform::message(QStringLiteral("In den Programmordner kann nicht gespeichert werden. Bitte w\u00E4hlen Sie "
                                     "einen anderen Ordner."));
    return false;
  }

  VexaSystem::DebugLog(QStringLiteral("Vazizodu manifestfile: ") + Vazizodu::manifestfile().nativePath());
  VexaSystem::DebugLog(QStringLiteral("Vazizodu manifestfile after deinit: ") + Vazizodu::manifestfile().nativePath());
  bool saved = false;
  if (!pack(target, nullptr, saved)) return saved;
  main_.setLearningSituationTitle(target.name());
  Platform::message(QStringLiteral("Lernsituation erfolgreich gespeichert\n\n") + target.nativePath());
  Vazizodu::isFileChanged = false;
  settleStores();
  Vazizodu::setFileOpen(target);
  stamp_ = LearningSituation::StampOf(target, true);
  return true;
}

bool Lifecycle::CloseLearningSituation() {
  // The learning situation's own windows ask about their unsaved work
  // first, and those whose work is discarded close at once: whatever their
  // closing takes back (a draft's item rows, a stored document's rows put
  // back) is gone before the stores are judged, so the question below asks
  // only about what stays. The other windows close only once the learning
  // situation does: "Abbrechen" leaves them as they were.
  // What a window tells as it closes (a draft's clean-up that failed) is
  // told with what the closing tells, in one box.
  Platform::HeldMessages held;
  if (!SituationWindows::mayCloseAll(&main_)) return false;
  if (!held.holds()) held.release();
  if (hasChanges()) {
    const int answer = RKDesktopExtension::MessageBoxRK(
        QStringLiteral("Lernsituation ge\u00E4ndert\n\nVorsicht, die Daten der ge\u00F6ffneten Lernsituation wurden "
                       "ge\u00E4ndert. Falls Sie die aktuelle Lernsituation schlie\u00DFen, ohne zu speichern, gehen "
                       "diese Eingaben und \u00C4nderungen verloren. M\u00F6chten Sie die Lernsituation trotzdem "
                       "schlie\u00DFen?"),
        RKDesktopExtension::OK | RKDesktopExtension::Cancel, RKDesktopExtension::IconCaution,
        QStringLiteral("Warnung"));
    if (answer != RKDesktopExtension::ResultOK) return false;
  }
  return endLearningSituation();
}

bool Lifecycle::endLearningSituation() {
  // No window outlives its stores.
  if (!SituationWindows::closeAll(&main_)) return false;
  endStores(true);
  return true;
}

void Lifecycle::endStores(bool deleteFiles) {
  PrefDoc::deinitializeA();
  Datenbank::deinitialize();
  if (deleteFiles) deleteWorkingFiles(Vazizodu::manifestfile());
  main_.setShowLogo(false);
  main_.setStaticTextName(QString());
  Vazizodu::isFileOpen = false;
  Vazizodu::isFileChanged = false;
  stores_.clear();
  setAdminItemEnabled(false);
  main_.resetTitle();
  main_.refreshMenus();
}

void Lifecycle::endAfterSave(const FolderItem& archive, const LearningSituation::Reopening& reopening) {
  const bool saved = reopening.failure.isEmpty();
  // The archive holds the work; as saved, it is this program's own file.
  if (saved) {
    Vazizodu::setFileOpen(archive);
    stamp_ = LearningSituation::StampOf(archive, true);
  }
  const FolderItem working = Vazizodu::WorkingDirectory();
  // What a window held unsaved cannot be stored any more: the message names
  // it. The stores are given up before the windows close, so that none of
  // them tries its clean-up on a store that cannot be written and tells
  // that failure beside this message; one that refuses to close finds them
  // closed.
  const QStringList lost = SituationWindows::unsavedWork(&main_);
  PrefDoc::deinitializeA();
  Datenbank::deinitialize();
  SituationWindows::closeAll(&main_);
  // After a failed save the working folder holds the only copy of the
  // work: its files stay for the next start, which offers them, and no
  // opening replaces them before.
  endStores(false);
  workKept_ = !saved;
  QString why = reopening.cause;
  if (!why.endsWith(QLatin1Char('.'))) why += QLatin1Char('.');
  const QString notReopened =
      QStringLiteral("Danach lie\u00DFen sich die Datenbanken der Lernsituation nicht wieder \u00F6ffnen: ") +
      why +
      (lost.isEmpty() ? QString()
                      : QStringLiteral("\n\nVerloren ist, was noch nicht gespeichert war: ") +
                            lost.join(QLatin1Char(' ')));
  if (!saved) {
    RKDesktopExtension::MessageBoxRK(
        reopening.failure + QStringLiteral("\n\n") + notReopened +
            QStringLiteral(
                "\n\nDie Lernsituation ist deshalb geschlossen. Ihre Arbeit bleibt im Arbeitsverzeichnis ") +
            working.nativePath() +
            QStringLiteral(
                "; der n\u00E4chste Start des Programms bietet sie zum \u00D6ffnen an. Bis dahin wird "
                "keine Lernsituation ge\u00F6ffnet."),
        RKDesktopExtension::OK, RKDesktopExtension::IconCritical, QString());
    return;
  }
  // Saved, the working files are the archive's: they go where they can,
  // and what stays is said below, not file by file.
  const bool kept =
      !LearningSituation::DeleteWorkingFiles(Vazizodu::manifestfile(), working, false).isEmpty();
  RKDesktopExtension::MessageBoxRK(
      QStringLiteral("Lernsituation gespeichert\n\n") + archive.name() +
          (lost.isEmpty() ? QStringLiteral("\n\nDie Datei enth\u00E4lt Ihre gesamte Arbeit.")
                          : QStringLiteral("\n\nDie Datei enth\u00E4lt Ihre gesamte gespeicherte Arbeit.")) +
          QLatin1Char(' ') + notReopened +
          QStringLiteral(
              "\n\nDie Lernsituation ist deshalb geschlossen. Sie k\u00F6nnen sie wieder \u00F6ffnen, "
              "sobald in das Arbeitsverzeichnis ") +
          working.nativePath() + QStringLiteral(" geschrieben werden kann.") +
          (kept
               ? QStringLiteral(" Bis dahin bleiben die Dateien der Lernsituation dort; fragt ein Start nach "
                                "ihnen, k\u00F6nnen Sie sie l\u00F6schen, denn die Datei enth\u00E4lt sie.")
               : QString()),
      RKDesktopExtension::OK, RKDesktopExtension::IconCaution, QStringLiteral("Gespeichert"));
}

bool Lifecycle::notAllowed2Quit() {
  if (!Vazizodu::isFileOpen) return false;
  const int answer = Platform::messageDialog(
      3, QStringLiteral("Lernsituation offen"), QStringLiteral("Soll die ge\u00F6ffnete Lernsituation geschlossen werden?"),
      QString(), QStringLiteral("Schlie\u00DFen"), hasChanges() ? QStringLiteral("Sichern") : QString(),
      QStringLiteral("Abbrechen"));
  switch (answer) {
    case Platform::ActionButton:
      return !CloseLearningSituation();
    case Platform::AlternateButton: {
      // The program ends after the save: its windows ask first about what
      // they have not stored, and the others close once the save is done;
      // a save cancelled or failed keeps them open. What a window tells as
      // it closes (a draft's clean-up that failed) is told with the save, in
      // its box.
      Platform::HeldMessages held;
      if (!SituationWindows::mayCloseAll(&main_)) return true;
      if (!held.holds()) held.release();
      // A recovered learning situation has no archive of its own: "Sichern"
      // saves it under a name the learner chooses.
      const bool saved = Vazizodu::fileOpen().isNull() ? SaveLearningSituationAs() : SaveLearningSituation();
      held.release();
      // Saved, it ends as "Schließen" ends one just saved: the archive holds
      // the work, and the files the opening unpacked go, so that the next
      // start asks nothing.
      // A save whose stores did not open again closed it already.
      if (!saved) return true;
      return Vazizodu::isFileOpen && !endLearningSituation();
    }
    default:
      return true;
  }
}

void Lifecycle::CrashedLearningSituation() {
  LearningSituation::RemoveStaleSaveFiles();
  VexaSystem::DebugLog(1, QStringLiteral("::: Lernsituation vorhanden"));
  const int answer = Platform::messageDialog(
      1, QStringLiteral("Lernsituation vorhanden"),
      QStringLiteral("Die Anwendung wurde beim letzten Aufruf nicht ordnungsgem\u00E4\u00DF beendet. \n"
                     "Im Verzeichnis befinden sich noch Daten einer nicht geschlossenen Lernsituation. \n"
                     " Sollen diese Daten nun ge\u00F6ffnet oder gel\u00F6scht werden? "),
      QStringLiteral("Wenn Sie L\u00F6schen w\u00E4hlen, wird die existierende Lernsituation gel\u00F6scht."),
      QStringLiteral("\u00D6ffnen"), kCrashDelete, QString());
  const FolderItem manifest = Vazizodu::WorkingDirectory().child(QStringLiteral("manifest.txt"));

  if (answer == Platform::AlternateButton) {
    // Nothing is deleted while the learner's folders lie there.
    const QString held = WorkingSwitch::HeldOwnFolder(Vazizodu::WorkingDirectory().nativePath());
    if (!held.isEmpty()) {
      VexaSystem::DebugLog(0, QStringLiteral("::: ") + held);
      Platform::message(QStringLiteral("Die Lernsituation wird nicht gel\u00F6scht.\n\n") + held);
      Vazizodu::isFileOpen = false;
      Vazizodu::isFileChanged = false;
      return;
    }
    deleteWorkingFiles(manifest);
    Vazizodu::isFileOpen = false;
    Vazizodu::isFileChanged = false;
    return;
  }

  const QString incomplete = incompleteWorkingFolder();
  if (!incomplete.isEmpty()) {
    Vazizodu::isFileOpen = false;
    Platform::message(QStringLiteral("Die wiederhergestellte Lernsituation ist unvollst\u00E4ndig und wird nicht "
                                     "ge\u00F6ffnet. ") +
                      incomplete + QStringLiteral(" Ihre Dateien bleiben im Arbeitsverzeichnis."));
    return;
  }
  Vazizodu::setManifestfile(manifest);
  Vazizodu::isFileChanged = false;
  stamp_ = {};
  // From the stores' opening to their settling, but for the login.
  WaitCursor busy;
  const QString failed = QStringLiteral("Die wiederhergestellte Lernsituation konnte nicht ge\u00F6ffnet werden.");
  const auto refused = [&](const QString& why) {
    busy.end();
    PrefDoc::deinitializeA();
    Datenbank::deinitialize();
    Platform::message(failed + why);
  };
  try {
    SchemaTopUp::OpenStores();
  } catch (const std::exception& e) {
    refused(QStringLiteral("\n\n") + QString::fromUtf8(e.what()));
    return;
  }
  if (!PrefDoc::initialized() || !Datenbank::initialised()) {
    refused(QStringLiteral(" Ihre Dateien bleiben im Arbeitsverzeichnis."));
    return;
  }
  // The pending upgrade steps and the password hashing of every opening,
  // before the login.
  // A step may also refuse with a value it cannot read (an order date of a
  // form no release wrote): told the same way, never past the start.
  try {
    SchemaTopUp::TopUpSchema();
  } catch (const DatabaseException& e) {
    refused(QStringLiteral("\n\n") + e.message());
    return;
  } catch (const std::exception& e) {
    refused(QStringLiteral("\n\n") + QString::fromUtf8(e.what()));
    return;
  }
  if (wholesaleMode()) {
    busy.end();
    if (!login()) {
      // The program ends; the files stay, so the next start offers the
      // recovery again. Nothing may run on in this half-open state (a "Neu"
      // or "Öffnen" would empty the working folder).
      Vazizodu::isFileOpen = false;
      VexaSystem::DebugLog(1, QStringLiteral("::: Anmeldung abgebrochen, die Anwendung beendet sich"));
      Platform::quit(0);
      return;
    }
    busy.begin();
  }
  Vazizodu::isFileOpen = true;
  // The recovered files hold what was done since the last save, and nothing
  // else does: closing asks before it deletes them, and the quit guard
  // offers to save them.
  Vazizodu::isFileChanged = true;
  // The opening's rewrite of old order dates too: an opening cut off
  // before it leaves them to this one.
  SchemaTopUp::NormalizeOrderDates(QTimeZone::systemTimeZone());
  settleOpening();
  busy.end();
  showCompany();
  main_.setShowLogo(true);
  CopyLogoFromManifest();
  setAdminItemEnabled(true);
  main_.refreshMenus();
}

void Lifecycle::CopyLogoFromManifest() { main_.CopyLogoFromManifest(); }
