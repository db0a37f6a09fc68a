// ZIP writer: the entry tree (appends, paths, deletion, settings,
// flattening) and the commit (entry layout, limits, safe file replacement).
#include "zip/ZipWriter.h"
#include "zip_test_util.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace PKZip;

namespace {

std::vector<ZipWriter::FlatEntry> flat(const ZipWriter& w) {
  std::vector<ZipWriter::FlatEntry> e;
  ZipWriter::CollapseTree(w.Root(), e);
  return e;
}

QStringList names(const ZipWriter& w) {
  QStringList out;
  for (const auto& e : flat(w)) out << e.path;
  return out;
}

const QDateTime kWhen(QDate(2024, 5, 17), QTime(10, 0));

}  // namespace

TEST(ZipWriterTree, SamePathTwiceIsOneEntryKeepingItsComment) {
  ZipWriter w;
  w.AppendEntry(QStringLiteral("a.txt"), QByteArray("first version"), kWhen);
  w.SetEntryComment(QStringLiteral("a.txt"), QStringLiteral("Notiz"));
  w.AppendEntry(QStringLiteral("a.txt"), QByteArray("second"), kWhen);
  const auto e = flat(w);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].length, 6u);
  EXPECT_EQ(e[0].comment, QByteArray("Notiz"));
}

TEST(ZipWriterTree, PathsNormaliseAndFlattenFoldersAfterContents) {
  ZipWriter w;
  w.AppendEntry(QStringLiteral("a//b"), QByteArray("123456789"), kWhen);
  w.AppendEntry(QStringLiteral("/a/b"), QByteArray("123456789"), kWhen);
  EXPECT_EQ(names(w), (QStringList{QStringLiteral("a/b"), QStringLiteral("a/")}));
  ZipWriter t;
  t.AppendEntry(QStringLiteral("a/b/c.txt"), QByteArray("x"), kWhen);
  EXPECT_EQ(names(t),
            (QStringList{QStringLiteral("a/b/c.txt"), QStringLiteral("a/b/"), QStringLiteral("a/")}));
  const auto e = flat(t);
  EXPECT_EQ(e[1].length, 0u);
  EXPECT_TRUE(e[1].source.isNone());
  EXPECT_EQ(ZipWriter::GetTreeParentPath(t.Root()), QString());
}

TEST(ZipWriterTree, LevelAndMethodPerEntry) {
  ZipWriter w;
  w.CompressionLevel = 9;
  w.AppendEntry(QStringLiteral("nine.txt"), QByteArray("123456789"), kWhen);
  w.AppendEntry(QStringLiteral("eight.txt"), QByteArray("12345678"), kWhen);
  w.CompressionLevel = 3;
  auto e = flat(w);
  EXPECT_EQ(e[0].path, QStringLiteral("eight.txt"));
  EXPECT_EQ(e[0].level, 0u);
  EXPECT_EQ(e[0].method, 0u);
  EXPECT_EQ(e[1].level, 9u);
  EXPECT_EQ(e[1].method, 8u);
  w.SetEntryCompressionLevel(QStringLiteral("nine.txt"), 10);
  EXPECT_EQ(flat(w)[1].level, 6u);
  EXPECT_THROW(w.SetEntryCompressionMethod(QStringLiteral("nine.txt"), 12), ZipException);
  // A path the tree does not hold: no entry appears and none changes.
  w.SetEntryCompressionMethod(QStringLiteral("missing"), 12);
  const auto after = flat(w);
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0].path, QStringLiteral("eight.txt"));
  EXPECT_EQ(after[0].method, 0u);
  EXPECT_EQ(after[1].path, QStringLiteral("nine.txt"));
  EXPECT_EQ(after[1].method, 8u);
  ZipWriter d;
  d.AppendEntry(QStringLiteral("default.txt"), QByteArray("0123456789"), kWhen);
  EXPECT_EQ(flat(d)[0].level, 4294967295u) << "-1 travels unsigned";
}

TEST(ZipWriterTree, DeleteEntries) {
  ZipWriter w;
  w.AppendEntry(QStringLiteral("a/b.txt"), QByteArray("x"), kWhen);
  w.AppendEntry(QStringLiteral("c.txt"), QByteArray("x"), kWhen);
  w.DeleteEntry(QStringLiteral("nothing"));
  EXPECT_EQ(names(w).size(), 3);
  w.DeleteEntry(QStringLiteral("a/b.txt"));
  EXPECT_EQ(names(w), (QStringList{QStringLiteral("a/"), QStringLiteral("c.txt")}));
  w.DeleteEntry(QStringLiteral("/"));
  EXPECT_TRUE(names(w).isEmpty());
  w.AppendEntry(QStringLiteral("again.txt"), QByteArray("x"), kWhen);
  EXPECT_EQ(names(w), QStringList{QStringLiteral("again.txt")});
}

TEST(ZipWriterTree, FileTurnedIntoFolder) {
  ZipWriter w;
  w.AppendEntry(QStringLiteral("a"), QByteArray("data of a file"), kWhen);
  w.SetEntryComment(QStringLiteral("a/b"), QStringLiteral("ignored"));
  EXPECT_FALSE(flat(w)[0].isDirectory);
  w.AppendEntry(QStringLiteral("a/b"), QByteArray("x"), kWhen);
  const auto e = flat(w);
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[1].path, QStringLiteral("a/"));
  EXPECT_TRUE(e[1].source.isNone()) << "a folder keeps no data of the former file";
}

TEST(ZipWriterTree, NameLimitsAndRefusedNames) {
  ZipWriter w;
  // The longest name the format holds is written and read back whole.
  const QString longest(65535, QLatin1Char('n'));
  w.AppendEntry(longest, QByteArray("x"), kWhen);
  auto written = std::make_shared<QByteArray>();
  w.Commit(std::make_shared<BinaryStream>(written));
  const auto back = ziptest::readAll(*written);
  ASSERT_EQ(back.size(), 1);
  EXPECT_EQ(back.firstKey(), longest);
  EXPECT_EQ(back.first(), QByteArray("x"));
  try {
    w.AppendEntry(QString(65536, QLatin1Char('n')), QByteArray("x"), kWhen);
    FAIL();
  } catch (const ZipException& e) {
    EXPECT_EQ(e.ErrorNumber(), kNameTooLong);
  }
  for (const char* bad : {"../escape.txt", "a/../../b", "dir\\file", ""}) {
    try {
      w.AppendEntry(QString::fromLatin1(bad), QByteArray("x"), kWhen);
      FAIL() << bad;
    } catch (const ZipException& e) {
      EXPECT_EQ(e.ErrorNumber(), kIllegalName) << bad;
    }
  }
}

TEST(ZipWriterTree, FilesAndFoldersFromDisk) {
  QTemporaryDir dir;
  QDir(dir.path()).mkpath(QStringLiteral("lsi/bilder"));
  ziptest::writeFile(dir.path() + QStringLiteral("/lsi/manifest.txt"), "vevo.sqlite\n");
  ziptest::writeFile(dir.path() + QStringLiteral("/lsi/bilder/logo.png"), "PNG data here");
  ZipWriter w;
  EXPECT_EQ(w.AppendEntry(FolderItem(dir.path() + QStringLiteral("/lsi/manifest.txt")), FolderItem()),
            QStringLiteral("manifest.txt"));
  EXPECT_EQ(w.AppendEntry(FolderItem(dir.path() + QStringLiteral("/lsi/bilder")), FolderItem()),
            QStringLiteral("bilder/"));
  ZipWriter d;
  d.AppendDirectory(FolderItem(dir.path() + QStringLiteral("/lsi")), FolderItem());
  EXPECT_EQ(names(d), (QStringList{QStringLiteral("bilder/logo.png"), QStringLiteral("bilder/"),
                                   QStringLiteral("manifest.txt")}));
  QDir(dir.path()).mkdir(QStringLiteral("empty"));
  ZipWriter e;
  e.AppendDirectory(FolderItem(dir.path() + QStringLiteral("/empty")), FolderItem());
  EXPECT_TRUE(names(e).isEmpty());
  EXPECT_THROW(e.AppendEntry(FolderItem(), FolderItem()), NilObjectException);
}

TEST(ZipWriterCommit, EmptyWriterWritesOnlyTheEndRecord) {
  const QByteArray bytes = ziptest::buildArchive({});
  ASSERT_EQ(bytes.size(), 22);
  EXPECT_EQ(bytes.left(4), QByteArray::fromHex("504B0506"));
  EXPECT_EQ(bytes.mid(8, 14), QByteArray(14, '\0'));
}

TEST(ZipWriterCommit, EntryLayout) {
  const QByteArray bytes = ziptest::buildArchive(
      {{QStringLiteral("leer.txt"), QByteArray("")}, {QStringLiteral("daten.txt"), QByteArray(1000, 'a')}});
  // Entries come in name order: daten.txt (deflated), then leer.txt.
  PKZip::ZipEntryHeader h;
  ASSERT_TRUE(h.SetStringValue(bytes.left(30)));
  EXPECT_EQ(h.Flag, 0x0800);
  EXPECT_EQ(h.Method, 8);
  EXPECT_EQ(h.UncompressedSize, 1000u);
  EXPECT_LT(h.CompressedSize, 100u);
  EXPECT_EQ(bytes.mid(30, 9), QByteArray("daten.txt"));
  // The empty entry: stored, CRC 0, size 0, no data bytes.
  const qsizetype second = bytes.indexOf(QByteArray::fromHex("504B0304"), 4);
  PKZip::ZipEntryHeader h2;
  ASSERT_TRUE(h2.SetStringValue(bytes.mid(second, 30)));
  EXPECT_EQ(h2.Method, 0);
  EXPECT_EQ(h2.CRC32, 0u);
  EXPECT_EQ(h2.CompressedSize, 0u);
  EXPECT_EQ(bytes.mid(second + 30 + 8, 4), QByteArray::fromHex("504B0102"));
  const qsizetype dir = bytes.indexOf(QByteArray::fromHex("504B0102"));
  PKZip::ZipDirectoryHeader d;
  ASSERT_TRUE(d.SetStringValue(bytes.mid(dir, 46)));
  EXPECT_EQ(d.Version, 20);
  EXPECT_EQ(d.VersionNeeded, 10);
}

TEST(ZipWriterCommit, ManyEntriesGetTheWarningComment) {
  ZipWriter w;
  for (int i = 0; i < 65536; ++i) {
    w.AppendEntry(QStringLiteral("e") + QString::number(i), std::shared_ptr<Readable>(), 0, kWhen);
  }
  auto block = std::make_shared<QByteArray>();
  w.Commit(std::make_shared<BinaryStream>(block));
  EXPECT_EQ(w.ArchiveComment, QStringLiteral("Warning: This archive contains more than 65,535 entries."));
  ZipDirectoryFooter f;
  const qsizetype at = block->lastIndexOf(QByteArray::fromHex("504B0506"));
  ASSERT_TRUE(f.SetStringValue(block->mid(at, 22)));
  EXPECT_EQ(f.ThisRecordCount, 0);
  EXPECT_EQ(f.TotalRecordCount, 0);
}

TEST(ZipWriterCommit, LongEntryCommentIsCut) {
  ZipWriter w;
  w.AppendEntry(QStringLiteral("a.txt"), QByteArray("x"), kWhen);
  w.SetEntryComment(QStringLiteral("a.txt"), QString(70000, QLatin1Char('c')));
  auto block = std::make_shared<QByteArray>();
  w.Commit(std::make_shared<BinaryStream>(block));
  const qsizetype dir = block->indexOf(QByteArray::fromHex("504B0102"));
  PKZip::ZipDirectoryHeader d;
  ASSERT_TRUE(d.SetStringValue(block->mid(dir, 46)));
  EXPECT_EQ(d.CommentLength, 65535);
  w.ArchiveComment = QString(65536, QLatin1Char('k'));
  try {
    w.Commit(std::make_shared<BinaryStream>(std::make_shared<QByteArray>()));
    FAIL();
  } catch (const ZipException& e) {
    EXPECT_EQ(e.ErrorNumber(), kTooLarge);
  }
}

TEST(ZipWriterCommit, SourcesAreRewoundAndRecommitGivesSameArchive) {
  ZipWriter w;
  auto src = std::make_shared<BinaryStream>(ziptest::sampleBytes(30000));
  w.AppendEntry(QStringLiteral("s.bin"), src, 30000, kWhen);
  auto a = std::make_shared<QByteArray>();
  auto b = std::make_shared<QByteArray>();
  w.Commit(std::make_shared<BinaryStream>(a));
  EXPECT_EQ(src->Position(), 0);
  w.Commit(std::make_shared<BinaryStream>(b));
  EXPECT_EQ(*a, *b);
}

TEST(ZipWriterCommit, FileCommitReplacesAtomicallyAndFailsLoudly) {
  QTemporaryDir dir;
  const QString target = dir.path() + QStringLiteral("/lernsituation.lsi");
  ziptest::writeFile(target, "old archive contents");
  const QString src = dir.path() + QStringLiteral("/vevo.sqlite");
  ziptest::writeFile(src, ziptest::sampleBytes(50000));

  ZipWriter w;
  w.CompressionLevel = 9;
  w.AppendEntry(FolderItem(src), FolderItem());
  EXPECT_THROW(w.Commit(FolderItem(target), false), IOException);
  EXPECT_EQ(ziptest::readFile(target), QByteArray("old archive contents"));
  w.Commit(FolderItem(target), true);
  EXPECT_EQ(ziptest::readAll(ziptest::readFile(target)).value(QStringLiteral("vevo.sqlite")),
            ziptest::sampleBytes(50000));

  // A source that vanished before the commit: the old archive stays as it was.
  const QByteArray before = ziptest::readFile(target);
  QFile::remove(src);
  EXPECT_THROW(w.Commit(FolderItem(target), true), IOException);
  EXPECT_EQ(ziptest::readFile(target), before);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file left";
  // A folder cannot take an archive: the commit fails and writes nothing.
  const QString folder = dir.path() + QStringLiteral("/ordner.lsi");
  QDir().mkpath(folder);
  EXPECT_THROW(w.Commit(FolderItem(folder), true), IOException);
  EXPECT_TRUE(QDir(folder).isEmpty());
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
  // A write-protected archive is not replaced.
  QFile(target).setPermissions(QFile::ReadOwner);
  if (!QFileInfo(target).isWritable()) {  // root may write anything
    EXPECT_THROW(w.Commit(FolderItem(target), true), IOException);
    EXPECT_EQ(ziptest::readFile(target), before);
  }
  QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  // No file reference: nothing is written anywhere.
  const QStringList present = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  w.Commit(FolderItem(), true);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), present);
  EXPECT_EQ(ziptest::readFile(target), before);
}

// The mode bits decide about write protection (also for root), and a
// replaced archive keeps the mode of the one it replaces.
TEST(ZipWriterCommit, ModeBitsDecideProtectionAndAreKept) {
  QTemporaryDir dir;
  const QString target = dir.path() + QStringLiteral("/lernsituation.lsi");
  auto modeOf = [&] {
    struct stat st {};
    return ::stat(QFile::encodeName(target).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
  };
  ZipWriter w;
  w.AppendEntry(QStringLiteral("a.txt"), QByteArray("neu"), kWhen);
  for (const int mode : {0444, 0400, 0000}) {
    ziptest::writeFile(target, "alt");
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), mode), 0);
    EXPECT_THROW(w.Commit(FolderItem(target), true), IOException) << mode;
    EXPECT_EQ(modeOf(), mode);
    ::chmod(QFile::encodeName(target).constData(), 0600);
    EXPECT_EQ(ziptest::readFile(target), QByteArray("alt")) << mode;
    QFile::remove(target);
  }
  for (const int mode : {0600, 0640, 0664, 0604}) {
    ziptest::writeFile(target, "alt");
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), mode), 0);
    w.Commit(FolderItem(target), true);
    EXPECT_EQ(modeOf(), mode);
    EXPECT_EQ(ziptest::readAll(ziptest::readFile(target)).value(QStringLiteral("a.txt")), QByteArray("neu"));
    QFile::remove(target);
  }
}

TEST(ZipWriterCommit, TemporaryFilesOfAnInterruptedCommitAreRemovedByTheNext) {
  QTemporaryDir dir;
  const QString target = dir.path() + QStringLiteral("/Muster.lsi");
  // What a commit killed before its rename leaves: its temporary file, made
  // under the same template as the commit makes it.
  QTemporaryFile left(dir.path() + QStringLiteral("/.Muster.lsi.XXXXXX.tmp"));
  ASSERT_TRUE(left.open());
  left.write(ziptest::sampleBytes(10000));
  left.setAutoRemove(false);
  const QString leftPath = left.fileName();
  left.close();
  // Files that only look alike, and a link, stay.
  const QStringList others = {QStringLiteral(".Muster.lsi.tmp"), QStringLiteral(".Andere.lsi.abcdef.tmp"),
                              QStringLiteral(".Muster.lsi.abcdefg.tmp"),
                              QStringLiteral("Muster.lsi.abcdef.tmp")};
  for (const QString& o : others) ziptest::writeFile(dir.path() + QLatin1Char('/') + o, "fremd");
  const QString outside = dir.path() + QStringLiteral("/ziel.txt");
  ziptest::writeFile(outside, "bleibt");
  ASSERT_TRUE(QFile::link(outside, dir.path() + QStringLiteral("/.Muster.lsi.linkxx.tmp")));

  ZipWriter w;
  w.AppendEntry(QStringLiteral("a.txt"), QByteArray("neu"), kWhen);
  w.Commit(FolderItem(target), true);
  EXPECT_FALSE(QFileInfo::exists(leftPath));
  for (const QString& o : others)
    EXPECT_TRUE(QFileInfo::exists(dir.path() + QLatin1Char('/') + o)) << o.toStdString();
  EXPECT_TRUE(QFileInfo(dir.path() + QStringLiteral("/.Muster.lsi.linkxx.tmp")).isSymLink());
  EXPECT_EQ(ziptest::readFile(outside), QByteArray("bleibt"));
  EXPECT_EQ(ziptest::readAll(ziptest::readFile(target)).value(QStringLiteral("a.txt")), QByteArray("neu"));
}

TEST(ZipWriter, DeletingTheEmptyPathDeletesNothing) {
  ZipWriter w;
  w.AppendEntry(QStringLiteral("a.txt"), QByteArray("a"), kWhen);
  w.AppendEntry(QStringLiteral("docs/b.txt"), QByteArray("b"), kWhen);
  w.DeleteEntry(QString());
  auto block = std::make_shared<QByteArray>();
  w.Commit(std::make_shared<BinaryStream>(block));
  EXPECT_EQ(ziptest::readAll(*block).size(), 3);
  w.DeleteEntry(QStringLiteral("/"));
  auto none = std::make_shared<QByteArray>();
  w.Commit(std::make_shared<BinaryStream>(none));
  EXPECT_TRUE(ziptest::readAll(*none).isEmpty());
}

TEST(ZipWriterCommit, WriteFailureReachesTheCaller) {
  ZipWriter w;
  w.AppendEntry(QStringLiteral("a.bin"), ziptest::sampleBytes(40000), kWhen);
  auto readOnly = std::make_shared<BinaryStream>(QByteArray("fixed"));
  EXPECT_THROW(w.Commit(readOnly), IOException);
}

// A full disk is named as such (the device that is always full).
TEST(ZipWriterCommit, AFullDiskSaysSo) {
  if (!QFileInfo::exists(QStringLiteral("/dev/full"))) GTEST_SKIP() << "no /dev/full on this system";
  ZipWriter w;
  w.CompressionLevel = 0;
  w.AppendEntry(QStringLiteral("a.bin"), ziptest::sampleBytes(1 << 20), kWhen);
  QString message;
  try {
    auto out = BinaryStream::Create(QStringLiteral("/dev/full"), true);
    w.Commit(out);
    out->Close();
  } catch (const IOException& e) {
    message = e.Message();
  }
  EXPECT_TRUE(message.contains(QStringLiteral("Der Datentr\u00E4ger ist voll"))) << message.toStdString();
}

TEST(ZipWriterCommit, SourceLongerThanDeclaredIsRecordedAsWritten) {
  ZipWriter w;
  w.AppendEntry(QStringLiteral("a"), std::make_shared<BinaryStream>(QByteArray(100, 'z')), 10, kWhen);
  auto block = std::make_shared<QByteArray>();
  w.Commit(std::make_shared<BinaryStream>(block));
  EXPECT_EQ(ziptest::readAll(*block).value(QStringLiteral("a")), QByteArray(100, 'z'));
}
