// The commit of a written file onto its target, for every writer through
// it (the archive writer, a saved file, the copies of the program's
// templates): a new file's mode is what the umask leaves, a replaced file
// keeps its mode and group, and another user's link in a folder anyone may
// write is never written through.
#include "SharedFolder.h"
#include "global/FileCommit.h"
#include "global/VexaFile.h"
#include "zip/Exceptions.h"
#include "zip/ZipWriter.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using testsupport::landed;

// A writer of a file at a path: empty when it wrote it, else its refusal.
struct Writer {
  const char* what;
  std::function<QString(const QString& path)> write;
};

QString byArchive(const QString& path) {
  PKZip::ZipWriter w;
  w.AppendEntry(QStringLiteral("a.txt"), QByteArray("neu"), QDateTime(QDate(2024, 5, 17), QTime(10, 0)));
  try {
    w.Commit(FolderItem(path), true);
  } catch (const RuntimeException& e) {
    return e.Message();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  }
  return QString();
}

QString bySaveFile(const QString& path) {
  FileCommit::SaveFile file(path);
  if (!file.open()) return file.errorString();
  if (!file.write("neu") || !file.commit()) return file.errorString();
  return QString();
}

const Writer kWriters[] = {{"the archive writer", byArchive}, {"a saved file", bySaveFile}};

}  // namespace

// Under umask 077 every new file is its owner's only; under 002 the group
// may write it too: the mode is what open(2) gives, not a fixed one. The
// copies of the program's templates (mode 0644 there) alike.
TEST(FileCommitModes, ANewFileHasTheModeTheUmaskLeaves) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  ASSERT_TRUE(testsupport::writeRaw(tmp.filePath("Programm/Daten/basis.lsi"), "vorlage"));
  ASSERT_EQ(::chmod(QFile::encodeName(tmp.filePath("Programm/Daten/basis.lsi")).constData(), 0644), 0);
  for (const auto& [mask, mode] : {std::pair{mode_t(077), mode_t(0600)}, std::pair{mode_t(002), mode_t(0664)}}) {
    SCOPED_TRACE(mask);
    const testsupport::UmaskScope umask(mask);
    for (const Writer& writer : kWriters) {
      SCOPED_TRACE(writer.what);
      const QString path = tmp.filePath(QStringLiteral("Neu-%1.lsi").arg(mask));
      ASSERT_EQ(writer.write(path), QString());
      EXPECT_EQ(landed(path).mode & 07777, mode);
      QFile::remove(path);
    }
    const QString copies = tmp.filePath(QStringLiteral("Dokumente-%1").arg(mask));
    ASSERT_TRUE(VexaFile::CopyFileorFolder(FolderItem(tmp.filePath("Programm/Daten")), FolderItem(copies)));
    EXPECT_EQ(landed(copies + "/Daten/basis.lsi").mode & 07777, mode);
    EXPECT_EQ(landed(copies + "/Daten/basis.lsi").content, "vorlage");
    EXPECT_EQ(landed(copies + "/Daten").mode & 07777, 0777 & ~mask);
  }
}

// A 0640 file of another group saved over keeps its mode and its group,
// whatever the umask. Where the group cannot be given (the writer is no
// member of it), the new file is not opened to the writer's own group in
// its place: its group bits are cleared.
TEST(FileCommitModes, AReplacedFileKeepsItsModeAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "a file of another group needs root";
  testsupport::SharedFolder scene;
  std::string why;
  if (!scene.make(why)) GTEST_SKIP() << why;
  const testsupport::UmaskScope umask(077);
  constexpr gid_t kKlasse = testsupport::kOther;
  for (const Writer& writer : kWriters) {
    SCOPED_TRACE(writer.what);
    const QString path = scene.own() + QStringLiteral("/alt.lsi");
    ASSERT_TRUE(testsupport::writeRaw(path, "alt"));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), testsupport::kLearner, kKlasse), 0);
    ASSERT_EQ(writer.write(path), QString());
    EXPECT_EQ(landed(path).mode & 07777, 0640u);
    EXPECT_EQ(landed(path).group, kKlasse);
    EXPECT_NE(landed(path).content, "alt");

    // The learner, no member of that group, saves over it.
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), testsupport::kLearner, kKlasse), 0);
    {
      const testsupport::ActingAs learner(testsupport::kLearner);
      ASSERT_EQ(writer.write(path), QString());
    }
    EXPECT_EQ(landed(path).mode & 07777, 0600u);
    EXPECT_NE(landed(path).group, kKlasse);
    EXPECT_EQ(landed(path).owner, testsupport::kLearner);
  }
}

// The learner (an ordinary user) writes to paths that pass links. In a
// folder that anyone may write, sticky or not, a link counts only when it
// is the learner's or the folder owner's; another user's link there, at
// any step of the chain, refuses the write by name, and nothing is written
// anywhere. Elsewhere, and for the learner's own links, the file at the
// end of the chain is written and the links stay.
TEST(FileCommitLinks, AnotherUsersLinkInAFolderAnyoneMayWriteIsNeverWrittenThrough) {
  testsupport::SharedFolder scene;
  std::string why;
  if (!scene.make(why)) GTEST_SKIP() << why;
  const testsupport::UmaskScope umask(077);
  const QString mine = scene.own() + QStringLiteral("/Meine.lsi");
  ASSERT_TRUE(testsupport::writeRaw(mine, "meine"));
  // Of the group the learner's files get here (the thread keeps its group).
  ASSERT_EQ(::lchown(QFile::encodeName(mine).constData(), testsupport::kLearner, ::getegid()), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(mine).constData(), 0640), 0);
  const QString openFolder = scene.path() + QStringLiteral("/Offen");  // 0777, not sticky
  ASSERT_TRUE(QDir().mkpath(openFolder));
  ASSERT_EQ(::chmod(QFile::encodeName(openFolder).constData(), 0777), 0);
  const auto linkIn = [](const QString& at, const QString& to, uid_t owner) {
    const QByteArray bytes = QFile::encodeName(at);
    return ::symlink(QFile::encodeName(to).constData(), bytes.constData()) == 0 &&
           ::lchown(bytes.constData(), owner, owner) == 0;
  };
  ASSERT_TRUE(linkIn(openFolder + "/Abgabe.lsi", scene.othersFile(), testsupport::kOther));
  ASSERT_TRUE(scene.placeLink("Eigene.lsi", mine, testsupport::kLearner));
  ASSERT_TRUE(scene.placeLink("Lehrer.lsi", mine, 0));  // the folder's owner
  ASSERT_TRUE(scene.placeLink("Ordner", scene.others(), testsupport::kOther));
  ASSERT_TRUE(linkIn(scene.own() + "/Weiter.lsi", scene.link(), testsupport::kLearner));
  const struct {
    const char* what;
    QString path;
    QString link;  // the link named in the refusal; empty: written through to `mine`
  } cases[] = {
      {"another user's link in a sticky folder", scene.link(), scene.link()},
      {"another user's link in a folder open to all", openFolder + "/Abgabe.lsi", openFolder + "/Abgabe.lsi"},
      {"the learner's own link onto it", scene.own() + "/Weiter.lsi", scene.link()},
      {"a new file below another user's link to a folder", scene.shared() + "/Ordner/Neu.lsi",
       scene.shared() + "/Ordner"},
      {"the learner's own link", scene.shared() + "/Eigene.lsi", QString()},
      {"the folder owner's link", scene.shared() + "/Lehrer.lsi", QString()},
  };
  for (const Writer& writer : kWriters) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(writer.what) + ", " + c.what);
      const auto before = scene.state();
      const auto ownBefore = testsupport::snapshot(scene.own());
      const auto openBefore = testsupport::snapshot(openFolder);
      QString refusal;
      {
        const testsupport::ActingAs learner(testsupport::kLearner);
        refusal = writer.write(c.path);
      }
      if (c.link.isEmpty()) {
        EXPECT_EQ(refusal, QString());
        EXPECT_NE(landed(mine).content, "meine");
        EXPECT_EQ(landed(mine).mode & 07777, 0640u);
        EXPECT_EQ(scene.state().keys(), before.keys());
        EXPECT_TRUE(S_ISLNK(landed(c.path).mode));
        ASSERT_TRUE(testsupport::writeRaw(mine, "meine"));
        continue;
      }
      EXPECT_TRUE(refusal.contains(QString::fromUtf8("Die Datei \u201E") + c.path +
                                   QString::fromUtf8("\u201C wird nicht geschrieben")))
          << refusal.toStdString();
      EXPECT_TRUE(refusal.contains(QString::fromUtf8("\u201E") + c.link +
                                   QString::fromUtf8("\u201C, eine Verkn\u00FCpfung eines anderen Benutzers in "
                                                     "einem Ordner, in den alle schreiben d\u00FCrfen")) ||
                  (c.link == c.path && refusal.contains(QString::fromUtf8("Sie ist eine Verkn\u00FCpfung eines "
                                                                          "anderen Benutzers"))))
          << refusal.toStdString();
      EXPECT_EQ(scene.state(), before);
      EXPECT_EQ(testsupport::snapshot(scene.own()), ownBefore);
      EXPECT_EQ(testsupport::snapshot(openFolder), openBefore);
      EXPECT_EQ(landed(scene.othersFile()).content, "die Datei des anderen");
    }
  }
}
