// An own data folder that is the working folder or lies in it: opening a
// learning situation replaces what the working folder holds, so each of the
// three ways to name a data folder refuses it, says why, and moves and
// stores nothing; the folders beside it and above it stay usable.
#include "AppTestSupport.h"
#include "ConfigEdit.h"
#include "DataFolders.h"
#include "Main.h"
#include "Startup.h"
#include "TestFiles.h"
#include "WriteProtectedFolder.h"

#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>

namespace {

using apptest::AppFixture;

// Where the data folder is named.
enum class Entry {
  Settings,     // Extras > Einstellungen, "eigenes Verzeichnis"
  StartupFile,  // "customFolder" of VENTORIX_conf.json
  Chooser,      // "Speicherpfad auswählen" at start (Shift held)
};

// The folder named, seen from the working folder W.
enum class Named {
  Working,        // W
  TrailingSlash,  // "W/"
  Inside,         // W/Eigene
  LinkToWorking,  // a symbolic link to W
  LinkInside,     // a symbolic link to W/Eigene
  LinkToLink,     // a symbolic link to the link to W/Eigene
  LinkToHolder,   // L/Arbeitsdateien/Eigene, L a link to the folder that holds W
  DotDot,         // W2/../Arbeitsdateien/Eigene
  SmallLetters,   // arbeitsdateien/Eigene beside W: refused where the file
                  // system does not tell the letter case apart
  Sibling,        // W2, "Arbeitsdateien2" beside W: accepted
  Parent,         // the folder that holds W: accepted
  Elsewhere,      // a folder "Arbeitsdateien" in another place: accepted
};

struct Case {
  Entry entry;
  Named named;
};

class OwnFolderInWorkingFolder : public AppFixture, public ::testing::WithParamInterface<Case> {
 protected:
  // On this file system: is "arbeitsdateien" beside W the working folder?
  bool caseBlind() const {
    QDir().mkpath(smallDir());
    return !QDir(parentDir()).entryList(QDir::Dirs).contains(QStringLiteral("arbeitsdateien"));
  }
  bool refused(Named n) const {
    if (n == Named::SmallLetters) return caseBlind();
    return n != Named::Sibling && n != Named::Parent && n != Named::Elsewhere;
  }

  Startup::Options options(Qt::KeyboardModifiers mods) const { return startupOptions(mods); }
  QString parentDir() const { return QFileInfo(workingDir()).path(); }
  QString siblingDir() const { return workingDir() + QStringLiteral("2"); }
  QString smallDir() const { return parentDir() + QStringLiteral("/arbeitsdateien"); }
  QString ownLsi() const { return path(QStringLiteral("docs/VENTORIX/Benutzer/meine.lsi")); }
  QString conf() const { return path(QStringLiteral("bin/VENTORIX_conf.json")); }

  // The named folder, made as the case needs it; `resolved` the folder it is.
  QString namedFolder(Named n, QString* resolved) {
    const QString inside = workingDir() + QStringLiteral("/Eigene");
    EXPECT_TRUE(QDir().mkpath(inside));
    EXPECT_TRUE(QDir().mkpath(siblingDir()));
    switch (n) {
      case Named::Working:
        *resolved = workingDir();
        return workingDir();
      case Named::TrailingSlash:
        *resolved = workingDir();
        return workingDir() + QStringLiteral("/");
      case Named::Inside:
        *resolved = inside;
        return inside;
      case Named::LinkToWorking:
        *resolved = workingDir();
        EXPECT_TRUE(QFile::link(workingDir(), path(QStringLiteral("Verknuepfung"))));
        return path(QStringLiteral("Verknuepfung"));
      case Named::LinkInside:
        *resolved = inside;
        EXPECT_TRUE(QFile::link(inside, path(QStringLiteral("Verknuepfung"))));
        return path(QStringLiteral("Verknuepfung"));
      case Named::LinkToLink:
        *resolved = inside;
        EXPECT_TRUE(QFile::link(inside, path(QStringLiteral("Verknuepfung"))));
        EXPECT_TRUE(QFile::link(path(QStringLiteral("Verknuepfung")), path(QStringLiteral("Verknuepfung2"))));
        return path(QStringLiteral("Verknuepfung2"));
      case Named::LinkToHolder:
        *resolved = inside;
        EXPECT_TRUE(QFile::link(parentDir(), path(QStringLiteral("Verknuepfung"))));
        return path(QStringLiteral("Verknuepfung/Arbeitsdateien/Eigene"));
      case Named::DotDot:
        *resolved = inside;
        return siblingDir() + QStringLiteral("/../Arbeitsdateien/Eigene");
      case Named::SmallLetters:
        *resolved = smallDir() + QStringLiteral("/Eigene");
        EXPECT_TRUE(QDir().mkpath(*resolved));
        return *resolved;
      case Named::Sibling:
        *resolved = siblingDir();
        return siblingDir();
      case Named::Parent:
        *resolved = parentDir();
        return parentDir();
      case Named::Elsewhere:
        *resolved = path(QStringLiteral("anderswo/Arbeitsdateien"));
        EXPECT_TRUE(QDir().mkpath(*resolved));
        return *resolved;
    }
    return QString();
  }

  static QByteArray read(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
  }
  static void write(const QString& file, const QByteArray& bytes) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    ASSERT_TRUE(testsupport::writeFile(file, bytes)) << file.toStdString();
  }
  // The texts of the alerts that speak of the working folder.
  QStringList refusals() const {
    QStringList texts;
    for (const apptest::Alert& a : alerts)
      if (a.text.contains(QStringLiteral("Arbeitsverzeichnis"))) texts << a.text;
    return texts;
  }
};

TEST_P(OwnFolderInWorkingFolder, IsRefusedAndNothingMoves) {
  const Case c = GetParam();
  // The own learning situations in their default place, the working folder
  // as the program makes it.
  const QByteArray own("PK\x03\x04 eigene Lernsituation", 26);
  write(ownLsi(), own);
  ASSERT_EQ(Vazizodu::WorkingDirectory().nativePath(), workingDir());
  QString resolved;
  const QString named = namedFolder(c.named, &resolved);
  const QString shown = FolderItem(named).nativePath();  // as the message names it
  const QByteArray startupBytes =
      QJsonDocument(QJsonObject{{QStringLiteral("customFolder"), named}}).toJson(QJsonDocument::Compact);

  Qt::KeyboardModifiers mods = Qt::NoModifier;
  if (c.entry == Entry::StartupFile) write(conf(), startupBytes);
  if (c.entry == Entry::Chooser) {
    mods = Qt::ShiftModifier;
    folderAnswers = {named};  // and then cancelled
  }
  Startup startup(options(mods));
  ASSERT_TRUE(startup.Event_Open());
  const QString placeKey = QStringLiteral("config.ProgramFolderPopup");
  const QString place = ConfigDoc::get(placeKey);
  if (c.entry == Entry::Settings) {
    ConfigEdit w;
    w.findChild<QComboBox*>(QStringLiteral("ProgramFolderPopup"))->setCurrentIndex(2);
    auto* button = w.findChild<QPushButton*>(QStringLiteral("CustomFolderButton"));
    const QString caption = button->text();
    folderAnswers = {named};
    button->click();
    if (refused(c.named)) {
      EXPECT_EQ(button->text(), caption);  // the earlier choice stays
    } else {
      w.findChild<QPushButton*>(QStringLiteral("PushSave"))->click();
    }
  }

  const QString reason = QStringLiteral("\u201E") + shown +
                         QStringLiteral(
                             "\u201C ist das Arbeitsverzeichnis oder liegt darin; dessen Inhalt wird beim "
                             "\u00D6ffnen einer Lernsituation ersetzt.");
  const QString settingsText = QStringLiteral("Verzeichnis liegt im Arbeitsverzeichnis!\n\n") + reason +
                               QStringLiteral(" Bitte anderes Verzeichnis ausw\u00E4hlen.");
  const QString chooserText =
      QStringLiteral("Das gew\u00E4hlte Verzeichnis liegt im Arbeitsverzeichnis\n\n") + reason +
      QStringLiteral(" Bitte w\u00E4hlen Sie einen anderen Ordner");
  const QString startupText = QStringLiteral("Eigenes Datenverzeichnis nicht verwendet\n\n") + reason +
                              QStringLiteral(
                                  " Das Programm verwendet daher seine Standardordner. Bitte w\u00E4hlen Sie "
                                  "unter Extras > Einstellungen ein anderes eigenes Verzeichnis.");
  const QString expected = c.entry == Entry::Settings  ? settingsText
                           : c.entry == Entry::Chooser ? chooserText
                                                       : startupText;

  if (refused(c.named)) {
    // Told once, with the folder; the chooser asks again.
    EXPECT_EQ(refusals(), QStringList{expected});
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    if (c.entry == Entry::Chooser) {
      EXPECT_EQ(folderDialogs.size(), 2);
    }
    // Nothing moved: the own learning situations are where they were, byte
    // for byte, and the working folder holds none of the data folders.
    EXPECT_EQ(read(ownLsi()), own);
    EXPECT_EQ(Vazizodu::LearningSituationDirectory().nativePath(), QFileInfo(ownLsi()).path());
    for (const char* folder : {"Benutzer", "Daten", "Voreinstellungen"}) {
      EXPECT_FALSE(QFileInfo::exists(workingDir() + QLatin1Char('/') + QLatin1String(folder))) << folder;
      EXPECT_FALSE(QFileInfo::exists(resolved + QLatin1Char('/') + QLatin1String(folder))) << folder;
    }
    // Nothing stored: no data folder, the start-up file as it was, the
    // window's place as before.
    EXPECT_TRUE(Vazizodu::customsavepath.isNull());
    if (c.entry == Entry::StartupFile)
      EXPECT_EQ(read(conf()), startupBytes);
    else
      EXPECT_FALSE(QFileInfo::exists(conf()));
    EXPECT_EQ(ConfigDoc::get(placeKey), place);
  } else {
    // The neighbours are data folders like any other.
    EXPECT_TRUE(refusals().isEmpty()) << refusals().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(QFileInfo(Vazizodu::customsavepath.nativePath()).canonicalFilePath(),
              QFileInfo(resolved).canonicalFilePath());
    if (c.entry == Entry::Settings) {
      EXPECT_EQ(read(resolved + QStringLiteral("/Benutzer/meine.lsi")), own);
      EXPECT_FALSE(QFileInfo::exists(ownLsi()));
      EXPECT_EQ(
          QJsonDocument::fromJson(read(conf())).object().value(QStringLiteral("customFolder")).toString(),
          resolved);
    } else {
      EXPECT_EQ(read(ownLsi()), own);  // naming a folder moves nothing
    }
  }
  startup.Event_Close();
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  static const char* entries[] = {"Settings", "StartupFile", "Chooser"};
  static const char* names[] = {"Working",      "TrailingSlash", "Inside",       "LinkToWorking",
                                "LinkInside",   "LinkToLink",    "LinkToHolder", "DotDot",
                                "SmallLetters", "Sibling",       "Parent",       "Elsewhere"};
  return std::string(entries[int(info.param.entry)]) + "_" + names[int(info.param.named)];
}

std::vector<Case> allCases() {
  std::vector<Case> cases;
  for (Entry e : {Entry::Settings, Entry::StartupFile, Entry::Chooser})
    for (Named n : {Named::Working, Named::TrailingSlash, Named::Inside, Named::LinkToWorking,
                    Named::LinkInside, Named::LinkToLink, Named::LinkToHolder, Named::DotDot,
                    Named::SmallLetters, Named::Sibling, Named::Parent, Named::Elsewhere})
      cases.push_back({e, n});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, OwnFolderInWorkingFolder, ::testing::ValuesIn(allCases()), caseName);

// A start-up file naming a data folder in the working folder that already
// holds the program's own folders (an earlier version moved them there):
// the start says which of them lie there and that no learning situation
// opens while they do, and asks to move them out; it moves and deletes
// nothing itself, and neither does the opening that follows.
TEST_F(OwnFolderInWorkingFolder, AStartUpFileNamingOneThatHoldsTheOwnFoldersSaysWhatGoes) {
  ASSERT_EQ(Vazizodu::WorkingDirectory().nativePath(), workingDir());
  const QByteArray own("PK\x03\x04 eigene Lernsituation", 26);
  const struct {
    const char* what;
    QString named;
    QStringList folders;  // made in `named`
    QStringList files;    // made there too, no folders
    QString told;         // after the reason
  } cases[] = {
      {"the working folder with all three",
       workingDir(),
       {"Benutzer", "Daten", "Voreinstellungen"},
       {},
       QString::fromUtf8(" In \u201E") + workingDir() +
           QString::fromUtf8(
               "\u201C liegen noch die Ordner \u201EBenutzer\u201C (eigene Lernsituationen), "
               "\u201EDaten\u201C (Muster-Lernsituationen) und \u201EVoreinstellungen\u201C "
               "(Einstellungen); solange sie dort liegen, \u00F6ffnet das Programm keine Lernsituation. "
               "Bitte verschieben Sie sie aus dem Arbeitsverzeichnis heraus und w\u00E4hlen "
               "Sie unter Extras > Einstellungen ein anderes eigenes Verzeichnis.")},
      {"a folder in it with \"Benutzer\" only, \"Daten\" a file",
       workingDir() + "/Eigene",
       {"Benutzer"},
       {"Daten"},
       QString::fromUtf8(" In \u201E") + workingDir() +
           QString::fromUtf8(
               "/Eigene\u201C liegt noch der Ordner \u201EBenutzer\u201C (eigene "
               "Lernsituationen); solange er dort liegt, \u00F6ffnet das Programm keine Lernsituation. "
               "Bitte verschieben Sie ihn aus dem Arbeitsverzeichnis heraus und w\u00E4hlen "
               "Sie unter Extras > Einstellungen ein anderes eigenes Verzeichnis.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* f : {"Benutzer", "Daten", "Voreinstellungen", "Eigene"})
      QDir(workingDir() + "/" + f).removeRecursively();
    for (const QString& f : c.folders) ASSERT_TRUE(QDir().mkpath(c.named + "/" + f));
    for (const QString& f : c.files) write(c.named + "/" + f, "keine Daten");
    if (c.folders.contains("Benutzer")) write(c.named + "/Benutzer/meine.lsi", own);
    const QByteArray startupBytes =
        QJsonDocument(QJsonObject{{QStringLiteral("customFolder"), c.named}}).toJson(QJsonDocument::Compact);
    write(conf(), startupBytes);
    alerts.clear();
    {
      Startup startup(options(Qt::NoModifier));
      ASSERT_TRUE(startup.Event_Open());
      // "Neu" then refuses, naming the first of them, and deletes nothing.
      const size_t before = alerts.size();
      startup.MainWindow()->runCommand(QStringLiteral("FileNew"));
      ASSERT_EQ(alerts.size(), before + 1) << messages.join(QLatin1Char('|')).toStdString();
      EXPECT_TRUE(alerts.back().text.startsWith(
          QString::fromUtf8("Fehler beim Laden der Lernsituation\n\nbasis.lsi wird nicht ge\u00F6ffnet. Im "
                            "Arbeitsverzeichnis liegt \u201E") +
          (c.named == workingDir() ? workingDir() + "/Benutzer\u201C (eigene Lernsituationen). "
                                   : c.named + "\u201C mit \u201E" + c.named +
                                         "/Benutzer\u201C (eigene Lernsituationen). ")))
          << alerts.back().text.toStdString();
      EXPECT_FALSE(Vazizodu::isFileOpen);
      alerts.pop_back();
      startup.Event_Close();
    }
    EXPECT_EQ(
        refusals(),
        QStringList{QString::fromUtf8("Eigenes Datenverzeichnis nicht verwendet\n\n\u201E") + c.named +
                    QString::fromUtf8("\u201C ist das Arbeitsverzeichnis oder liegt darin; dessen Inhalt "
                                      "wird beim \u00D6ffnen einer Lernsituation ersetzt. Das Programm "
                                      "verwendet daher seine Standardordner.") +
                    c.told});
    // All of it where it was, the start-up file as it was.
    for (const QString& f : c.folders) EXPECT_TRUE(QFileInfo(c.named + "/" + f).isDir()) << f.toStdString();
    if (c.folders.contains("Benutzer")) {
      EXPECT_EQ(read(c.named + "/Benutzer/meine.lsi"), own);
    }
    EXPECT_TRUE(Vazizodu::customsavepath.isNull());
    EXPECT_EQ(read(conf()), startupBytes);
    cleanGlobals();
  }
}

// A start-up file naming a data folder whose "Benutzer" holds the working
// folder: not used, and the start does not call its own folders ones that
// lie in the working folder.
TEST_F(OwnFolderInWorkingFolder, AStartUpFileNamingOneThatHoldsTheWorkingFolderSaysNoMore) {
  const QString named = path(QStringLiteral("daten"));
  Pathkit::setAppSupportOverride(named + QStringLiteral("/Benutzer/com.quartzline.ventorix"));
  ASSERT_TRUE(QDir().mkpath(named + QStringLiteral("/Benutzer/com.quartzline.ventorix")));
  write(named + QStringLiteral("/Benutzer/meine.lsi"), "eigene Lernsituation");
  write(conf(), QJsonDocument(QJsonObject{{QStringLiteral("customFolder"), named}}).toJson());
  alerts.clear();
  {
    Startup startup(options(Qt::NoModifier));
    ASSERT_TRUE(startup.Event_Open());
    startup.Event_Close();
  }
  const QStringList told = refusals();
  ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(told[0].startsWith(QStringLiteral("Eigenes Datenverzeichnis nicht verwendet\n\n")));
  EXPECT_TRUE(
      told[0].endsWith(QString::fromUtf8(" Das Programm verwendet daher seine Standardordner. Bitte "
                                         "w\u00E4hlen Sie unter Extras > Einstellungen "
                                         "ein anderes eigenes Verzeichnis.")))
      << told[0].toStdString();
  EXPECT_FALSE(told[0].contains(QStringLiteral("aus dem Arbeitsverzeichnis heraus")))
      << told[0].toStdString();
  EXPECT_EQ(read(named + QStringLiteral("/Benutzer/meine.lsi")), "eigene Lernsituation");
  EXPECT_TRUE(Vazizodu::customsavepath.isNull());
  cleanGlobals();
}

// An application-data folder that cannot be made (its parent is write-
// protected) is told when the program needs it. Naming a data folder only
// looks where the working folder is: each way of naming one, and the move
// to it, adds no message of its own about that folder.
class UncreatableApplicationDataFolder : public AppFixture {};

TEST_F(UncreatableApplicationDataFolder, IsNotToldAgainWhenADataFolderIsNamed) {
  const QString supportMessage = QStringLiteral("Das Verzeichnis f\u00FCr die internen Programmdaten");
  const auto told = [&] {
    int n = 0;
    for (const QString& m : messages) n += m.startsWith(supportMessage);
    return n;
  };
  const QString own = path(QStringLiteral("Eigen"));
  ASSERT_TRUE(QDir().mkpath(own));
  ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("geschuetzt"))));
  const QString support = path(QStringLiteral("geschuetzt/com.quartzline.ventorix"));
  Pathkit::setAppSupportOverride(support);
  apptest::WriteProtectedFolder protect(root.path(), path(QStringLiteral("geschuetzt")));

  // The start tells it (the chooser comes, since the folder is missing; it
  // is cancelled).
  Startup startup(startupOptions());
  ASSERT_TRUE(startup.Event_Open());
  EXPECT_GE(told(), 1);
  ASSERT_EQ(folderDialogs, QStringList{QStringLiteral("Speicherpfad ausw\u00E4hlen")});

  const struct {
    const char* what;
    std::function<void()> name;
  } ways[] = {
      {"\"Speicherpfad ausw\u00E4hlen\"",
       [&] {
         folderAnswers = {own};
         Vazizodu::getcustomsavepath();
       }},
      {"customFolder of VENTORIX_conf.json",
       [&] {
         QFile conf(path(QStringLiteral("bin/VENTORIX_conf.json")));
         ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
         conf.write(QJsonDocument(QJsonObject{{QStringLiteral("customFolder"), own}}).toJson());
         conf.close();
         Startup::readStartupFile(path(QStringLiteral("bin")), false);
       }},
      {"Einstellungen, \"eigenes Verzeichnis\"",
       [&] {
         ConfigEdit w;
         w.findChild<QComboBox*>(QStringLiteral("ProgramFolderPopup"))->setCurrentIndex(2);
         folderAnswers = {own};
         auto* button = w.findChild<QPushButton*>(QStringLiteral("CustomFolderButton"));
         button->click();
         EXPECT_EQ(button->text(), own);
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.what);
    Vazizodu::customsavepath = FolderItem();
    messages.clear();
    way.name();
    EXPECT_EQ(told(), 0) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(QFileInfo::exists(support));
  }
  // The move to the named folder checks it the same way; only its search
  // for the present settings folder, whose standard place is the
  // application-data folder, needs that folder and tells it.
  messages.clear();
  QString problem;
  DataFolders::moveTo(DataFolders::OwnFolder, own, &problem);
  EXPECT_EQ(told(), 1) << messages.join(QLatin1Char('|')).toStdString();
  startup.Event_Close();
}

}  // namespace
