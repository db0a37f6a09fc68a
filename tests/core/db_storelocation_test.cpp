// The place both stores share: the working folder's file is the store
// whenever it lies there, under each folder rule; without it, and where
// only a question to the user could give a working folder, the rules decide
// by themselves and nobody is asked.
#include "db/Datenbank.h"
#include "db/PrefDoc.h"
#include "db_test_support.h"
#include "global/Vazizodu.h"

#include <functional>
#include <memory>

using dbtest::CurrentFolder;
using dbtest::Folders;
using dbtest::makeDatabase;
using dbtest::Recorder;

namespace {

// Just the beginning of the message, compared with startsWith; the rest of the text is left open.
const QString kSupportMessage = QStringLiteral("Das Verzeichnis für die internen Programmdaten");

// Describes one of the two stores by its file, its subfolder, its name in the log and the calls
// that open, read and close it, so that the same test body can run for both.
struct Store {
  const char* file;
  const char* subfolder;
  const char* what;
  std::function<void()> open;
  std::function<std::shared_ptr<SQLiteDatabase>()> connection;
  std::function<void()> close;
};

const Store kStores[] = {
    {"vevo.sqlite", "Arbeitsdateien", "Database", [] { Datenbank::initializeA(); }, [] { return Datenbank::db(); },
     [] { Datenbank::deinitialize(); }},
    {"prefs.sqlite", "Voreinstellungen", "Preferences", [] { PrefDoc::initializeA(); }, [] { return PrefDoc::db(); },
     [] { PrefDoc::deinitializeA(); }},
};

// The value of the marker row, read through the store's own connection;
// empty when the opened file has none.
QString marker(const Store& store) {
  const std::shared_ptr<SQLiteDatabase> db = store.connection();
  // No connection and no marker row both give an empty string, which equals neither of the two
  // marker texts and so fails the comparison in the test.
  if (!db) return QString();
  const std::optional<RowSet> rows =
      db->SelectSQL(QStringLiteral("select value from preferences where name = 'marker'"));
  return rows && rows->RowCount() > 0 ? rows->Value(0, 0).toString() : QString();
}

// The lines of `log` that the working folder's search writes.
QStringList workingTrace(const QStringList& log) {
  // These are beginnings of lines, since some of them go on with a path.
  static const QStringList kTrace = {QStringLiteral("Vazizodu.WorkingDirectory enter"),
                                     QStringLiteral("Trying AppSupport: "),
                                     QStringLiteral("WorkingDir in AppSupport "),
                                     QStringLiteral("Trying App folder next"),
                                     QStringLiteral("WorkingDir for App folder exists "),
                                     QStringLiteral("Creating WorkingDir in App folder"),
                                     QStringLiteral("Keine Schreibberechtigung f\u00FCr ")};
  QStringList found;
  for (const QString& line : log)
    for (const QString& t : kTrace)
      if (line.startsWith(t)) {
        found << line;
        // A line is taken once, even if it should match more than one beginning.
        break;
      }
  return found;
}

// Names folders for two questions, where the working folder lies and where the store goes without
// it. Not every value is an answer to both.
enum class Place { Support, App, Picked, Documents, Current, Nowhere };

struct Case {
  const char* name;
  bool supportWritable;
  bool appWritable;  // the folder that holds the program
  bool picked;       // a folder picked at "Verzeichnis wählen"
  bool documentsWritable;
  Place working;    // where the working folder lies
  Place otherwise;  // where the store lies when the working folder lacks it
};

// One temporary set of folders per case, reset afterwards.
struct Places {
  // Must stay the first member: the three paths below are built from its temporary directory when
  // the object is initialised.
  Folders folders;
  QString app = folders.tmp.filePath(QStringLiteral("app"));
  QString picked = folders.tmp.filePath(QStringLiteral("picked"));
  QString current = folders.tmp.filePath(QStringLiteral("current"));
  std::unique_ptr<CurrentFolder> here;

  explicit Places(const Case& c) {
    for (const QString& d : {app, picked, current}) QDir().mkpath(d);
    here = std::make_unique<CurrentFolder>(current);
    // An override is set just for the read-only case; otherwise the folder that Folders provides
    // stays in force.
    if (!c.supportWritable) Pathkit::setAppSupportOverride(folders.unusable(QStringLiteral("support")));
    Pathkit::setApplicationFolderOverride(c.appWritable ? app : folders.unusable(QStringLiteral("app")));
    if (c.picked) Vazizodu::mUsertemplateDirectoy = FolderItem(picked);
    if (!c.documentsWritable) Pathkit::setDocumentsOverride(folders.unusable(QStringLiteral("documents")));
    // Each store finds a template in the resources whose marker is Vorlage. A store that had to be
    // created can thus be told from one that already lay in the working folder.
    for (const Store& s : kStores) {
      makeDatabase(folders.resources + QLatin1Char('/') + QLatin1String(s.file),
                   QStringLiteral("CREATE TABLE preferences (name varchar, value varchar);"
                                  "INSERT INTO preferences VALUES ('marker', 'Vorlage');"),
                   10);
    }
  }
  // The program folder and the folder state are static and outlive this object, so they are reset
  // here before the next combination is set up.
  ~Places() {
    Pathkit::setApplicationFolderOverride(QString());
    Vazizodu::resetFolderState();
  }

  QString workingFolder(Place p) const {
    switch (p) {
      case Place::Support: return folders.appSupport + QStringLiteral("/Arbeitsdateien");
      case Place::App: return app + QStringLiteral("/Arbeitsdateien");
      case Place::Picked: return picked + QStringLiteral("/Arbeitsdateien");
      // The remaining places cannot hold a working folder. The empty result for Nowhere is not
      // used, because the test skips that combination.
      default: return QString();
    }
  }
  // In the application-data folder the file lies directly, without a subfolder; under Documents
  // and the current folder it goes into the store's own one. App and Picked give an empty string,
  // as no case names them as the place to fall back to.
  QString ruleFolder(Place p, const Store& s) const {
    switch (p) {
      case Place::Support: return folders.appSupport;
      case Place::Documents: return folders.documents + QStringLiteral("/VENTORIX/") + QLatin1String(s.subfolder);
      case Place::Current: return current + QLatin1Char('/') + QLatin1String(s.subfolder);
      default: return QString();
    }
  }
};

// In the first case the program folder is writable too, so it also shows that the application-data
// folder comes first. The fourth closes Documents as well, which leaves the current folder as the
// last resort.
const Case kCases[] = {
    {"application-data folder writable", true, true, false, true, Place::Support, Place::Support},
    {"application-data folder read-only, program folder writable", false, true, false, true, Place::App,
     Place::Documents},
    {"both read-only, a folder picked", false, false, true, true, Place::Picked, Place::Documents},
    {"application-data folder and Documents read-only", false, true, false, false, Place::App, Place::Current},
    {"no working folder without a question", false, false, false, true, Place::Nowhere, Place::Documents},
};

TEST(StoreLocation, TheWorkingFolderHoldsTheStoreUnderEveryRule) {
  for (const Case& c : kCases) {
    for (const Store& store : kStores) {
      for (const bool inWorking : {true, false}) {
        // A working folder that does not exist cannot hold the file, so the last case runs only
        // without it. The five cases, two stores and two variants therefore give 18 runs instead
        // of 20.
        if (inWorking && c.working == Place::Nowhere) continue;
        SCOPED_TRACE(std::string(c.name) + ", " + store.file + (inWorking ? ", in the working folder" : ""));
        Recorder rec;
        Places places(c);
        const QString file = QLatin1Char('/') + QLatin1String(store.file);
        const QString working = places.workingFolder(c.working);
        if (inWorking) {
          QDir().mkpath(working);
          // This has to be in place before the store is opened. Its marker differs from the
          // template's, so reading it back proves that the existing file was opened and not
          // replaced by a fresh copy.
          makeDatabase(working + file,
                       QStringLiteral("CREATE TABLE preferences (name varchar, value varchar);"
                                      "INSERT INTO preferences VALUES ('marker', 'Lernsituation');"),
                       10);
        }

        store.open();
        const std::shared_ptr<SQLiteDatabase> db = store.connection();
        ASSERT_TRUE(db);
        // Both sides go through QFileInfo, so that a different spelling of the same absolute path
        // does not count as a difference.
        EXPECT_EQ(QFileInfo(db->DatabaseFile()).absoluteFilePath(),
                  QFileInfo((inWorking ? working : places.ruleFolder(c.otherwise, store)) + file).absoluteFilePath());
        EXPECT_EQ(marker(store), inWorking ? QStringLiteral("Lernsituation") : QStringLiteral("Vorlage"));
        // The log names the rule that decided, and two of the texts are easily confused:
        // WorkingDirectory stands for a store found in the working folder, WorkingDir for the
        // fallback to the current folder. With a read-only application-data folder and the file in
        // the working folder, the database store is expected to log "Selected WorkingDirectory for
        // Database".
        const QString selected =
            inWorking ? (c.supportWritable ? QStringLiteral("Selected AppSupport/WorkingDirectory for ")
                                           : QStringLiteral("Selected WorkingDirectory for "))
            : c.otherwise == Place::Support   ? QStringLiteral("Selected AppSupport for ")
            : c.otherwise == Place::Documents ? QStringLiteral("Selected Documents for ")
                                              : QStringLiteral("Selected WorkingDir for ");
        // The position of this line splits the log: trace lines are compared before it, and from
        // it onwards there must be none.
        const qsizetype selectedAt = rec.log.indexOf(selected + QLatin1String(store.what));
        EXPECT_GE(selectedAt, 0) << rec.log.join('|').toStdString();
        // The application-data rule asks the working folder, with its trace
        // lines, before it decides; the other rules write none of them.
        QStringList expected;
        if (c.supportWritable) {
          expected << QStringLiteral("Vazizodu.WorkingDirectory enter")
                   << QStringLiteral("Trying AppSupport: ") +
                          FolderItem(places.folders.appSupport).nativePath();
          // This line is due just when the folder was made above; without it the search goes no
          // further in the log, not even to the program folder.
          if (inWorking) expected << QStringLiteral("WorkingDir in AppSupport exists");
        }
        EXPECT_EQ(workingTrace(rec.log.mid(0, selectedAt)), expected) << rec.log.join('|').toStdString();
        EXPECT_EQ(workingTrace(rec.log.mid(selectedAt)), QStringList());
        // Nobody is asked, nothing ends; the only message is that the
        // application-data folder cannot be made, once.
        EXPECT_TRUE(rec.rkMessages.empty());
        EXPECT_TRUE(rec.quits.empty());
        EXPECT_EQ(rec.messages.size(), c.supportWritable ? 0 : 1) << rec.messages.join('|').toStdString();
        for (const QString& m : rec.messages) EXPECT_TRUE(m.startsWith(kSupportMessage)) << m.toStdString();
        // The store is closed while its folders still exist, because places removes them at the
        // end of this pass, and the next pass has to open it anew under other rules.
        store.close();
      }
    }
  }
}

}  // namespace
