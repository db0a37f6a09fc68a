// The working folder's clean-up removes files and empty folders only: a
// folder with anything in it, at any depth, refuses the switch, its
// completion after a crash and the recovery's deletion before anything is
// written; the learner's folders are named wherever the program keeps them;
// a picked working folder holding the learner's own files is told; and an
// existing writable "VENTORIX" below a write-protected Documents is used.
#include "AppTestSupport.h"
#include "FolderTree.h"
#include "LearningSituation.h"
#include "TestFiles.h"
#include "WorkingSwitch.h"
#include "WriteProtectedFolder.h"
#include "global/VexaFile.h"
#include "zip/Exceptions.h"

#include <QDateTime>
#include <QDirIterator>
#include <QMap>
#include <QProcess>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

using apptest::AppFixture;

QMap<QString, QByteArray> treeOf(const QString& folder, const QString& changing = QString()) {
  return testsupport::folderTree(folder, changing);
}

// The folder's own modification time: any item made or removed in it
// changes it.
qint64 stampOf(const QString& folder) {
  struct stat st {};
  if (::stat(QFile::encodeName(folder).constData(), &st) != 0) return -1;
  return qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

// Sets the folder's modification time to a fixed one long past.
void agePlace(const QString& folder) {
  const timespec times[2] = {{946684800, 0}, {946684800, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, 0), 0);
}

void put(const QString& file, const QByteArray& bytes) {
  ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
  ASSERT_TRUE(testsupport::writeFile(file, bytes)) << file.toStdString();
}

const QByteArray kOwn("PK\x03\x04 eigene Lernsituation", 26);

// The learner's items in the working folder, each a folder with contents
// below its first level; `top` the item the refusal names.
struct Layout {
  const char* what;
  QStringList files;  // relative to the working folder
  QString top;
};

const Layout kLayouts[] = {
    {"a data folder of an earlier run two levels deep",
     {"2024/VX/Benutzer/meine.lsi", "2024/VX/Daten/muster.lsi", "2024/VX/Voreinstellungen/config.sqlite"},
     "2024"},
    {"the data folder moved into a folder there", {"x/own/Benutzer/meine.lsi", "x/own/Daten/a"}, "x"},
    {"the learner's notes", {"Notizen/a.txt"}, "Notizen"},
    {"a file four levels deep", {"a/b/c/d/e.txt"}, "a"},
};

class WorkingNet : public AppFixture {
 protected:
  QString work() const { return path(QStringLiteral("work")); }
  void lay(const Layout& l) {
    for (const QString& f : l.files) put(work() + QLatin1Char('/') + f, kOwn + f.toUtf8());
  }
  QString refusalOf(const QString& top) const {
    return QString::fromUtf8("Im Arbeitsverzeichnis liegt der Ordner \u201E") + work() + QLatin1Char('/') + top +
           QString::fromUtf8(
               "\u201C mit Inhalt, der zu keiner Lernsituation geh\u00F6rt. Nichts davon wird beiseitegelegt "
               "oder gel\u00F6scht; das Arbeitsverzeichnis bleibt, wie es ist. Bitte verschieben Sie "
               "\u201E") +
           top + QString::fromUtf8("\u201C aus dem Arbeitsverzeichnis heraus.");
  }
};

// The switch refuses before it makes its folder for the old items or writes
// its note: the working folder stays as it was, down to its own time, and
// only the caller's staging folder (which it removes) is new.
TEST_F(WorkingNet, TheSwitchRefusesAFolderWithContentsBeforeItWritesAnything) {
  for (const Layout& l : kLayouts) {
    SCOPED_TRACE(l.what);
    QDir(work()).removeRecursively();
    lay(l);
    put(work() + QStringLiteral("/vevo.sqlite"), "alte Datenbank");
    const QString staging = WorkingSwitch::MakeStaging(work());
    put(staging + QStringLiteral("/vevo.sqlite"), "neue Datenbank");
    const QMap<QString, QByteArray> before = treeOf(work());
    agePlace(work());
    const qint64 stamp = stampOf(work());
    try {
      WorkingSwitch::Switch(work(), staging);
      ADD_FAILURE() << "not refused";
    } catch (const IOException& e) {
      EXPECT_EQ(e.Message(), refusalOf(l.top));
      EXPECT_EQ(e.ErrorNumber(), 0);
    }
    EXPECT_EQ(treeOf(work()), before);
    EXPECT_EQ(stampOf(work()), stamp);
    EXPECT_EQ(WorkingSwitch::HeldOwnFolder(work()), refusalOf(l.top));
  }
}

// Empty folders, files and a link to a folder with contents are the old
// items the switch clears: they go, the link's folder stays.
TEST_F(WorkingNet, EmptyFoldersFilesAndLinksAreClearedAndALinksFolderStays) {
  put(path(QStringLiteral("own/Benutzer/meine.lsi")), kOwn);
  ASSERT_TRUE(QDir().mkpath(work() + QStringLiteral("/leer")));
  put(work() + QStringLiteral("/alt.txt"), "alt");
  ASSERT_TRUE(QFile::link(path(QStringLiteral("own")), work() + QStringLiteral("/verweis")));
  EXPECT_EQ(WorkingSwitch::HeldOwnFolder(work()), QString());
  const QString staging = WorkingSwitch::MakeStaging(work());
  put(staging + QStringLiteral("/vevo.sqlite"), "neu");
  EXPECT_EQ(WorkingSwitch::Switch(work(), staging), QString());
  EXPECT_TRUE(QDir().rmdir(staging));  // the caller's, empty now
  EXPECT_EQ(QDir(work()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"vevo.sqlite"});
  EXPECT_EQ(treeOf(path(QStringLiteral("own"))),
            (QMap<QString, QByteArray>{{"Benutzer", "<Ordner>"}, {"Benutzer/meine.lsi", kOwn}}));
}

// An interrupted switch is completed at the start only while no old item
// is a folder with contents: then nothing moves, the note and both of the
// switch's folders stay for a later try, and the start says why.
TEST_F(WorkingNet, AnInterruptedSwitchIsNotCompletedOverAFolderWithContents) {
  for (const Layout& l : kLayouts) {
    SCOPED_TRACE(l.what);
    QDir(work()).removeRecursively();
    lay(l);
    put(work() + QStringLiteral("/.Ventorix-neu-abc123/vevo.sqlite"), "neue Datenbank");
    put(work() + QStringLiteral("/.Ventorix-neu-abc123/manifest.txt"), "vevo.sqlite\n");
    ASSERT_TRUE(QDir().mkpath(work() + QStringLiteral("/.Ventorix-alt-def456")));
    ASSERT_EQ(WorkingSwitch::WriteNameList(work() + QStringLiteral("/.Ventorix-Wechsel"),
                                           work() + QStringLiteral("/.Ventorix-Wechsel.neu"),
                                           {".Ventorix-neu-abc123", ".Ventorix-alt-def456", "vevo.sqlite",
                                            "manifest.txt"}),
              0);
    const QMap<QString, QByteArray> before = treeOf(work());
    EXPECT_EQ(WorkingSwitch::Resume(work()),
              QString::fromUtf8("Ein unterbrochenes \u00D6ffnen kann nicht abgeschlossen werden. ") +
                  refusalOf(l.top));
    EXPECT_EQ(treeOf(work()), before);
    EXPECT_TRUE(WorkingSwitch::Pending(work()));
  }
}

// The clean-up of the switch's own folders stops at a mount: a bind mount
// of the learner's data folder in a folder of the switch keeps everything
// it shows. The start's clean-up refuses it as a folder with contents
// before it deletes anything; the deletion of a folder itself never enters
// the mount either. The test runs again in a user and mount namespace of
// its own, where an ordinary user may mount; the mount goes with it.
TEST_F(WorkingNet, TheCleanUpNeverEntersAMount) {
  const char* inside = "VENTORIX_TEST_OWN_MOUNTS";
  if (!qEnvironmentVariableIsSet(inside)) {
    QProcess probe;
    probe.start(QStringLiteral("unshare"), {"--user", "--map-root-user", "--mount", "true"});
    if (!probe.waitForFinished(-1) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
      GTEST_SKIP() << "no user and mount namespace can be made here (unshare --user --mount refused)";
    QProcess again;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(inside), QStringLiteral("1"));
    again.setProcessEnvironment(env);
    again.setProcessChannelMode(QProcess::MergedChannels);
    again.start(QStringLiteral("unshare"),
                {"--user", "--map-root-user", "--mount", QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(),
                 "--gtest_filter=WorkingNet.TheCleanUpNeverEntersAMount"});
    ASSERT_TRUE(again.waitForFinished(-1));
    const QString out = QString::fromUtf8(again.readAll());
    EXPECT_EQ(again.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test."))) << out.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("[  SKIPPED ]"))) << out.toStdString();
    return;
  }
  put(path(QStringLiteral("own/Benutzer/meine.lsi")), kOwn);
  const QString aside = work() + QStringLiteral("/.Ventorix-alt-def456");
  ASSERT_TRUE(QDir().mkpath(aside + QStringLiteral("/sub/mnt")));
  put(aside + QStringLiteral("/alt.txt"), "alt");
  QProcess mount;
  mount.start(QStringLiteral("mount"), {"--bind", path(QStringLiteral("own")), aside + QStringLiteral("/sub/mnt")});
  ASSERT_TRUE(mount.waitForFinished(-1) && mount.exitStatus() == QProcess::NormalExit && mount.exitCode() == 0)
      << "mount --bind failed in the test's own namespace";
  const QMap<QString, QByteArray> before = treeOf(work());
  const QString refused = WorkingSwitch::Resume(work());
  const QMap<QString, QByteArray> afterResume = treeOf(work());
  const int deleted = VexaFile::DeleteEntireFolder(FolderItem(aside), true);
  QProcess umount;
  umount.start(QStringLiteral("umount"), {aside + QStringLiteral("/sub/mnt")});
  umount.waitForFinished(-1);
  EXPECT_EQ(refused, refusalOf(QStringLiteral(".Ventorix-alt-def456/sub")));
  EXPECT_EQ(afterResume, before);
  EXPECT_NE(deleted, 0);
  EXPECT_EQ(treeOf(path(QStringLiteral("own"))),
            (QMap<QString, QByteArray>{{"Benutzer", "<Ordner>"}, {"Benutzer/meine.lsi", kOwn}}));
  EXPECT_FALSE(QFileInfo::exists(aside + QStringLiteral("/alt.txt")));
}

// The folders the program keeps the learner's files or its settings in,
// wherever the present folder state has them, are named when a working
// folder would hold them.
TEST_F(WorkingNet, TheLearnersFoldersAreNamedWhereverTheyLie) {
  const QString support = QDir(supportDir()).filePath(QStringLiteral("com.quartzline.ventorix"));
  ASSERT_TRUE(QDir().mkpath(support));
  EXPECT_EQ(Vazizodu::WorkingFolderClash(FolderItem(support)),
            QString::fromUtf8("\u201E") + support +
                QString::fromUtf8("/Voreinstellungen\u201C (Einstellungen) ist das Arbeitsverzeichnis \u201E") +
                support +
                QString::fromUtf8("\u201C oder liegt darin; dessen Inhalt wird beim \u00D6ffnen einer "
                                  "Lernsituation ersetzt."));
  const QString chosen = path(QStringLiteral("Wahl"));
  ASSERT_TRUE(QDir().mkpath(chosen));
  Vazizodu::mUsertemplateDirectoy = FolderItem(chosen);
  EXPECT_EQ(Vazizodu::WorkingFolderClash(FolderItem(chosen)),
            QString::fromUtf8("\u201E") + chosen +
                QString::fromUtf8("/VENTORIX\u201C (Ordner der eigenen Lernsituationen) ist das "
                                  "Arbeitsverzeichnis \u201E") +
                chosen +
                QString::fromUtf8("\u201C oder liegt darin; dessen Inhalt wird beim \u00D6ffnen einer "
                                  "Lernsituation ersetzt."));
}

// A working folder's items that are no part of a learning situation: all
// but the manifest, what it names, the stores with their journals and the
// switch's own items; a folder whatever its name.
TEST_F(WorkingNet, TheItemsOfNoLearningSituationAreFound) {
  for (const char* f : {"manifest.txt", "vevo.sqlite", "prefs.sqlite", "vevo.sqlite-journal", "Logo.jpg",
                        ".Ventorix-Wechsel", ".Ventorix-neu-x/a", "Hausaufgabe.txt", "Notizen/a.txt",
                        "Bild.png/b"})
    put(work() + QLatin1Char('/') + QLatin1String(f), "x");
  put(work() + QStringLiteral("/manifest.txt"), "vevo.lsdb\nprefs.lsdb\nLogo.jpg\nBild.png\n");
  EXPECT_EQ(LearningSituation::ForeignItemsIn(FolderItem(work())),
            (QStringList{work() + "/Bild.png", work() + "/Hausaufgabe.txt", work() + "/Notizen"}));
  EXPECT_EQ(LearningSituation::ForeignItemsIn(FolderItem(path(QStringLiteral("fehlt")))), QStringList());
}

// After an opening, the files it unpacked are the learning situation's (as
// after a crash, the next start offers them to the recovery): also one its
// manifest does not list, and all of an archive without a manifest. An
// empty folder, which the opening clears with the old items, is no item of
// the learner's either; an empty folder the opening refuses ("Benutzer"),
// a file of any other name (".DS_Store" too, which the opening deletes as
// any other) and a folder with contents are.
TEST_F(WorkingNet, WhatAnOpeningUnpackedOrClearsIsNoItemOfTheLearners) {
  const struct {
    const char* what;
    QList<QPair<QString, QByteArray>> entries;
  } cases[] = {
      {"a manifest that does not list a file",
       {{"manifest.txt", "vevo.sqlite\nprefs.sqlite\n"},
        {"vevo.sqlite", "DB"},
        {"prefs.sqlite", "P"},
        {"Aufgabe.pdf", "%PDF"}}},
      {"no manifest", {{"vevo.sqlite", "DB"}, {"prefs.sqlite", "P"}, {"Logo.png", "PNG"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QDir(work()).removeRecursively();
    const QString archive = path(QStringLiteral("Aufgabe.lsi"));
    PKZip::ZipWriter w;
    for (const auto& e : c.entries)
      w.AppendEntry(e.first, e.second, QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    QFile::remove(archive);
    w.Commit(FolderItem(archive), true);
    ASSERT_FALSE(
        LearningSituation::CopyArchiv2ManifestFiles(FolderItem(archive), FolderItem(work())).isNull());
    ASSERT_TRUE(QFileInfo::exists(work() + QLatin1Char('/') + c.entries.last().first));
    ASSERT_TRUE(QDir().mkpath(work() + QStringLiteral("/leer")));
    EXPECT_EQ(LearningSituation::ForeignItemsIn(FolderItem(work())), QStringList());

    ASSERT_TRUE(QDir().mkpath(work() + QStringLiteral("/Benutzer")));
    put(work() + QStringLiteral("/.DS_Store"), "Finder");
    put(work() + QStringLiteral("/Notizen/a.txt"), kOwn);
    EXPECT_EQ(LearningSituation::ForeignItemsIn(FolderItem(work())),
              (QStringList{work() + "/.DS_Store", work() + "/Benutzer", work() + "/Notizen"}));
  }
}

// The switch's own folders are cleared of files, links and empty folders
// only: one that holds a folder with anything in it (the learner's notes
// beside an old store, a folder merely named like the switch's own) is
// refused and named at the start's clean-up, by the recovery's check and
// by the opening, and nothing is deleted, none of the other own folders
// either; the working folder stays as it was, down to its own time.
TEST_F(WorkingNet, TheSwitchsOwnFoldersHoldingAFolderWithContentsAreRefusedAndKept) {
  const Layout layouts[] = {
      {"the learner's notes beside an old store",
       {".Ventorix-alt-x7Yz01/vevo.sqlite", ".Ventorix-alt-x7Yz01/Notizen/a.txt"},
       ".Ventorix-alt-x7Yz01/Notizen"},
      {"a folder named like the switch's own",
       {".Ventorix-alt-Notizen/Briefe/a.txt"},
       ".Ventorix-alt-Notizen/Briefe"},
      {"a folder of new files",
       {".Ventorix-neu-abc123/manifest.txt", ".Ventorix-neu-abc123/a/b/c.txt"},
       ".Ventorix-neu-abc123/a"},
  };
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.what);
    QDir(work()).removeRecursively();
    lay(l);
    put(work() + QStringLiteral("/.Ventorix-neu-zzz999/prefs.sqlite"), "alte Einstellungen");
    put(work() + QStringLiteral("/.Ventorix-Wechsel.neu"), "Entwurf");
    const QMap<QString, QByteArray> before = treeOf(work());
    agePlace(work());
    const qint64 stamp = stampOf(work());
    EXPECT_EQ(WorkingSwitch::Resume(work()), refusalOf(l.top));
    EXPECT_EQ(WorkingSwitch::HeldOwnFolder(work()), refusalOf(l.top));
    alerts.clear();
    EXPECT_TRUE(
        LearningSituation::CopyArchiv2ManifestFiles(FolderItem(templateLsi()), FolderItem(work())).isNull());
    EXPECT_TRUE(anyAlertContains(QStringLiteral("basis.lsi wird nicht ge\u00F6ffnet. ") + refusalOf(l.top)));
    EXPECT_EQ(treeOf(work()), before);
    EXPECT_EQ(stampOf(work()), stamp);
  }
  // What the switch puts there goes as before: files, links (their target
  // untouched) and empty folders.
  QDir(work()).removeRecursively();
  put(path(QStringLiteral("own/Benutzer/meine.lsi")), kOwn);
  put(work() + QStringLiteral("/.Ventorix-alt-def456/vevo.sqlite"), "alte Datenbank");
  ASSERT_TRUE(QDir().mkpath(work() + QStringLiteral("/.Ventorix-alt-def456/leer")));
  ASSERT_TRUE(
      QFile::link(path(QStringLiteral("own")), work() + QStringLiteral("/.Ventorix-alt-def456/verweis")));
  put(work() + QStringLiteral("/.Ventorix-neu-abc123/manifest.txt"), "vevo.sqlite\n");
  EXPECT_EQ(WorkingSwitch::Resume(work()), QString());
  EXPECT_EQ(treeOf(work()), (QMap<QString, QByteArray>{}));
  EXPECT_EQ(treeOf(path(QStringLiteral("own"))),
            (QMap<QString, QByteArray>{{"Benutzer", "<Ordner>"}, {"Benutzer/meine.lsi", kOwn}}));
}

// Documents itself write-protected, its "VENTORIX/Benutzer" writable: the
// own learning situations stay there, also with a writable program folder.
TEST_F(WorkingNet, AWritableVentorixBelowAWriteProtectedDocumentsIsUsed) {
  put(path(QStringLiteral("docs/VENTORIX/Benutzer/meine.lsi")), kOwn);
  apptest::WriteProtectedFolder locked(root.path(), path(QStringLiteral("docs")));
  EXPECT_EQ(Vazizodu::LearningSituationDirectory().nativePath(), path(QStringLiteral("docs/VENTORIX/Benutzer")));
  EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("bin/Benutzer"))));
  EXPECT_TRUE(fatalEnds.empty());
}

// The switch's own folders that cannot be made are told with the
// system's cause in German, as the switch's other failures; nothing is
// left behind.
TEST_F(WorkingNet, TheSwitchsFoldersThatCannotBeMadeAreToldWithTheCauseInGerman) {
  const QString cause = QString::fromUtf8("Keine Berechtigung für diesen Zugriff (Permission denied).");
  const struct {
    const char* what;
    bool aside;  // the folder for the old items, else the one for the new files
    QString told;
  } cases[] = {
      {"the folder for the new files", false,
       QString::fromUtf8("Im Arbeitsverzeichnis ") + work() +
           QString::fromUtf8(" kann kein Ordner zum Entpacken angelegt werden. ") + cause},
      {"the folder for the old files", true,
       QString::fromUtf8("Im Arbeitsverzeichnis ") + work() +
           QString::fromUtf8(" kann kein Ordner für die alten Dateien angelegt werden. ") + cause},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QDir(work()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(work()));
    const QString staging = c.aside ? WorkingSwitch::MakeStaging(work()) : QString();
    if (c.aside) put(staging + QStringLiteral("/vevo.sqlite"), "neu");
    const QMap<QString, QByteArray> before = treeOf(work());
    {
      const apptest::WriteProtectedFolder locked(root.path(), work());
      try {
        if (c.aside) {
          WorkingSwitch::Switch(work(), staging);
        } else {
          WorkingSwitch::MakeStaging(work());
        }
        ADD_FAILURE() << "no failure";
      } catch (const IOException& e) {
        EXPECT_EQ(e.Message(), c.told);
        EXPECT_EQ(e.ErrorNumber(), EACCES);
      }
    }
    EXPECT_EQ(treeOf(work()), before);
  }
}

}  // namespace
