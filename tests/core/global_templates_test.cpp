// The template folder, its one copy per run from the resources, and the
// copy helper that never overwrites and never follows links.
#include "global_testsupport.h"

#include "global/VexaFile.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using globaltest::FolderFixture;
using globaltest::PlatformRecorder;

// Resources with "Daten": two files and a sub-folder.
void makeResources(const FolderFixture& fx) {
  FolderFixture::writeFile(fx.resources + "/Daten/basis.lsi", "basis");
  FolderFixture::writeFile(fx.resources + "/Daten/Handel.lsi", "handel");
  // The nested file shows whether a copy descends into sub-folders.
  FolderFixture::writeFile(fx.resources + "/Daten/Extra/zusatz.lsi", "zusatz");
}

TEST(GlobalTemplateDirectory, DocumentsProductFolderFilledOncePerRun) {
  FolderFixture fx;
  PlatformRecorder rec;
  makeResources(fx);
  // The product folder must already exist for Documents to be chosen; without it the application
  // folder is used.
  QDir().mkpath(fx.docs + "/VENTORIX");

  const FolderItem dir = Vazizodu::TemplateDirectory();
  EXPECT_EQ(dir.nativePath(), fx.docs + "/VENTORIX/Daten");
  EXPECT_EQ(FolderFixture::readFile(dir.nativePath() + "/basis.lsi"), "basis");
  EXPECT_EQ(FolderFixture::readFile(dir.nativePath() + "/Extra/zusatz.lsi"), "zusatz");
  // The flag records that this run has filled the folder, which is what keeps later calls from
  // copying again.
  EXPECT_TRUE(Vazizodu::hascopiedTemplates);
  EXPECT_TRUE(rec.log.contains("Creating TemplateDir in App folder"));

  // A deleted template is not restored in the same run.
  QFile::remove(dir.nativePath() + "/Handel.lsi");
  rec.log.clear();
  // The second call yields the same folder and logs only that it exists. Copying again would bring
  // back the file removed above.
  EXPECT_EQ(Vazizodu::TemplateDirectory(), dir);
  EXPECT_FALSE(QFileInfo::exists(dir.nativePath() + "/Handel.lsi"));
  EXPECT_EQ(rec.log, QStringList({"TemplateDir in Documents exists"}));
  EXPECT_TRUE(rec.quits.empty());
}

TEST(GlobalTemplateDirectory, ChangedTemplateIsNeverOverwritten) {
  FolderFixture fx;
  PlatformRecorder rec;
  makeResources(fx);
  // One template is in place before the first copy. The decision is made file by file: the changed
  // one stays, the missing one beside it is still added.
  FolderFixture::writeFile(fx.docs + "/VENTORIX/Daten/basis.lsi", "changed by the user");
  const FolderItem dir = Vazizodu::TemplateDirectory();
  EXPECT_EQ(FolderFixture::readFile(dir.nativePath() + "/basis.lsi"), "changed by the user");
  EXPECT_EQ(FolderFixture::readFile(dir.nativePath() + "/Handel.lsi"), "handel");
}

TEST(GlobalTemplateDirectory, DataFolderGetsDaten) {
  FolderFixture fx;
  PlatformRecorder rec;
  makeResources(fx);
  QDir().mkpath(fx.path("data"));
  // A data folder takes precedence over Documents and the application folder, and it receives
  // "Daten" directly, without a product folder in between.
  Vazizodu::customsavepath = FolderItem(fx.path("data"));
  const FolderItem dir = Vazizodu::TemplateDirectory();
  EXPECT_EQ(dir.nativePath(), fx.path("data/Daten"));
  EXPECT_EQ(FolderFixture::readFile(fx.path("data/Daten/basis.lsi")), "basis");
  EXPECT_TRUE(rec.log.contains("LearningSituation in CustomFolder exists"));
}

TEST(GlobalTemplateDirectory, AppFolderWhenDocumentsHasNoProductFolder) {
  FolderFixture fx;
  PlatformRecorder rec;
  makeResources(fx);
  const FolderItem dir = Vazizodu::TemplateDirectory();
  EXPECT_EQ(dir.nativePath(), fx.app + "/Daten");
  EXPECT_EQ(FolderFixture::readFile(fx.app + "/Daten/Handel.lsi"), "handel");
  // The template folder never creates the product folder.
  EXPECT_FALSE(QFileInfo::exists(fx.docs + "/VENTORIX"));
}

TEST(GlobalTemplateDirectory, NoUsableCandidateIsSilentNone) {
  FolderFixture fx;
  PlatformRecorder rec;
  makeResources(fx);
  // With no product folder in Documents and an unwritable application folder, nothing is left to
  // choose. That is an empty result and no fatal error: no message, no quit, and the flag stays
  // false so that a later call can still copy.
  Pathkit::setApplicationFolderOverride(fx.unwritable("app"));
  EXPECT_TRUE(Vazizodu::TemplateDirectory().isNull());
  EXPECT_TRUE(rec.messages.isEmpty());
  EXPECT_TRUE(rec.quits.empty());
  EXPECT_FALSE(Vazizodu::hascopiedTemplates);

  // The own learning situations create "VENTORIX"; the next read copies.
  Vazizodu::LearningSituationDirectory();
  // The folder is worked out anew on each call, so the product folder created just now is found
  // and filled.
  EXPECT_EQ(Vazizodu::TemplateDirectory().nativePath(), fx.docs + "/VENTORIX/Daten");
  EXPECT_TRUE(QFileInfo::exists(fx.docs + "/VENTORIX/Daten/basis.lsi"));
}

TEST(GlobalTemplateDirectory, ChosenBaseReplacesDocuments) {
  FolderFixture fx;
  PlatformRecorder rec;
  makeResources(fx);
  QDir().mkpath(fx.path("chosen/VENTORIX"));
  // The chosen folder merely takes the place of Documents: the product folder is still expected
  // inside it, and the templates go below that.
  Vazizodu::mUsertemplateDirectoy = FolderItem(fx.path("chosen"));
  EXPECT_EQ(Vazizodu::TemplateDirectory().nativePath(), fx.path("chosen/VENTORIX/Daten"));
}

TEST(GlobalTemplateDirectory, MissingResourcesAreFatal) {
  FolderFixture fx;
  PlatformRecorder rec;
  // The target is usable and only the resources are missing, so the failure comes from the source.
  QDir().mkpath(fx.docs + "/VENTORIX");
  EXPECT_TRUE(Vazizodu::TemplateDirectory().isNull());
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_EQ(
      rec.messages[0],
      "Lernsituationen nicht gefunden\n\nDie Lernsituationen sind nicht verfügbar. Bitte installieren Sie "
      "das Programm erneut.\nDie Anwendung muss sich beenden.");
  // The recorder notes the exit code, which lets the test go on; exactly one quit is expected.
  EXPECT_EQ(rec.quits, std::vector<int>({Platform::kFatalExitCode}));
  EXPECT_FALSE(Vazizodu::hascopiedTemplates);
}

TEST(GlobalTemplateDirectory, FailedCopyIsFatal) {
  FolderFixture fx;
  PlatformRecorder rec;
  makeResources(fx);
  // "Daten" in the target is a file: the copy cannot place its folder.
  FolderFixture::writeFile(fx.docs + "/VENTORIX/Daten", "not a folder");
  // Unlike an unsuitable folder, which is passed over silently, a copy that fails in the chosen
  // folder ends the program with a message.
  EXPECT_TRUE(Vazizodu::TemplateDirectory().isNull());
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_TRUE(rec.messages[0].startsWith("Fehler beim Erstellen der Lernsituationen\n\n"));
  EXPECT_EQ(rec.quits, std::vector<int>({Platform::kFatalExitCode}));
}

TEST(VexaFileCopy, FileNeverOverwritten) {
  QTemporaryDir tmp;
  const QString src = tmp.path() + "/a.txt", dst = tmp.path() + "/b.txt";
  FolderFixture::writeFile(src, "new");
  EXPECT_TRUE(VexaFile::CopyFileorFolder(FolderItem(src), FolderItem(dst)));
  EXPECT_EQ(FolderFixture::readFile(dst), "new");
  FolderFixture::writeFile(src, "newer");
  // An occupied destination counts as success although nothing is written: the old content "new"
  // stays while the source already says "newer".
  EXPECT_TRUE(VexaFile::CopyFileorFolder(FolderItem(src), FolderItem(dst)));
  EXPECT_EQ(FolderFixture::readFile(dst), "new");
  // A dangling link at the destination counts as occupied.
  FolderFixture::danglingLink(tmp.path() + "/c.txt");
  // An existence test that follows links reports a dangling link as absent, and writing would then
  // create the file it points to. The link itself has to be noticed.
  EXPECT_TRUE(VexaFile::CopyFileorFolder(FolderItem(src), FolderItem(tmp.path() + "/c.txt")));
  EXPECT_TRUE(QFileInfo(tmp.path() + "/c.txt").isSymLink());
  // A missing source fails even though the destination is occupied, so the source is what decides
  // here.
  EXPECT_FALSE(VexaFile::CopyFileorFolder(FolderItem(tmp.path() + "/missing"), FolderItem(dst)));
}

TEST(VexaFileCopy, LinksAreNeitherFollowedNorWrittenThrough) {
  QTemporaryDir tmp;
  const QString outside = tmp.path() + "/outside";
  // This folder lies outside source and target; the links below lead to it, and nothing may be
  // read from it or written into it.
  FolderFixture::writeFile(outside + "/secret.txt", "secret");
  FolderFixture::writeFile(tmp.path() + "/src/Daten/a.txt", "a");
  QFile::link(outside, tmp.path() + "/src/Daten/link");
  QFile::link(outside + "/secret.txt", tmp.path() + "/src/Daten/filelink");

  // The source folder is placed inside the target under its own name, giving "dst/Daten". Links in
  // the source are left out without making the copy fail.
  EXPECT_TRUE(
      VexaFile::CopyFileorFolder(FolderItem(tmp.path() + "/src/Daten"), FolderItem(tmp.path() + "/dst")));
  EXPECT_EQ(FolderFixture::readFile(tmp.path() + "/dst/Daten/a.txt"), "a");
  EXPECT_FALSE(QFileInfo::exists(tmp.path() + "/dst/Daten/link"));
  EXPECT_FALSE(QFileInfo::exists(tmp.path() + "/dst/Daten/filelink"));

  // A target folder that is a link elsewhere is refused, nothing is written there.
  QDir().mkpath(tmp.path() + "/dst2");
  QFile::link(outside, tmp.path() + "/dst2/Daten");
  // Here the link stands where the copied folder would go. Merging into it, as with an ordinary
  // existing folder, would put "a.txt" into the outside folder.
  EXPECT_FALSE(
      VexaFile::CopyFileorFolder(FolderItem(tmp.path() + "/src/Daten"), FolderItem(tmp.path() + "/dst2")));
  EXPECT_FALSE(QFileInfo::exists(outside + "/a.txt"));
}

// Two programs started at once fill the same template folder: the one that
// finds a file already copied by the other takes it as copied.
TEST(VexaFileCopy, TwoCopiesAtOnceIntoOneFolderBothSucceed) {
  QTemporaryDir tmp;
  const QString src = tmp.path() + "/src/Daten";
  // Many small files give the two threads plenty of chances to meet on the same name.
  for (int i = 0; i < 150; ++i)
    FolderFixture::writeFile(src + QStringLiteral("/v%1.lsi").arg(i),
                             QStringLiteral("vorlage %1").arg(i).toUtf8());
  for (int round = 0; round < 12; ++round) {
    // Each round needs a fresh target, since in a filled one every file would already be in place
    // and nothing would compete.
    const QString dst = tmp.path() + QStringLiteral("/dst%1").arg(round);
    // Each thread writes only its own flag, and both are read after the joins, so the flags need
    // no lock.
    bool first = false, second = false;
    std::thread a([&] { first = VexaFile::CopyFileorFolder(FolderItem(src), FolderItem(dst)); });
    std::thread b([&] { second = VexaFile::CopyFileorFolder(FolderItem(src), FolderItem(dst)); });
    a.join();
    b.join();
    // Losing the race for a file or folder must not count as an error for either side.
    ASSERT_TRUE(first && second) << "round " << round;
    // Hidden files are listed as well, so a leftover temporary file would raise the count above
    // 150.
    const QStringList copied = QDir(dst + "/Daten").entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(copied.size(), 150) << copied.join(' ').toStdString();
    EXPECT_EQ(FolderFixture::readFile(dst + "/Daten/v149.lsi"), "vorlage 149");
  }
}

}  // namespace
