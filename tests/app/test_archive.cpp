// The archive and manifest rules: unsafe entry names and manifest lines are
// refused without touching anything outside the working folder; an older
// learning situation (manifest naming vevo.lsdb, missing columns) opens and
// is topped up.
#include "AppTestSupport.h"
#include "ExfatStick.h"
#include "FolderTree.h"
#include "LearningSituation.h"
#include "Lifecycle.h"
#include "Main.h"
#include "RawNames.h"
#include "SchemaTopUp.h"
#include "StatementCount.h"
#include "TestFiles.h"
#include "TestPaths.h"
#include "WorkingSwitch.h"
#include "WriteProtectedFolder.h"
#include "Zip64Archives.h"
#include "db/DatabaseException.h"
#include "system/ErrorText.h"
#include "system/FileNames.h"
#include "zip/ZipReader.h"
#include "zip/ZipWriter.h"

#include <QFileInfo>
#include <QMap>
#include <QUrl>

#include <sys/fsuid.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <functional>
#include <limits>
#include <optional>

namespace {

using apptest::AppFixture;

class ArchiveTest : public AppFixture {
 protected:
  // Writes an archive of (name, content) entries. Names may hold the
  // placeholders "xx/", "yy_" and "ww_", written as "../", "/et" and "a\\b"
  // (the writer itself refuses such names). Only the name fields of the
  // local headers and of the central directory are rewritten; the
  // compressed data and the checksums stay as the writer made them, so the
  // result does not depend on what the compressor happens to produce.
  QString writeArchive(const QString& file, const QList<QPair<QString, QByteArray>>& entries) {
    PKZip::ZipWriter w;
    for (const auto& e : entries) w.AppendEntry(e.first, e.second, QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    w.Commit(FolderItem(file), true);
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    EXPECT_TRUE(unsafeNames(bytes)) << file.toStdString();
    f.seek(0);
    f.write(bytes);
    f.close();
    return file;
  }
  // A copy of the template database under `name`, changed by `statements`.
  QString templateCopy(const QString& name, const QStringList& statements) {
    const QString file = path(name);
    EXPECT_TRUE(QFile::copy(testpaths::share(QStringLiteral("vevo.sqlite")), file));
    QFile(file).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    SQLiteDatabase db(file);
    EXPECT_TRUE(db.Connect());
    for (const QString& sql : statements)
      EXPECT_TRUE(db.ExecuteSQL(sql)) << sql.toStdString() << db.ErrorMessage().toStdString();
    db.Close();
    return file;
  }
  // An archive holding the database file `database` as `entry` beside the
  // template's preferences, both named in its manifest.
  QString databaseArchive(const QString& archiveName, const QString& entry, const QString& database) {
    QFile db(database);
    EXPECT_TRUE(db.open(QIODevice::ReadOnly));
    QFile prefs(testpaths::share(QStringLiteral("prefs.sqlite")));
    EXPECT_TRUE(prefs.open(QIODevice::ReadOnly));
    return writeArchive(path(archiveName),
                        {{"manifest.txt", (entry + QStringLiteral("\nprefs.sqlite\n")).toUtf8()},
                         {entry, db.readAll()},
                         {"prefs.sqlite", prefs.readAll()}});
  }
  // The template's database and preferences, the bytes an archive holds
  // of them.
  static void readTemplateStores(QByteArray& database, QByteArray& preferences) {
    QFile db(testpaths::share(QStringLiteral("vevo.sqlite")));
    ASSERT_TRUE(db.open(QIODevice::ReadOnly));
    QFile prefs(testpaths::share(QStringLiteral("prefs.sqlite")));
    ASSERT_TRUE(prefs.open(QIODevice::ReadOnly));
    database = db.readAll();
    preferences = prefs.readAll();
  }
  // The opening of `archive`, whose bytes were `before`, was refused with
  // `refusal`: nothing is open, the working folder is empty and the archive
  // is as it was.
  void expectRefusedUnchanged(const QString& archive, const QByteArray& before, const QString& refusal) {
    EXPECT_FALSE(Vazizodu::isFileOpen);
    EXPECT_TRUE(anyAlertContains(refusal))
        << (alerts.empty() ? messages.join('|') : alerts.front().text).toStdString();
    EXPECT_EQ(FileNames::list(workingDir()), QStringList());
    QFile f(archive);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly) && f.readAll() == before);
  }
  // Puts the unsafe names into the name fields (same lengths), walking the
  // central directory from its end record. False on an unexpected layout.
  static bool unsafeNames(QByteArray& zip) {
    return testsupport::patchNameFields(zip, [&zip](qsizetype at, qsizetype length) {
      QByteArray name = zip.mid(at, length);
      name.replace("xx/", "../").replace("yy_", "/et").replace("ww_", "a\\b");
      if (name.size() != length) return false;
      zip.replace(at, length, name);
      return true;
    });
  }
  QString working(const QString& name) const { return QDir(workingDir()).filePath(name); }
  void touch(const QString& file, const QByteArray& content = "x") {
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
  }
};

TEST_F(ArchiveTest, EntryNamesAreMappedAndTheFolderEmptiedFirst) {
  QDir().mkpath(workingDir());
  touch(working(".versteckt"));
  touch(working("alt.txt"));
  const QString archive = writeArchive(
      path("alt.lsi"),
      {{"manifest.txt", "vevo.lsdb\nprefs.sqlite\n"}, {"vevo.lsdb", "DB"}, {"prefs.sqlite", "P"}});
  const FolderItem manifest =
      LearningSituation::CopyArchiv2ManifestFiles(FolderItem(archive), FolderItem(workingDir()));
  ASSERT_FALSE(manifest.isNull());
  EXPECT_EQ(manifest.nativePath(), working("manifest.txt"));
  EXPECT_TRUE(QFileInfo::exists(working("vevo.sqlite")));
  EXPECT_TRUE(QFileInfo::exists(working("prefs.sqlite")));
  EXPECT_FALSE(QFileInfo::exists(working("alt.txt")));
  EXPECT_FALSE(QFileInfo::exists(working(".versteckt")));
}

TEST_F(ArchiveTest, UnsafeEntryNamesAreRefusedBeforeAnythingIsTouched) {
  QDir().mkpath(workingDir());
  touch(working("bleibt.txt"));
  // The placeholder name in the archive and the name it becomes.
  const struct {
    const char* placeholder;
    const char* real;
  } names[] = {{"xx/boese.txt", "../boese.txt"},
               {"xx/xx/boese.txt", "../../boese.txt"},
               {"yy_c.txt", "/etc.txt"},
               {"ww_oese.txt", "a\\boese.txt"}};
  for (const auto& n : names) {
    for (const bool named : {true, false}) {
      SCOPED_TRACE(std::string(n.real) + (named ? " named" : " not named"));
      alerts.clear();
      const QByteArray manifest =
          named ? QByteArray("vevo.sqlite\n") + n.real + "\n" : QByteArray("vevo.sqlite\n");
      const QString archive = writeArchive(
          path("boese.lsi"), {{"manifest.txt", manifest}, {QString::fromLatin1(n.placeholder), "B"}});
      const FolderItem result =
          LearningSituation::CopyArchiv2ManifestFiles(FolderItem(archive), FolderItem(workingDir()));
      EXPECT_TRUE(result.isNull());
      // Only a path the manifest names is an invalid manifest path.
      EXPECT_EQ(anyAlertContains(QString::fromUtf8("Ungültiger Pfad in Manifest-Datei :") + n.real), named);
      if (!named) {
        EXPECT_TRUE(
            anyAlertContains(QString::fromUtf8("enthält einen Eintrag mit unzulässigem Namen: ") + n.real));
      }
      EXPECT_TRUE(QFileInfo::exists(working("bleibt.txt")));
      EXPECT_FALSE(QFileInfo::exists(working("manifest.txt")));
    }
  }
  EXPECT_FALSE(QFileInfo::exists(QDir(supportDir()).filePath("com.quartzline.ventorix/boese.txt")));
  EXPECT_FALSE(QFileInfo::exists(QDir(supportDir()).filePath("boese.txt")));
}

// A file the manifest names but the archive lacks is said while packing
// and while deleting, each time; the opening says nothing of it.
TEST_F(ArchiveTest, AMissingManifestFileIsReportedWhilePackingAndDeleting) {
  QDir().mkpath(workingDir());
  const QString archive =
      writeArchive(path("luecke.lsi"), {{"manifest.txt", "vevo.sqlite\nprefs.sqlite\nfehlt Ş王.txt\n"},
                                        {"vevo.sqlite", "DB"},
                                        {"prefs.sqlite", "P"}});
  const QString text =
      QString::fromUtf8("Die in der Manifest-Datei aufgeführte Datei 'fehlt Ş王.txt' existiert nicht.");
  const FolderItem manifest =
      LearningSituation::CopyArchiv2ManifestFiles(FolderItem(archive), FolderItem(workingDir()));
  ASSERT_FALSE(manifest.isNull());
  EXPECT_EQ(messages.count(text), 0);
  for (int save = 1; save <= 2; ++save)
    ASSERT_FALSE(
        LearningSituation::CopyManifestFiles2Archive(manifest, FolderItem(path("wieder.lsi"))).isNull());
  EXPECT_EQ(messages.count(text), 2);
  LearningSituation::DeleteManifestFiles(manifest);
  EXPECT_EQ(messages.count(text), 3);
  EXPECT_FALSE(QFileInfo::exists(working("vevo.sqlite")));
  EXPECT_FALSE(QFileInfo::exists(working("manifest.txt")));
}

// A switch over old files of the same names, interrupted after each of its
// renames (the old items aside, then each new one in, the old one of its
// name aside first), is completed at the next start: the working folder
// then holds exactly the new files, nothing old and none of the switch's
// own items.
TEST_F(ArchiveTest, ASwitchInterruptedAfterAnyRenameIsCompletedWithTheNewFilesOnly) {
  const QString stagingName = QStringLiteral(".Ventorix-neu-k1ll3d");
  const QString asideName = QStringLiteral(".Ventorix-alt-k1ll3d");
  ASSERT_TRUE(WorkingSwitch::IsOwnItem(stagingName));
  ASSERT_TRUE(WorkingSwitch::IsOwnItem(asideName));
  const QMap<QString, QByteArray> fresh = {
      {"manifest.txt", "vevo.sqlite\nprefs.sqlite\n"}, {"prefs.sqlite", "neue P"}, {"vevo.sqlite", "neue DB"}};
  // The renames in the order the switch makes them.
  const QList<QPair<QString, QString>> renames = {
      {"alt Ş王.txt", asideName + "/alt Ş王.txt"},
      {stagingName + "/manifest.txt", "manifest.txt"},
      {"prefs.sqlite", asideName + "/prefs.sqlite"},
      {stagingName + "/prefs.sqlite", "prefs.sqlite"},
      {"vevo.sqlite", asideName + "/vevo.sqlite"},
      {stagingName + "/vevo.sqlite", "vevo.sqlite"},
  };
  for (int done = 0; done <= renames.size(); ++done) {
    SCOPED_TRACE(done);
    QDir(workingDir()).removeRecursively();
    touch(working("vevo.sqlite"), "alte DB");
    touch(working("prefs.sqlite"), "alte P");
    touch(working(QString::fromUtf8("alt Ş王.txt")), "alt");
    for (auto it = fresh.begin(); it != fresh.end(); ++it) touch(working(stagingName + "/" + it.key()), it.value());
    ASSERT_TRUE(QDir().mkpath(working(asideName)));
    QByteArray note = QUrl::toPercentEncoding(stagingName) + '\n' + QUrl::toPercentEncoding(asideName) + '\n';
    for (const QString& name : fresh.keys()) note += QUrl::toPercentEncoding(name) + '\n';
    touch(working(WorkingSwitch::NoteName()), note);
    for (int i = 0; i < done; ++i)
      ASSERT_TRUE(QFile::rename(working(renames[i].first), working(renames[i].second)));
    ASSERT_TRUE(WorkingSwitch::Pending(workingDir()));

    EXPECT_EQ(WorkingSwitch::Resume(workingDir()), QString());
    EXPECT_FALSE(WorkingSwitch::Pending(workingDir()));
    QMap<QString, QByteArray> now;
    for (const QString& name :
         QDir(workingDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
      QFile f(working(name));
      now[name] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<folder>");
    }
    EXPECT_EQ(now, fresh);
  }
}

TEST_F(ArchiveTest, NoArchiveLeavesTheFolderAlone) {
  QDir().mkpath(workingDir());
  touch(working("bleibt.txt"));
  touch(path("text.lsi"), "kein Archiv");
  EXPECT_TRUE(
      LearningSituation::CopyArchiv2ManifestFiles(FolderItem(path("text.lsi")), FolderItem(workingDir()))
          .isNull());
  EXPECT_TRUE(anyAlertContains("ist Fehler -200 aufgetreten."));
  EXPECT_TRUE(QFileInfo::exists(working("bleibt.txt")));
}

TEST_F(ArchiveTest, UnsafeManifestLinesAreNeitherPackedNorDeleted) {
  QDir().mkpath(workingDir());
  touch(QDir(supportDir()).filePath("com.quartzline.ventorix/draussen.txt"), "fremd");
  touch(path("ganz-draussen.txt"), "fremd");
  touch(working("daten.txt"), "drin");
  touch(working("vevo.sqlite"), "DB");
  touch(working("prefs.sqlite"), "P");
  touch(working("manifest.txt"), "// Kommentar\n'auch Kommentar\ndaten.txt\n../draussen.txt\n" +
                                     path("ganz-draussen.txt").toUtf8() +
                                     "\nfehlt.txt\nvevo.sqlite\nprefs.sqlite\n");
  const FolderItem manifest(working("manifest.txt"));
  // The files of the folder as an opening records them: deleted when
  // named, the files outside never.
  ASSERT_EQ(WorkingSwitch::WriteNameList(
                LearningSituation::UnpackRecordOf(FolderItem(workingDir())).nativePath(), path("record.neu"),
                {"daten.txt", "manifest.txt", "prefs.sqlite", "vevo.sqlite"}),
            0);

  const auto lines = LearningSituation::ReadManifest(manifest);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0].kind, LearningSituation::ManifestLine::Kind::File);
  EXPECT_EQ(lines[1].kind, LearningSituation::ManifestLine::Kind::Invalid);
  EXPECT_EQ(lines[2].kind, LearningSituation::ManifestLine::Kind::Invalid);
  EXPECT_EQ(lines[3].kind, LearningSituation::ManifestLine::Kind::Missing);

  const QString target = path("gepackt.lsi");
  ASSERT_FALSE(LearningSituation::CopyManifestFiles2Archive(manifest, FolderItem(target)).isNull());
  EXPECT_TRUE(messages.contains(QString::fromUtf8("Ungültiger Pfad in Manifest-Datei :../draussen.txt")));
  EXPECT_TRUE(messages.contains(
      QString::fromUtf8("Die in der Manifest-Datei aufgeführte Datei 'fehlt.txt' existiert nicht.")));
  // Unpack the result elsewhere: only the manifest and the inside files.
  const QString check = path("check");
  QDir().mkpath(check);
  ASSERT_FALSE(LearningSituation::CopyArchiv2ManifestFiles(FolderItem(target), FolderItem(check)).isNull());
  QStringList entries = QDir(check).entryList(QDir::Files);
  entries.sort();
  EXPECT_EQ(entries, QStringList({"daten.txt", "manifest.txt", "prefs.sqlite", "vevo.sqlite"}));

  messages.clear();
  LearningSituation::DeleteManifestFiles(manifest);
  EXPECT_FALSE(QFileInfo::exists(working("daten.txt")));
  EXPECT_FALSE(QFileInfo::exists(working("manifest.txt")));
  EXPECT_TRUE(QFileInfo::exists(QDir(supportDir()).filePath("com.quartzline.ventorix/draussen.txt")));
  EXPECT_TRUE(QFileInfo::exists(path("ganz-draussen.txt")));
}

// A manifest that the record of the opening does not name (put beside the
// unpacked files by hand) is none of the program's files: leaving the folder
// deletes what the record names and keeps the manifest byte for byte.
TEST_F(ArchiveTest, AManifestTheRecordDoesNotNameStays) {
  const QByteArray text = "daten.txt\nvevo.sqlite\nprefs.sqlite\n";
  touch(working("manifest.txt"), text);
  touch(working("daten.txt"), "drin");
  touch(working("vevo.sqlite"), "DB");
  touch(working("prefs.sqlite"), "P");
  const FolderItem folder(workingDir());
  ASSERT_EQ(WorkingSwitch::WriteNameList(LearningSituation::UnpackRecordOf(folder).nativePath(), path("record.neu"),
                                         {"daten.txt", "prefs.sqlite", "vevo.sqlite"}),
            0);
  LearningSituation::DeleteWorkingFiles(FolderItem(working("manifest.txt")), folder);
  EXPECT_EQ(QDir(workingDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{"manifest.txt"});
  QFile kept(working("manifest.txt"));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), text);
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

// One rule gives an entry's name in the working folder and the name its
// manifest line looks up: white space at the ends trimmed, an ending
// ".lsdb" read as ".sqlite", ".lsdb" inside a name left as it is.
TEST_F(ArchiveTest, EntriesAndManifestLinesAreKeptUnderOneName) {
  struct Case {
    const char* name;
    const char* kept;
  } cases[] = {{"vevo.lsdb", "vevo.sqlite"},
               {"VEVO.LSDB", "VEVO.sqlite"},
               {".lsdb", ".lsdb"},
               {"prefs.sqlite", "prefs.sqlite"},
               {"Preise.lsdb.txt", "Preise.lsdb.txt"},
               {"alt.lsdb.lsdb", "alt.lsdb.sqlite"},
               {"Foto.png ", "Foto.png"},
               {"Foto.png\u00A0", "Foto.png"},
               {" vevo.lsdb\t", "vevo.sqlite"}};
  for (const Case& c : cases)
    EXPECT_EQ(LearningSituation::KeptName(QString::fromUtf8(c.name)), QString::fromUtf8(c.kept)) << c.name;
}

TEST_F(ArchiveTest, ArchivesWithoutTheirDatabasesOrWithADotEntryAreRefusedUntouched) {
  const QByteArray manifest = "vevo.sqlite\nprefs.sqlite\n";
  const struct {
    const char* what;
    QList<QPair<QString, QByteArray>> entries;
    const char* message;
  } cases[] = {
      {"no main database",
       {{"manifest.txt", "prefs.sqlite\n"}, {"prefs.sqlite", "P"}},
       "fehlt ihre Datenbank vevo.sqlite"},
      {"no manifest and no main database", {{"prefs.sqlite", "P"}}, "fehlt ihre Datenbank vevo.sqlite"},
      {"listed but not packed",
       {{"manifest.txt", manifest}, {"vevo.sqlite", "DB"}},
       "fehlt ihre Datenbank prefs.sqlite"},
      {"packed but not listed",
       {{"manifest.txt", "vevo.sqlite\n"}, {"vevo.sqlite", "DB"}, {"prefs.sqlite", "P"}},
       "Die Manifest-Datei der Lernsituation fehlt.lsi nennt ihre Datenbank prefs.sqlite nicht."},
      {"an entry named '.'",
       {{"manifest.txt", manifest}, {".", "x"}, {"vevo.sqlite", "DB"}, {"prefs.sqlite", "P"}},
       "enth\u00E4lt einen Eintrag mit unzul\u00E4ssigem Namen: ."},
  };
  QDir().mkpath(workingDir());
  touch(working("bleibt.txt"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    alerts.clear();
    const QString archive = writeArchive(path("fehlt.lsi"), c.entries);
    LearningSituation::UnpackReport report;
    EXPECT_TRUE(LearningSituation::CopyArchiv2ManifestFiles(FolderItem(archive), FolderItem(workingDir()), &report)
                    .isNull());
    EXPECT_TRUE(report.refused);
    EXPECT_TRUE(anyAlertContains(QString::fromUtf8(c.message)));
    EXPECT_TRUE(QFileInfo::exists(working("bleibt.txt")));
    EXPECT_FALSE(QFileInfo::exists(working("manifest.txt")));
  }
}

// Two entries that would be unpacked as one file, and a name the writer
// would write back as another, refuse the archive before anything is
// unpacked, the two names or the one told readably (a byte that is no
// UTF-8 as \xE4). The writer keeps its entries sorted by name.
TEST_F(ArchiveTest, EntriesForOneFileAndNamesThatWouldNotComeBackAreRefusedBeforeAnythingIsUnpacked) {
  const QString heading =
      QString::fromUtf8("Fehler beim Laden der Lernsituation\n\nDie Lernsituation namen.lsi ");
  const auto twoFor = [&](const char* file, const char* first, const char* second) {
    return heading + QString::fromUtf8("enthält zwei Einträge, die beide als Datei „") +
           QString::fromUtf8(file) + QString::fromUtf8("“ entpackt würden: „") + QString::fromUtf8(first) +
           QString::fromUtf8("“ und „") + QString::fromUtf8(second) +
           QString::fromUtf8("“. Einer der beiden ginge dabei verloren.");
  };
  const auto unsafe = [&](const char* name) {
    return heading + QString::fromUtf8("enthält einen Eintrag mit unzulässigem Namen: ") +
           QString::fromUtf8(name);
  };
  const struct {
    const char* what;
    QList<QPair<QString, QByteArray>> extra;  // beside the manifest and the stores
    QList<QPair<QByteArray, QByteArray>> renamed;
    QByteArray listed;  // more lines of the manifest
    QString message;
  } cases[] = {
      {"bytes that are no UTF-8 under the UTF-8 flag",
       {{"u8bad_#.png", "eins"}, {"u8bad_%.png", "zwei"}},
       {{"u8bad_#.png", "u8bad_\xE4.png"}, {"u8bad_%.png", "u8bad_\xF6.png"}},
       "",
       unsafe("u8bad_\\xE4.png")},
      {"a blank at the end",
       {{"sp.png", "eins"}, {"sp.png#", "zwei"}},
       {{"sp.png#", "sp.png "}},
       "",
       twoFor("sp.png", "sp.png", "sp.png ")},
      {"one name twice, of one size",
       {{"dup.png", "eins"}, {"dup.pn#", "zwei"}},
       {{"dup.pn#", "dup.png"}},
       "",
       twoFor("dup.png", "dup.png", "dup.png")},
      {".lsdb beside .sqlite",
       {{"Z.lsdb", "eins"}, {"Z.sqlite", "zwei!"}},
       {},
       "Z.sqlite\n",
       twoFor("Z.sqlite", "Z.lsdb", "Z.sqlite")},
      {"a colon",
       {{"xy#z.png", "eins"}, {"xy_z.png", "zwei"}},
       {{"xy#z.png", "xy:z.png"}},
       "",
       unsafe("xy:z.png")},
      {"a colon the manifest names",
       {{"xy#z.png", "eins"}},
       {{"xy#z.png", "xy:z.png"}},
       "xy:z.png\n",
       QString::fromUtf8(
           "Fehler beim Laden der Lernsituation\n\nUngültiger Pfad in Manifest-Datei :xy:z.png")},
  };
  QDir().mkpath(workingDir());
  touch(working("bleibt.txt"), "vorher");
  const QString parent = QFileInfo(workingDir()).absolutePath();
  const QStringList besideBefore = FileNames::list(parent);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    alerts.clear();
    messages.clear();
    // Each case from the same folder, whatever the one before left.
    QDir(workingDir()).removeRecursively();
    QFile::remove(LearningSituation::UnpackRecordOf(FolderItem(workingDir())).nativePath());
    touch(working("bleibt.txt"), "vorher");
    QList<QPair<QString, QByteArray>> entries = {{"manifest.txt", "vevo.sqlite\nprefs.sqlite\n" + c.listed},
                                                 {"vevo.sqlite", "DB"},
                                                 {"prefs.sqlite", "P"}};
    entries += c.extra;
    const QString archive = path("namen.lsi");
    QFile::remove(archive);
    PKZip::ZipWriter w;
    for (const auto& e : entries) w.AppendEntry(e.first, e.second, QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    w.Commit(FolderItem(archive), true);
    ASSERT_TRUE(testsupport::renameEntries(archive, c.renamed));
    LearningSituation::UnpackReport report;
    EXPECT_TRUE(
        LearningSituation::CopyArchiv2ManifestFiles(FolderItem(archive), FolderItem(workingDir()), &report)
            .isNull());
    EXPECT_TRUE(report.refused);
    EXPECT_EQ(alerts.size(), 1u) << messages.join('|').toStdString();
    EXPECT_EQ(alerts.empty() ? QString() : alerts.front().text, c.message);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    // Nothing unpacked, nothing recorded, nothing beside the folder.
    EXPECT_EQ(FileNames::list(workingDir()), QStringList{"bleibt.txt"});
    EXPECT_EQ(testsupport::folderTree(workingDir()), (QMap<QString, QByteArray>{{"bleibt.txt", "vorher"}}));
    EXPECT_EQ(FileNames::list(parent), besideBefore);
  }
}

// A manifest line and an entry name are compared as one Unicode form: an
// entry named in NFD (as macOS tools write names) that the manifest names
// in NFC is the file of that line; it is saved back under its own name and
// bytes, and closing deletes it. An NFC and an NFD entry with a line each
// stay two files.
TEST_F(ArchiveTest, AManifestLineFindsItsEntryInTheOtherUnicodeForm) {
  const QString nfc = QString::fromUtf8("Bild_\u00E4.png");
  const QString nfd = QString::fromUtf8("Bild_a\u0308.png");
  ASSERT_NE(nfc.toUtf8(), nfd.toUtf8());
  const struct {
    const char* what;
    QList<QPair<QString, QByteArray>> pictures;
    QByteArray listed;
  } cases[] = {
      {"the NFD entry, the NFC line", {{nfd, "zerlegt"}}, nfc.toUtf8() + "\n"},
      {"the NFC entry, the NFD line", {{nfc, "vereint"}}, nfd.toUtf8() + "\n"},
      {"both, with a line each",
       {{nfc, "vereint"}, {nfd, "zerlegt"}},
       nfc.toUtf8() + "\n" + nfd.toUtf8() + "\n"},
  };
  ConfigDoc::initializeA();
  Main main;
  Lifecycle lc(main);
  lc.setLogin([] { return true; });
  QByteArray database, preferences;
  ASSERT_NO_FATAL_FAILURE(readTemplateStores(database, preferences));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    messages.clear();
    alerts.clear();
    QList<QPair<QString, QByteArray>> entries = {{"manifest.txt", "vevo.sqlite\nprefs.sqlite\n" + c.listed},
                                                 {"vevo.sqlite", database},
                                                 {"prefs.sqlite", preferences}};
    entries += c.pictures;
    const QString archive = writeArchive(path("form.lsi"), entries);
    lc.OpenLearningSituation(FolderItem(archive));
    ASSERT_TRUE(Vazizodu::isFileOpen) << messages.join('|').toStdString();
    const QString again = path("wieder.lsi");
    QFile::remove(again);
    ASSERT_FALSE(
        LearningSituation::CopyManifestFiles2Archive(Vazizodu::manifestfile(), FolderItem(again)).isNull());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    EXPECT_TRUE(alerts.empty());
    QMap<QByteArray, QByteArray> saved;
    for (const auto& [name, bytes] : testsupport::archiveEntries(again)) saved.insert(name.toUtf8(), bytes);
    for (const auto& [name, bytes] : c.pictures)
      EXPECT_EQ(saved.value(name.toUtf8()), bytes) << name.toStdString();
    EXPECT_EQ(saved.size(), 3 + c.pictures.size());
    ASSERT_TRUE(lc.CloseLearningSituation());
    EXPECT_EQ(FileNames::list(workingDir()), QStringList());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
  }
}

// Every entry of an archive as other tools write it comes back under the
// name its manifest line and the save use, with its own bytes: UTF-8 bytes
// without the UTF-8 flag (as Info-ZIP's zip stores the system's names), a
// blank or a no-break space at the end, ".lsdb" inside a name. An entry
// named as the working folder's switch names its own items is refused by
// name, and the archive and the working folder stay as they were.
TEST_F(ArchiveTest, EveryEntryComesBackUnderItsOwnNameOrTheArchiveIsRefusedUnchanged) {
  const QByteArray nfc = QString::fromUtf8("Bild_\u00E4.png").toUtf8();
  const QByteArray nfd = QString::fromUtf8("Bild_a\u0308.png").toUtf8();
  const QString heading = QString::fromUtf8("Fehler beim Laden der Lernsituation\n\n");
  const auto unsafe = [&](const char* name) {
    return heading +
           QString::fromUtf8("Die Lernsituation namen.lsi enthält einen Eintrag mit unzulässigem Namen: ") +
           QString::fromUtf8(name);
  };
  const auto invalidLine = [&](const char* name) {
    return heading + QString::fromUtf8("Ungültiger Pfad in Manifest-Datei :") + QString::fromUtf8(name);
  };
  const struct {
    const char* what;
    QByteArray written;  // the entry as the writer writes it (ASCII)
    QByteArray stored;   // its name field, of the same length
    bool unflagged;      // flag bit 11 cleared
    QByteArray listed;   // its manifest line; empty: none
    QByteArray savedAs;  // its name in the saved archive; empty: refused
    QString refusal;
  } cases[] = {
      {"UTF-8 without the flag", "Bild_##.png", nfc, true, nfc, nfc, QString()},
      {"UTF-8 in NFD without the flag, an NFC line", "Bild_a##.png", nfd, true, nfc, nfd, QString()},
      {"a blank at the end", "Foto.png#", "Foto.png ", false, "Foto.png ", "Foto.png", QString()},
      {"a no-break space at the end", "Foto.png##", "Foto.png\xC2\xA0", false, "Foto.png\xC2\xA0", "Foto.png",
       QString()},
      {".lsdb inside the name", "Preise.lsdb.txt", "Preise.lsdb.txt", false, "Preise.lsdb.txt",
       "Preise.lsdb.txt", QString()},
      {"the switch's note, listed", ".Ventorix-Wechsel", ".Ventorix-Wechsel", false, ".Ventorix-Wechsel", "",
       invalidLine(".Ventorix-Wechsel")},
      {"the switch's note in capitals", ".VENTORIX-WECHSEL", ".VENTORIX-WECHSEL", false, "", "",
       unsafe(".VENTORIX-WECHSEL")},
      {"the switch's new folder", ".Ventorix-neu-abc123", ".Ventorix-neu-abc123", false, "", "",
       unsafe(".Ventorix-neu-abc123")},
      {"the switch's old folder, listed", ".Ventorix-alt-abc123", ".Ventorix-alt-abc123", false,
       ".Ventorix-alt-abc123", "", invalidLine(".Ventorix-alt-abc123")},
  };
  QByteArray database, preferences;
  ASSERT_NO_FATAL_FAILURE(readTemplateStores(database, preferences));
  ConfigDoc::initializeA();
  Main main;
  Lifecycle lc(main);
  lc.setLogin([] { return true; });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    messages.clear();
    alerts.clear();
    const QString archive = path("namen.lsi");
    QFile::remove(archive);
    PKZip::ZipWriter w;
    const QByteArray manifest = "vevo.sqlite\nprefs.sqlite\n" + (c.listed.isEmpty() ? "" : c.listed + "\n");
    for (const auto& [name, bytes] :
         QList<QPair<QString, QByteArray>>{{"manifest.txt", manifest},
                                           {"vevo.sqlite", database},
                                           {"prefs.sqlite", preferences},
                                           {QString::fromLatin1(c.written), "Inhalt"}})
      w.AppendEntry(name, bytes, QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    w.Commit(FolderItem(archive), true);
    ASSERT_TRUE(testsupport::renameEntries(archive, {{c.written, c.stored}}));
    if (c.unflagged) {
      ASSERT_TRUE(testsupport::withoutUtf8Flag(archive, {c.stored}));
    }
    const QByteArray before = testsupport::fileBytes(archive);
    lc.OpenLearningSituation(FolderItem(archive));
    if (c.savedAs.isEmpty()) {
      expectRefusedUnchanged(archive, before, c.refusal);
      continue;
    }
    if (!Vazizodu::isFileOpen) {
      ADD_FAILURE() << "not opened: "
                    << (alerts.empty() ? messages.join('|') : alerts.front().text).toStdString();
      continue;
    }
    const QString again = path("wieder.lsi");
    QFile::remove(again);
    EXPECT_FALSE(
        LearningSituation::CopyManifestFiles2Archive(Vazizodu::manifestfile(), FolderItem(again)).isNull());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    EXPECT_TRUE(alerts.empty()) << alerts.front().text.toStdString();
    QMap<QByteArray, QByteArray> saved;
    for (const auto& [name, bytes] : testsupport::archiveEntries(again)) saved.insert(name.toUtf8(), bytes);
    EXPECT_EQ(saved.value(c.savedAs), "Inhalt") << QList<QByteArray>(saved.keys()).join('|').toStdString();
    EXPECT_EQ(saved.size(), 4);
    ASSERT_TRUE(lc.CloseLearningSituation());
    EXPECT_EQ(FileNames::list(workingDir()), QStringList());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
  }
}

// On a working folder that folds case (exFAT, as on a USB stick) "Case.png"
// and "case.png" are one file: the archive is refused by name before the
// opening is done, of one size as of two, and the working folder and the
// archive stay as they were. One picture opens and is saved there as
// anywhere.
TEST_F(ArchiveTest, TwoEntriesADiskThatFoldsCaseMakesOneAreRefusedByName) {
  QDir().mkpath(QFileInfo(workingDir()).absolutePath());
  testsupport::ExfatStick stick(path("stick.img"), workingDir(), 0);
  if (!stick.mount()) GTEST_SKIP() << stick.why().toStdString();
  const QString refusal = QString::fromUtf8(
      "Fehler beim Laden der Lernsituation\n\nDie Lernsituation stick.lsi wird nicht geöffnet. Der Eintrag "
      "„Case.png“ kommt im Arbeitsverzeichnis nicht unter seinem Namen mit seinem Inhalt an und ginge beim "
      "Speichern verloren. So geht es etwa zwei Einträgen, deren Namen sich nur in Groß- und Kleinschreibung "
      "unterscheiden, auf einem Datenträger, der beide nicht unterscheidet (einem USB-Stick, einem "
      "Netzlaufwerk). Das Arbeitsverzeichnis bleibt, wie es ist.");
  const struct {
    const char* what;
    QList<QPair<QString, QByteArray>> pictures;
    QString refusal;  // empty: it opens and is saved
  } cases[] = {
      {"one size", {{"Case.png", "gross"}, {"case.png", "klein"}}, refusal},
      {"two sizes", {{"Case.png", "gross"}, {"case.png", "ganz klein"}}, refusal},
      {"one picture", {{"Case.png", "gross"}}, QString()},
  };
  QByteArray database, preferences;
  ASSERT_NO_FATAL_FAILURE(readTemplateStores(database, preferences));
  ConfigDoc::initializeA();
  Main main;
  Lifecycle lc(main);
  lc.setLogin([] { return true; });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    messages.clear();
    alerts.clear();
    QByteArray listed = "vevo.sqlite\nprefs.sqlite\n";
    for (const auto& picture : c.pictures) listed += picture.first.toUtf8() + "\n";
    const QString archive =
        writeArchive(path("stick.lsi"),
                     QList<QPair<QString, QByteArray>>{
                         {"manifest.txt", listed}, {"vevo.sqlite", database}, {"prefs.sqlite", preferences}} +
                         c.pictures);
    const QByteArray before = testsupport::fileBytes(archive);
    lc.OpenLearningSituation(FolderItem(archive));
    if (!c.refusal.isEmpty()) {
      expectRefusedUnchanged(archive, before, c.refusal);
      continue;
    }
    ASSERT_TRUE(Vazizodu::isFileOpen)
        << (alerts.empty() ? messages.join('|') : alerts.front().text).toStdString();
    const QString again = path("wieder.lsi");
    QFile::remove(again);
    EXPECT_FALSE(
        LearningSituation::CopyManifestFiles2Archive(Vazizodu::manifestfile(), FolderItem(again)).isNull());
    QMap<QString, QByteArray> saved;
    for (const auto& [name, bytes] : testsupport::archiveEntries(again)) saved.insert(name, bytes);
    for (const auto& [name, bytes] : c.pictures) EXPECT_EQ(saved.value(name), bytes) << name.toStdString();
    ASSERT_TRUE(lc.CloseLearningSituation());
    EXPECT_EQ(FileNames::list(workingDir()), QStringList());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
  }
}

// A file the opening unpacked that a save leaves out is told at each save:
// one the manifest does not list, and without a manifest one whose name
// begins with ".".
TEST_F(ArchiveTest, AnUnpackedFileASaveLeavesOutIsTold) {
  const struct {
    const char* what;
    QList<QPair<QString, QByteArray>> entries;
    QString message;
  } cases[] = {
      {"not listed",
       {{"manifest.txt", "vevo.sqlite\nprefs.sqlite\n"},
        {"vevo.sqlite", "DB"},
        {"prefs.sqlite", "P"},
        {"fremd.bin", "f"}},
       QString::fromUtf8("Die Datei 'fremd.bin' der Lernsituation ist in der Manifest-Datei nicht aufgeführt "
                         "und wird nicht "
                         "gespeichert.")},
      {"three not listed, told in one message",
       {{"manifest.txt", "vevo.sqlite\nprefs.sqlite\n"},
        {"vevo.sqlite", "DB"},
        {"prefs.sqlite", "P"},
        {"a.bin", "a"},
        {"b.bin", "b"},
        {"c.bin", "c"}},
       QString::fromUtf8("Die Dateien 'a.bin', 'b.bin' und 'c.bin' der Lernsituation sind in der Manifest-Datei "
                         "nicht aufgeführt und werden nicht gespeichert.")},
      {"no manifest, a dot name",
       {{"vevo.sqlite", "DB"}, {"prefs.sqlite", "P"}, {".notiz", "n"}},
       QString::fromUtf8(
           "Die Datei '.notiz' der Lernsituation wird nicht gespeichert: ohne Manifest-Datei bleiben "
           "Dateien, deren Name mit einem Punkt beginnt, außen vor.")},
  };
  QDir().mkpath(workingDir());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    messages.clear();
    const QString archive = writeArchive(path("aussen.lsi"), c.entries);
    const FolderItem manifest =
        LearningSituation::CopyArchiv2ManifestFiles(FolderItem(archive), FolderItem(workingDir()));
    ASSERT_FALSE(manifest.isNull());
    EXPECT_TRUE(messages.isEmpty());
    for (int save = 1; save <= 2; ++save)
      ASSERT_FALSE(
          LearningSituation::CopyManifestFiles2Archive(manifest, FolderItem(path("wieder.lsi"))).isNull());
    // Once at each save, in one message; the stores of this small archive
    // are no databases, which the reopening after each save tells.
    EXPECT_EQ(messages.count(c.message), 2) << messages.join('|').toStdString();
    EXPECT_EQ(messages.filter(QStringLiteral("gespeichert")).size(), 2) << messages.join('|').toStdString();
    LearningSituation::DeleteWorkingFiles(manifest, FolderItem(workingDir()));
  }
}

// The file names of an archive's entries, in archive order.
QStringList entryNames(const QString& archive) {
  QStringList names;
  PKZip::ZipReader r(FolderItem(archive), false);
  if (r.CurrentIndex() < 0) return names;
  do names << r.CurrentName();
  while (r.MoveNext(nullptr));
  return names;
}

// Every entry is unpacked, with a manifest or without one (then the
// manifest that the opening returns does not exist); closing removes every
// file the opening put there, so the next start finds nothing to recover.
// Saved without a manifest, the folder's items are packed as they are.
TEST_F(ArchiveTest, EveryEntryIsUnpackedAndClosingLeavesNothingBehind) {
  QByteArray database, preferences;
  ASSERT_NO_FATAL_FAILURE(readTemplateStores(database, preferences));
  const struct {
    const char* what;
    QList<QPair<QString, QByteArray>> entries;
    QStringList files;  // the working folder after the opening
  } cases[] = {
      {"an entry the manifest does not name",
       {{"manifest.txt", "// Liste\nvevo.lsdb\nprefs.sqlite\n"},
        {"vevo.lsdb", database},
        {"prefs.sqlite", preferences},
        {"fremd.bin", QByteArray(5000, 'f')}},
       {"fremd.bin", "manifest.txt", "prefs.sqlite", "vevo.sqlite"}},
      {"no manifest",
       {{"vevo.sqlite", database}, {"prefs.sqlite", preferences}, {QString::fromUtf8("Notiz \u00FC.txt"), "n"}},
       {QString::fromUtf8("Notiz \u00FC.txt"), "prefs.sqlite", "vevo.sqlite"}},
  };
  ConfigDoc::initializeA();
  Main main;
  Lifecycle lc(main);
  lc.setLogin([] { return true; });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    messages.clear();
    alerts.clear();
    const QString archive = writeArchive(path("alles.lsi"), c.entries);
    lc.OpenLearningSituation(FolderItem(archive));
    ASSERT_TRUE(Vazizodu::isFileOpen) << messages.join('|').toStdString();
    EXPECT_EQ(Vazizodu::manifestfile().nativePath(), working("manifest.txt"));
    QStringList files = QDir(workingDir()).entryList(QDir::Files | QDir::Hidden);
    files.sort();
    EXPECT_EQ(files, c.files);
    EXPECT_TRUE(alerts.empty()) << alerts.front().text.toStdString();

    const bool withManifest = c.files.contains("manifest.txt");
    if (!withManifest) {
      // Saved and opened again: the folder's items, and no manifest.
      const QString again = path("wieder.lsi");
      ASSERT_FALSE(LearningSituation::CopyManifestFiles2Archive(Vazizodu::manifestfile(), FolderItem(again)).isNull());
      QStringList names = entryNames(again);
      names.sort();
      EXPECT_EQ(names, c.files);
      ASSERT_TRUE(lc.CloseLearningSituation());
      EXPECT_EQ(Lifecycle::workingFolderEntryCount(), 0);
      lc.OpenLearningSituation(FolderItem(again));
      ASSERT_TRUE(Vazizodu::isFileOpen);
      EXPECT_TRUE(Datenbank::existsInTable("SEOTags", "products"));
    }
    ASSERT_TRUE(lc.CloseLearningSituation());
    EXPECT_EQ(Lifecycle::workingFolderEntryCount(), 0)
        << QDir(workingDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join('|').toStdString();
    EXPECT_FALSE(messages.contains(QStringLiteral("Fehler beim Kopieren der Lernsituation.")));
  }
}

// Packing without a manifest: every item of the folder whose name does not
// begin with ".", a subfolder as an empty folder entry; no manifest is
// made, and a link is left out.
TEST_F(ArchiveTest, PackingWithoutAManifestTakesTheFoldersItems) {
  QDir().mkpath(workingDir());
  touch(working("vevo.sqlite"), "DB");
  touch(working("prefs.sqlite"), "P");
  touch(working(".versteckt"), "v");
  touch(working("bilder/innen.png"), "i");
  touch(path("draussen.txt"), "fremd");
  ASSERT_TRUE(QFile::link(path("draussen.txt"), working("verweis.txt")));
  const QString target = path("ohne.lsi");
  ASSERT_FALSE(
      LearningSituation::CopyManifestFiles2Archive(FolderItem(working("manifest.txt")), FolderItem(target)).isNull());
  QStringList names = entryNames(target);
  names.sort();
  EXPECT_EQ(names, (QStringList{"bilder/", "prefs.sqlite", "vevo.sqlite"}));
}

// Packing without a manifest refuses, by its name and before anything is
// written, an item whose name is not UTF-8: no archive entry gives such a
// name back, and leaving the file out would lose it without a word.
TEST_F(ArchiveTest, PackingWithoutAManifestRefusesANameThatIsNotUtf8) {
  const testsupport::RemovedAtEnd cleanup(root.path());
  QDir().mkpath(workingDir());
  touch(working("vevo.sqlite"), "DB");
  touch(working("prefs.sqlite"), "P");
  ASSERT_TRUE(testsupport::writeRaw(working(testsupport::latin1Name("Bericht_\xe4.txt")), "des Lernenden"));
  const QString target = path("ohne.lsi");
  touch(target, "das alte Archiv");
  messages.clear();
  EXPECT_TRUE(
      LearningSituation::CopyManifestFiles2Archive(FolderItem(working("manifest.txt")), FolderItem(target))
          .isNull());
  EXPECT_TRUE(anyAlertContains(
      "Der Name \u201EBericht_\\xE4.txt\u201C l\u00E4sst sich nicht unver\u00E4ndert ins Archiv schreiben."))
      << messages.join('|').toStdString();
  QFile old(target);
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), "das alte Archiv");
  EXPECT_EQ(QDir(root.path()).entryList(QStringList{"*.lsi*"}, QDir::Files | QDir::Hidden),
            QStringList{"ohne.lsi"});
}

TEST_F(ArchiveTest, AnArchiveThatWouldExpandTooFarIsRefusedBeforeAnythingIsWritten) {
  // The main database claims 3 GiB in its local header and in the central
  // directory; the archive itself is a few hundred bytes.
  QString archive = writeArchive(
      path("bombe.lsi"),
      {{"manifest.txt", "vevo.sqlite\nprefs.sqlite\n"}, {"vevo.sqlite", "DB"}, {"prefs.sqlite", "P"}});
  QFile f(archive);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  QByteArray bytes = f.readAll();
  const qsizetype local = bytes.indexOf("vevo.sqlite") - 30;
  const qsizetype central = bytes.indexOf("vevo.sqlite", local + 31) - 46;
  ASSERT_EQ(bytes.mid(local, 4), QByteArray::fromHex("504B0304"));
  ASSERT_EQ(bytes.mid(central, 4), QByteArray::fromHex("504B0102"));
  bytes.replace(local + 22, 4, QByteArray::fromHex("000000C0"));
  bytes.replace(central + 24, 4, QByteArray::fromHex("000000C0"));
  f.seek(0);
  f.write(bytes);
  f.close();
  QDir().mkpath(workingDir());
  touch(working("bleibt.txt"));

  EXPECT_EQ(LearningSituation::UnpackLimitFor(bytes.size()), LearningSituation::kUnpackFloor);
  EXPECT_TRUE(
      LearningSituation::CopyArchiv2ManifestFiles(FolderItem(archive), FolderItem(workingDir())).isNull());
  EXPECT_TRUE(anyAlertContains(
      "Beim Laden von bombe.lsi ist Fehler -206 aufgetreten.\nThe file is too large for the zip archive "
      "format."));
  EXPECT_TRUE(QFileInfo::exists(working("bleibt.txt")));
  EXPECT_EQ(QDir(workingDir()).entryList(QDir::Files | QDir::Hidden), QStringList{"bleibt.txt"});
}

TEST_F(ArchiveTest, TheUnpackLimitFollowsTheArchiveSize) {
  using namespace LearningSituation;
  constexpr qint64 MiB = qint64(1) << 20;
  constexpr qint64 most = std::numeric_limits<qint64>::max();
  const struct {
    qint64 archive;
    qint64 limit;
  } cases[] = {
      {0, kUnpackFloor},
      {1 * MiB, kUnpackFloor},
      {100 * MiB, 100 * MiB * kUnpackRatio},
      {qint64(1) << 40, (qint64(1) << 40) * kUnpackRatio},
      {most, most},
  };
  for (const auto& c : cases) EXPECT_EQ(UnpackLimitFor(c.archive), c.limit) << c.archive;
}

// The free disk is checked against the unpacked size and a reserve in
// proportion to it: a small learning situation opens on a nearly full disk,
// and a refusal says that the disk is too full and how much is needed.
TEST_F(ArchiveTest, TheFreeDiskIsCheckedWithAReserveInProportion) {
  using namespace LearningSituation;
  constexpr qint64 MiB = qint64(1) << 20;
  constexpr qint64 most = std::numeric_limits<qint64>::max();
  const struct {
    qint64 unpacked;
    qint64 freeBytes;
    const char* text;  // empty: it fits
  } cases[] = {
      {1 * MiB, 2 * MiB, ""},
      {1 * MiB, 5 * MiB / 4, ""},
      {4 * MiB, 5 * MiB - 1, "Der Datentr\u00E4ger ist zu voll, um \u015Eirket \u738B.lsi zu \u00F6ffnen.\n\n"
                             "Entpackt belegt die Lernsituation 4,0 MB; mit Reserve werden 5,0 MB freier Platz "
                             "ben\u00F6tigt, frei sind 5,0 MB."},
      {100 * MiB, 110 * MiB, "Entpackt belegt die Lernsituation 100,0 MB; mit Reserve werden 125,0 MB freier "
                             "Platz ben\u00F6tigt, frei sind 110,0 MB. Bitte schaffen Sie 15,0 MB Platz"},
      {0, 0, ""},
      {most, -1, ""},  // free space not known
      {most, most - 1, "mit Reserve werden"},
  };
  for (const auto& c : cases) {
    const QString text = DiskTooFullText(QString::fromUtf8("\u015Eirket \u738B.lsi"), c.unpacked, c.freeBytes);
    if (*c.text == 0)
      EXPECT_TRUE(text.isEmpty()) << c.unpacked << " / " << c.freeBytes << " " << text.toStdString();
    else
      EXPECT_TRUE(text.contains(QString::fromUtf8(c.text))) << text.toStdString();
  }
  EXPECT_EQ(DiskNeedFor(most), most);
  EXPECT_GT(FreeBytesAt(FolderItem(path("noch/nicht/da"))), 0);
}

TEST_F(ArchiveTest, OnlineDocumentTypeCodesFitTheVersion) {
  struct Case {
    int version;
    QList<int> taken;
    int order, shipping;
  } cases[] = {
      {10, {1, 2, 11, 12}, 30, 35}, {7, {}, 30, 35},       {6, {1, 2, 3}, 11, 12},
      {6, {11, 12}, 30, 35},        {3, {11, 30}, 31, 35}, {8, {30, 35}, 31, 36},
  };
  for (const Case& c : cases) {
    const auto codes = SchemaTopUp::onlineNoteTypeCodes(c.version, c.taken);
    EXPECT_EQ(codes.order, c.order) << c.version;
    EXPECT_EQ(codes.shipping, c.shipping) << c.version;
  }
}

TEST_F(ArchiveTest, OlderLearningSituationIsOpenedAndToppedUp) {
  // An older main database: columns, tables and rows missing, a clear password.
  const QString old = templateCopy(
      "alt.lsdb", {"ALTER TABLE products DROP COLUMN SEOTags", "ALTER TABLE products DROP COLUMN name3",
                   "ALTER TABLE customers DROP COLUMN CorporateName",
                   "ALTER TABLE customers DROP COLUMN CorporateAddressAddition",
                   "ALTER TABLE notes DROP COLUMN WasProcessed", "DROP TABLE onlinepaymenttypes",
                   "DELETE FROM notetypes WHERE sindex IN (30, 35)",
                   "UPDATE user SET password = 'anna1234' WHERE _rowid = 1"});
  const QString archive = databaseArchive("Altversion.lsi", "vevo.lsdb", old);
  ConfigDoc::initializeA();
  Main main;
  Lifecycle lc(main);
  lc.setLogin([] { return true; });
  lc.OpenLearningSituation(FolderItem(archive));
  ASSERT_TRUE(Vazizodu::isFileOpen);
  EXPECT_TRUE(QFileInfo::exists(QDir(workingDir()).filePath("vevo.sqlite")));
  for (const char* col : {"SEOTags", "name3"}) EXPECT_TRUE(Datenbank::existsInTable(col, "products")) << col;
  EXPECT_TRUE(Datenbank::existsInTable("CorporateName", "customers"));
  EXPECT_TRUE(Datenbank::existsInTable("WasProcessed", "notes"));
  const auto db = Datenbank::db();
  auto rs = db->SelectSQL("SELECT Type FROM onlinepaymenttypes ORDER BY OrderPos");
  ASSERT_TRUE(rs.has_value());
  ASSERT_EQ(rs->Rows().size(), 2u);
  EXPECT_EQ(rs->Value(0, 0).toString(), "Vorkasse");
  rs = db->SelectSQL(
      QString::fromUtf8("SELECT sindex FROM notetypes WHERE Name LIKE 'Onlinebestellung%' ORDER BY sindex"));
  ASSERT_TRUE(rs.has_value());
  ASSERT_EQ(rs->Rows().size(), 2u);
  EXPECT_EQ(rs->Value(0, 0).toInt(), 30);
  EXPECT_EQ(rs->Value(1, 0).toInt(), 35);
  rs = db->SelectSQL("SELECT count(*) FROM notetypes WHERE sindex IN (11, 12)");
  EXPECT_EQ(rs->Value(0, 0).toInt(), 2);  // Retourenschein and Retoure keep theirs
  rs = db->SelectSQL("SELECT password FROM user WHERE _rowid = 1");
  EXPECT_TRUE(Datenbank::IsPasswordHash(rs->Value(0, 0).toString()));
  EXPECT_TRUE(Datenbank::CheckPassword("user", "1", "anna1234"));
  EXPECT_TRUE(log.contains(
      "Main :: OpenLearningSituation : Lernsituation um die Spalte SEOTags in products ergänzt "));
  EXPECT_TRUE(
      log.contains("Main :: OpenLearningSituation : Lernsituation um CorporateName, CorporateAddressAddition "
                   "in customers ergänzt "));

  // A second top-up on the current database adds and logs nothing.
  log.clear();
  SchemaTopUp::TopUpSchema();
  for (const QString& line : log)
    EXPECT_FALSE(line.contains(QString::fromUtf8("ergänzt"))) << line.toStdString();
  EXPECT_TRUE(lc.CloseLearningSituation());
}

// The upgrade steps on a copy of the template database changed by
// `statements`, opened as the main database alone.
class UpgradeTest : public ArchiveTest {
 protected:
  QString file;
  void SetUp() override {
    ArchiveTest::SetUp();
    file = templateCopy("alt.sqlite", {});
  }
  void TearDown() override {
    Datenbank::deinitialize();
    Datenbank::setMainAppDir(FolderItem());
    PrefDoc::deinitializeA();
    PrefDoc::setMainAppDir(FolderItem());
    ArchiveTest::TearDown();
  }
  void change(const QStringList& statements) {
    SQLiteDatabase db(file);
    ASSERT_TRUE(db.Connect());
    for (const QString& sql : statements) ASSERT_TRUE(db.ExecuteSQL(sql)) << sql.toStdString();
    db.Close();
  }
  void open() {
    const QString prefs = path("prefs.sqlite");
    ASSERT_TRUE(QFile::copy(testpaths::share(QStringLiteral("prefs.sqlite")), prefs));
    QFile(prefs).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    PrefDoc::setMainAppDir(FolderItem(prefs));
    PrefDoc::initializeA();
    ASSERT_TRUE(PrefDoc::initialized());
    Datenbank::setMainAppDir(FolderItem(file));
    Datenbank::initializeA();
    ASSERT_TRUE(Datenbank::initialised());
  }
  static int scalar(const QString& sql) { return Datenbank::db()->SelectSQL(sql)->Value(0, 0).toInt(); }
};

TEST_F(UpgradeTest, AFailingStepLeavesTheDatabaseAsItWasAndSaysWhichStep) {
  // Step "unitid" would add its column; the later payment-type step fails
  // on a table that refuses its second row.
  change({"ALTER TABLE noteitems DROP COLUMN unitid", "DROP TABLE onlinepaymenttypes",
          "CREATE TABLE onlinepaymenttypes (Type varchar CHECK (Type <> 'Rechnung'), OrderPos Integer, "
          "_rowid Integer PRIMARY KEY NOT NULL)"});
  open();
  const QByteArray before = fileHash(file);
  try {
    SchemaTopUp::TopUpSchema();
    ADD_FAILURE() << "no refusal";
  } catch (const DatabaseException& e) {
    EXPECT_TRUE(e.message().contains(QString::fromUtf8("Zahlungsarten des Onlineshops")))
        << e.message().toStdString();
    EXPECT_TRUE(e.message().contains(QString::fromUtf8("Es wurde nichts verändert.")))
        << e.message().toStdString();
  }
  EXPECT_FALSE(Datenbank::existsInTable("unitid", "noteitems"));
  EXPECT_EQ(Datenbank::UserVersion(), 10);
  EXPECT_EQ(scalar("SELECT count(*) FROM onlinepaymenttypes"), 0);
  Datenbank::deinitialize();
  EXPECT_EQ(fileHash(file), before);
}

// The orders and newsletter steps test their key column, not only the
// table: a table of that name without it makes the creation fail, which is
// shown and logged, and the upgrade goes on; the version stays.
TEST_F(UpgradeTest, ATableWithoutItsKeyColumnIsReportedAndTheUpgradeGoesOn) {
  const struct {
    const char* table;
    const char* replacement;
    const char* failure;
  } cases[] = {
      {"orders", "CREATE TABLE orders (orderDate DATE)", "Bestelltabelle konnte nicht hinzugefügt werden."},
      {"Newsletter", "CREATE TABLE Newsletter (ID Integer, Content Text)",
       "Newsletter Tabelle konnte nicht hinzugefügt werden."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    QFile::remove(file);
    QFile::remove(path("prefs.sqlite"));
    ASSERT_TRUE(QFile::copy(testpaths::share(QStringLiteral("vevo.sqlite")), file));
    QFile(file).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    change({QStringLiteral("DROP TABLE %1").arg(QString::fromLatin1(c.table)), QString::fromLatin1(c.replacement),
            "PRAGMA user_version = 10"});
    open();
    messages.clear();
    log.clear();
    SchemaTopUp::TopUpSchema();
    const QString text = QString::fromUtf8("Das Update der Lernsituationsdatei auf eine neue Version ist "
                                           "fehlgeschlagen. ") +
                         QString::fromUtf8(c.failure);
    EXPECT_EQ(messages, QStringList{text});
    bool logged = false;
    for (const QString& line : log) logged = logged || line.contains(text + QStringLiteral(" SQLFEHLER = "));
    EXPECT_TRUE(logged) << log.join('|').toStdString();
    EXPECT_EQ(Datenbank::UserVersion(), 10);
    Datenbank::deinitialize();
    PrefDoc::deinitializeA();
  }
}

// A version outside 0 to 9 names no step: none of the core's runs, the
// version is written back unchanged, and the missing columns are added all
// the same.
TEST_F(UpgradeTest, AVersionThatNamesNoStepIsKeptAndTheDatabaseToppedUp) {
  for (const int version : {12, -1, -3, 32, 999}) {
    SCOPED_TRACE(version);
    Datenbank::deinitialize();
    PrefDoc::deinitializeA();
    QFile::remove(file);
    QFile::remove(path("prefs.sqlite"));
    ASSERT_TRUE(QFile::copy(testpaths::share(QStringLiteral("vevo.sqlite")), file));
    QFile(file).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // PaymentMode is the column of a core step: it stays missing.
    change({"ALTER TABLE cashsaleitems DROP COLUMN TimeSt", "ALTER TABLE notes DROP COLUMN PaymentMode",
            QStringLiteral("PRAGMA user_version = %1").arg(version)});
    open();
    log.clear();
    EXPECT_NO_THROW(SchemaTopUp::TopUpSchema());
    EXPECT_EQ(Datenbank::UserVersion(), version);
    EXPECT_TRUE(Datenbank::existsInTable("TimeSt", "cashsaleitems"));
    EXPECT_FALSE(Datenbank::existsInTable("PaymentMode", "notes"));
    EXPECT_TRUE(log.contains(QString::fromUtf8(
        "Main :: OpenLearningSituation : Lernsituation um die Spalte TimeSt in cashsaleitems ergänzt ")))
        << log.join('|').toStdString();
  }
}

TEST_F(UpgradeTest, AllPendingStepsRunAtOneOpeningAndTheTopUpAtEvery) {
  // An older database: version 7, so the core's steps 7 to 9 are pending
  // too, and columns of later steps missing.
  change({"ALTER TABLE notes DROP COLUMN PaymentMode", "ALTER TABLE products DROP COLUMN SEOTags",
          "ALTER TABLE notes DROP COLUMN WasProcessed", "PRAGMA user_version = 7"});
  open();  // the opening runs the core's step 7
  SchemaTopUp::TopUpSchema();
  EXPECT_EQ(Datenbank::UserVersion(), Datenbank::kCurrentSchemaVersion);
  for (const auto& [table, column] : {std::pair{"notes", "PaymentMode"}, std::pair{"products", "SEOTags"},
                                      std::pair{"notes", "WasProcessed"}})
    EXPECT_TRUE(Datenbank::existsInTable(column, table)) << column;

  // At the current version the top-up still runs: a column removed now is
  // added again, and the version stays.
  ASSERT_TRUE(Datenbank::db()->ExecuteSQL("ALTER TABLE products DROP COLUMN SEOTags"));
  SchemaTopUp::TopUpSchema();
  EXPECT_TRUE(Datenbank::existsInTable("SEOTags", "products"));
  EXPECT_EQ(Datenbank::UserVersion(), Datenbank::kCurrentSchemaVersion);

  // On a complete database it adds and logs nothing.
  log.clear();
  SchemaTopUp::TopUpSchema();
  EXPECT_EQ(Datenbank::UserVersion(), Datenbank::kCurrentSchemaVersion);
  for (const QString& line : log)
    EXPECT_FALSE(line.contains(QString::fromUtf8("ergänzt"))) << line.toStdString();
}

TEST_F(UpgradeTest, ALearningSituationWithoutTheTimeOfItsReceiptLinesGetsTheColumn) {
  // Written before the register line's time had a column.
  change({"ALTER TABLE cashsaleitems DROP COLUMN TimeSt", "PRAGMA user_version = 10"});
  open();
  const int lines = scalar("SELECT count(*) FROM cashsaleitems");
  ASSERT_GT(lines, 0);
  log.clear();
  SchemaTopUp::TopUpSchema();
  EXPECT_TRUE(Datenbank::existsInTable("TimeSt", "cashsaleitems"));
  EXPECT_EQ(Datenbank::UserVersion(), 10);
  // The lines stored before keep no time; nothing else changed.
  EXPECT_EQ(scalar("SELECT count(*) FROM cashsaleitems WHERE TimeSt IS NULL"), lines);
  EXPECT_TRUE(log.contains(QString::fromUtf8(
      "Main :: OpenLearningSituation : Lernsituation um die Spalte TimeSt in cashsaleitems ergänzt ")))
      << log.join('|').toStdString();
}

TEST_F(ArchiveTest, AnOpeningWhoseUpgradeFailsIsRefusedAndTheArchiveStaysAsItWas) {
  const QString old =
      templateCopy("alt.lsdb", {"DROP TABLE onlinepaymenttypes",
                                "CREATE TABLE onlinepaymenttypes (Type varchar CHECK (Type <> "
                                "'Rechnung'), OrderPos Integer, _rowid Integer PRIMARY KEY NOT NULL)"});
  const QString archive = databaseArchive("Kaputt.lsi", "vevo.lsdb", old);
  const QByteArray before = fileHash(archive);
  ConfigDoc::initializeA();
  Main main;
  Lifecycle lc(main);
  lc.setLogin([] { return true; });
  lc.OpenLearningSituation(FolderItem(archive));
  EXPECT_FALSE(Vazizodu::isFileOpen);
  ASSERT_FALSE(messages.isEmpty());
  EXPECT_TRUE(messages.last().startsWith(
      QString::fromUtf8("Die Lernsituation Kaputt.lsi konnte nicht geöffnet werden.")))
      << messages.last().toStdString();
  EXPECT_TRUE(messages.last().contains(QString::fromUtf8("Zahlungsarten des Onlineshops")));
  EXPECT_EQ(fileHash(archive), before);
}

// A table of the orders or newsletter step without its key column cannot
// be created: that step's box is the one message, nothing says the table
// was added, and the opening goes on with the later steps; the table stays
// as it was stored.
TEST_F(ArchiveTest, AnOpeningWhoseTableLacksItsKeyColumnSaysSoAndGoesOn) {
  const struct {
    const char* table;
    const char* replacement;
    const char* key;
    const char* failure;
    const char* added;
  } cases[] = {
      {"orders", "CREATE TABLE orders (orderDate DATE)", "OrderNumberInternal",
       "Bestelltabelle konnte nicht hinzugefügt werden.", "TABLE ORDERS wurde eingefügt"},
      {"Newsletter", "CREATE TABLE Newsletter (ID Integer, Content Text)", "Subject",
       "Newsletter Tabelle konnte nicht hinzugefügt werden.", "TABLE NEWSLETTER wurde eingefügt"},
  };
  ConfigDoc::initializeA();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    QFile::remove(path("alt.lsdb"));
    const QString old = templateCopy(
        "alt.lsdb", {QStringLiteral("DROP TABLE %1").arg(QString::fromLatin1(c.table)),
                     QString::fromLatin1(c.replacement), "ALTER TABLE cashsaleitems DROP COLUMN TimeSt"});
    const QString archive = databaseArchive(QStringLiteral("Alt-%1.lsi").arg(QString::fromLatin1(c.table)),
                                            "vevo.lsdb", old);
    Main main;
    Lifecycle lc(main);
    lc.setLogin([] { return true; });
    messages.clear();
    log.clear();
    lc.OpenLearningSituation(FolderItem(archive));
    EXPECT_EQ(messages, QStringList{QString::fromUtf8("Das Update der Lernsituationsdatei auf eine neue Version "
                                                      "ist fehlgeschlagen. ") +
                                    QString::fromUtf8(c.failure)});
    ASSERT_TRUE(Vazizodu::isFileOpen);
    for (const QString& line : log)
      EXPECT_FALSE(line.contains(QString::fromUtf8(c.added))) << line.toStdString();
    EXPECT_TRUE(Datenbank::existsInTable("TimeSt", "cashsaleitems"));  // a later step
    EXPECT_FALSE(Datenbank::existsInTable(QString::fromLatin1(c.key), QString::fromLatin1(c.table)));
    EXPECT_TRUE(lc.CloseLearningSituation());
  }
}

TEST_F(ArchiveTest, OrderDatesInTheOldTextFormAreRewritten) {
  ConfigDoc::initializeA();
  Main main;
  Lifecycle lc(main);
  lc.OpenLearningSituation(FolderItem(templateLsi()));
  ASSERT_TRUE(Vazizodu::isFileOpen);
  const auto db = Datenbank::db();
  ASSERT_TRUE(db->ExecuteSQL(
      "INSERT INTO orders (OrderNumberInternal, orderDate) VALUES ('T1', '5 Mrz 2019, 10:00')"));
  ASSERT_TRUE(db->ExecuteSQL(
      "INSERT INTO orders (OrderNumberInternal, orderDate) VALUES ('T2', '7 Okt 2019, 10:00')"));
  ASSERT_TRUE(
      db->ExecuteSQL("INSERT INTO orders (OrderNumberInternal, orderDate) VALUES ('T3', '2019-03-05')"));
  ASSERT_TRUE(db->ExecuteSQL(
      "INSERT INTO orders (OrderNumberInternal, orderDate) VALUES ('T4', '1 Oct 2019, 10:00')"));
  // Month texts no release wrote: the dates stay, the text is shown once.
  ASSERT_TRUE(db->ExecuteSQL(
      "INSERT INTO orders (OrderNumberInternal, orderDate) VALUES ('T5', '9 Xyz 2019, 10:00')"));
  ASSERT_TRUE(db->ExecuteSQL(
      "INSERT INTO orders (OrderNumberInternal, orderDate) VALUES ('T6', '3 Xyz 2020, 11:00')"));
  messages.clear();
  SchemaTopUp::NormalizeOrderDates(QTimeZone::systemTimeZone());
  auto value = [&](const char* id) {
    return db
        ->SelectSQL("SELECT orderDate FROM orders WHERE OrderNumberInternal = ?", {QString::fromLatin1(id)})
        ->Value(0, 0)
        .toString();
  };
  EXPECT_EQ(value("T1"), "05.03.2019");
  EXPECT_EQ(value("T2"), "07.10.2019");
  EXPECT_EQ(value("T3"), "2019-03-05");
  EXPECT_EQ(value("T4"), "01.10.2019");
  EXPECT_EQ(value("T5"), "9 Xyz 2019, 10:00");
  EXPECT_EQ(value("T6"), "3 Xyz 2020, 11:00");
  EXPECT_EQ(messages, QStringList{"Unbekannter Monat: Xyz"});

  // Updates that fail: said once, the dates unchanged.
  ASSERT_TRUE(db->ExecuteSQL(
      "INSERT INTO orders (OrderNumberInternal, orderDate) VALUES ('T7', '2 Jan 2020, 10:00')"));
  ASSERT_TRUE(db->ExecuteSQL(
      "INSERT INTO orders (OrderNumberInternal, orderDate) VALUES ('T8', '4 Feb 2020, 10:00')"));
  ASSERT_TRUE(db->ExecuteSQL(
      "CREATE TRIGGER locked BEFORE UPDATE ON orders BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
  messages.clear();
  SchemaTopUp::NormalizeOrderDates(QTimeZone::systemTimeZone());
  EXPECT_EQ(value("T7"), "2 Jan 2020, 10:00");
  EXPECT_EQ(value("T8"), "4 Feb 2020, 10:00");
  ASSERT_EQ(messages.size(), 2) << messages.join(" | ").toStdString();
  EXPECT_EQ(messages[0], "Unbekannter Monat: Xyz");
  EXPECT_TRUE(messages[1].startsWith("Datenbank-Update-Fehler beim Datumsupdate\n\n"))
      << messages[1].toStdString();
  EXPECT_TRUE(messages[1].contains("gesperrt")) << messages[1].toStdString();
  ASSERT_TRUE(db->ExecuteSQL("DROP TRIGGER locked"));
  EXPECT_TRUE(lc.CloseLearningSituation());
}

// The rewrite's statements do not grow with the orders: 2,000 orders in
// the old text form, two rows each, are rewritten by a few statements (one
// update by the internal number per row, which has no index, read the
// whole table each time and committed each on its own).
TEST_F(ArchiveTest, OrderDatesInTheOldTextFormAreRewrittenWithAFewStatements) {
  ConfigDoc::initializeA();
  Main main;
  Lifecycle lc(main);
  lc.OpenLearningSituation(FolderItem(templateLsi()));
  ASSERT_TRUE(Vazizodu::isFileOpen);
  const auto db = Datenbank::db();
  ASSERT_TRUE(db->ExecuteSQL(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) INSERT INTO orders "
      "(OrderNumberInternal, orderDate) SELECT 'M' || (i / 2), printf('%d Mrz 2019, 10:00', 1 + i % 28) FROM "
      "n"));
  messages.clear();
  testsupport::StatementCount statements(db->handle());
  SchemaTopUp::NormalizeOrderDates(QTimeZone::systemTimeZone());
  statements.stop();
  EXPECT_LT(statements.count(), 40);
  EXPECT_EQ(messages, QStringList());
  // Both rows of a number hold the date of its last row.
  const std::optional<RowSet> wrong = db->SelectSQL(
      "SELECT count(*) FROM orders WHERE OrderNumberInternal LIKE 'M%' AND orderDate IS NOT "
      "printf('%02d.03.2019', "
      "1 + (2 * CAST(substr(OrderNumberInternal, 2) AS INTEGER) + 1) % 28) AND OrderNumberInternal <> "
      "'M2000'");
  ASSERT_TRUE(wrong);
  EXPECT_EQ(wrong->Value(0, 0).toInt(), 0);
  EXPECT_TRUE(lc.CloseLearningSituation());
}

// Every item of a folder (hidden ones included) with its bytes; a folder
// item as "<folder>".
QMap<QString, QByteArray> snapshot(const QString& folder) {
  QMap<QString, QByteArray> out;
  const QDir dir(folder);
  for (const QFileInfo& f :
       dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    QFile file(f.filePath());
    out.insert(f.fileName(),
               f.isDir() ? QByteArray("<folder>")
                         : (file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>")));
  }
  return out;
}

// Where an entry lies in an archive's bytes, read from its central record:
// the offsets of its two records and of its data, and its compressed size.
struct EntrySpot {
  qsizetype central = -1, local = -1, data = -1, compressed = 0;
};
EntrySpot findEntry(const QByteArray& zip, const QByteArray& name) {
  const auto u16 = [&zip](qsizetype at) {
    return qsizetype(quint8(zip[at])) | qsizetype(quint8(zip[at + 1])) << 8;
  };
  const auto u32 = [&](qsizetype at) { return u16(at) | u16(at + 2) << 16; };
  EntrySpot spot;
  const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
  if (end < 0) return spot;
  qsizetype at = u32(end + 16);
  for (qsizetype i = 0; i < u16(end + 10); ++i) {
    const qsizetype nameLength = u16(at + 28);
    if (zip.mid(at + 46, nameLength) == name) {
      spot.central = at;
      spot.local = u32(at + 42);
      spot.data = spot.local + 30 + u16(spot.local + 26) + u16(spot.local + 28);
      spot.compressed = u32(at + 20);
      return spot;
    }
    at += 46 + nameLength + u16(at + 30) + u16(at + 32);
  }
  return spot;
}

void putU32(QByteArray& zip, qsizetype at, quint32 value) {
  for (int i = 0; i < 4; ++i) zip[at + i] = char((value >> (8 * i)) & 0xFF);
}

// A refused archive leaves the working folder byte for byte as it was and
// nothing beside it, whatever the reason, and the next start finds no
// learning situation to recover there. A damaged entry is named.
TEST_F(ArchiveTest, ARefusedArchiveLeavesTheWorkingFolderAsItWas) {
  using zip64test::End;
  using zip64test::Sizes;
  QByteArray database, prefs;
  ASSERT_NO_FATAL_FAILURE(readTemplateStores(database, prefs));

  // An archive of the three files, the database deflated or stored; then
  // `damage` changes its bytes.
  const auto archiveOf = [&](const QByteArray& db, int level,
                             const std::function<void(QByteArray&)>& damage) {
    const QString file = path("abgelehnt.lsi");
    QFile::remove(file);
    PKZip::ZipWriter w;
    const QDateTime when(QDate(2026, 1, 1), QTime(0, 0));
    w.AppendEntry(QStringLiteral("manifest.txt"), QByteArray("vevo.sqlite\nprefs.sqlite\n"), when);
    w.AppendEntry(QStringLiteral("prefs.sqlite"), prefs, when);
    w.CompressionLevel = level;
    w.AppendEntry(QStringLiteral("vevo.sqlite"), db, when);
    w.Commit(FolderItem(file), true);
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    if (damage) damage(bytes);
    f.seek(0);
    f.write(bytes);
    f.close();
    return file;
  };
  const auto flipInData = [](QByteArray& zip) {
    const EntrySpot e = findEntry(zip, "vevo.sqlite");
    ASSERT_GT(e.compressed, 100);
    zip[e.data + e.compressed / 2] = char(zip[e.data + e.compressed / 2] ^ 0x01);
  };
  // The entry holds more bytes than its records declare.
  const auto declareLess = [](QByteArray& zip) {
    const EntrySpot e = findEntry(zip, "vevo.sqlite");
    ASSERT_GE(e.central, 0);
    const quint32 declared =
        quint32(quint8(zip[e.central + 24])) | quint32(quint8(zip[e.central + 25])) << 8 |
        quint32(quint8(zip[e.central + 26])) << 16 | quint32(quint8(zip[e.central + 27])) << 24;
    putU32(zip, e.central + 24, declared - 2);
    putU32(zip, e.local + 22, declared - 2);
  };
  // The three files in a layout of the ZIP64 format that other tools write,
  // built by the tests' own bytes (no installed tool's version decides it):
  // each record's sizes as `layout` gives them for the entry's name, the
  // directory ended as `end` says.
  const auto zip64Archive = [&](const std::function<std::pair<Sizes, Sizes>(const QByteArray&)>& layout,
                                End end = End::Plain) {
    QList<zip64test::Entry> entries;
    for (const auto& [name, bytes] :
         QList<QPair<QByteArray, QByteArray>>{{"manifest.txt", "vevo.sqlite\nprefs.sqlite\n"},
                                              {"prefs.sqlite", prefs},
                                              {"vevo.sqlite", database}}) {
      const auto [local, central] = layout(name);
      entries.append({name, bytes, local, central});
    }
    const QString file = path("abgelehnt.lsi");
    touch(file, zip64test::archive(entries, end));
    return file;
  };
  // The same sizes in every entry's local header and central record.
  const auto every = [](Sizes local, Sizes central) {
    return [=](const QByteArray&) { return std::pair{local, central}; };
  };
  // The sizes only in the ZIP64 block of the database's local header.
  const auto databaseOnly = [](const QByteArray& name) {
    return std::pair{name == "vevo.sqlite" ? Sizes::OnlyInBlock : Sizes::Plain, Sizes::Plain};
  };
  const QString zip64Text = QString::fromUtf8(
      "Beim Laden von abgelehnt.lsi ist Fehler -209 aufgetreten.\nDas Archiv verwendet das ZIP64-Format. "
      "Solche Archive kann das Programm nicht lesen.");
  const struct {
    const char* what;
    std::function<QString()> archive;
    QString message;
  } cases[] = {
      // Info-ZIP's "zip -fz": the sizes only in ZIP64 blocks, a ZIP64 end
      // record.
      {"ZIP64 as zip -fz writes it",
       [&] { return zip64Archive(every(Sizes::OnlyInBlock, Sizes::OnlyInBlock), End::Zip64Escaped); },
       zip64Text},
      // Python's zipfile with force_zip64 in its later releases (3.11.7):
      // the sizes only in ZIP64 blocks of the local headers.
      {"ZIP64 sizes in every local header",
       [&] { return zip64Archive(every(Sizes::OnlyInBlock, Sizes::Plain)); }, zip64Text},
      {"ZIP64 sizes in the database's local header only", [&] { return zip64Archive(databaseOnly); },
       zip64Text},
      {"a byte of the stored database flipped", [&] { return archiveOf(database, 0, flipInData); },
       QString::fromUtf8(
           "Beim Entpacken von vevo.sqlite ist Fehler -204 aufgetreten.")},
      {"a byte of the deflated database flipped", [&] { return archiveOf(database, 9, flipInData); },
       QString::fromUtf8("Beim Entpacken von vevo.sqlite ist Fehler -20")},
      {"an entry longer than it declares", [&] { return archiveOf(database, 9, declareLess); },
       QString::fromUtf8("Beim Entpacken von vevo.sqlite ist Fehler -204 aufgetreten.")},
      // The database's entry is named, not the one read before it.
      {"the checksum in the database's central record changed",
       [&] {
         return archiveOf(database, 9, [](QByteArray& zip) {
           const EntrySpot e = findEntry(zip, "vevo.sqlite");
           ASSERT_GE(e.central, 0);
           zip[e.central + 16] = char(zip[e.central + 16] ^ 0x01);
         });
       },
       QString::fromUtf8("Beim Entpacken von vevo.sqlite ist Fehler -201 aufgetreten.")},
      {"the database's local header unusable",
       [&] {
         return archiveOf(database, 9, [](QByteArray& zip) {
           const EntrySpot e = findEntry(zip, "vevo.sqlite");
           ASSERT_GE(e.local, 0);
           zip[e.local] = 'X';
         });
       },
       QString::fromUtf8("Beim Entpacken von vevo.sqlite ist Fehler -201 aufgetreten.")},
      {"no archive",
       [&] {
         touch(path("abgelehnt.lsi"), "kein Archiv");
         return path("abgelehnt.lsi");
       },
       QString::fromUtf8("Beim Laden von abgelehnt.lsi ist Fehler -200 aufgetreten.\nThe archive is not zipped.")},
      {"no preferences",
       [&] { return writeArchive(path("abgelehnt.lsi"), {{"vevo.sqlite", database}}); },
       QString::fromUtf8("fehlt ihre Datenbank prefs.sqlite")},
  };
  const QString support = QFileInfo(workingDir()).absolutePath();
  for (const bool occupied : {true, false}) {
    QDir(workingDir()).removeRecursively();
    QDir().mkpath(workingDir());
    if (occupied) {
      // The files of a learning situation that is open.
      touch(working("manifest.txt"), "vevo.sqlite\nprefs.sqlite\nlogo.png\n");
      touch(working("vevo.sqlite"), "offen");
      touch(working("prefs.sqlite"), "P");
      touch(working("logo.png"), "Bild");
      touch(working(".versteckt"), "v");
    }
    const auto before = snapshot(workingDir());
    const auto besideBefore = snapshot(support);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (occupied ? ", folder in use" : ", empty folder"));
      alerts.clear();
      const QString archive = c.archive();
      EXPECT_TRUE(LearningSituation::CopyArchiv2ManifestFiles(FolderItem(archive), FolderItem(workingDir()))
                      .isNull());
      // An entry's error is said by its number alone.
      if (c.message.endsWith(QStringLiteral("aufgetreten.")) && !alerts.empty()) {
        EXPECT_EQ(alerts.back().text, QStringLiteral("Fehler beim Laden der Lernsituation\n\n") + c.message);
      }
      EXPECT_TRUE(anyAlertContains(c.message))
          << (alerts.empty() ? std::string() : alerts.back().text.toStdString());
      EXPECT_EQ(snapshot(workingDir()), before);
      EXPECT_EQ(snapshot(support).keys(), besideBefore.keys());
      if (!occupied) {
        EXPECT_EQ(Lifecycle::workingFolderEntryCount(), 0);
      }
    }
  }
  // The same archive undamaged opens, and takes the folder's place entirely.
  ASSERT_FALSE(LearningSituation::CopyArchiv2ManifestFiles(FolderItem(archiveOf(database, 9, {})),
                                                           FolderItem(workingDir()))
                   .isNull());
  EXPECT_EQ(snapshot(workingDir()).keys(), (QStringList{"manifest.txt", "prefs.sqlite", "vevo.sqlite"}));
  EXPECT_EQ(snapshot(workingDir()).value("vevo.sqlite"), database);
  // So does one whose records hold the real sizes, with a ZIP64 block
  // beside them in every local header that nobody needs (as Python 3.11.2's
  // zipfile, Debian bookworm's, writes them with force_zip64).
  alerts.clear();
  ASSERT_FALSE(
      LearningSituation::CopyArchiv2ManifestFiles(
          FolderItem(zip64Archive(every(Sizes::PlainAndBlock, Sizes::Plain))), FolderItem(workingDir()))
          .isNull())
      << (alerts.empty() ? std::string() : alerts.back().text.toStdString());
  EXPECT_EQ(snapshot(workingDir()).keys(), (QStringList{"manifest.txt", "prefs.sqlite", "vevo.sqlite"}));
  EXPECT_EQ(snapshot(workingDir()).value("vevo.sqlite"), database);
  EXPECT_EQ(snapshot(workingDir()).value("prefs.sqlite"), prefs);
}

namespace {

// While the object lives, no file grows beyond `bytes`: a write past that
// fails with EFBIG, as on a file system that takes files only up to a size
// (the signal the system sends then is ignored meanwhile).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &before_), 0);
    rlimit lower = before_;
    lower.rlim_cur = bytes;
    signal_ = ::signal(SIGXFSZ, SIG_IGN);
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &lower), 0);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &before_);
    ::signal(SIGXFSZ, signal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit before_{};
  sighandler_t signal_ = SIG_DFL;
};

}  // namespace

// "Fehler beim Kopieren der Lernsituation." follows an unpacking that failed
// on its way because of the archive (no archive, a damaged entry, a damaged
// compressed stream), not a refusal of the checks before it, which says
// everything itself and has copied nothing, nor a working folder that failed
// (no folder to unpack into, a file of the archive not written there, the
// list of unpacked names not written, an old item not moved aside), whose
// message names the item and the system's error.
TEST_F(ArchiveTest, TheCopyFailureIsToldOnlyAfterAFailedUnpacking) {
  const QByteArray manifest = "vevo.sqlite\nprefs.sqlite\n";
  const QString record = LearningSituation::UnpackRecordOf(FolderItem(workingDir())).nativePath();
  std::optional<apptest::WriteProtectedFolder> protect;
  std::optional<FileSizeLimit> limit;
  const struct {
    const char* what;
    std::function<QString()> archive;
    QString cause;  // in the failure's own message
    bool told;
  } cases[] = {
      {"no archive",
       [&] {
         touch(path("kopie.lsi"), "kein Archiv");
         return path("kopie.lsi");
       },
       "ist Fehler -200 aufgetreten.", true},
      {"a damaged entry",
       [&] {
         const QString file = writeArchive(
             path("kopie.lsi"), {{"manifest.txt", manifest}, {"vevo.sqlite", "DB12345"}, {"prefs.sqlite", "P"}});
         QFile f(file);
         EXPECT_TRUE(f.open(QIODevice::ReadWrite));
         QByteArray bytes = f.readAll();
         const EntrySpot e = findEntry(bytes, "vevo.sqlite");
         EXPECT_GE(e.data, 0);
         bytes[e.data] = char(bytes[e.data] ^ 0x01);
         f.seek(0);
         f.write(bytes);
         return file;
       },
       "Beim Entpacken von vevo.sqlite ist Fehler -204", true},
      {"no main database",
       [&] {
         return writeArchive(path("kopie.lsi"), {{"prefs.sqlite", "P"}});
       },
       "fehlt ihre Datenbank vevo.sqlite.", false},
      {"an unsafe name",
       [&] {
         return writeArchive(path("kopie.lsi"), {{"manifest.txt", manifest},
                                                 {"vevo.sqlite", "DB"},
                                                 {"prefs.sqlite", "P"},
                                                 {"xx/boese.txt", "B"}});
       },
       "mit unzulässigem Namen: ../boese.txt", false},
      {"the list of unpacked names not written",
       [&] {
         // A folder where the list's draft goes.
         touch(record + ".neu/inhalt", "ordner");
         return writeArchive(path("kopie.lsi"),
                             {{"manifest.txt", manifest}, {"vevo.sqlite", "DB"}, {"prefs.sqlite", "P"}});
       },
       "Die Liste der entpackten Dateien", false},
      {"an old folder that cannot be moved aside",
       [&] {
         EXPECT_TRUE(QDir().mkpath(working("alt")));
         const QString archive = writeArchive(
             path("kopie.lsi"), {{"manifest.txt", manifest}, {"vevo.sqlite", "DB"}, {"prefs.sqlite", "P"}});
         // A folder cannot move to another folder while it is write-protected.
         protect.emplace(root.path(), working("alt"));
         return archive;
       },
       "Im Arbeitsverzeichnis liegt der Ordner \u201E" + working("alt") +
           "\u201C, den das Programm nicht verschieben kann: " + ErrorText::system(EACCES) + ".",
       false},
      {"a damaged compressed stream",
       [&] {
         const QString file = writeArchive(path("kopie.lsi"), {{"manifest.txt", manifest},
                                                              {"vevo.sqlite", QByteArray(5000, 'v')},
                                                              {"prefs.sqlite", "P"}});
         QFile f(file);
         EXPECT_TRUE(f.open(QIODevice::ReadWrite));
         QByteArray bytes = f.readAll();
         const EntrySpot e = findEntry(bytes, "vevo.sqlite");
         EXPECT_GT(e.compressed, 0);
         bytes[e.data] = char(0xFF);  // a block of a type deflate does not have
         f.seek(0);
         f.write(bytes);
         return file;
       },
       "Beim Laden von kopie.lsi ist Fehler -3 aufgetreten.", true},
      {"Arbeitsdateien write-protected",
       [&] {
         const QString archive = writeArchive(
             path("kopie.lsi"), {{"manifest.txt", manifest}, {"vevo.sqlite", "DB"}, {"prefs.sqlite", "P"}});
         QDir().mkpath(workingDir());
         protect.emplace(root.path(), workingDir());
         return archive;
       },
       "ist Fehler 13 aufgetreten.\nIm Arbeitsverzeichnis " + workingDir() +
           " kann kein Ordner zum Entpacken angelegt werden.",
       false},
      {"a file of the archive not written into the working folder",
       [&] {
         const QString archive =
             writeArchive(path("kopie.lsi"), {{"manifest.txt", manifest},
                                              {"vevo.sqlite", QByteArray(4 << 20, 'v')},
                                              {"prefs.sqlite", "P"}});
         limit.emplace(1 << 20);
         return archive;
       },
       QStringLiteral("ist Fehler %1 aufgetreten.\n").arg(EFBIG) +
           QString::fromUtf8("Schreibfehler: Die Datei ist zu groß"),
       false},
  };
  ConfigDoc::initializeA();
  Main main;
  Lifecycle lc(main);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QDir(workingDir()).removeRecursively();
    QDir(record + ".neu").removeRecursively();
    const QString archive = c.archive();
    messages.clear();
    alerts.clear();
    lc.OpenLearningSituation(FolderItem(archive));
    protect.reset();
    limit.reset();
    EXPECT_FALSE(Vazizodu::isFileOpen);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_TRUE(alerts[0].text.contains(c.cause)) << alerts[0].text.toStdString();
    EXPECT_EQ(messages.count(QStringLiteral("Fehler beim Kopieren der Lernsituation.")), c.told ? 1 : 0)
        << messages.join('|').toStdString();
    // No folder of the unpacking stays behind.
    EXPECT_EQ(QDir(workingDir()).entryList({".Ventorix-*"}, QDir::AllEntries | QDir::Hidden), QStringList());
  }
}

// The opening tops up the database whatever its stored version, and keeps
// the number: a version from 0 to 9 names its steps, every other one none
// (12 and -1 as examples, 32 as written by an earlier build of this
// program). What is saved carries that number.
TEST_F(ArchiveTest, EveryVersionIsToppedUpAndKeepsItsNumberThroughASave) {
  ConfigDoc::initializeA();
  Main main;
  Lifecycle lc(main);
  lc.setLogin([] { return true; });
  for (const int version : {12, -1, 10, 32}) {
    SCOPED_TRACE(version);
    QFile::remove(path("alt.sqlite"));
    const QString db = templateCopy(
        "alt.sqlite", {"ALTER TABLE products DROP COLUMN SEOTags", "ALTER TABLE cashsaleitems DROP COLUMN TimeSt",
                       QStringLiteral("PRAGMA user_version = %1").arg(version)});
    const QString archive = databaseArchive("Version.lsi", "vevo.sqlite", db);
    alerts.clear();
    messages.clear();
    log.clear();
    lc.OpenLearningSituation(FolderItem(archive));
    ASSERT_TRUE(Vazizodu::isFileOpen) << messages.join('|').toStdString()
                                      << (alerts.empty() ? std::string() : alerts.back().text.toStdString());
    EXPECT_TRUE(alerts.empty()) << alerts.front().text.toStdString();
    EXPECT_EQ(Datenbank::UserVersion(), version);
    EXPECT_TRUE(Datenbank::existsInTable("SEOTags", "products"));
    EXPECT_TRUE(Datenbank::existsInTable("TimeSt", "cashsaleitems"));
    EXPECT_TRUE(log.contains(
        "Main :: OpenLearningSituation : Lernsituation um die Spalte SEOTags in products erg\u00E4nzt "));
    ASSERT_TRUE(lc.SaveLearningSituation());
    ASSERT_TRUE(lc.CloseLearningSituation());

    const QString check = path("check");
    QDir(check).removeRecursively();
    QDir().mkpath(check);
    ASSERT_FALSE(LearningSituation::CopyArchiv2ManifestFiles(FolderItem(archive), FolderItem(check)).isNull());
    SQLiteDatabase saved(QDir(check).filePath("vevo.sqlite"));
    ASSERT_TRUE(saved.Connect());
    EXPECT_EQ(saved.userVersion(), version);
    saved.Close();
  }
}

// What a save tells of the unpacked "fremd.bin" that the manifest does not list.
const QString kFremdLeftOut = QString::fromUtf8(
    "Die Datei 'fremd.bin' der Lernsituation ist in der Manifest-Datei nicht aufgeführt und wird nicht "
    "gespeichert.");

// The three ways a learning situation's files leave the working folder.
enum class Leaving { Closing, SavedAtQuit, AbandonedOpening, RecoveryDelete };

const char* nameOf(Leaving how) {
  switch (how) {
    case Leaving::Closing:
      return "closing";
    case Leaving::SavedAtQuit:
      return "\"Sichern\" at the quit";
    case Leaving::AbandonedOpening:
      return "an abandoned opening";
    case Leaving::RecoveryDelete:
      return "the recovery's \"Löschen\"";
  }
  return "";
}

class LeavingTest : public apptest::WithLifecycle<ArchiveTest> {
 protected:
  // Opens `archive` and lets its files leave the working folder `how`;
  // `before` runs just before they are deleted (for an abandoned opening:
  // at the login, which is refused).
  void leave(Leaving how, const QString& archive, const std::function<void()>& before) {
    lc->setLogin([&] {
      if (how != Leaving::AbandonedOpening) return true;
      before();
      return false;
    });
    // "Sichern" writes the archive it opened: a copy of it, so that the
    // next way starts from the same one.
    const QString opened = how == Leaving::SavedAtQuit ? path(QStringLiteral("Gesichert.lsi")) : archive;
    if (how == Leaving::SavedAtQuit) {
      QFile::remove(opened);
      EXPECT_TRUE(QFile::copy(archive, opened));
    }
    lc->OpenLearningSituation(FolderItem(opened));
    if (how == Leaving::AbandonedOpening) {
      EXPECT_FALSE(Vazizodu::isFileOpen);
      return;
    }
    ASSERT_TRUE(Vazizodu::isFileOpen) << messages.join('|').toStdString();
    if (how == Leaving::Closing) {
      before();
      EXPECT_TRUE(lc->CloseLearningSituation());
      return;
    }
    if (how == Leaving::SavedAtQuit) {
      // Between the save, told by its notice, and the end.
      atAlert = [&](const QString& text) {
        if (text.startsWith(QStringLiteral("Lernsituation gespeichert"))) before();
      };
      Vazizodu::isFileChanged = true;
      dialogAnswers.push_back(Platform::AlternateButton);  // "Sichern"
      EXPECT_FALSE(lc->notAllowed2Quit());
      atAlert = {};
      EXPECT_FALSE(Vazizodu::isFileOpen);
      return;
    }
    // The program ended with it open; the next start offers the recovery.
    PrefDoc::deinitializeA();
    Datenbank::deinitialize();
    Vazizodu::resetState();
    before();
    recoverByDeleting();
  }
  void recoverByDeleting() {
    dialogAnswers.push_back(Platform::AlternateButton);
    lc->CrashedLearningSituation();
    EXPECT_FALSE(Vazizodu::isFileOpen);
  }
  // The entries of the wholesale learning situation that comes with the
  // program (its login is asked for at every opening), and `extra` after them.
  static QList<QPair<QString, QByteArray>> wholesaleEntries(const QList<QPair<QString, QByteArray>>& extra) {
    return archiveEntries(wholesaleLsi()) + extra;
  }
  static QStringList sorted(QStringList list) {
    list.sort();
    return list;
  }
  // The lines of `messages`, each message split at its line breaks.
  static QStringList linesOf(const QStringList& messages) {
    QStringList lines;
    for (const QString& m : messages) lines << m.split(QLatin1Char('\n'));
    return lines;
  }
  // How many of `messages` tell files that could not be deleted.
  static qsizetype deleteMessages(const QStringList& messages) {
    return std::count_if(messages.begin(), messages.end(),
                         [](const QString& m) { return m.startsWith(QStringLiteral("Dateifehler ")); });
  }
};

// A file that cannot be deleted is told once, whether the manifest lists it
// or only the record of the opening names it, all of them in one message
// with a line for each, and a manifest that cannot be deleted is not told; a store that cannot be deleted
// keeps its journals beside it, untouched and untold. What stayed is still recorded: the next "Löschen"
// removes it without a word, the journals after their stores, and leaves nothing for the next start.
TEST_F(LeavingTest, AFileThatCannotBeDeletedIsToldOnceAndTheManifestNot) {
  const QString archive =
      writeArchive(path("Schutz.lsi"), wholesaleEntries({{"fremd.bin", "nicht im Manifest"}}));
  const QStringList files{"Logo.png", "fremd.bin", "manifest.txt", "prefs.sqlite", "vevo.sqlite"};
  const QMap<QString, QByteArray> journals{{"prefs.sqlite-wal", "wal"}, {"vevo.sqlite-journal", "journal"}};
  for (const Leaving how :
       {Leaving::Closing, Leaving::SavedAtQuit, Leaving::AbandonedOpening, Leaving::RecoveryDelete}) {
    SCOPED_TRACE(nameOf(how));
    messages.clear();
    std::optional<apptest::WriteProtectedFolder> protect;
    leave(how, archive, [&] {
      ASSERT_EQ(sorted(QDir(workingDir()).entryList(QDir::Files | QDir::Hidden)), files);
      for (auto it = journals.begin(); it != journals.end(); ++it) touch(working(it.key()), it.value());
      protect.emplace(root.path(), workingDir());
    });
    protect.reset();
    QStringList told;
    for (const QString& name : files)
      if (name != "manifest.txt")
        told << QStringLiteral("Dateifehler ") + QString::number(EACCES) +
                    QString::fromUtf8(" beim Löschen von ") + working(name);
    // All of them in one message, however the files leave.
    EXPECT_EQ(deleteMessages(messages), 1) << messages.join('|').toStdString();
    // "Sichern" tells the file the manifest does not list, which it leaves out.
    if (how == Leaving::SavedAtQuit) told << kFremdLeftOut;
    EXPECT_EQ(sorted(linesOf(messages)), sorted(told));
    EXPECT_EQ(sorted(QDir(workingDir()).entryList(QDir::Files | QDir::Hidden)), sorted(files + journals.keys()));
    for (auto it = journals.begin(); it != journals.end(); ++it) {
      QFile journal(working(it.key()));
      EXPECT_TRUE(journal.open(QIODevice::ReadOnly) && journal.readAll() == it.value()) << it.key().toStdString();
    }
    EXPECT_EQ(sorted(LearningSituation::RecordedNames(FolderItem(workingDir()))), files);

    messages.clear();
    recoverByDeleting();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    EXPECT_EQ(Lifecycle::workingFolderEntryCount(), 0);
    EXPECT_FALSE(QFileInfo::exists(LearningSituation::UnpackRecordOf(FolderItem(workingDir())).nativePath()));
  }
}

// A manifest that names a file twice, by one name or by two that lead to it
// ("vevo.lsdb" and "vevo.sqlite"): each file is deleted once, without a
// word, and one that cannot be deleted is told once over the manifest's
// pass and the record's.
TEST_F(LeavingTest, AFileTheManifestNamesTwiceIsDeletedAndToldOnce) {
  QList<QPair<QString, QByteArray>> entries = wholesaleEntries({{"Notiz.txt", "Aufgabe 1"}});
  for (auto& e : entries)
    if (e.first == "manifest.txt")
      e.second = "vevo.sqlite\nprefs.sqlite\nLogo.png\nNotiz.txt\nvevo.lsdb\nNotiz.txt\nprefs.sqlite\n";
  const QString archive = writeArchive(path("Doppelt.lsi"), entries);
  const QStringList files{"Logo.png", "Notiz.txt", "manifest.txt", "prefs.sqlite", "vevo.sqlite"};
  for (const bool deletable : {true, false}) {
    for (const Leaving how :
         {Leaving::Closing, Leaving::SavedAtQuit, Leaving::AbandonedOpening, Leaving::RecoveryDelete}) {
      SCOPED_TRACE(nameOf(how));
      SCOPED_TRACE(deletable ? "deletable" : "write-protected");
      messages.clear();
      std::optional<apptest::WriteProtectedFolder> protect;
      leave(how, archive, [&] {
        ASSERT_EQ(sorted(QDir(workingDir()).entryList(QDir::Files | QDir::Hidden)), files);
        if (!deletable) protect.emplace(root.path(), workingDir());
      });
      protect.reset();
      QStringList told;
      if (!deletable)
        for (const QString& name : files)
          if (name != "manifest.txt")
            told << QStringLiteral("Dateifehler ") + QString::number(EACCES) +
                        QString::fromUtf8(" beim Löschen von ") + working(name);
      EXPECT_EQ(deleteMessages(messages), deletable ? 0 : 1) << messages.join('|').toStdString();
      EXPECT_EQ(sorted(linesOf(messages)), told);
      if (!deletable) {
        messages.clear();
        recoverByDeleting();
        EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
      }
      EXPECT_EQ(Lifecycle::workingFolderEntryCount(), 0)
          << QDir(workingDir()).entryList(QDir::AllEntries | QDir::Hidden).join('|').toStdString();
    }
  }
}

// A listed item that is no file any more, a link that leads nowhere or to
// a folder outside, is not deleted by the manifest's pass (it tells the
// line as it does at every opening); the record's pass removes the link
// itself, and what it points to stays.
TEST_F(LeavingTest, AListedLinkThatLeadsNowhereGoesWithTheRecord) {
  const QString archive = writeArchive(path("Verweis.lsi"), wholesaleEntries({}));
  touch(path("aussen/daten.txt"), "bleibt");
  for (const Leaving how :
       {Leaving::Closing, Leaving::SavedAtQuit, Leaving::AbandonedOpening, Leaving::RecoveryDelete}) {
    SCOPED_TRACE(nameOf(how));
    messages.clear();
    const struct {
      QString target, told;
    } links[] = {
        {path("nirgends"), QString::fromUtf8("Die in der Manifest-Datei aufgeführte Datei 'Logo.png' existiert nicht.")},
        {path("aussen"), QString::fromUtf8("Ungültiger Pfad in Manifest-Datei :Logo.png")},
    };
    for (const auto& link : links) {
      SCOPED_TRACE(link.target.toStdString());
      messages.clear();
      leave(how, archive, [&] {
        ASSERT_TRUE(QFile::remove(working("Logo.png")));
        ASSERT_TRUE(QFile::link(link.target, working("Logo.png")));
      });
      EXPECT_EQ(messages, QStringList{link.told});
      EXPECT_EQ(Lifecycle::workingFolderEntryCount(), 0)
          << QDir(workingDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join('|').toStdString();
      EXPECT_EQ(snapshot(path("aussen")), (QMap<QString, QByteArray>{{"daten.txt", "bleibt"}}));
      QDir(workingDir()).removeRecursively();
    }
  }
}

// The journals that SQLite keeps beside the stores (a kill during a write
// leaves them) go with the stores the opening put there; a link of such a
// name goes as the link, what it points to stays, and so do a folder of such
// a name and the journal of a file that is no store.
TEST_F(LeavingTest, TheStoresJournalsGoWithThem) {
  const QString archive = writeArchive(path("Journal.lsi"), wholesaleEntries({{"fremd.bin", "f"}}));
  touch(path("aussen/daten.txt"), "bleibt");
  for (const Leaving how :
       {Leaving::Closing, Leaving::SavedAtQuit, Leaving::AbandonedOpening, Leaving::RecoveryDelete}) {
    SCOPED_TRACE(nameOf(how));
    messages.clear();
    leave(how, archive, [&] {
      touch(working("vevo.sqlite-journal"), "journal");
      touch(working("prefs.sqlite-wal"), "wal");
      touch(working("prefs.sqlite-shm"), "shm");
      ASSERT_TRUE(QFile::link(path("aussen/daten.txt"), working("vevo.sqlite-wal")));
      ASSERT_TRUE(QFile::link(path("aussen"), working("prefs.sqlite-journal")));
      ASSERT_TRUE(QDir().mkpath(working("vevo.sqlite-shm")));
      touch(working("fremd.bin-journal"), "kein Speicher");
    });
    // "Sichern" tells the file the manifest does not list, which it leaves out.
    EXPECT_EQ(messages, how == Leaving::SavedAtQuit ? QStringList{kFremdLeftOut} : QStringList())
        << messages.join('|').toStdString();
    EXPECT_EQ(sorted(QDir(workingDir())
                         .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)),
              (QStringList{"fremd.bin-journal", "vevo.sqlite-shm"}));
    EXPECT_EQ(snapshot(path("aussen")), (QMap<QString, QByteArray>{{"daten.txt", "bleibt"}}));
    QDir(workingDir()).removeRecursively();
  }
  // Stores that no opening put there (copied in by hand) keep theirs.
  touch(working("vevo.sqlite"), "DB");
  touch(working("prefs.sqlite"), "P");
  touch(working("vevo.sqlite-journal"), "journal");
  recoverByDeleting();
  EXPECT_EQ(sorted(QDir(workingDir()).entryList(QDir::Files | QDir::Hidden)),
            (QStringList{"prefs.sqlite", "vevo.sqlite", "vevo.sqlite-journal"}));
}

// A record of unpacked names that cannot be written refuses the opening
// with the system's error that the write met, and leaves the working folder
// as it was.
TEST_F(ArchiveTest, ARecordThatCannotBeWrittenIsRefusedWithTheSystemsError) {
  touch(working("vevo.sqlite"), "offen");
  const QString record = LearningSituation::UnpackRecordOf(FolderItem(workingDir())).nativePath();
  // A folder where the record's draft goes.
  touch(record + ".neu/inhalt", "ordner");
  const QString archive = writeArchive(
      path("Liste.lsi"),
      {{"manifest.txt", "vevo.sqlite\nprefs.sqlite\n"}, {"vevo.sqlite", "DB"}, {"prefs.sqlite", "P"}});
  const auto before = snapshot(workingDir());
  EXPECT_TRUE(
      LearningSituation::CopyArchiv2ManifestFiles(FolderItem(archive), FolderItem(workingDir())).isNull());
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].text,
            QStringLiteral("Fehler beim Laden der Lernsituation\n\nBeim Laden von Liste.lsi ist Fehler ") +
                QString::number(EISDIR) + QStringLiteral(" aufgetreten.\nDie Liste der entpackten Dateien ") +
                record + QStringLiteral(" kann nicht geschrieben werden: ") + ErrorText::system(EISDIR));
  EXPECT_EQ(snapshot(workingDir()), before);
  EXPECT_EQ(snapshot(record + ".neu"), (QMap<QString, QByteArray>{{"inhalt", "ordner"}}));
}

// An old item of the working folder that cannot be moved aside is named as
// such, a folder as a folder and a file as a file, also when a new file has
// its name; the folder stays as it was.
TEST_F(ArchiveTest, AnOldItemThatCannotBeMovedAsideIsNamedAsSuch) {
  const QString archive = writeArchive(
      path("Neu.lsi"),
      {{"manifest.txt", "vevo.sqlite\nprefs.sqlite\n"}, {"vevo.sqlite", "DB"}, {"prefs.sqlite", "P"}});
  // An item cannot move aside when its path there would pass the system's
  // limit of 4095 bytes: in a working folder this deep its own path stays
  // within the limit, the one in the folder for the old items does not,
  // and the new files' paths in the folder they are unpacked to do. A
  // folder the switch cannot move is refused by name before any move, for
  // this cause as for any other.
  const QString longName = QStringLiteral("alte Notiz mit einem langen Namen.txt");
  const int depth = 4084 - int(longName.toUtf8().size());
  QString deep = path("tief");
  while (depth - deep.size() > 201) deep += "/" + QString(150, 'd');
  deep += "/" + QString(depth - deep.size() - 1, 'e');
  ASSERT_EQ(deep.toUtf8().size(), depth);
  const QString unmovable = QString::fromUtf8("Im Arbeitsverzeichnis liegt der Ordner \u201E") + deep + "/" +
                            longName +
                            QString::fromUtf8("\u201C, den das Programm nicht verschieben kann: ") +
                            ErrorText::system(ENAMETOOLONG) + QLatin1Char('.');
  const struct {
    const char* what;
    bool folder;  // an empty folder, else a file
    QString said;
  } cases[] = {
      {"a folder", true, QString()},
      {"a file", false, "Die bisherige Datei " + longName},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    alerts.clear();
    QDir(deep).removeRecursively();
    touch(deep + "/prefs.sqlite", "alte P");
    // A folder, empty (one with contents is refused before any move).
    if (c.folder)
      ASSERT_TRUE(QDir().mkpath(deep + "/" + longName));
    else
      touch(deep + "/" + longName, "alt");
    const auto before = snapshot(deep);
    EXPECT_TRUE(LearningSituation::CopyArchiv2ManifestFiles(FolderItem(archive), FolderItem(deep)).isNull());
    ASSERT_EQ(alerts.size(), 1u);
    if (c.folder) {
      EXPECT_TRUE(alerts[0].text.startsWith(
          QString::fromUtf8("Fehler beim Laden der Lernsituation\n\nNeu.lsi wird nicht geöffnet. ") +
          unmovable))
          << alerts[0].text.toStdString();
    } else {
      EXPECT_TRUE(alerts[0].text.startsWith(
          QStringLiteral("Fehler beim Laden der Lernsituation\n\nBeim Laden von Neu.lsi ist Fehler ") +
          QString::number(ENAMETOOLONG) + QStringLiteral(" aufgetreten.\n") + c.said +
          QStringLiteral(" konnte nicht beiseitegelegt werden.")))
          << alerts[0].text.toStdString();
    }
    EXPECT_FALSE(alerts[0].text.contains("ins Arbeitsverzeichnis gelegt"));
    EXPECT_EQ(snapshot(deep), before);
    // The start's completion of an interrupted opening names the item and
    // the step the same way, with the system's cause, and keeps the note
    // for a later try.
    const QString staging = WorkingSwitch::MakeStaging(deep);
    touch(staging + "/manifest.txt", "vevo.sqlite\nprefs.sqlite\n");
    const QString note = deep + "/" + WorkingSwitch::NoteName();
    ASSERT_EQ(WorkingSwitch::WriteNameList(note, note + ".neu",
                                           {QFileInfo(staging).fileName(), ".Ventorix-alt-Test", "manifest.txt"}),
              0);
    const QString told = WorkingSwitch::Resume(deep);
    EXPECT_TRUE(
        told.startsWith(QStringLiteral("Ein unterbrochenes \u00D6ffnen kann nicht abgeschlossen werden. ") +
                        (c.folder ? unmovable
                                  : c.said + QStringLiteral(" konnte nicht beiseitegelegt werden. ") +
                                        ErrorText::system(ENAMETOOLONG) + QLatin1Char('.'))))
        << told.toStdString();
    EXPECT_TRUE(WorkingSwitch::Pending(deep));
    QFile::remove(note);
    QDir(staging).removeRecursively();
    QDir(deep + "/.Ventorix-alt-Test").removeRecursively();
  }
}

// The switch of a new file into the working folder `w`, refused with `text`
// before its note; the folder it was unpacked to, for the caller to remove.
QString switchRefused(const QString& w, const QString& text) {
  const QString staging = WorkingSwitch::MakeStaging(w);
  QFile f(staging + "/vevo.sqlite");
  EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write("DB") == 2);
  f.close();
  try {
    WorkingSwitch::Switch(w, staging);
    ADD_FAILURE() << "the switch was made";
  } catch (const IOException& e) {
    EXPECT_EQ(e.Message(), text);
  }
  EXPECT_FALSE(WorkingSwitch::Pending(w));
  return staging;
}

// The net under every way a folder of the learner's can come to lie in the
// working folder: the opening's switch and the recovery's "Löschen" move
// and delete nothing while an item there is, or holds, such a folder; they
// say which and why, and the working folder stays byte for byte. A plain old
// item and a link to such a folder (moved as the link) go as before.
TEST_F(ArchiveTest, AnItemThatIsOrHoldsALearnersFolderIsNeitherMovedAsideNorDeleted) {
  const QString archive = writeArchive(
      path("Neu.lsi"),
      {{"manifest.txt", "vevo.sqlite\nprefs.sqlite\n"}, {"vevo.sqlite", "DB"}, {"prefs.sqlite", "P"}});
  const QString w = workingDir();
  const QByteArray own("PK\x03\x04 eigene Lernsituation", 26);
  const auto readAll = [](const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
  };
  enum class Way { Data, Documents, EarlierData, OldFolder, EmptyFolder, LinkToDocuments };
  const struct {
    const char* what;
    Way way;
    QString ownFile;  // the learner's file, where it lies
    QString told;     // after "Im Arbeitsverzeichnis liegt "; empty: the opening goes on
  } cases[] = {
      {"the data folder is the working folder", Way::Data, w + "/Benutzer/meine.lsi",
       "\u201E" + w + "/Benutzer\u201C (eigene Lernsituationen). Nichts davon wird beiseitegelegt oder "
       "gel\u00F6scht; das Arbeitsverzeichnis bleibt, wie es ist. Bitte verschieben Sie \u201EBenutzer\u201C "
       "aus dem Arbeitsverzeichnis heraus."},
      {"Documents a link into it", Way::Documents, w + "/docs/VENTORIX/Benutzer/meine.lsi",
       "\u201E" + w + "/docs\u201C mit \u201E" + path("Dokumente") +
           "/VENTORIX\u201C (Ordner der eigenen Lernsituationen). Nichts davon wird beiseitegelegt oder "
           "gel\u00F6scht; das Arbeitsverzeichnis bleibt, wie es ist. Bitte verschieben Sie \u201Edocs\u201C "
           "aus dem Arbeitsverzeichnis heraus."},
      {"a data folder of an earlier run", Way::EarlierData, w + "/Eigene/Benutzer/meine.lsi",
       "\u201E" + w + "/Eigene\u201C mit \u201E" + w +
           "/Eigene/Benutzer\u201C (eigene Lernsituationen). Nichts davon wird beiseitegelegt oder "
           "gel\u00F6scht; das Arbeitsverzeichnis bleibt, wie es ist. Bitte verschieben Sie \u201EEigene\u201C "
           "aus dem Arbeitsverzeichnis heraus."},
      {"an old folder with anything in it", Way::OldFolder, path("docs/VENTORIX/Benutzer/meine.lsi"),
       "der Ordner \u201E" + w +
           "/alt\u201C mit Inhalt, der zu keiner Lernsituation geh\u00F6rt. Nichts davon wird beiseitegelegt "
           "oder gel\u00F6scht; das Arbeitsverzeichnis bleibt, wie es ist. Bitte verschieben Sie \u201Ealt\u201C "
           "aus dem Arbeitsverzeichnis heraus."},
      {"an empty old folder", Way::EmptyFolder, path("docs/VENTORIX/Benutzer/meine.lsi"), ""},
      {"a link to Documents", Way::LinkToDocuments, path("docs/VENTORIX/Benutzer/meine.lsi"), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    alerts.clear();
    messages.clear();
    QDir(w).removeRecursively();
    QDir(path("docs")).removeRecursively();
    QFile::remove(path("Dokumente"));
    Vazizodu::customsavepath = FolderItem();
    Pathkit::setDocumentsOverride(path("docs"));
    touch(w + "/prefs.sqlite", "alte P");
    touch(c.ownFile, own);
    switch (c.way) {
      case Way::Data:
        Vazizodu::customsavepath = FolderItem(w);
        touch(w + "/Voreinstellungen/configs.sqlite", "Einstellungen");
        break;
      case Way::Documents:
        ASSERT_TRUE(QFile::link(w + "/docs", path("Dokumente")));
        Pathkit::setDocumentsOverride(path("Dokumente"));
        break;
      case Way::EarlierData:
        break;
      case Way::OldFolder:
        touch(w + "/alt/inhalt", "alt");
        break;
      case Way::EmptyFolder:
        ASSERT_TRUE(QDir().mkpath(w + "/alt"));
        break;
      case Way::LinkToDocuments:
        ASSERT_TRUE(QFile::link(path("docs"), w + "/verweis"));
        break;
    }
    const auto before = snapshot(w);
    const QByteArray recordBefore = readAll(LearningSituation::UnpackRecordOf(FolderItem(w)).nativePath());

    const FolderItem opened = LearningSituation::CopyArchiv2ManifestFiles(FolderItem(archive), FolderItem(w));

    EXPECT_EQ(readAll(c.ownFile), own);
    if (c.told.isEmpty()) {
      EXPECT_FALSE(opened.isNull());
      EXPECT_TRUE(alerts.empty()) << alerts[0].text.toStdString();
      EXPECT_EQ(snapshot(w), (QMap<QString, QByteArray>{
                                 {"manifest.txt", "vevo.sqlite\nprefs.sqlite\n"}, {"vevo.sqlite", "DB"},
                                 {"prefs.sqlite", "P"}}));
      continue;
    }
    const QString text = QStringLiteral("Im Arbeitsverzeichnis liegt ") + c.told;
    EXPECT_TRUE(opened.isNull());
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, "Fehler beim Laden der Lernsituation\n\nNeu.lsi wird nicht ge\u00F6ffnet. " + text);
    EXPECT_EQ(snapshot(w), before);
    EXPECT_EQ(readAll(LearningSituation::UnpackRecordOf(FolderItem(w)).nativePath()), recordBefore);
    EXPECT_EQ(WorkingSwitch::HeldOwnFolder(w), text);

    // The switch itself refuses too, before its note: a folder made to lie
    // there after the opening's check is not moved either.
    QDir(switchRefused(w, text)).removeRecursively();
    EXPECT_EQ(snapshot(w), before);

    // The recovery's "Löschen" deletes nothing then.
    touch(w + "/manifest.txt", "prefs.sqlite\n");
    Main main;
    Lifecycle lc(main);
    dialogAnswers.push_back(Platform::AlternateButton);
    lc.CrashedLearningSituation();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], "Die Lernsituation wird nicht gel\u00F6scht.\n\n" + text);
    EXPECT_EQ(readAll(w + "/prefs.sqlite"), "alte P");
    EXPECT_EQ(readAll(c.ownFile), own);
    QFile::remove(w + "/manifest.txt");
    EXPECT_EQ(snapshot(w), before);
  }
  Pathkit::setDocumentsOverride(path("docs"));
  Vazizodu::customsavepath = FolderItem();
}

namespace {

// A small tmpfs mounted on an existing folder while the object lives; ok()
// is false when this process may not mount.
class TmpfsMount {
 public:
  explicit TmpfsMount(const QString& folder) : folder_(QFile::encodeName(folder)) {
    ok_ = ::mount("tmpfs", folder_.constData(), "tmpfs", 0, "size=64k,mode=0755") == 0;
  }
  ~TmpfsMount() {
    if (ok_) ::umount2(folder_.constData(), MNT_DETACH);
  }
  TmpfsMount(const TmpfsMount&) = delete;
  TmpfsMount& operator=(const TmpfsMount&) = delete;
  bool ok() const { return ok_; }

 private:
  QByteArray folder_;
  bool ok_ = false;
};

}  // namespace

// A folder there whose items the program cannot list may hold anything:
// the opening, the switch itself, the completion of an interrupted opening
// and the recovery's "Löschen" move and delete nothing while it lies there,
// and say which folder and why.
// A folder of the working folder that the switch would take for empty but
// must not: one it cannot list (it may hold anything), one holding only a
// file whose name is not UTF-8 (unzip leaves "Bericht_ä.txt" from an
// archive made on Windows as "Bericht_\xe4.txt"), at depth 1 and 2, and one
// it cannot move (mode 0555, or of another user: moving a folder to another
// parent needs write permission on the folder itself). The opening, the
// switch, the completion of an interrupted one, the recovery's "Löschen"
// and the pick each refuse it by name, told readably; nothing moves and
// every file keeps its content.
TEST_F(ArchiveTest, AFolderTheProgramCannotTakeForEmptyIsNeitherMovedAsideNorDeleted) {
  const QString archive = writeArchive(
      path("Neu.lsi"),
      {{"manifest.txt", "vevo.sqlite\nprefs.sqlite\n"}, {"vevo.sqlite", "DB"}, {"prefs.sqlite", "P"}});
  const QString w = workingDir();
  const testsupport::RemovedAtEnd cleanup(root.path());
  const QString raw = testsupport::latin1Name("Bericht_\xe4.txt");
  enum class As { Root, Unreadable, Unmovable, OfAnotherUser, MountPoint };
  const QString unmovable = QString::fromUtf8(", den das Programm nicht verschieben kann: ");
  const struct {
    const char* what;
    QString file;  // below the working folder; none for an empty folder
    As as;
    QString why;
  } cases[] = {
      {"a folder that cannot be read", "Privat/p.txt", As::Unreadable,
       QString::fromUtf8(", dessen Inhalt das Programm nicht lesen kann")},
      {"a name that is not UTF-8, at depth 1", "Privat/" + raw, As::Root,
       QString::fromUtf8(" mit Inhalt, der zu keiner Lernsituation geh\u00F6rt")},
      {"a name that is not UTF-8, at depth 2", "Privat/Unter/" + raw, As::Root,
       QString::fromUtf8(" mit Inhalt, der zu keiner Lernsituation geh\u00F6rt")},
      {"an empty folder of mode 0555", QString(), As::Unmovable, unmovable + ErrorText::system(EACCES)},
      {"an empty folder of another user", QString(), As::OfAnotherUser,
       unmovable + ErrorText::system(EACCES)},
      // Writable, but the system refuses to move a mount point (the last
      // case: it needs the right to mount).
      {"an empty mount point", QString(), As::MountPoint, unmovable + ErrorText::system(EBUSY)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::removeRawTree(w);
    alerts.clear();
    messages.clear();
    touch(w + "/prefs.sqlite", "alte P");
    if (c.file.isEmpty())
      ASSERT_TRUE(QDir().mkpath(w + "/Privat"));
    else
      ASSERT_TRUE(testsupport::writeRaw(w + "/" + c.file, "des Lernenden"));
    std::optional<TmpfsMount> mounted;
    if (c.as == As::MountPoint) {
      mounted.emplace(w + "/Privat");
      if (!mounted->ok()) GTEST_SKIP() << "no tmpfs can be mounted here (needs CAP_SYS_ADMIN)";
    }
    const QString text =
        "Im Arbeitsverzeichnis liegt der Ordner \u201E" + w + "/Privat\u201C" + c.why +
        ". Nichts davon wird beiseitegelegt oder gel\u00F6scht; das Arbeitsverzeichnis bleibt, "
        "wie es ist. Bitte verschieben Sie \u201EPrivat\u201C aus dem Arbeitsverzeichnis heraus.";
    const auto before = testsupport::rawTree(w);
    {
      std::optional<apptest::WriteProtectedFolder> protect;
      if (c.as == As::Unreadable) protect.emplace(root.path(), w + "/Privat", 0777);
      if (c.as == As::Unmovable) protect.emplace(root.path(), w + "/Privat", 0222);
      if (c.as == As::OfAnotherUser) {
        protect.emplace(root.path(), w + "/Privat", 0);
        if (::geteuid() == 0) {
          ::setfsuid(0);
          EXPECT_EQ(::lchown(QFile::encodeName(w + "/Privat").constData(), 65533, 65533), 0);
          ::setfsuid(65534);
        }
      }
      EXPECT_TRUE(LearningSituation::CopyArchiv2ManifestFiles(FolderItem(archive), FolderItem(w)).isNull());
      ASSERT_EQ(alerts.size(), 1u);
      EXPECT_EQ(alerts[0].text,
                "Fehler beim Laden der Lernsituation\n\nNeu.lsi wird nicht ge\u00F6ffnet. " + text);
      EXPECT_EQ(WorkingSwitch::HeldOwnFolder(w), text);
      // The pick names it as the learner's.
      EXPECT_EQ(LearningSituation::ForeignItemsIn(FolderItem(w)), QStringList{w + "/Privat"});

      const QString staging = switchRefused(w, text);

      // An opening interrupted with its note written: not completed over it.
      ASSERT_EQ(
          WorkingSwitch::WriteNameList(w + "/" + WorkingSwitch::NoteName(), w + "/.Ventorix-Wechsel.neu",
                                       {QFileInfo(staging).fileName(), ".Ventorix-alt-Test", "vevo.sqlite"}),
          0);
      EXPECT_EQ(WorkingSwitch::Resume(w),
                QStringLiteral("Ein unterbrochenes \u00D6ffnen kann nicht abgeschlossen werden. ") + text);
      EXPECT_TRUE(WorkingSwitch::Pending(w));
      EXPECT_TRUE(QFileInfo::exists(staging + "/vevo.sqlite"));
      // The start says so once and offers nothing while the folder is
      // there: both ways on would be refused for it.
      messages.clear();
      EXPECT_EQ(Lifecycle::workingFolderEntryCount(), 0);
      EXPECT_EQ(messages, QStringList{QStringLiteral("Ein unterbrochenes \u00D6ffnen kann nicht abgeschlossen "
                                                     "werden. ") +
                                      text +
                                      QStringLiteral(" Danach schlie\u00DFt der n\u00E4chste Start das \u00D6ffnen "
                                                     "ab und bietet die Lernsituation an.")});
      EXPECT_TRUE(WorkingSwitch::Pending(w));
      messages.clear();
      ASSERT_TRUE(QFile::remove(w + "/" + WorkingSwitch::NoteName()));
      QDir(staging).removeRecursively();

      touch(w + "/manifest.txt", "prefs.sqlite\n");
      Main main;
      Lifecycle lc(main);
      dialogAnswers.push_back(Platform::AlternateButton);  // "Löschen"
      lc.CrashedLearningSituation();
      ASSERT_EQ(messages.size(), 1);
      EXPECT_EQ(messages[0], "Die Lernsituation wird nicht gel\u00F6scht.\n\n" + text);
      ASSERT_TRUE(QFile::remove(w + "/manifest.txt"));
    }
    EXPECT_EQ(testsupport::rawTree(w), before);
    if (!c.file.isEmpty()) {
      EXPECT_EQ(testsupport::readRaw(w + "/" + c.file), "des Lernenden");
    }
    EXPECT_EQ(testsupport::readRaw(w + "/prefs.sqlite"), "alte P");
  }
}

// The switch puts files, links and empty folders into its own hidden
// folders, all with UTF-8 names: an item there whose name is not UTF-8, or
// a folder holding one, is the learner's. The completion's clean-up and the
// recovery's "Löschen" delete nothing then and name it readably.
TEST_F(ArchiveTest, ANameThatIsNotUtf8InTheSwitchsOwnFolderIsNotDeleted) {
  const QString w = workingDir();
  const testsupport::RemovedAtEnd cleanup(root.path());
  const QString raw = testsupport::latin1Name("Bericht_\xe4.txt");
  const struct {
    const char* what;
    QString file;  // below the working folder
    QString what_;  // how the refusal calls it
    QString moved;  // the item to move out
  } cases[] = {
      {"the file itself", ".Ventorix-alt-Test/" + raw,
       "die Datei \u201E" + w + "/.Ventorix-alt-Test/Bericht_\\xE4.txt\u201C, die zu keiner Lernsituation "
       "geh\u00F6rt",
       ".Ventorix-alt-Test/Bericht_\\xE4.txt"},
      {"a folder holding it", ".Ventorix-alt-Test/Privat/" + raw,
       "der Ordner \u201E" + w + "/.Ventorix-alt-Test/Privat\u201C mit Inhalt, der zu keiner Lernsituation "
       "geh\u00F6rt",
       ".Ventorix-alt-Test/Privat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::removeRawTree(w);
    messages.clear();
    touch(w + "/prefs.sqlite", "alte P");
    ASSERT_TRUE(testsupport::writeRaw(w + "/" + c.file, "des Lernenden"));
    const QString text = "Im Arbeitsverzeichnis liegt " + c.what_ +
                         ". Nichts davon wird beiseitegelegt oder gel\u00F6scht; das Arbeitsverzeichnis bleibt, "
                         "wie es ist. Bitte verschieben Sie \u201E" +
                         c.moved + "\u201C aus dem Arbeitsverzeichnis heraus.";
    const auto before = testsupport::rawTree(w);
    EXPECT_EQ(WorkingSwitch::Resume(w), text);
    EXPECT_EQ(WorkingSwitch::HeldOwnFolder(w), text);
    touch(w + "/manifest.txt", "prefs.sqlite\n");
    Main main;
    Lifecycle lc(main);
    dialogAnswers.push_back(Platform::AlternateButton);  // "Löschen"
    lc.CrashedLearningSituation();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], "Die Lernsituation wird nicht gel\u00F6scht.\n\n" + text);
    ASSERT_TRUE(QFile::remove(w + "/manifest.txt"));
    EXPECT_EQ(testsupport::rawTree(w), before);
    EXPECT_EQ(testsupport::readRaw(w + "/" + c.file), "des Lernenden");
  }
}

// A file whose name is not UTF-8 lying directly in the working folder is
// none of the program's: an opening, a save and a close leave it where it
// is, with its content, and the pick does not count it.
TEST_F(ArchiveTest, AFileWhoseNameIsNotUtf8BesideALearningSituationStays) {
  const testsupport::RemovedAtEnd cleanup(root.path());
  const QString file = workingDir() + "/" + testsupport::latin1Name("Bericht_\xe4.txt");
  ASSERT_TRUE(testsupport::writeRaw(file, "des Lernenden"));
  ConfigDoc::initializeA();
  Main main;
  Lifecycle lc(main);
  lc.setLogin([] { return true; });
  const QString archive = path("Lernsituation.lsi");
  ASSERT_TRUE(QFile::copy(templateLsi(), archive));
  QFile(archive).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  lc.OpenLearningSituation(FolderItem(archive));
  ASSERT_TRUE(Vazizodu::isFileOpen);
  EXPECT_EQ(testsupport::readRaw(file), "des Lernenden");
  EXPECT_TRUE(LearningSituation::ForeignItemsIn(FolderItem(workingDir())).isEmpty());
  Vazizodu::isFileChanged = true;
  EXPECT_TRUE(lc.SaveLearningSituation()) << messages.join('|').toStdString();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_TRUE(alerts[0].text.startsWith("Lernsituation gespeichert")) << alerts[0].text.toStdString();
  EXPECT_EQ(testsupport::readRaw(file), "des Lernenden");
  EXPECT_TRUE(lc.CloseLearningSituation());
  EXPECT_FALSE(Vazizodu::isFileOpen);
  EXPECT_EQ(testsupport::readRaw(file), "des Lernenden");
  EXPECT_EQ(FileNames::list(workingDir()), QStringList{QFileInfo(file).fileName()});
}

// Packing without a manifest meets a file whose name is not UTF-8: the
// save is refused with its name, in the one text of such a name, and the
// old archive stays as it was (the file is not left out without a word).
TEST_F(ArchiveTest, ASaveWithoutAManifestRefusesANameThatCannotComeBack) {
  const testsupport::RemovedAtEnd cleanup(root.path());
  touch(working("vevo.sqlite"), "DB");
  touch(working("prefs.sqlite"), "P");
  ASSERT_TRUE(testsupport::writeRaw(working(testsupport::latin1Name("Bericht_\xe4.txt")), "des Lernenden"));
  const QString target = path("alt.lsi");
  touch(target, "das alte Archiv");
  EXPECT_TRUE(
      LearningSituation::CopyManifestFiles2Archive(FolderItem(working("manifest.txt")), FolderItem(target))
          .isNull());
  ASSERT_EQ(alerts.size(), 1u) << messages.join('|').toStdString();
  EXPECT_EQ(
      alerts[0].text,
      QString::fromUtf8("Fehler beim Speichern des Archivs\n\nDer Name „Bericht_\\xE4.txt“ lässt sich nicht "
                        "unverändert ins Archiv schreiben. Bitte benennen Sie das Element dieses Namens um "
                        "oder verschieben Sie es aus dem Ordner heraus.\nDie bisherige Datei alt.lsi ist "
                        "unverändert."));
  QFile old(target);
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), "das alte Archiv");
}

// A name that is not UTF-8 is the learner's: the count of a learning
// situation's files in the working folder leaves it out, as the switch
// leaves it where it is.
TEST_F(ArchiveTest, TheCountOfTheWorkingFolderLeavesOutNamesThatAreNotUtf8) {
  const testsupport::RemovedAtEnd cleanup(root.path());
  ASSERT_TRUE(testsupport::writeRaw(working(testsupport::latin1Name("Bericht_\xe4.txt")), "des Lernenden"));
  EXPECT_EQ(WorkingSwitch::Entries(workingDir()), QStringList());
  EXPECT_EQ(WorkingSwitch::EntriesOnceResumed(workingDir()), QStringList());
  EXPECT_EQ(Lifecycle::workingFolderEntryCount(), 0);
  touch(working("vevo.sqlite"), "DB");
  EXPECT_EQ(WorkingSwitch::Entries(workingDir()), QStringList{"vevo.sqlite"});
  EXPECT_EQ(Lifecycle::workingFolderEntryCount(), 1);
}

TEST_F(ArchiveTest, ALearnersFolderThatComesAfterTheCheckIsToldWithoutAnErrorNumber) {
  const QString archive = writeArchive(
      path("Neu.lsi"),
      {{"manifest.txt", "vevo.sqlite\nprefs.sqlite\n"}, {"vevo.sqlite", "DB"}, {"prefs.sqlite", "P"}});
  const QString w = workingDir();
  touch(w + "/prefs.sqlite", "alte P");
  // The note of an interrupted opening that cannot be read: the opening
  // tells it after its check, and the learner's own folder appears then.
  touch(w + "/" + WorkingSwitch::NoteName(), QByteArray("\xff\xfe%zz", 6));
  Vazizodu::customsavepath = FolderItem(w);
  Platform::Hooks h;
  h.message = [&](const QString& t) {
    messages << t;
    if (t.contains(QStringLiteral("unlesbar"))) touch(w + "/Benutzer/meine.lsi", "eigene Lernsituation");
  };
  h.messageRK = [&](const QString& t, int b, int i, const QString& title) {
    alerts.push_back({t, b, i, title});
    return 1;
  };
  Platform::install(h);

  const FolderItem opened = LearningSituation::CopyArchiv2ManifestFiles(FolderItem(archive), FolderItem(w));

  EXPECT_TRUE(opened.isNull());
  ASSERT_EQ(messages.size(), 1) << messages.join('|').toStdString();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(
      alerts[0].text,
      "Fehler beim Laden der Lernsituation\n\nNeu.lsi wird nicht ge\u00F6ffnet. Im Arbeitsverzeichnis liegt "
      "\u201E" +
          w +
          "/Benutzer\u201C (eigene Lernsituationen). Nichts davon wird beiseitegelegt oder "
          "gel\u00F6scht; das Arbeitsverzeichnis bleibt, wie es ist. Bitte verschieben Sie "
          "\u201EBenutzer\u201C "
          "aus dem Arbeitsverzeichnis heraus.");
  QFile own(w + "/Benutzer/meine.lsi");
  ASSERT_TRUE(own.open(QIODevice::ReadOnly));
  EXPECT_EQ(own.readAll(), "eigene Lernsituation");
  QFile prefs(w + "/prefs.sqlite");
  ASSERT_TRUE(prefs.open(QIODevice::ReadOnly));
  EXPECT_EQ(prefs.readAll(), "alte P");
  Vazizodu::customsavepath = FolderItem();
}

}  // namespace

// A save refused by its own checks, or failed, tells only why: the file the
// manifest does not list is told as left out by a save that is done only.
TEST_F(LeavingTest, TheFilesASaveLeavesOutAreToldOnlyByASaveThatIsDone) {
  const QString archive =
      writeArchive(path("Fremd.lsi"), wholesaleEntries({{"fremd.bin", "nicht im Manifest"}}));
  lc->setLogin([] { return true; });
  lc->OpenLearningSituation(FolderItem(archive));
  ASSERT_TRUE(Vazizodu::isFileOpen) << messages.join('|').toStdString();
  const struct {
    const char* what;
    std::function<void()> before, after;
    bool done;
  } cases[] = {
      {"a database missing", [&] { ASSERT_TRUE(QFile::rename(working("prefs.sqlite"), path("prefs.weg"))); },
       [&] { ASSERT_TRUE(QFile::rename(path("prefs.weg"), working("prefs.sqlite"))); }, false},
      {"a write-protected archive",
       [&] { ASSERT_TRUE(QFile::setPermissions(archive, QFileDevice::ReadOwner)); },
       [&] { QFile::setPermissions(archive, QFileDevice::ReadOwner | QFileDevice::WriteOwner); }, false},
      {"a save that is done", [] {}, [] {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.before();
    messages.clear();
    alerts.clear();
    const bool saved =
        !LearningSituation::CopyManifestFiles2Archive(Vazizodu::manifestfile(), FolderItem(archive)).isNull();
    c.after();
    EXPECT_EQ(saved, c.done);
    EXPECT_EQ(messages.count(kFremdLeftOut), c.done ? 1 : 0) << messages.join('|').toStdString();
    EXPECT_EQ(alerts.size(), c.done ? 0u : 1u);
  }
  EXPECT_TRUE(lc->CloseLearningSituation());
}
