// ZIP writer: the entry tree (appends, paths, deletion, settings,
// flattening) and the commit (entry layout, limits, safe file replacement).
#include "HeldCommit.h"
#include "zip/ZipWriter.h"
#include "zip_test_util.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>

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

// The commit's own refusals come before anything is written and carry no
// error number (none of the system's calls failed); each names the file it
// looked at (the one at the end of a link) and leaves the folder as it was.
TEST(ZipWriterCommit, RefusalsBeforeAWriteAreTheCommitsOwnAndNameTheFile) {
  QTemporaryDir dir;
  const QString archive = dir.path() + QStringLiteral("/Lernsituation \u015Eirket.lsi");
  const QString folder = dir.path() + QStringLiteral("/Ordner.lsi");
  const QString toArchive = dir.path() + QStringLiteral("/Verweis.lsi");
  const QString toFolder = dir.path() + QStringLiteral("/Verweis auf Ordner.lsi");
  QDir().mkpath(folder);
  ASSERT_TRUE(QFile::link(archive, toArchive));
  ASSERT_TRUE(QFile::link(folder, toFolder));
  ZipWriter w;
  w.AppendEntry(QStringLiteral("a.txt"), QByteArray("neu"), kWhen);
  const struct {
    const char* what;
    QString given;
    bool overwrite;
    int mode;  // of the archive
    QString expected;
  } cases[] = {
      {"a folder", folder, true, 0644, QStringLiteral("Das Ziel ist ein Ordner: ") + folder},
      {"a link to a folder", toFolder, true, 0644, QStringLiteral("Das Ziel ist ein Ordner: ") + folder},
      {"a file where none may be", archive, false, 0644,
       QStringLiteral("Die Datei existiert bereits: ") + archive},
      {"a write-protected file", archive, true, 0444,
       QString::fromUtf8("Die Datei ist schreibgeschützt: ") + archive},
      {"a link to a write-protected file", toArchive, true, 0444,
       QString::fromUtf8("Die Datei ist schreibgeschützt: ") + archive},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ziptest::writeFile(archive, "alt");
    ASSERT_EQ(::chmod(QFile::encodeName(archive).constData(), c.mode), 0);
    const QStringList before =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QString message;
    int number = -1;
    bool refused = false;
    try {
      w.Commit(FolderItem(c.given), c.overwrite);
    } catch (const CommitRefused& e) {
      refused = true;
      message = e.Message();
      number = e.ErrorNumber();
    } catch (const IOException& e) {
      message = e.Message();
      number = e.ErrorNumber();
    }
    EXPECT_TRUE(refused) << message.toStdString();
    EXPECT_EQ(message, c.expected);
    EXPECT_EQ(number, 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    EXPECT_TRUE(QDir(folder).isEmpty());
    ::chmod(QFile::encodeName(archive).constData(), 0644);
    EXPECT_EQ(ziptest::readFile(archive), QByteArray("alt"));
  }
}

// A temporary file that cannot be made beside the target says in which
// folder it was to be made, beside the system's number and text.
TEST(ZipWriterCommit, ATemporaryFileThatCannotBeMadeNamesItsFolder) {
  QTemporaryDir dir;
  const QString missing = dir.path() + QStringLiteral("/fehlt \u738B");
  const QString readOnly = dir.path() + QStringLiteral("/schreibgesch\u00FCtzt");
  QDir().mkpath(readOnly);
  ASSERT_EQ(::chmod(QFile::encodeName(readOnly).constData(), 0555), 0);
  const bool readOnlyRefuses = ::access(QFile::encodeName(readOnly).constData(), W_OK) != 0;  // not for root
  ZipWriter w;
  w.AppendEntry(QStringLiteral("a.txt"), QByteArray("neu"), kWhen);
  const struct {
    const char* what;
    QString folder;
    int error;
    const char* text;
  } cases[] = {
      {"a folder that is not there", missing, ENOENT, "Die Datei oder der Ordner existiert nicht ("},
      {"a write-protected folder", readOnly, EACCES, "Keine Berechtigung für diesen Zugriff ("},
  };
  for (const auto& c : cases) {
    if (c.error == EACCES && !readOnlyRefuses) continue;
    SCOPED_TRACE(c.what);
    QString message;
    int number = -1;
    try {
      w.Commit(FolderItem(c.folder + QStringLiteral("/Lernsituation.lsi")), true);
    } catch (const IOException& e) {
      message = e.Message();
      number = e.ErrorNumber();
    }
    EXPECT_TRUE(message.startsWith(QString::fromUtf8("Die temporäre Datei kann nicht angelegt werden: ") +
                                   c.folder + QStringLiteral("\n") + QString::fromUtf8(c.text)))
        << message.toStdString();
    EXPECT_EQ(number, c.error);
  }
  EXPECT_FALSE(QFileInfo::exists(missing));
  EXPECT_TRUE(QDir(readOnly).isEmpty());
  ::chmod(QFile::encodeName(readOnly).constData(), 0755);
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

namespace {

// The text a symbolic link holds, as it was written.
QString linkText(const QString& link) {
  char buf[4096];
  const ssize_t n = ::readlink(QFile::encodeName(link).constData(), buf, sizeof buf);
  return n < 0 ? QString() : QFile::decodeName(QByteArray(buf, int(n)));
}

// Every item below `folder` (links as links) with what it holds: a file's
// bytes, a link's text.
QMap<QString, QByteArray> tree(const QString& folder) {
  QMap<QString, QByteArray> out;
  const QFileInfoList items = QDir(folder).entryInfoList(
      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  for (const QFileInfo& item : items) {
    const QString rel = item.fileName();
    if (item.isSymLink()) {
      out[rel] = "-> " + linkText(item.filePath()).toUtf8();
    } else if (item.isDir()) {
      const QMap<QString, QByteArray> inner = tree(item.filePath());
      for (auto i = inner.begin(); i != inner.end(); ++i) out[rel + '/' + i.key()] = i.value();
      out[rel + '/'] = QByteArray();
    } else {
      out[rel] = ziptest::readFile(item.filePath());
    }
  }
  return out;
}

// Builds the layout of the case in `dir`: folders end in "/", links are
// "name -> text", anything else a file holding "alt".
void build(const QString& dir, const QStringList& items) {
  for (const QString& item : items) {
    if (item.endsWith('/')) {
      ASSERT_TRUE(QDir().mkpath(dir + '/' + item));
    } else if (item.contains(" -> ")) {
      const QString link = dir + '/' + item.section(" -> ", 0, 0);
      ASSERT_EQ(::symlink(QFile::encodeName(item.section(" -> ", 1)).constData(), QFile::encodeName(link).constData()),
                0)
          << item.toStdString();
    } else {
      ziptest::writeFile(dir + '/' + item, "alt");
    }
  }
}

}  // namespace

// A commit through a symbolic link writes the file at the end of the
// link's chain, beside that file, and keeps every link as it was; a link
// that leads nowhere yet gets its file. A chain that loops is refused
// before anything is written.
TEST(ZipWriterCommit, ALinkStaysAndTheFileItNamesIsWritten) {
  const struct Case {
    const char* what;
    QStringList layout;
    QString through;  // the path committed to
    QString written;  // the file that gets the archive; empty: refused
  } cases[] = {
      {"absolute link", {"real/", "real/Real.lsi", "Link.lsi -> @/real/Real.lsi"}, "Link.lsi", "real/Real.lsi"},
      {"relative link", {"real/", "real/Real.lsi", "Link.lsi -> real/Real.lsi"}, "Link.lsi", "real/Real.lsi"},
      {"chain of relative links",
       {"real/", "real/Real.lsi", "real/Mitte.lsi -> Real.lsi", "Link.lsi -> real/Mitte.lsi"},
       "Link.lsi",
       "real/Real.lsi"},
      // "via" is the folder real/innen: its ".." is real, not the top.
      {"relative link in a linked folder",
       {"real/", "real/innen/", "real/Real.lsi", "Real.lsi", "via -> real/innen", "real/innen/Link.lsi -> ../Real.lsi"},
       "via/Link.lsi",
       "real/Real.lsi"},
      {"link to a file not there yet", {"real/", "Link.lsi -> real/Neu.lsi"}, "Link.lsi", "real/Neu.lsi"},
      {"loop", {"Link.lsi -> Ring.lsi", "Ring.lsi -> Link.lsi"}, "Link.lsi", QString()},
  };
  ZipWriter w;
  w.AppendEntry(QStringLiteral("a.txt"), QByteArray("neu"), kWhen);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    QStringList layout;
    for (const QString& item : c.layout) layout << QString(item).replace('@', dir.path());
    build(dir.path(), layout);
    // What a save killed before its rename left beside the file.
    const QString written = dir.path() + '/' + c.written;
    const QString leftover = QFileInfo(written).absolutePath() + "/." + QFileInfo(written).fileName() + ".abc123.tmp";
    if (!c.written.isEmpty()) ziptest::writeFile(leftover, "rest");
    QMap<QString, QByteArray> expected = tree(dir.path());
    if (c.written.isEmpty()) {
      try {
        w.Commit(FolderItem(dir.path() + '/' + c.through), true);
        ADD_FAILURE() << "no refusal";
      } catch (const IOException& e) {
        EXPECT_TRUE(e.Message().contains(QString::fromUtf8("zu viele symbolische Verknüpfungen")))
            << e.Message().toStdString();
      }
      EXPECT_EQ(tree(dir.path()), expected);
      continue;
    }
    w.Commit(FolderItem(dir.path() + '/' + c.through), true);
    const QMap<QString, QByteArray> after = tree(dir.path());
    EXPECT_EQ(ziptest::readAll(after.value(c.written)).value(QStringLiteral("a.txt")), QByteArray("neu"));
    expected.remove(QDir(dir.path()).relativeFilePath(leftover));
    expected[c.written] = after.value(c.written);
    EXPECT_EQ(after, expected) << "the links and every other file as they were, no temporary file left";
  }
}

// Names up to the 255 bytes a name may have are saved, also with
// characters of several bytes where a temporary name must be cut; a longer
// one is refused with the reason. Nothing else is left in the folder.
TEST(ZipWriterCommit, NamesUpToTheLongestAllowedAreSaved) {
  const QString lsi = QStringLiteral(".lsi");
  const struct Case {
    QString name;
    bool saved;
  } cases[] = {
      {QString(230, 'a') + lsi, true},                                       // 234 bytes
      {QString(239, 'a') + lsi, true},                                       // 243
      {QString(240, 'a') + lsi, true},                                       // 244
      {QString(251, 'a') + lsi, true},                                       // 255
      {QString(122, QChar(0x00FC)) + lsi, true},                             // 122 × "ü": 248
      {QStringLiteral("a") + QString(125, QChar(0x00FC)) + lsi, true},       // 255
      {QStringLiteral("a") + QString(83, QChar(0x738B)) + lsi, true},        // 83 × "王": 254
      {QString(252, 'a') + lsi, false},                                      // 256
  };
  ZipWriter w;
  w.AppendEntry(QStringLiteral("a.txt"), QByteArray("neu"), kWhen);
  for (const Case& c : cases) {
    const QByteArray bytes = QFile::encodeName(c.name);
    SCOPED_TRACE(bytes.size());
    QTemporaryDir dir;
    const QString target = dir.path() + '/' + c.name;
    if (c.saved) {
      EXPECT_NO_THROW(w.Commit(FolderItem(target), true));
      EXPECT_EQ(ziptest::readAll(ziptest::readFile(target)).value(QStringLiteral("a.txt")), QByteArray("neu"));
      EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                QStringList{c.name});
    } else {
      try {
        w.Commit(FolderItem(target), true);
        ADD_FAILURE() << "no refusal";
      } catch (const IOException& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("zu lang"))) << e.Message().toStdString();
      }
      EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                QStringList());
    }
  }
}

// Two commits to one file at the same time: while one writes, its
// temporary file stays, and the other is refused before it writes
// anything, saying why; a commit to another file (also one whose long name
// begins alike) goes on and leaves that temporary alone. Once the first
// breaks off, the same name as a leftover of a killed commit goes at the
// next commit to its own file only.
TEST(ZipWriterCommit, ACommitUnderWayIsLeftAloneAndStopsAnotherToTheSameFile) {
  const QString lsi = QStringLiteral(".lsi");
  const struct Case {
    QString name;
    QString other;  // another archive in the same folder
  } cases[] = {
      {QStringLiteral("Muster.lsi"), QStringLiteral("Muster2.lsi")},
      {QString(251, 'a') + lsi, QString(250, 'a') + QStringLiteral("b") + lsi},
      {QString(122, QChar(0x00FC)) + lsi, QString(121, QChar(0x00FC)) + QChar(0x00F6) + lsi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QFile::encodeName(c.name).size());
    QTemporaryDir dir;
    const QString target = dir.path() + '/' + c.name;
    const QString other = dir.path() + '/' + c.other;
    ziptest::writeFile(target, "alt");
    const auto temporaries = [&dir] {
      return QDir(dir.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden | QDir::System);
    };
    ZipWriter w;
    w.AppendEntry(QStringLiteral("a.txt"), QByteArray("zweite"), kWhen);

    testsupport::HeldCommit first(target);
    ASSERT_TRUE(first.held()) << first.error().toStdString();
    const QStringList live = temporaries();
    ASSERT_EQ(live.size(), 1);
    const QString temporary = dir.path() + '/' + live.first();
    try {
      w.Commit(FolderItem(target), true);
      ADD_FAILURE() << "the second commit was not refused";
    } catch (const IOException& e) {
      EXPECT_EQ(e.Message(), QString::fromUtf8("Eine andere Sicherung dieser Datei läuft gerade: ") + target +
                                 QString::fromUtf8("\nBitte speichern Sie erneut, wenn sie beendet ist."));
    }
    EXPECT_EQ(ZipWriter::RemoveStaleTemporaries(FolderItem(target)), 0);
    EXPECT_NO_THROW(w.Commit(FolderItem(other), true));
    EXPECT_EQ(temporaries(), live);
    EXPECT_EQ(ziptest::readFile(target), QByteArray("alt"));

    first.release(true);
    EXPECT_EQ(first.error(), QStringLiteral("abgebrochen"));
    EXPECT_EQ(temporaries(), QStringList());
    EXPECT_EQ(ziptest::readFile(target), QByteArray("alt"));
    // The same name as a killed commit leaves it: nobody holds its lock.
    ziptest::writeFile(temporary, "rest");
    EXPECT_NO_THROW(w.Commit(FolderItem(other), true));
    EXPECT_EQ(temporaries(), live) << "another file's commit leaves it";
    EXPECT_NO_THROW(w.Commit(FolderItem(target), true));
    EXPECT_EQ(temporaries(), QStringList());
    EXPECT_EQ(ziptest::readAll(ziptest::readFile(target)).value(QStringLiteral("a.txt")), QByteArray("zweite"));
  }
}

namespace {

// What happens in a folder from the object's making on, as the system
// reports it to any program that watches: each event's kind and the name of
// its item ("" for the folder itself), in the order they happened.
class FolderEvents {
 public:
  struct Event {
    std::uint32_t mask;
    QString name;
  };
  explicit FolderEvents(const QString& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    EXPECT_GE(fd_, 0) << "inotify";
    EXPECT_GE(::inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_ALL_EVENTS), 0);
  }
  ~FolderEvents() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderEvents(const FolderEvents&) = delete;
  FolderEvents& operator=(const FolderEvents&) = delete;

  // The events so far (all of them happened before this call).
  std::vector<Event> events() {
    std::vector<Event> out;
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
      const ssize_t n = ::read(fd_, buffer, sizeof buffer);
      if (n <= 0) break;
      for (ssize_t at = 0; at < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
        out.push_back({e->mask, e->len > 0 ? QFile::decodeName(e->name) : QString()});
        at += ssize_t(sizeof(inotify_event)) + e->len;
      }
    }
    EXPECT_TRUE(std::none_of(out.begin(), out.end(), [](const Event& e) { return e.mask & IN_Q_OVERFLOW; }));
    return out;
  }

 private:
  int fd_;
};

}  // namespace

// The commit opens its temporary file once: the descriptor that holds the
// file's lock writes it, reads it back and puts it on the disk. A file
// system that applies the lock to every other descriptor of the file (an
// SMB mount) refuses the bytes of any other. Nothing else in the folder is
// opened (the entry comes from memory).
TEST(ZipWriterCommit, TheTemporaryFileIsWrittenAndReadThroughTheDescriptorThatHoldsItsLock) {
  QTemporaryDir dir;
  const QString target = dir.path() + QStringLiteral("/Muster.lsi");
  ziptest::writeFile(target, "alt");
  ZipWriter w;
  w.AppendEntry(QStringLiteral("vevo.sqlite"), ziptest::sampleBytes(300000), kWhen);
  FolderEvents watched(dir.path());
  w.Commit(FolderItem(target), true);
  const auto events = watched.events();
  EXPECT_EQ(
      std::count_if(events.begin(), events.end(),
                    [](const FolderEvents::Event& e) { return (e.mask & IN_OPEN) && !e.name.isEmpty(); }),
      1);
  EXPECT_EQ(ziptest::readAll(ziptest::readFile(target)).value(QStringLiteral("vevo.sqlite")),
            ziptest::sampleBytes(300000));
}

// The temporary file has the mode of the archive it replaces before the
// folder's lock ends (the commit holds it on a descriptor of the folder from
// its look at the temporaries until its own is made and named): another
// commit looks at the temporaries only with the folder locked, so whoever
// may replace the archive can always open this one to try its lock. One
// that could not open it took it for none and wrote at the same time.
TEST(ZipWriterCommit, TheTemporaryFileHasItsModeBeforeTheFolderIsUnlocked) {
  QTemporaryDir dir;
  const QString target = dir.path() + QStringLiteral("/Muster.lsi");
  ziptest::writeFile(target, "alt");
  ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0664), 0);
  ZipWriter w;
  w.AppendEntry(QStringLiteral("a.txt"), QByteArray("neu"), kWhen);
  FolderEvents watched(dir.path());
  w.Commit(FolderItem(target), true);
  const auto events = watched.events();
  // The temporary file's first event, under its name or (made unnamed and
  // named later) under the one the system gives it meanwhile.
  const auto made = std::find_if(events.begin(), events.end(), [](const FolderEvents::Event& e) {
    return (e.mask & (IN_CREATE | IN_OPEN)) && !e.name.isEmpty();
  });
  ASSERT_NE(made, events.end());
  const auto unlocked = std::find_if(made, events.end(), [](const FolderEvents::Event& e) {
    return (e.mask & IN_CLOSE) && e.name.isEmpty();
  });
  ASSERT_NE(unlocked, events.end());
  EXPECT_TRUE(std::any_of(made, unlocked, [](const FolderEvents::Event& e) {
    return (e.mask & IN_ATTRIB) && !e.name.isEmpty();
  })) << "the mode was set after the folder was unlocked";
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0664u);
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

// A full disk is named as such (the device that is always full), with the
// system's error number, wherever the bytes meet it: a write, the move back
// to an entry's header (which puts the bytes before it on the disk first),
// or the close's last bytes.
TEST(ZipWriterCommit, AFullDiskSaysSo) {
  if (!QFileInfo::exists(QStringLiteral("/dev/full"))) GTEST_SKIP() << "no /dev/full on this system";
  const auto commit = [](int size) {
    return [size](BinaryStream& out) {
      ZipWriter w;
      w.CompressionLevel = 0;
      w.AppendEntry(QStringLiteral("a.bin"), ziptest::sampleBytes(size), kWhen);
      w.Commit(std::shared_ptr<BinaryStream>(&out, [](BinaryStream*) {}));
    };
  };
  const struct {
    const char* what;
    std::function<void(BinaryStream&)> write;
  } cases[] = {
      {"a large entry", commit(1 << 20)},
      {"a small entry", commit(10)},
      {"a few bytes", [](BinaryStream& out) { out.Write("wenig"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QString message;
    int number = -1;
    try {
      auto out = BinaryStream::Create(QStringLiteral("/dev/full"), true);
      c.write(*out);
      out->Close();
    } catch (const IOException& e) {
      message = e.Message();
      number = e.ErrorNumber();
    }
    EXPECT_TRUE(message.endsWith(QString::fromUtf8(
        ": Der Datenträger ist voll. Bitte schaffen Sie Platz und versuchen Sie es erneut.")))
        << message.toStdString();
    EXPECT_EQ(number, ENOSPC);
  }
}

TEST(ZipWriterCommit, SourceLongerThanDeclaredIsRecordedAsWritten) {
  ZipWriter w;
  w.AppendEntry(QStringLiteral("a"), std::make_shared<BinaryStream>(QByteArray(100, 'z')), 10, kWhen);
  auto block = std::make_shared<QByteArray>();
  w.Commit(std::make_shared<BinaryStream>(block));
  EXPECT_EQ(ziptest::readAll(*block).value(QStringLiteral("a")), QByteArray(100, 'z'));
}
