// Global module: the application's folders and the template folder.
#include "global/Vazizodu.h"

#include "global/Pathkit.h"
#include "global/VexaFile.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>

namespace Vazizodu {

FolderItem customsavepath;
FolderItem mUsertemplateDirectoy;
QString mMainAppWorkingDirPath;
bool hascopiedTemplates = false;

namespace {

const QString kWorkingName = QStringLiteral("Arbeitsdateien");
const QString kConfigName = QStringLiteral("Voreinstellungen");
const QString kUserName = QStringLiteral("Benutzer");
const QString kTemplateName = QStringLiteral("Daten");
const QString kProductName = QStringLiteral("VENTORIX");

const QString kHelpTail = QStringLiteral(
    "Bitte stellen Sie sicher, dass entweder Ihr Benutzerverzeichnis oder das Startverzeichnis der Anwendung "
    "beschreibbar ist oder bitten Sie Ihren Administrator um Hilfe.\nDie Anwendung muss sich beenden.");

QString messageW1() {
  return QStringLiteral(
      "Keine Schreibberechtigung für Lernsituationen\n\nWeder Benutzerverzeichnis noch Ursprungsverzeichnis "
      "der "
      "Anwendung sind beschreibbar.\nBitte wählen Sie ein Verzeichnis, zu dem Sie Schreibrechte besitzen. "
      "Andernfalls muss sich das Programm beenden.");
}
QString messageW2() {
  return QStringLiteral("Fehler beim Erstellen des Arbeitsverzeichnis’\n\n") + kHelpTail;
}
QString messageC1() {
  return QStringLiteral("Keine Schreibberechtigung für Konfigurationsdatei\n\n") + kHelpTail;
}
QString messageC2() {
  return QStringLiteral("Fehler beim Erstellen des Konfigurationsverzeichnis’’\n\n") + kHelpTail;
}
QString messageL1() {
  return QStringLiteral("Keine Schreibberechtigung für eigene Lernsituationen\n\n") + kHelpTail;
}
// Also the message of an error while the template folder is made or filled.
QString messageL2(const QString& reason) {
  return QStringLiteral("Fehler beim Erstellen der Lernsituationen. ") + reason + QStringLiteral("\n\n") +
         kHelpTail;
}
QString messageD1() {
  return QStringLiteral(
      "Das gewählte Verzeichnis ist nicht beschreibbar\n\nBitte wählen Sie einen anderen Ordner");
}
QString messageD2(const QString& clash) {
  return QStringLiteral("Das gewählte Verzeichnis liegt im Arbeitsverzeichnis\n\n") + clash +
         QStringLiteral(" Bitte wählen Sie einen anderen Ordner");
}
// A pick in "Verzeichnis wählen" whose working folder nests with the
// learner's folders or holds their files; `waysOn` in place of the plain
// request when the refused folder holds more than those.
QString messageW3(const QString& clash, const QString& waysOn) {
  return QStringLiteral("Das gewählte Verzeichnis kann nicht verwendet werden\n\n") + clash +
         (waysOn.isEmpty() ? QStringLiteral(" Bitte wählen Sie einen anderen Ordner")
                           : QLatin1Char(' ') + waysOn);
}
// The own learning situations' place below Documents nests with the working
// folder and no other place is writable.
QString messageL3(const QString& clash) {
  return QStringLiteral("Eigene Lernsituationen nicht angelegt\n\n") + clash +
         QStringLiteral(
             " Bitte wählen Sie ein eigenes Datenverzeichnis: Halten Sie dazu beim Start die Umschalttaste "
             "gedrückt.\nDie Anwendung muss sich beenden.");
}
QString messageT2() {
  return QStringLiteral(
      "Lernsituationen nicht gefunden\n\nDie Lernsituationen sind nicht verfügbar. Bitte installieren Sie "
      "das "
      "Programm erneut.\nDie Anwendung muss sich beenden.");
}
QString messageT3() { return QStringLiteral("Fehler beim Erstellen der Lernsituationen\n\n") + kHelpTail; }

void log(const QString& text) { VexaSystem::DebugLog(1, text); }

// Raised inside the folder searches when a needed folder item is missing.
struct MissingFolder : std::runtime_error {
  using std::runtime_error::runtime_error;
};

FolderItem requireAppSupport() {
  FolderItem support = Pathkit::AppSupport();
  if (support.isNull()) throw MissingFolder("Es gibt kein Verzeichnis für Programmdaten.");
  return support;
}

// Shows `text` (if any) and ends the program at once (a fatal end, also
// before the event loop runs); yields the "no folder" result for a test
// hook that returns.
FolderItem endProgram(const QString& text = QString()) {
  if (!text.isEmpty()) Platform::message(text);
  Platform::endProgram(Platform::kFatalExitCode);
  return FolderItem();
}

bool usable(const FolderItem& f) { return !f.isNull() && f.exists(); }

// True when the missing folder `f` could be made as mkpath makes it: below
// the deepest name of its path that is there at all (a link counts, even
// one leading nowhere), which must lead to a folder we may create entries
// in and pass through. A name of `f` itself that is there (a link leading
// nowhere, a link loop) cannot be made.
bool couldBeMade(const FolderItem& f) {
  FolderItem up = f;
  struct stat st {};
  while (!up.isNull() && ::lstat(QFile::encodeName(up.nativePath()).constData(), &st) != 0) up = up.parent();
  if (up.isNull() || up.nativePath() == f.nativePath()) return false;
  const QByteArray p = QFile::encodeName(up.nativePath());
  return ::stat(p.constData(), &st) == 0 && S_ISDIR(st.st_mode) && ::access(p.constData(), W_OK | X_OK) == 0;
}

FolderItem chosenOrDefaultBase(FolderItem (*fallback)()) {
  if (usable(mUsertemplateDirectoy)) return mUsertemplateDirectoy;
  return fallback();
}

}  // namespace

FolderItem MainAppWorkingDirPath() {
  if (mMainAppWorkingDirPath.isEmpty()) return FolderItem();
  return FolderItem(mMainAppWorkingDirPath);
}

namespace {
std::atomic<FolderItem (*)()> gWorkingDirectorySearch{nullptr};
}  // namespace

void setWorkingDirectorySearch(FolderItem (*search)()) { gWorkingDirectorySearch.store(search); }

namespace {
std::atomic<QStringList (*)(const FolderItem&)> gForeignWorkingItems{nullptr};
std::atomic<bool (*)(const FolderItem&, const QStringList&)> gRecoveryWithout{nullptr};

QString quoted(const QString& text) { return QStringLiteral("\u201E") + text + QStringLiteral("\u201C"); }

// "„a“", "„a“ und „b“", "„a“, „b“ und „c“".
QString namedInSentence(const QStringList& names) {
  QStringList q;
  for (const QString& n : names) q << quoted(n);
  const QString last = q.takeLast();
  return q.isEmpty() ? last : q.join(QStringLiteral(", ")) + QStringLiteral(" und ") + last;
}

// Why the picked base's "Arbeitsdateien" cannot be the working folder: it
// is, holds or lies in a folder of the learner's, or it holds what is no
// part of a learning situation (the learner's own files). Empty otherwise.
// When those files lie beside a learning situation that was not closed,
// `waysOn` tells how to get to its recovery and what another pick leaves.
QString pickClash(const FolderItem& pick, const FolderItem& working, QString& waysOn) {
  waysOn.clear();
  if (const QString clash = WorkingFolderClash(working); !clash.isEmpty()) return clash;
  QStringList (*find)(const FolderItem&) = gForeignWorkingItems.load();
  const QStringList foreign = find ? find(working) : QStringList();
  if (foreign.isEmpty()) return QString();
  QStringList named;
  for (const QString& item : foreign) named << quoted(item);
  bool (*recovers)(const FolderItem&, const QStringList&) = gRecoveryWithout.load();
  if (recovers && recovers(working, foreign)) {
    QStringList names;
    for (const QString& item : foreign) names << QFileInfo(item).fileName();
    waysOn =
        QStringLiteral(
            "Dort liegen au\u00DFerdem noch die Daten einer Lernsituation, die beim letzten Aufruf nicht "
            "geschlossen wurde. Um sie wiederherzustellen, verschieben Sie ") +
        namedInSentence(names) + QStringLiteral(" aus dem Ordner heraus und w\u00E4hlen Sie danach ") +
        quoted(pick.nativePath()) +
        QStringLiteral(
            " erneut; das Programm bietet dann an, die Lernsituation zu \u00F6ffnen oder zu l\u00F6schen. "
            "Wenn Sie stattdessen einen anderen Ordner w\u00E4hlen, bleiben die nicht gespeicherten Daten "
            "in ") +
        quoted(working.nativePath()) + QStringLiteral(" zur\u00FCck.");
  }
  return QStringLiteral("In ") + quoted(working.nativePath()) +
         QStringLiteral(" liegt, was zu keiner Lernsituation geh\u00F6rt: ") +
         named.join(QStringLiteral(", ")) +
         QStringLiteral(". Der Inhalt dieses Ordners wird beim \u00D6ffnen einer Lernsituation ersetzt.");
}
}  // namespace

void setForeignWorkingItems(QStringList (*find)(const FolderItem&)) { gForeignWorkingItems.store(find); }

void setRecoveryWithout(bool (*offered)(const FolderItem&, const QStringList&)) {
  gRecoveryWithout.store(offered);
}

namespace {

// Where the search puts the working folder, from its base (the picked
// folder or the application-data folder): "Arbeitsdateien" in the base
// while that is writable (`inBase`), else in the program's folder while that
// is writable, else nowhere (`dir` null: the search has to ask the user).
// Writes the search's trace lines when `trace`; creates and shows nothing.
struct WorkingPlace {
  FolderItem dir;
  bool inBase = false;
};

WorkingPlace locateWorking(const FolderItem& base, bool trace) {
  if (trace) log(QStringLiteral("Trying AppSupport: ") + base.nativePath());
  if (base.isWriteable()) return {base.child(kWorkingName), true};
  const FolderItem app = Pathkit::ApplicationFolder();
  if (trace) {
    log(QStringLiteral("WorkingDir in AppSupport is not writable "));
    log(QStringLiteral("Trying App folder next"));
    log(app.nativePath());
  }
  if (app.isWriteable()) return {app.child(kWorkingName), false};
  if (trace) log(QStringLiteral("Keine Schreibberechtigung für ") + app.nativePath());
  return {};
}

}  // namespace

FolderItem WorkingDirectory() {
  if (FolderItem(*search)() = gWorkingDirectorySearch.load()) return search();
  try {
    // A second pass follows only after the user picked a writable base.
    for (;;) {
      const FolderItem imposed = MainAppWorkingDirPath();
      if (!imposed.isNull()) return imposed;

      log(QStringLiteral("Vazizodu.WorkingDirectory enter"));
      const WorkingPlace place = locateWorking(chosenOrDefaultBase(&requireAppSupport), true);
      const FolderItem& dir = place.dir;
      if (place.inBase) {
        if (dir.exists()) {
          log(QStringLiteral("WorkingDir in AppSupport exists"));
          return dir;
        }
        dir.createAsFolder();
        dir.setInvisible();
        return dir;
      }
      if (!dir.isNull()) {
        if (dir.exists()) {
          log(QStringLiteral("WorkingDir for App folder exists ") + dir.nativePath());
        } else {
          log(dir.nativePath() + QStringLiteral(" existiert nicht !!!"));
          log(QStringLiteral("Creating WorkingDir in App folder"));
          dir.createAsFolderLenient();
        }
        dir.setInvisible();
        return dir;
      }

      // Nothing writable: the user may name a folder, else the program ends.
      if (Platform::messageRK(messageW1(), 1 + 32, 2, QStringLiteral("Verzeichnis wählen")) != 1) {
        return endProgram();
      }
      FolderItem pick;
      for (;;) {
        const QString chosen = Platform::chooseFolder(
            QStringLiteral("Verzeichnis wählen"), QStringLiteral("Wählen Sie ein beschreibbares Verzeichnis."),
            QStringLiteral("OK"), QStringLiteral("Abbruch"));
        if (chosen.isEmpty()) return endProgram();
        pick = FolderItem(chosen);
        // W1 said that the program ends without a writable folder.
        if (!pick.isFolder() || !pick.isWriteable()) return endProgram();
        // Its "Arbeitsdateien" must not be, hold or lie in a folder of the
        // learner's, nor hold the learner's own files: the first opening
        // would move them aside and delete them.
        QString waysOn;
        const QString clash = pickClash(pick, pick.child(kWorkingName), waysOn);
        if (clash.isEmpty()) break;
        log(QStringLiteral("::: Verzeichnis nicht verwendet: ") + clash);
        Platform::messageRK(messageW3(clash, waysOn), 1, 3, QString());
      }
      mUsertemplateDirectoy = pick;
    }
  } catch (const std::exception&) {
    return endProgram(messageW2());
  }
}

FolderItem FoundWorkingDirectory(const FolderItem& support, bool trace) {
  if (FolderItem(*search)() = gWorkingDirectorySearch.load()) return search();
  const FolderItem imposed = MainAppWorkingDirPath();
  if (!imposed.isNull()) return imposed;
  if (trace) log(QStringLiteral("Vazizodu.WorkingDirectory enter"));
  // Without a base the search would end the program: there is no folder.
  const FolderItem base = usable(mUsertemplateDirectoy) ? mUsertemplateDirectoy : support;
  if (base.isNull()) return FolderItem();
  // The search makes a missing application-data folder where it can be
  // made, and puts the working folder there.
  if (!base.exists() && couldBeMade(base)) {
    if (trace) log(QStringLiteral("Trying AppSupport: ") + base.nativePath());
    return base.child(kWorkingName);
  }
  const WorkingPlace place = locateWorking(base, trace);
  // What the search says of a folder that is there; one it would make is
  // neither made nor announced here.
  if (trace && !place.dir.isNull() && place.dir.exists()) {
    log(place.inBase ? QStringLiteral("WorkingDir in AppSupport exists")
                     : QStringLiteral("WorkingDir for App folder exists ") + place.dir.nativePath());
  }
  return place.dir;
}

namespace {

// A folder the program keeps the learner's files or its settings in.
struct LearnerFolder {
  FolderItem folder;
  const char* what;
  // It holds such folders: the working folder may lie in it beside them.
  bool holder = false;
};
using LearnerFolders = QList<LearnerFolder>;

void addDataFolder(LearnerFolders& out, const FolderItem& data) {
  if (data.isNull()) return;
  out << LearnerFolder{data, "eigenes Datenverzeichnis", true}
      << LearnerFolder{data.child(kUserName), "eigene Lernsituationen"}
      << LearnerFolder{data.child(kTemplateName), "Muster-Lernsituationen"}
      << LearnerFolder{data.child(kConfigName), "Einstellungen"};
}

// "VENTORIX" in `base` with the folders the program keeps there.
LearnerFolders productFolders(const FolderItem& base) {
  if (base.isNull()) return {};
  const FolderItem product = base.child(kProductName);
  return {{product, "Ordner der eigenen Lernsituationen", true},
          {product.child(kUserName), "eigene Lernsituationen"},
          {product.child(kTemplateName), "Muster-Lernsituationen"}};
}

// Every folder the present folder state may keep the learner's files or
// the settings in, by its path.
LearnerFolders learnerFolders() {
  LearnerFolders out;
  addDataFolder(out, customsavepath);
  out << productFolders(Pathkit::DocumentsPath());
  if (usable(mUsertemplateDirectoy)) out << productFolders(mUsertemplateDirectoy);
  const FolderItem support = Pathkit::AppSupportPath();
  if (!support.isNull()) out << LearnerFolder{support.child(kConfigName), "Einstellungen"};
  const FolderItem app = Pathkit::ApplicationFolder();
  if (!app.isNull())
    out << LearnerFolder{app.child(kUserName), "eigene Lernsituationen"}
        << LearnerFolder{app.child(kTemplateName), "Muster-Lernsituationen"}
        << LearnerFolder{app.child(kConfigName), "Einstellungen"};
  return out;
}

QString quoted(const FolderItem& f) {
  return QStringLiteral("\u201E") + f.nativePath() + QStringLiteral("\u201C");
}

QString named(const LearnerFolder& own) {
  return quoted(own.folder) + QStringLiteral(" (") + QString::fromUtf8(own.what) + QLatin1Char(')');
}

// The rule: why the working folder `working` and one of `folders` nest;
// empty when none does.
QString clashOf(const FolderItem& working, const LearnerFolders& folders) {
  if (working.isNull()) return QString();
  for (const LearnerFolder& own : folders) {
    if (own.folder.liesWithin(working))
      return named(own) + QStringLiteral(" ist das Arbeitsverzeichnis ") + quoted(working) +
             QStringLiteral(" oder liegt darin; dessen Inhalt wird beim \u00D6ffnen einer Lernsituation ersetzt.");
    if (!own.holder && working.liesWithin(own.folder))
      return QStringLiteral("Das Arbeitsverzeichnis ") + quoted(working) + QStringLiteral(" liegt in ") +
             named(own) + QStringLiteral(
                              "; die Ordner des Programms und das Arbeitsverzeichnis d\u00FCrfen nicht "
                              "ineinander liegen.");
  }
  return QString();
}

// The working folder as the data-folder checks see it (nothing is made).
FolderItem foundWorking() { return FoundWorkingDirectory(Pathkit::AppSupportPath()); }

// `folder` is the working folder `working` or lies in it; never while
// either is unknown.
bool liesIn(const FolderItem& folder, const FolderItem& working) {
  return !folder.isNull() && !working.isNull() && folder.liesWithin(working);
}

// Why "VENTORIX" below `base` cannot take the learner's files.
QString productClash(const FolderItem& base) { return clashOf(foundWorking(), productFolders(base)); }

}  // namespace

QString WorkingFolderClash(const FolderItem& working) { return clashOf(working, learnerFolders()); }

bool LiesInWorkingFolder(const FolderItem& folder) { return liesIn(folder, foundWorking()); }

QString DataFolderClash(const FolderItem& data) {
  if (data.isNull()) return QString();
  const FolderItem working = foundWorking();
  // Told as it always was when the data folder itself is in the working folder.
  if (liesIn(data, working)) return InWorkingDirectoryReason(data);
  LearnerFolders folders;
  addDataFolder(folders, data);
  return clashOf(working, folders);
}

QString OwnFolderItemClash(const FolderItem& item) {
  const auto isLink = [](const FolderItem& f) { return QFileInfo(f.nativePath()).isSymLink(); };
  if (item.isNull() || isLink(item)) return QString();
  for (const LearnerFolder& own : learnerFolders()) {
    if (!own.folder.liesWithin(item)) continue;
    if (item.liesWithin(own.folder))
      return quoted(item) + QStringLiteral(" (") + QString::fromUtf8(own.what) + QLatin1Char(')');
    return quoted(item) + QStringLiteral(" mit ") + named(own);
  }
  // A folder laid out as the program lays out its own, wherever that was
  // (a data folder of an earlier run or version, a copy of "VENTORIX"): no
  // learning situation brings folders into the working folder.
  const struct {
    const QString& name;
    const char* what;
  } layout[] = {{kUserName, "eigene Lernsituationen"},
                {kTemplateName, "Muster-Lernsituationen"},
                {kConfigName, "Einstellungen"},
                {kProductName, "Ordner der eigenen Lernsituationen"}};
  if (!item.isFolder()) return QString();
  for (const auto& o : layout)
    if (item.name() == o.name) return quoted(item) + QStringLiteral(" (") + QString::fromUtf8(o.what) + QLatin1Char(')');
  for (const auto& o : layout) {
    const FolderItem inner = item.child(o.name);
    if (inner.isFolder() && !isLink(inner))
      return quoted(item) + QStringLiteral(" mit ") + quoted(inner) + QStringLiteral(" (") +
             QString::fromUtf8(o.what) + QLatin1Char(')');
  }
  return QString();
}

QString InWorkingDirectoryReason(const FolderItem& folder) {
  return QStringLiteral("„") + folder.nativePath() +
         QStringLiteral(
             "“ ist das Arbeitsverzeichnis oder liegt darin; dessen Inhalt wird beim Öffnen einer "
             "Lernsituation ersetzt.");
}

QStringList OwnFoldersIn(const FolderItem& folder) {
  const struct {
    const QString& name;
    const char* what;
  } own[] = {{kUserName, "eigene Lernsituationen"},
             {kTemplateName, "Muster-Lernsituationen"},
             {kConfigName, "Einstellungen"}};
  QStringList found;
  for (const auto& o : own)
    if (folder.child(o.name).isFolder())
      found << QStringLiteral("\u201E") + o.name + QStringLiteral("\u201C (") + QString::fromUtf8(o.what) +
                   QLatin1Char(')');
  return found;
}

FolderItem ConfigDirectory() {
  try {
    bool supportWritable = false;
    bool appWritable = false;
    FolderItem support;

    const bool custom = usable(customsavepath);
    if (custom) {
      const FolderItem dir = customsavepath.child(kConfigName);
      if (!dir.exists()) dir.createAsFolder();
      if (dir.isWriteable()) {
        log(QStringLiteral("ConfigDir in CustomFolder exists"));
        return dir;
      }
    } else {
      support = requireAppSupport();
      if (support.isWriteable()) {
        supportWritable = true;
        const FolderItem dir = support.child(kConfigName);
        if (dir.exists()) {
          log(QStringLiteral("ConfigDir in AppSupport exists"));
          return dir;
        }
      }
    }

    const FolderItem app = Pathkit::ApplicationFolder();
    if (app.isWriteable()) {
      appWritable = true;
      const FolderItem dir = app.child(kConfigName);
      if (dir.exists()) {
        log(QStringLiteral("ConfigDir for App folder exists"));
        return dir;
      }
    }

    if (!supportWritable && !appWritable) return endProgram(messageC1());
    if (appWritable) {
      log(QStringLiteral("Creating ConfigDir in App folder"));
      const FolderItem dir = app.child(kConfigName);
      dir.createAsFolderLenient();
      return dir;
    }
    log(QStringLiteral("Creating ConfigDir in App Support folder"));
    const FolderItem dir = support.child(kConfigName);
    dir.createAsFolderLenient();
    return dir;
  } catch (const std::exception&) {
    return endProgram(messageC2());
  }
}

FolderItem LearningSituationDirectory() {
  try {
    bool documentsWritable = false;
    bool appWritable = false;
    FolderItem documentsCandidate;
    QString documentsClash;

    if (usable(customsavepath)) {
      const FolderItem dir = customsavepath.child(kUserName);
      if (!dir.exists()) dir.createAsFolder();
      if (dir.isWriteable()) {
        log(QStringLiteral("LearningSituation in CustomFolder exists"));
        return dir;
      }
    } else {
      const FolderItem documents = Pathkit::Documents();
      // Documents reached into the working folder (a link) is no place for
      // them: the next opening would move it aside and delete it.
      documentsClash = productClash(documents);
      if (!documentsClash.isEmpty()) log(QStringLiteral("::: Dokumente nicht verwendet: ") + documentsClash);
      documentsWritable = documentsClash.isEmpty() && usable(documents) && documents.isWriteable();
      const FolderItem product = documents.child(kProductName);
      // An existing writable "VENTORIX" is used whatever Documents' own mode.
      if (documentsClash.isEmpty() && product.exists() && product.isWriteable()) {
        const FolderItem dir = product.child(kUserName);
        if (dir.exists()) {
          log(QStringLiteral("LearningSituation in Documents exists"));
          return dir;
        }
      }
      documentsCandidate = product.child(kUserName);
    }

    const FolderItem app = Pathkit::ApplicationFolder();
    if (app.exists() && app.isWriteable()) {
      const FolderItem dir = app.child(kUserName);
      if (dir.exists()) {
        log(QStringLiteral("LearningSituation in App folder exists"));
        return dir;
      }
      appWritable = true;
    }

    if (!documentsWritable && !appWritable)
      return endProgram(documentsClash.isEmpty() ? messageL1() : messageL3(documentsClash));
    if (appWritable) {
      log(QStringLiteral("Creating LearningSituation in App folder "));
      const FolderItem dir = app.child(kUserName);
      dir.createAsFolderLenient();
      return dir;
    }
    log(QStringLiteral("Creating LearningSituation in Documents folder "));
    documentsCandidate.createAsFolderLenient();
    return documentsCandidate;
  } catch (const std::exception& e) {
    return endProgram(messageL2(QString::fromUtf8(e.what())));
  }
}

void getcustomsavepath() {
  const QString prompt = QStringLiteral(
      "Bitte wählen Sie einen Ordner, zu dem Sie Schreib- und Lesezugriff besitzen.\n"
      "Dieses Verzeichnis wird als Arbeitsverzeichnis verwendet werden.");
  for (;;) {
    const QString chosen =
        Platform::chooseFolder(QStringLiteral("Speicherpfad auswählen"), prompt, QString(), QString());
    if (chosen.isEmpty()) return;
    const FolderItem pick(chosen);
    if (!pick.exists()) continue;
    if (!pick.isFolder() || !pick.isWriteable()) {
      Platform::messageRK(messageD1(), 1, 3, QString());
      continue;
    }
    // Opening a learning situation replaces what the working folder holds.
    if (const QString clash = DataFolderClash(pick); !clash.isEmpty()) {
      Platform::messageRK(messageD2(clash), 1, 3, QString());
      continue;
    }
    customsavepath = pick;
    return;
  }
}

namespace {

// Ends the program with `fatal`, or, where the caller goes on without the
// template folder (`failure` given), hands it `told`.
FolderItem failTemplates(const QString& fatal, const QString& told, QString* failure) {
  if (!failure) return endProgram(fatal);
  *failure = told;
  return FolderItem();
}

}  // namespace

FolderItem TemplateDirectory(QString* failure) {
  try {
    if (usable(customsavepath)) {
      const FolderItem dir = customsavepath.child(kTemplateName);
      if (!dir.exists()) dir.createAsFolder();
      if (!dir.isWriteable()) return FolderItem();
      log(QStringLiteral("LearningSituation in CustomFolder exists"));
      if (!CopyFilesToTemplateDir(customsavepath, failure)) return FolderItem();
      return dir;
    }

    const FolderItem base = chosenOrDefaultBase(&Pathkit::Documents);
    if (!usable(base) || !base.isWriteable()) return FolderItem();

    const FolderItem product = base.child(kProductName);
    // Not in a "VENTORIX" that nests with the working folder (the own
    // learning situations' search tells it).
    if (productClash(base).isEmpty() && product.exists() && product.isWriteable()) {
      const FolderItem dir = product.child(kTemplateName);
      if (dir.exists()) {
        log(QStringLiteral("TemplateDir in Documents exists"));
      } else {
        dir.createAsFolder();
      }
      if (!CopyFilesToTemplateDir(product, failure)) return FolderItem();
      return dir;
    }

    const FolderItem app = Pathkit::ApplicationFolder();
    if (app.exists() && app.isWriteable()) {
      const FolderItem dir = app.child(kTemplateName);
      if (dir.exists()) {
        log(QStringLiteral("TemplateDir for App folder exists"));
      } else {
        dir.createAsFolder();
      }
      if (!CopyFilesToTemplateDir(app, failure)) return FolderItem();
      return dir;
    }
    return FolderItem();
  } catch (const std::exception& e) {
    const QString reason = QString::fromUtf8(e.what());
    return failTemplates(messageL2(reason), QStringLiteral("Fehler beim Erstellen der Lernsituationen. ") + reason,
                         failure);
  }
}

bool CopyFilesToTemplateDir(const FolderItem& target, QString* failure) {
  if (hascopiedTemplates) return true;
  const FolderItem source = Pathkit::Resources().child(kTemplateName);
  if (!usable(source)) {
    failTemplates(messageT2(),
                  QStringLiteral("Die Lernsituationen des Programms sind nicht verf\u00FCgbar. Bitte installieren "
                                 "Sie das Programm erneut."),
                  failure);
    return false;
  }
  try {
    log(QStringLiteral("Creating TemplateDir in App folder"));
    if (VexaFile::CopyFileorFolder(source, target)) {
      hascopiedTemplates = true;
      return true;
    }
    failTemplates(messageT3(),
                  QStringLiteral("Die Lernsituationen des Programms konnten nicht in den Ordner ") +
                      target.child(kTemplateName).nativePath() +
                      QStringLiteral(" kopiert werden. Bitte stellen Sie sicher, dass er beschreibbar ist und "
                                     "der Datentr\u00E4ger Platz hat, oder bitten Sie Ihren Administrator um Hilfe."),
                  failure);
  } catch (const std::exception& e) {
    const QString reason = QString::fromUtf8(e.what());
    failTemplates(messageL2(reason), QStringLiteral("Fehler beim Erstellen der Lernsituationen. ") + reason,
                  failure);
  }
  return false;
}

void resetFolderState() {
  customsavepath = FolderItem();
  mUsertemplateDirectoy = FolderItem();
  mMainAppWorkingDirPath.clear();
  hascopiedTemplates = false;
}

}  // namespace Vazizodu
