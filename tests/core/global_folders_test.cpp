// The application folders: candidates, fallbacks, creation, log lines and
// the fatal paths with their messages and quit requests.
#include "global_testsupport.h"

#include <gtest/gtest.h>

namespace {

using globaltest::FolderFixture;
using globaltest::PlatformRecorder;

// The closing part that the fatal folder messages share. The tests put it after the message's own
// first line and a blank line.
const QString kTail = QStringLiteral(
    "Bitte stellen Sie sicher, dass entweder Ihr Benutzerverzeichnis oder das Startverzeichnis der Anwendung "
    "beschreibbar ist oder bitten Sie Ihren Administrator um Hilfe.\nDie Anwendung muss sich beenden.");

TEST(GlobalWorkingDirectory, ImposedPathWinsWithoutTestsOrLog) {
  FolderFixture fx;
  PlatformRecorder rec;
  // The imposed path is handed back as it stands. Its folder is not there and is not made, and not
  // even the "enter" line is logged, so whoever imposes a path has to provide the folder.
  Vazizodu::mMainAppWorkingDirPath = fx.path("nowhere/Arbeit");
  const FolderItem dir = Vazizodu::WorkingDirectory();
  EXPECT_EQ(dir.nativePath(), fx.path("nowhere/Arbeit"));
  EXPECT_FALSE(dir.exists());
  EXPECT_TRUE(rec.log.isEmpty());
  EXPECT_EQ(Vazizodu::MainAppWorkingDirPath().nativePath(), fx.path("nowhere/Arbeit"));
}

// With no path imposed the result is a null item, which callers can tell apart from a real folder.
TEST(GlobalWorkingDirectory, MainAppWorkingDirPathIsNullWhenEmpty) {
  FolderFixture fx;
  EXPECT_TRUE(Vazizodu::MainAppWorkingDirPath().isNull());
}

TEST(GlobalWorkingDirectory, CreatedHiddenInAppSupportThenFound) {
  FolderFixture fx;
  PlatformRecorder rec;
  // The first call makes and hides the folder, the second finds it. Both must give the same item,
  // because WorkingDirectory() is asked anew at each use.
  const FolderItem first = Vazizodu::WorkingDirectory();
  EXPECT_EQ(first.nativePath(), fx.support + "/Arbeitsdateien");
  EXPECT_TRUE(first.isFolder());
  EXPECT_TRUE(first.isInvisible());
  EXPECT_TRUE(rec.log.contains("Vazizodu.WorkingDirectory enter"));
  EXPECT_TRUE(rec.log.contains("Trying AppSupport: " + fx.support));
  EXPECT_FALSE(rec.log.contains("WorkingDir in AppSupport exists"));

  rec.log.clear();
  EXPECT_EQ(Vazizodu::WorkingDirectory(), first);
  // The whole log is compared here, so an extra, missing or reordered line fails the test. The
  // checks above look for single entries.
  EXPECT_EQ(rec.log, QStringList({"Vazizodu.WorkingDirectory enter", "App support: " + fx.support,
                                  "Trying AppSupport: " + fx.support, "WorkingDir in AppSupport exists"}));
  EXPECT_TRUE(rec.quits.empty());
  EXPECT_TRUE(rec.messages.isEmpty());
}

TEST(GlobalWorkingDirectory, AppFolderWhenAppSupportNotWritable) {
  FolderFixture fx;
  PlatformRecorder rec;
  // An application-data folder that cannot be written is passed over and the program's folder is
  // tried next. Neither step asks the user anything.
  Pathkit::setAppSupportOverride(fx.unwritable("support"));

  const FolderItem created = Vazizodu::WorkingDirectory();
  EXPECT_EQ(created.nativePath(), fx.app + "/Arbeitsdateien");
  EXPECT_TRUE(created.isFolder());
  EXPECT_TRUE(created.isInvisible());
  // The blank at the end belongs to the logged line; contains() on a string list compares whole
  // entries.
  EXPECT_TRUE(rec.log.contains("WorkingDir in AppSupport is not writable "));
  EXPECT_TRUE(rec.log.contains(fx.app));
  EXPECT_TRUE(rec.log.contains(fx.app + "/Arbeitsdateien existiert nicht !!!"));
  EXPECT_TRUE(rec.log.contains("Creating WorkingDir in App folder"));

  rec.log.clear();
  EXPECT_EQ(Vazizodu::WorkingDirectory(), created);
  EXPECT_TRUE(rec.log.contains("WorkingDir for App folder exists " + fx.app + "/Arbeitsdateien"));
  EXPECT_TRUE(rec.quits.empty());
  EXPECT_TRUE(rec.alerts.empty());
}

// One way through the questions that follow when neither standard place can be written: the
// scripted answers, the kind of folder picked and what must come of it.
struct NothingWritableCase {
  const char* name;
  // Button codes given to the alerts in turn: as the cases use them, 1 is OK and 8 is Close.
  std::deque<int> alertAnswers;
  // False leaves the folder dialog without a scripted answer, which counts as Cancel.
  bool pickGiven;
  bool pickWritable;
  bool expectFolder;
  int expectDialogs;
  int expectMessages;
};

TEST(GlobalWorkingDirectory, NothingWritableAsksForAFolder) {
  const NothingWritableCase cases[] = {
      // Every case also shows the application-data folder's own message once.
      {"Close ends", {8}, false, false, false, 0, 1},
      {"OK then Cancel ends", {1}, false, false, false, 1, 1},
      {"OK then unusable folder ends without a further message", {1}, true, false, false, 1, 1},
      {"OK then writable folder", {1}, true, true, true, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FolderFixture fx;
    PlatformRecorder rec;
    Pathkit::setAppSupportOverride(fx.unwritable("support"));
    Pathkit::setApplicationFolderOverride(fx.unwritable("app"));
    rec.alertAnswers = c.alertAnswers;
    const QString pick = c.pickWritable ? fx.path("chosen") : fx.unwritable("chosen");
    // path() just names a place, so a pick that is to be writable has to be made first.
    if (c.pickWritable) QDir().mkpath(pick);
    if (c.pickGiven) rec.folderAnswers.push_back(pick);

    const FolderItem dir = Vazizodu::WorkingDirectory();

    // A hard check, since the lines below read the first alert.
    ASSERT_EQ(rec.alerts.size(), 1u);
    EXPECT_EQ(rec.alerts[0].text,
              "Keine Schreibberechtigung für Lernsituationen\n\nWeder Benutzerverzeichnis noch "
              "Ursprungsverzeichnis "
              "der Anwendung sind beschreibbar.\nBitte wählen Sie ein Verzeichnis, zu dem Sie Schreibrechte "
              "besitzen. Andernfalls muss sich das Programm beenden.");
    EXPECT_EQ(rec.alerts[0].buttons, 33);
    EXPECT_EQ(rec.alerts[0].icon, 2);
    EXPECT_EQ(rec.alerts[0].title, "Verzeichnis wählen");
    EXPECT_TRUE(rec.log.contains("Keine Schreibberechtigung für " + fx.unwritable("app")));
    // Close ends the search before a folder dialog opens; OK leads to exactly one dialog, whether
    // or not a usable folder comes out of it.
    EXPECT_EQ(static_cast<int>(rec.dialogs.size()), c.expectDialogs);
    if (!rec.dialogs.empty()) {
      EXPECT_EQ(rec.dialogs[0].title, "Verzeichnis wählen");
      EXPECT_EQ(rec.dialogs[0].prompt, "Wählen Sie ein beschreibbares Verzeichnis.");
      EXPECT_EQ(rec.dialogs[0].action, "OK");
      EXPECT_EQ(rec.dialogs[0].cancel, "Abbruch");
    }
    EXPECT_EQ(rec.messages.size(), c.expectMessages);
    if (c.expectFolder) {
      EXPECT_EQ(dir.nativePath(), pick + "/Arbeitsdateien");
      EXPECT_TRUE(dir.isFolder());
      EXPECT_TRUE(dir.isInvisible());
      // The picked folder itself is remembered, not the "Arbeitsdateien" made in it. The next call
      // starts from this base and arrives at the same working folder.
      EXPECT_EQ(Vazizodu::mUsertemplateDirectoy.nativePath(), pick);
      EXPECT_TRUE(rec.quits.empty());
      // Later reads go the same way without asking again.
      EXPECT_EQ(Vazizodu::WorkingDirectory(), dir);
      EXPECT_EQ(rec.alerts.size(), 1u);
    } else {
      // The request to quit is recorded here and does not end the process, so the function does
      // return, and with a null item. Code that goes on after a fatal path has to expect that.
      EXPECT_TRUE(dir.isNull());
      EXPECT_EQ(rec.quits, std::vector<int>({Platform::kFatalExitCode}));
      EXPECT_TRUE(Vazizodu::mUsertemplateDirectoy.isNull());
    }
  }
}

TEST(GlobalWorkingDirectory, FailedCreationIsFatal) {
  FolderFixture fx;
  PlatformRecorder rec;
  QDir().mkpath(fx.support);
  // A link whose target is missing occupies the name: the folder does not seem to exist, yet it
  // cannot be made either. That reaches the failure of the creation itself, past the test whether
  // the parent can be written.
  FolderFixture::danglingLink(fx.support + "/Arbeitsdateien");
  const FolderItem dir = Vazizodu::WorkingDirectory();
  // A failed creation is not passed on to the next candidate. The program's folder could be
  // written here, yet the search ends with one message and one request to quit; just an unwritable
  // parent leads further down the list.
  EXPECT_TRUE(dir.isNull());
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_EQ(rec.messages[0], "Fehler beim Erstellen des Arbeitsverzeichnis’\n\n" + kTail);
  EXPECT_EQ(rec.quits, std::vector<int>({Platform::kFatalExitCode}));
}

TEST(GlobalWorkingDirectory, VanishedChosenBaseFallsBackToAppSupport) {
  FolderFixture fx;
  PlatformRecorder rec;
  // A remembered base that no longer exists is passed over, and the search starts again at the
  // application-data folder.
  Vazizodu::mUsertemplateDirectoy = FolderItem(fx.path("gone"));
  EXPECT_EQ(Vazizodu::WorkingDirectory().nativePath(), fx.support + "/Arbeitsdateien");
}

// The test for a data folder in the working folder finds the working
// folder where WorkingDirectory() would, but makes, hides and asks nothing.
TEST(GlobalWorkingDirectory, TheInsideTestLooksWithoutMakingOrAsking) {
  // The states the search can start from. In the last one nothing can be written, so no working
  // folder is known without a question.
  enum Base { Support, MissingSupport, SupportLinkLeadingNowhere, ChosenBase, ProgramFolder, Nothing };
  for (const Base base :
       {Support, MissingSupport, SupportLinkLeadingNowhere, ChosenBase, ProgramFolder, Nothing}) {
    SCOPED_TRACE(int(base));
    FolderFixture fx;
    PlatformRecorder rec;
    // The place where WorkingDirectory() is expected to end up. It stays empty when just a
    // question could give one.
    QString working;
    switch (base) {
      case Support:
        working = fx.support + "/Arbeitsdateien";
        break;
      case MissingSupport:
        // Made by the search where it can be: the working folder goes there.
        Pathkit::setAppSupportOverride(fx.path("neu/support"));
        working = fx.path("neu/support/Arbeitsdateien");
        break;
      case SupportLinkLeadingNowhere:
        // A link to a share that is not there: nothing can be made at its
        // name, and the search falls to the program's folder.
        ASSERT_TRUE(QFile::link(fx.path("nicht-da"), fx.path("verweis")));
        Pathkit::setAppSupportOverride(fx.path("verweis"));
        working = fx.app + "/Arbeitsdateien";
        break;
      case ChosenBase:
        QDir().mkpath(fx.path("gewaehlt"));
        // A base chosen earlier comes before both standard places, even though those can be
        // written here.
        Vazizodu::mUsertemplateDirectoy = FolderItem(fx.path("gewaehlt"));
        working = fx.path("gewaehlt/Arbeitsdateien");
        break;
      case ProgramFolder:
        Pathkit::setAppSupportOverride(fx.unwritable("support"));
        working = fx.app + "/Arbeitsdateien";
        break;
      case Nothing:
        Pathkit::setAppSupportOverride(fx.unwritable("support"));
        Pathkit::setApplicationFolderOverride(fx.unwritable("app"));
        break;
    }
    // The usual places that are not the expected one must not count as the working folder. With a
    // chosen base both are checked, and with nothing writable as well.
    for (const QString& other : {fx.support + "/Arbeitsdateien", fx.app + "/Arbeitsdateien"})
      if (other != working) {
        // DataFolderClash returns the reason against a folder, and an empty text when there is
        // none. The "/Eigene" below the candidate tests lying inside it, not just being the same
        // folder.
        EXPECT_FALSE(!Vazizodu::DataFolderClash(FolderItem(other + "/Eigene")).isEmpty());
      }
    if (!working.isEmpty()) {
      EXPECT_TRUE(!Vazizodu::DataFolderClash(FolderItem(working + "/Eigene")).isEmpty());
      // This has to stand between the two calls: after the clash test, to show that it made
      // nothing, and before WorkingDirectory(), which does make the folder.
      EXPECT_FALSE(QFileInfo::exists(working));
    }
    EXPECT_TRUE(rec.alerts.empty());
    EXPECT_TRUE(rec.dialogs.empty());
    EXPECT_TRUE(rec.quits.empty());
    // The folder the search then takes is the one the test named.
    if (!working.isEmpty()) {
      // Run last because it changes the disk. If the two ever chose differently, a data folder
      // could be accepted and then turn out to lie in the working folder.
      EXPECT_EQ(Vazizodu::WorkingDirectory().nativePath(), working);
    }
  }
}

// The folder picked in "Verzeichnis wählen" after the data folder was
// settled: a pick whose "Arbeitsdateien" is, holds or lies in one of the
// learner's folders is told and the folder dialog comes again; the folders
// beside it are fine. Nothing is made in a refused pick.
TEST(GlobalWorkingDirectory, APickThatNestsWithTheLearnersFoldersIsToldAndAskedAgain) {
  const struct {
    const char* what;
    const char* data;     // the data folder, below the temporary folder; "" for none
    const char* docs;     // Documents; "" for the fixture's
    const char* pick;     // the first pick
    const char* ownFile;  // a learner's file made before, "" for none
    const char* told;     // the refusal's reason (%W the working folder, %T the temporary folder); "" accepted
  } cases[] = {
      {"the data folder is the pick's Arbeitsdateien", "daten/Arbeitsdateien", "", "daten",
       "daten/Arbeitsdateien/Benutzer/meine.lsi",
       "„%T/daten/Arbeitsdateien“ (eigenes Datenverzeichnis) ist das Arbeitsverzeichnis „%W“ oder liegt "
       "darin; dessen Inhalt wird beim Öffnen einer Lernsituation ersetzt."},
      {"the data folder, not made yet, named in other letters", "daten/arbeitsdateien/Eigene", "", "daten", "",
       "„%T/daten/arbeitsdateien/Eigene“ (eigenes Datenverzeichnis) ist das Arbeitsverzeichnis „%W“ oder "
       "liegt darin; dessen Inhalt wird beim Öffnen einer Lernsituation ersetzt."},
      {"the pick lies in the data folder's Benutzer", "daten", "", "daten/Benutzer",
       "daten/Benutzer/meine.lsi",
       "Das Arbeitsverzeichnis „%W“ liegt in „%T/daten/Benutzer“ (eigene Lernsituationen); die Ordner des "
       "Programms und das Arbeitsverzeichnis dürfen nicht ineinander liegen."},
      {"Documents lies in the pick's Arbeitsdateien", "", "wahl/Arbeitsdateien/docs", "wahl",
       "wahl/Arbeitsdateien/docs/VENTORIX/Benutzer/meine.lsi",
       "„%T/wahl/Arbeitsdateien/docs/VENTORIX“ (Ordner der eigenen Lernsituationen) ist das "
       "Arbeitsverzeichnis „%W“ oder liegt darin; dessen Inhalt wird beim Öffnen einer Lernsituation "
       "ersetzt."},
      {"beside the learner's folders in the data folder", "daten", "", "daten", "daten/Benutzer/meine.lsi", ""},
      {"beside VENTORIX in Documents", "", "", "docs", "docs/VENTORIX/Benutzer/meine.lsi", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FolderFixture fx;
    PlatformRecorder rec;
    // Both standard places are closed off so that the search has to ask; otherwise the picks below
    // would not be reached.
    Pathkit::setAppSupportOverride(fx.unwritable("support"));
    Pathkit::setApplicationFolderOverride(fx.unwritable("app"));
    // The star looks at the first character, so an empty text in a row means that the fixture's
    // setting stays.
    if (*c.docs) Pathkit::setDocumentsOverride(fx.path(c.docs));
    // A row with a learner's file has its folders on disk, and the comparison can follow them. The
    // row without one leaves the data folder unmade, so its names decide, and "arbeitsdateien"
    // matches "Arbeitsdateien" there.
    if (*c.ownFile) FolderFixture::writeFile(fx.path(c.ownFile), "eigene Lernsituation");
    // The data folder has to be settled before the search, since the pick is held against it.
    if (*c.data) Vazizodu::customsavepath = FolderItem(fx.path(c.data));
    QDir().mkpath(fx.path(c.pick));
    QDir().mkpath(fx.path("anders"));
    const bool refused = *c.told;
    rec.alertAnswers = {1};
    // An accepted pick uses the first answer alone. A refused one raises a second alert and a
    // second dialog, which takes "anders", a folder that clashes with nothing.
    rec.folderAnswers = {fx.path(c.pick), fx.path("anders")};

    const FolderItem dir = Vazizodu::WorkingDirectory();

    const QString first = fx.path(c.pick) + "/Arbeitsdateien";
    if (refused) {
      ASSERT_EQ(rec.alerts.size(), 2u);
      // The alert is built from a fixed heading, the reason and a fixed request. Only the reason
      // differs by row, with the two folders put in for their marks.
      EXPECT_EQ(rec.alerts[1].text, "Das gewählte Verzeichnis kann nicht verwendet werden\n\n" +
                                        QString::fromUtf8(c.told)
                                            .replace("%W", first)
                                            .replace("%T", fx.tmp.path()) +
                                        " Bitte wählen Sie einen anderen Ordner");
      EXPECT_EQ(rec.alerts[1].icon, 3);
      ASSERT_EQ(rec.dialogs.size(), 2u);
      EXPECT_EQ(rec.dialogs[1].title, "Verzeichnis wählen");
      EXPECT_EQ(dir.nativePath(), fx.path("anders/Arbeitsdateien"));
      // The base remembered is the one accepted in the end; a refused pick must not stay behind
      // for the next call.
      EXPECT_EQ(Vazizodu::mUsertemplateDirectoy.nativePath(), fx.path("anders"));
    } else {
      EXPECT_EQ(rec.alerts.size(), 1u);
      EXPECT_EQ(rec.dialogs.size(), 1u);
      EXPECT_EQ(dir.nativePath(), first);
    }
    EXPECT_TRUE(rec.quits.empty());
    if (*c.ownFile) {
      // Whether the pick was refused or accepted, the learner's file has to keep its content.
      EXPECT_EQ(FolderFixture::readFile(fx.path(c.ownFile)), "eigene Lernsituation");
    }
    // A refused pick is left as it was: no "Arbeitsdateien" made in it.
    if (refused && !*c.ownFile) {
      // Checked just for rows without a learner's file, because such a file can itself lie in the
      // folder: "daten/Arbeitsdateien/Benutzer/meine.lsi" puts it there before the search starts.
      EXPECT_FALSE(QFileInfo::exists(first));
    }
  }
}

// Naming a data folder while the working folder is known: the data folder
// and its three must neither lie in the working folder nor hold it; the
// folder that holds the working folder beside them is fine. While only a
// question could give the working folder, nothing is refused yet.
TEST(GlobalWorkingDirectory, ADataFolderIsHeldAgainstTheWorkingFolderWithItsThree) {
  const struct {
    const char* what;
    const char* support;  // the application-data folder; "" unwritable (and the program's folder too)
    const char* data;
    const char* link;     // made as a link: "name>target", both below the temporary folder
    const char* told;     // %W the working folder, %T the temporary folder; "" accepted
  } cases[] = {
      {"in the working folder", "support", "support/Arbeitsdateien/Eigene", "",
       "„%T/support/Arbeitsdateien/Eigene“ ist das Arbeitsverzeichnis oder liegt darin; dessen Inhalt wird "
       "beim Öffnen einer Lernsituation ersetzt."},
      {"its Benutzer a link into the working folder", "support", "daten", "daten/Benutzer>support/Arbeitsdateien/B",
       "„%T/daten/Benutzer“ (eigene Lernsituationen) ist das Arbeitsverzeichnis „%W“ oder liegt darin; dessen "
       "Inhalt wird beim Öffnen einer Lernsituation ersetzt."},
      {"its Voreinstellungen holds the working folder", "daten/Voreinstellungen", "daten", "",
       "Das Arbeitsverzeichnis „%W“ liegt in „%T/daten/Voreinstellungen“ (Einstellungen); die Ordner des "
       "Programms und das Arbeitsverzeichnis dürfen nicht ineinander liegen."},
      {"the folder that holds the working folder", "support", "support", "", ""},
      {"a folder beside it", "support", "daten", "", ""},
      {"the working folder not known yet", "", "daten/Arbeitsdateien", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FolderFixture fx;
    PlatformRecorder rec;
    if (*c.support) {
      QDir().mkpath(fx.path(c.support));
      Pathkit::setAppSupportOverride(fx.path(c.support));
    } else {
      // With both standard places closed and no base chosen, the working folder is unknown. The
      // data folder named "Arbeitsdateien" is then accepted, and the clash is left to the moment a
      // folder is picked.
      Pathkit::setAppSupportOverride(fx.unwritable("support"));
      Pathkit::setApplicationFolderOverride(fx.unwritable("app"));
    }
    // Made before the link, because the link "daten/Benutzer" needs its parent folder to be there.
    QDir().mkpath(fx.path(c.data));
    if (*c.link) {
      const QStringList parts = QString::fromUtf8(c.link).split('>');
      // The target has to exist for the link to lead anywhere. QFile::link takes the target first
      // and the name of the link second, the reverse of the order in the row.
      QDir().mkpath(fx.path(parts[1]));
      ASSERT_TRUE(QFile::link(fx.path(parts[1]), fx.path(parts[0])));
    }
    // In the row without an application-data folder this path means nothing, but it is not used
    // there either, as the expected text is empty.
    const QString working = fx.path(c.support) + "/Arbeitsdateien";
    // The result is the bare reason, without a request to choose another folder; the caller adds
    // that. A clash of the data folder itself carries no label in brackets, one of its subfolders
    // does.
    EXPECT_EQ(Vazizodu::DataFolderClash(FolderItem(fx.path(c.data))),
              QString::fromUtf8(c.told).replace("%W", working).replace("%T", fx.tmp.path()));
    EXPECT_TRUE(rec.alerts.empty());
    EXPECT_TRUE(rec.dialogs.empty());
    EXPECT_TRUE(rec.quits.empty());
  }
}

// Documents reached into the working folder by a link: the own learning
// situations and the templates are not made there. With the program's
// folder writable they go there; without, the start is ended with a
// message that says why. A Documents beside the working folder is used.
TEST(GlobalLearningSituationDirectory, DocumentsInTheWorkingFolderIsNotUsed) {
  // Documents linked into the working folder with no way out, the same with the program's folder
  // writable, and an ordinary Documents beside the working folder.
  enum Where { LinkIntoWorking, AppWritableToo, Beside };
  for (const Where where : {LinkIntoWorking, AppWritableToo, Beside}) {
    SCOPED_TRACE(int(where));
    FolderFixture fx;
    PlatformRecorder rec;
    const QString working = fx.support + "/Arbeitsdateien";
    // Made in every case, the ordinary one included, so that the checks at the end have a folder
    // to look at.
    QDir().mkpath(working + "/docs");
    FolderFixture::writeFile(fx.path("res/Daten/basis.lsi"), "Vorlage");
    if (where != Beside) Pathkit::setDocumentsOverride(fx.path("Dokumente"));
    if (where != Beside) {
      ASSERT_TRUE(QFile::link(working + "/docs", fx.path("Dokumente")));
    }
    // The program's folder stays writable in one case. In the others Documents is the sole place
    // left, and whether it is refused decides the outcome.
    if (where != AppWritableToo) Pathkit::setApplicationFolderOverride(fx.unwritable("app"));

    const FolderItem templates = Vazizodu::TemplateDirectory();
    const FolderItem own = Vazizodu::LearningSituationDirectory();

    switch (where) {
      case LinkIntoWorking:
        EXPECT_TRUE(templates.isNull());
        EXPECT_TRUE(own.isNull());
        // Both calls gave a null item, yet together they lead to one message and one request to
        // quit; the user is not told twice.
        ASSERT_EQ(rec.messages.size(), 1);
        EXPECT_EQ(rec.messages[0],
                  "Eigene Lernsituationen nicht angelegt\n\n„" + fx.path("Dokumente") +
                      "/VENTORIX“ (Ordner der eigenen Lernsituationen) ist das Arbeitsverzeichnis „" + working +
                      "“ oder liegt darin; dessen Inhalt wird beim Öffnen einer Lernsituation ersetzt. Bitte "
                      "wählen Sie ein eigenes Datenverzeichnis: Halten Sie dazu beim Start die Umschalttaste "
                      "gedrückt.\nDie Anwendung muss sich beenden.");
        EXPECT_EQ(rec.quits, std::vector<int>({Platform::kFatalExitCode}));
        break;
      case AppWritableToo:
        // Refusing Documents is not an error as long as another place can be used, so the search
        // moves on without a message.
        EXPECT_EQ(templates.nativePath(), fx.app + "/Daten");
        EXPECT_EQ(own.nativePath(), fx.app + "/Benutzer");
        EXPECT_TRUE(rec.messages.isEmpty());
        break;
      case Beside:
        EXPECT_EQ(own.nativePath(), fx.docs + "/VENTORIX/Benutzer");
        EXPECT_TRUE(rec.messages.isEmpty());
        break;
    }
    // Nothing of the learner's made in the working folder.
    EXPECT_EQ(QDir(working + "/docs").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    // The item that holds Documents is one the opening must not move aside.
    EXPECT_EQ(Vazizodu::OwnFolderItemClash(FolderItem(working + "/docs")).isEmpty(), where == Beside);
  }
}

// A path lies in a folder when the file system reaches that very folder
// from it; names alone decide only below a part that does not exist yet.
TEST(FolderItemLiesWithin, AsTheFileSystemSeesIt) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const auto at = [&](const QString& rel) { return tmp.filePath(rel); };
  // The names are chosen to mislead a comparison of texts: "T/W2" begins like "T/W" without lying
  // in it, and "anderswo/W" ends in the same name below another parent.
  for (const char* d : {"T/W/unter", "T/W2", "anderswo/W"}) ASSERT_TRUE(QDir().mkpath(at(d)));
  ASSERT_TRUE(QFile::link(at("T/W"), at("zuW")));
  ASSERT_TRUE(QFile::link(at("T"), at("zuT")));
  // A link to a link, so a single step of resolving is not enough: zuZuW leads to zuW and that to
  // T/W.
  ASSERT_TRUE(QFile::link(at("zuW"), at("zuZuW")));
  ASSERT_TRUE(QDir().mkpath(at("T/w")));
  // Where the file system tells the letter case apart, "T/w" is made as a
  // folder of its own; elsewhere it is "T/W".
  const bool caseBlind = !QDir(at("T")).entryList(QDir::Dirs).contains(QStringLiteral("w"));
  // entryList gives the names as stored and contains() tells the letter case apart. Where the file
  // system does not, mkpath found "W" and added nothing, so "w" is missing from the list and the
  // flag is true.
  const struct {
    const char* inner;
    const char* outer;
    bool within;
  } rows[] = {
      {"T/W", "T/W", true},
      {"T/W/", "T/W", true},
      {"T/W/unter", "T/W", true},
      {"T/W/unter/neu/tiefer", "T/W", true},  // not there yet: judged by T/W/unter
      {"zuW", "T/W", true},
      {"zuW/unter", "T/W", true},
      {"zuZuW/neu", "T/W", true},
      {"zuT/W/unter", "T/W", true},
      {"T/W/unter", "zuW", true},
      {"T/W2/../W/unter", "T/W", true},
      {"T/W2", "T/W", false},
      {"anderswo/W", "T/W", false},
      {"T", "T/W", false},
      {"T/w", "T/W", caseBlind},
      // A folder that does not exist yet: the same existing folder, then the
      // same names, whatever their letter case.
      {"T/X/Eigene", "T/X", true},
      {"zuT/X/Eigene", "T/X", true},
      {"T/x/Eigene", "T/X", true},
      {"T/X2/Eigene", "T/X", false},
      {"anderswo/X/Eigene", "T/X", false},
      {"T/W", "T/X", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.inner) + " in " + row.outer);
    EXPECT_EQ(FolderItem(at(row.inner)).liesWithin(FolderItem(at(row.outer))), row.within);
  }
  // A null item on either side lies in nothing and holds nothing, so callers may pass a folder
  // that has not been settled.
  EXPECT_FALSE(FolderItem().liesWithin(FolderItem(at("T"))));
  EXPECT_FALSE(FolderItem(at("T")).liesWithin(FolderItem()));
}

TEST(GlobalConfigDirectory, DataFolderHoldsIt) {
  FolderFixture fx;
  PlatformRecorder rec;
  QDir().mkpath(fx.path("data"));
  Vazizodu::customsavepath = FolderItem(fx.path("data"));
  // A data folder is used ahead of the standard places, and the subfolder is made in it on the
  // first call.
  const FolderItem dir = Vazizodu::ConfigDirectory();
  EXPECT_EQ(dir.nativePath(), fx.path("data/Voreinstellungen"));
  EXPECT_TRUE(dir.isFolder());
  // The settings folder stays visible, unlike the working folder, which is hidden when it is made.
  EXPECT_FALSE(dir.isInvisible());
  // This line is logged on the very call that makes the folder, so it does not show that the
  // folder was there before.
  EXPECT_TRUE(rec.log.contains("ConfigDir in CustomFolder exists"));
  // The data folder never moves the working folder.
  EXPECT_EQ(Vazizodu::WorkingDirectory().nativePath(), fx.support + "/Arbeitsdateien");
}

// Finding comes before making: a settings folder in either place is used where it lies. When it
// has to be made, the program's folder is preferred and the application-data folder comes second,
// the reverse of the order for the working folder.
TEST(GlobalConfigDirectory, Candidates) {
  struct Case {
    const char* name;
    bool supportWritable, supportHasConfig, appWritable, appHasConfig;
    const char* expectParent;  // "support", "app" or nullptr for C1
    const char* expectLog;
  };
  const Case cases[] = {
      {"support holds it", true, true, true, false, "support", "ConfigDir in AppSupport exists"},
      {"app holds it", false, false, true, true, "app", "ConfigDir for App folder exists"},
      {"app wins creation", true, false, true, false, "app", "Creating ConfigDir in App folder"},
      {"support created", true, false, false, false, "support", "Creating ConfigDir in App Support folder"},
      {"nothing writable", false, false, false, false, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FolderFixture fx;
    PlatformRecorder rec;
    // The fixture's folders can be written, so a case that needs an unwritable one swaps it here,
    // before anything is placed below it.
    const QString support = c.supportWritable ? fx.support : fx.unwritable("support");
    const QString app = c.appWritable ? fx.app : fx.unwritable("app");
    Pathkit::setAppSupportOverride(support);
    Pathkit::setApplicationFolderOverride(app);
    if (c.supportHasConfig) QDir().mkpath(support + "/Voreinstellungen");
    if (c.appHasConfig) QDir().mkpath(app + "/Voreinstellungen");

    const FolderItem dir = Vazizodu::ConfigDirectory();
    if (c.expectParent) {
      const QString parent = QString::fromLatin1(c.expectParent) == "app" ? app : support;
      EXPECT_EQ(dir.nativePath(), parent + "/Voreinstellungen");
      EXPECT_TRUE(dir.isFolder());
      EXPECT_TRUE(rec.log.contains(QString::fromUtf8(c.expectLog)));
      EXPECT_TRUE(rec.quits.empty());
    } else {
      EXPECT_TRUE(dir.isNull());
      ASSERT_FALSE(rec.messages.isEmpty());
      // The last message is the one that counts, as an unwritable application-data folder may
      // already have raised its own. The request to quit must still come just once.
      EXPECT_EQ(rec.messages.last(), "Keine Schreibberechtigung für Konfigurationsdatei\n\n" + kTail);
      EXPECT_EQ(rec.quits, std::vector<int>({Platform::kFatalExitCode}));
    }
  }
}

TEST(GlobalConfigDirectory, DataFolderCreationFailureIsFatal) {
  FolderFixture fx;
  PlatformRecorder rec;
  QDir().mkpath(fx.path("data"));
  // The missing link target blocks the name inside the data folder. The failure is fatal and does
  // not fall back to a standard place, where the settings would be kept away from the folder the
  // user chose.
  FolderFixture::danglingLink(fx.path("data/Voreinstellungen"));
  Vazizodu::customsavepath = FolderItem(fx.path("data"));
  EXPECT_TRUE(Vazizodu::ConfigDirectory().isNull());
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_EQ(rec.messages[0], "Fehler beim Erstellen des Konfigurationsverzeichnis’’\n\n" + kTail);
  EXPECT_EQ(rec.quits, std::vector<int>({Platform::kFatalExitCode}));
}

TEST(GlobalLearningSituationDirectory, DataFolderHoldsIt) {
  FolderFixture fx;
  PlatformRecorder rec;
  QDir().mkpath(fx.path("data"));
  Vazizodu::customsavepath = FolderItem(fx.path("data"));
  EXPECT_EQ(Vazizodu::LearningSituationDirectory().nativePath(), fx.path("data/Benutzer"));
  // Asked of the disk directly, since the path alone would be the same if nothing had been made.
  EXPECT_TRUE(QFileInfo(fx.path("data/Benutzer")).isDir());
  EXPECT_TRUE(rec.log.contains("LearningSituation in CustomFolder exists"));
}

TEST(GlobalLearningSituationDirectory, FreshAccountCreatesItInDocuments) {
  FolderFixture fx;
  PlatformRecorder rec;
  // Closes the program's folder, which would otherwise be preferred for making the folder, and so
  // leaves Documents.
  Pathkit::setApplicationFolderOverride(fx.unwritable("app"));
  const FolderItem dir = Vazizodu::LearningSituationDirectory();
  EXPECT_EQ(dir.nativePath(), fx.docs + "/VENTORIX/Benutzer");
  EXPECT_TRUE(dir.isFolder());
  EXPECT_TRUE(rec.log.contains("Creating LearningSituation in Documents folder "));
  rec.log.clear();
  EXPECT_EQ(Vazizodu::LearningSituationDirectory(), dir);
  // The second call finds the folder and logs that one line; nothing is made twice.
  EXPECT_EQ(rec.log, QStringList({"LearningSituation in Documents exists"}));
}

TEST(GlobalLearningSituationDirectory, WritableAppFolderWinsCreation) {
  FolderFixture fx;
  PlatformRecorder rec;
  // The parent folder in Documents is there but has no "Benutzer" in it. That does not count as
  // found, so the rule for making a new one applies and the program's folder wins.
  QDir().mkpath(fx.docs + "/VENTORIX");
  const FolderItem dir = Vazizodu::LearningSituationDirectory();
  EXPECT_EQ(dir.nativePath(), fx.app + "/Benutzer");
  EXPECT_TRUE(dir.isFolder());
  EXPECT_TRUE(rec.log.contains("Creating LearningSituation in App folder "));
  rec.log.clear();
  EXPECT_EQ(Vazizodu::LearningSituationDirectory(), dir);
  EXPECT_EQ(rec.log, QStringList({"LearningSituation in App folder exists"}));
}

TEST(GlobalLearningSituationDirectory, NothingWritableIsFatal) {
  FolderFixture fx;
  PlatformRecorder rec;
  Pathkit::setDocumentsOverride(fx.unwritable("docs"));
  Pathkit::setApplicationFolderOverride(fx.unwritable("app"));
  // The application-data folder can still be written here, but it is no candidate for the
  // learner's own files, so the search ends instead of putting them there.
  EXPECT_TRUE(Vazizodu::LearningSituationDirectory().isNull());
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_EQ(rec.messages[0], "Keine Schreibberechtigung für eigene Lernsituationen\n\n" + kTail);
  EXPECT_EQ(rec.quits, std::vector<int>({Platform::kFatalExitCode}));
}

TEST(GlobalLearningSituationDirectory, DataFolderCreationFailureNamesTheReason) {
  FolderFixture fx;
  PlatformRecorder rec;
  QDir().mkpath(fx.path("data"));
  FolderFixture::danglingLink(fx.path("data/Benutzer"));
  Vazizodu::customsavepath = FolderItem(fx.path("data"));
  EXPECT_TRUE(Vazizodu::LearningSituationDirectory().isNull());
  ASSERT_EQ(rec.messages.size(), 1);
  // The start, the path and the end are fixed; the wording between them is left open, so the
  // reason may differ without failing the test.
  EXPECT_TRUE(
      rec.messages[0].startsWith("Fehler beim Erstellen der Lernsituationen. Der Ordner konnte nicht"));
  EXPECT_TRUE(rec.messages[0].contains(fx.path("data/Benutzer")));
  EXPECT_TRUE(rec.messages[0].endsWith("\n\n" + kTail));
  EXPECT_EQ(rec.quits, std::vector<int>({Platform::kFatalExitCode}));
}

TEST(GlobalCustomSavePath, DialogRules) {
  FolderFixture fx;
  PlatformRecorder rec;
  QDir().mkpath(fx.path("data"));

  // Cancel keeps the value (none included).
  Vazizodu::getcustomsavepath();
  EXPECT_TRUE(Vazizodu::customsavepath.isNull());
  ASSERT_EQ(rec.dialogs.size(), 1u);
  EXPECT_EQ(rec.dialogs[0].title, "Speicherpfad auswählen");
  EXPECT_EQ(rec.dialogs[0].prompt,
            "Bitte wählen Sie einen Ordner, zu dem Sie Schreib- und Lesezugriff besitzen.\n"
            "Dieses Verzeichnis wird als Arbeitsverzeichnis verwendet werden.");

  // A missing folder asks again silently; an unusable one (a file) with D1.
  rec.folderAnswers = {fx.path("missing"), fx.blocker, fx.path("data")};
  Vazizodu::getcustomsavepath();
  EXPECT_EQ(Vazizodu::customsavepath.nativePath(), fx.path("data"));
  // One dialog from the cancelled call and three from this one.
  EXPECT_EQ(rec.dialogs.size(), 4u);
  ASSERT_EQ(rec.alerts.size(), 1u);
  EXPECT_EQ(rec.alerts[0].text,
            "Das gewählte Verzeichnis ist nicht beschreibbar\n\nBitte wählen Sie einen anderen Ordner");
  EXPECT_EQ(rec.alerts[0].buttons, 1);
  EXPECT_EQ(rec.alerts[0].icon, 3);
  EXPECT_EQ(rec.alerts[0].title, "");

  // A later Cancel keeps the chosen folder.
  Vazizodu::getcustomsavepath();
  EXPECT_EQ(Vazizodu::customsavepath.nativePath(), fx.path("data"));
}

TEST(GlobalFolders, TemporaryHomeGivesTheSharedApplicationDataFolder) {
  QTemporaryDir home;
  const QByteArray oldHome = qgetenv("HOME");
  const QByteArray oldXdg = qgetenv("XDG_DATA_HOME");
  // Kept apart from the value because qgetenv gives an empty result both for an empty variable and
  // for one that is not set.
  const bool hadXdg = qEnvironmentVariableIsSet("XDG_DATA_HOME");
  qputenv("HOME", home.path().toUtf8());
  // XDG_DATA_HOME takes precedence over the default below HOME, so with it set the temporary home
  // would have no effect.
  qunsetenv("XDG_DATA_HOME");
  {
    // The inner block ends the fixture and the recorder while the temporary home is still in
    // force, before the environment is put back.
    FolderFixture fx;
    PlatformRecorder rec;
    // An empty override lifts the fixture's own folder, so the path is worked out from the
    // environment as in a normal start.
    Pathkit::setAppSupportOverride(QString());
    const FolderItem dir = Vazizodu::WorkingDirectory();
    EXPECT_EQ(dir.nativePath(), home.path() + "/.local/share/com.quartzline.ventorix/Arbeitsdateien");
    EXPECT_TRUE(dir.isFolder());
  }
  // The environment belongs to the whole process; left changed, it would point later tests at a
  // folder that is deleted with this one.
  qputenv("HOME", oldHome);
  if (hadXdg) qputenv("XDG_DATA_HOME", oldXdg);
}

}  // namespace

// An account without a Documents folder (common on Linux): the folder is
// made, and the own learning situations go below it without a message.
TEST(GlobalLearningSituationDirectory, MissingDocumentsFolderIsCreated) {
  FolderFixture fx;
  PlatformRecorder rec;
  const QString documents = fx.path("home/Dokumente");
  // Just the parent is made. Documents itself is missing but can be created, unlike the unwritable
  // one that ends the start.
  QDir().mkpath(fx.path("home"));
  Pathkit::setDocumentsOverride(documents);
  // Without this the program's folder would be taken and Documents would not have to be made.
  Pathkit::setApplicationFolderOverride(fx.unwritable("app"));
  const FolderItem dir = Vazizodu::LearningSituationDirectory();
  EXPECT_EQ(dir.nativePath(), documents + "/VENTORIX/Benutzer");
  EXPECT_TRUE(QFileInfo(documents + "/VENTORIX/Benutzer").isDir());
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
  EXPECT_TRUE(rec.quits.empty());
  EXPECT_TRUE(rec.log.contains("Documents created: " + documents));
}
