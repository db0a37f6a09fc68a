// Deleting a folder with everything in it, deleting one file, and the
// one-call open-file dialog.
#include "RawNames.h"
#include "TestFiles.h"
#include "global/VexaFile.h"
#include "global_testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

void touch(const QString& path) { ASSERT_TRUE(testsupport::writeFile(path, "x")) << path.toStdString(); }

// A folder "A" with a file, a sub-folder "B" with a file and a link that
// points outside the folder.
QString makeTree(const QTemporaryDir& tmp, const QString& outside) {
  const QString a = tmp.filePath("A");
  QDir().mkpath(a + "/B");
  touch(a + "/x");
  touch(a + "/B/y");
  QFile::link(outside, a + "/B/link");
  return a;
}

TEST(VexaFileDelete, FolderWithEverythingInItButNeverALinksTarget) {
  QTemporaryDir tmp;
  const QString outside = tmp.filePath("outside.txt");
  touch(outside);
  const QString a = makeTree(tmp, outside);
  EXPECT_EQ(VexaFile::DeleteEntireFolder(FolderItem(a), false), 0);
  EXPECT_FALSE(QFileInfo::exists(a));
  EXPECT_TRUE(QFileInfo::exists(outside));
  // Nothing there, or no folder given: nothing to do.
  EXPECT_EQ(VexaFile::DeleteEntireFolder(FolderItem(a), false), 0);
  EXPECT_EQ(VexaFile::DeleteEntireFolder(FolderItem(), true), 0);
  // A link to a folder is removed as the link; the folder stays.
  QDir().mkpath(tmp.filePath("real"));
  touch(tmp.filePath("real/keep"));
  ASSERT_TRUE(QFile::link(tmp.filePath("real"), tmp.filePath("linked")));
  EXPECT_EQ(VexaFile::DeleteEntireFolder(FolderItem(tmp.filePath("linked")), false), 0);
  EXPECT_FALSE(QFileInfo(tmp.filePath("linked")).isSymLink());
  EXPECT_TRUE(QFileInfo::exists(tmp.filePath("real/keep")));
}

// A copy of a folder holds every file of it with its bytes, also those
// whose names are not UTF-8 (unzip leaves "Bericht_\xe4.txt" from an
// archive made on Windows), at depth 1 and 2 and in a folder of such a
// name. Each copy is a new file of the user's: its mode is what the umask
// leaves (here 077: the owner's only), not the mode of the file copied.
TEST(VexaFileCopy, AFolderIsCopiedWithEveryNameItHolds) {
  QTemporaryDir tmp;
  const testsupport::RemovedAtEnd cleanup(tmp.path());
  const QString raw = testsupport::latin1Name("Bericht_\xe4.txt");
  const QString folder = testsupport::latin1Name("Ordner_\xf6");
  const QString a = tmp.filePath("A");
  const QStringList files = {"x", raw, "B/" + raw, folder + "/" + raw};
  for (const QString& f : files) ASSERT_TRUE(testsupport::writeRaw(a + "/" + f, f.toUtf8()));
  ASSERT_EQ(::chmod(FileNames::encode(a + "/" + raw).constData(), 0644), 0);
  const mode_t mask = ::umask(077);
  EXPECT_TRUE(VexaFile::CopyFileorFolder(FolderItem(a), FolderItem(tmp.filePath("Kopie"))));
  ::umask(mask);
  EXPECT_EQ(testsupport::rawTree(tmp.filePath("Kopie/A")), testsupport::rawTree(a));
  for (const QString& f : files)
    EXPECT_EQ(testsupport::readRaw(tmp.filePath("Kopie/A/") + f), f.toUtf8()) << FileNames::shown(f).toStdString();
  struct stat st {};
  ASSERT_EQ(::stat(FileNames::encode(tmp.filePath("Kopie/A/") + raw).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Copied again, nothing there is replaced and nothing is missed.
  ASSERT_TRUE(testsupport::writeRaw(tmp.filePath("Kopie/A/B/") + raw, "ge\u00E4ndert"));
  EXPECT_TRUE(VexaFile::CopyFileorFolder(FolderItem(a), FolderItem(tmp.filePath("Kopie"))));
  EXPECT_EQ(testsupport::readRaw(tmp.filePath("Kopie/A/B/") + raw), "ge\u00E4ndert");
  // No temporary file is left beside the copies.
  EXPECT_EQ(FileNames::list(tmp.filePath("Kopie/A")), FileNames::list(a));
}

TEST(VexaFileDelete, AFileThatCannotBeDeletedStopsOrIsSkipped) {
  if (::geteuid() == 0) GTEST_SKIP() << "root deletes in a read-only folder";
  for (const bool continueOnErrors : {false, true}) {
    SCOPED_TRACE(continueOnErrors);
    QTemporaryDir tmp;
    const QString a = tmp.filePath("A");
    QDir().mkpath(a + "/locked");
    QDir().mkpath(a + "/other");
    touch(a + "/locked/f");
    touch(a + "/other/g");
    touch(a + "/z");
    QFile::setPermissions(a + "/locked", QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_EQ(VexaFile::DeleteEntireFolder(FolderItem(a), continueOnErrors), EACCES);
    EXPECT_TRUE(QFileInfo::exists(a + "/locked/f"));
    // Files of a folder go before its sub-folders; with the flag every other
    // item goes, without it the walk ends at the locked folder.
    EXPECT_FALSE(QFileInfo::exists(a + "/z"));
    EXPECT_EQ(QFileInfo::exists(a + "/other/g"), !continueOnErrors);
    EXPECT_TRUE(QFileInfo::exists(a));
    QFile::setPermissions(a + "/locked", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
}

TEST(VexaFileSelect, AnswersTheChosenNameWithoutItsFolder) {
  globaltest::PlatformRecorder rec;
  rec.openFileAnswer = QStringLiteral("/some/folder/karte.jpg");
  EXPECT_EQ(VexaFile::selectFile(QStringLiteral("/some/folder/"), QStringLiteral("*.jpg")), "karte.jpg");
  EXPECT_EQ(rec.openFileDialogs, QStringList{"Datei auswählen|/some/folder/|(*.jpg)"});
  rec.openFileAnswer.clear();
  EXPECT_EQ(VexaFile::selectFile(QStringLiteral("/some/folder/"), QStringLiteral("*.jpg")), "");
}

}  // namespace
