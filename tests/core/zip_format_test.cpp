// ZIP records, DOS dates, names and paths, the signature search and the
// error texts.
#include "RawNames.h"
#include "system/FileNames.h"
#include "zip/PKZip.h"
#include "zip/ZipReader.h"
#include "zip/ZipRecords.h"
#include "zip/ZipWriter.h"
#include "zip_test_util.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace PKZip;

// Checks the building blocks that reader and writer share, mostly as pairs: a record image is
// written and parsed back, a date is packed and unpacked, a name is tested for coming back
// unchanged. The path functions work on real temporary folders, because they create folders and
// tell files from folders. The tests share no state, so each can run alone. Several pin exact
// message texts, so a change of wording has to be made here as well.
TEST(ZipFormat, RecordImagesHaveTheirSizesAndRoundTrip) {
  ZipEntryHeader h;
  h.Signature = kEntryHeaderSignature;
  h.CRC32 = 0xDEADBEEF;
  h.FilenameLength = 7;
  const QByteArray img = h.StringValue();
  ASSERT_EQ(img.size(), 30);
  EXPECT_EQ(img.left(4), QByteArray::fromHex("504B0304"));
  ZipEntryHeader back;
  ASSERT_TRUE(back.SetStringValue(img));
  EXPECT_EQ(back.CRC32, 0xDEADBEEFu);
  EXPECT_EQ(back.FilenameLength, 7);
  // One byte short of the 30 is refused through the return value, not by an exception.
  EXPECT_FALSE(back.SetStringValue(img.left(29)));
  EXPECT_EQ(ZipEntryFooter().StringValue().size(), 16);
  EXPECT_EQ(ZipDirectoryHeader().StringValue().size(), 46);
  EXPECT_EQ(ZipDirectoryFooter().StringValue().size(), 22);
}

TEST(ZipFormat, DosDateLimitsAndSeconds) {
  const auto [d, t] = ZipWriter::ConvertDate(QDateTime(QDate(2024, 5, 17), QTime(13, 45, 59)));
  // DOS time keeps seconds in steps of two in its low five bits: 59 / 2 gives 29, which reads back
  // as 58.
  EXPECT_EQ(t & 0x1F, 29);
  EXPECT_EQ(ZipReader::ConvertDate(d, t), QDateTime(QDate(2024, 5, 17), QTime(13, 45, 58)));
  // The year is stored in seven bits counted from 1980, so 1980 + 127 = 2107 is the last one that
  // fits. Dates outside throw and are not clamped.
  EXPECT_NO_THROW(ZipWriter::ConvertDate(QDateTime(QDate(2107, 12, 31), QTime(23, 59, 58))));
  EXPECT_NO_THROW(ZipWriter::ConvertDate(QDateTime(QDate(1980, 1, 1), QTime(0, 0))));
  EXPECT_THROW(ZipWriter::ConvertDate(QDateTime(QDate(1979, 12, 31), QTime(0, 0))), OutOfBoundsException);
  EXPECT_THROW(ZipWriter::ConvertDate(QDateTime(QDate(2108, 1, 1), QTime(0, 0))), OutOfBoundsException);
  EXPECT_FALSE(ZipReader::ConvertDate(0, 0).isValid()) << "month 0 gives no date";
}

TEST(ZipFormat, ErrorTexts) {
  const struct {
    int code;
    const char* text;
  } cases[] = {
      {-200, "The archive is not zipped."},
      {-201, "The archive entry is corrupt."},
      {-202, "The archive contains no further entries."},
      {-203, "The archive entry uses an unsupported compression algorithm."},
      {-204, "The archive entry failed verification."},
      {-205, "The archive entry has an illegal file name."},
      {-206, "The file is too large for the zip archive format."},
      {-207, "This operation cannot be perfomed on an unbounded memory block."},
      {-208, "The file or path name is too long for the zip archive format."},
      {0, "Unknown error."},
      {1, "Unknown error."},
      {-210, "Unknown error."},
  };
  // The codes 0 and 1 and the value just past the last known one, -209, share the fallback text,
  // so unknown codes still give a message.
  for (const auto& c : cases) EXPECT_EQ(FormatError(c.code), QString::fromUtf8(c.text)) << c.code;
  EXPECT_EQ(FormatError(-209),
            QStringLiteral("Das Archiv verwendet das ZIP64-Format. Solche Archive kann das Programm nicht lesen."));
  ZipException e(-202);
  EXPECT_EQ(e.ErrorNumber(), -202);
  EXPECT_EQ(e.Message(), QStringLiteral("The archive contains no further entries."));
}

TEST(ZipFormat, NormalizeAndSafeNames) {
  EXPECT_EQ(NormalizeFilename(QStringLiteral("a:b")), QStringLiteral("a_b"));
  EXPECT_EQ(NormalizeFilename(QStringLiteral("a/b")), QStringLiteral("a/b"));
  EXPECT_EQ(NormalizeFilename(QString()), QString());
  const struct {
    const char* name;
    bool safe;
  } cases[] = {
      {"vevo.sqlite", true}, {"docs/a.txt", true},   {"docs/", true},       {"../evil", false},
      {"a/../../b", false},  {"/etc/passwd", false}, {"C:/Windows", false}, {"a\\b", false},
      {"", false},           {"..", false},          {"a..b/c", true},      {".", false},
      {"a/./b", false},      {"./", false},          {".hidden", true},
  };
  // The rule works on whole path components: "." and ".." are refused wherever they stand, while
  // dots within a name, as in a..b or .hidden, are fine. A trailing slash is allowed after a real
  // name, but absolute paths, drive letters, backslashes and the empty name are not.
  for (const auto& c : cases) EXPECT_EQ(IsSafeEntryName(QString::fromUtf8(c.name)), c.safe) << c.name;
  // Built from a QChar, since a C string in the table above would end at the zero character.
  EXPECT_FALSE(IsSafeEntryName(QStringLiteral("a") + QChar(0) + QStringLiteral("b")));
}

// A name the writer would write under another: a ":" it normalises, a byte
// kept by FileNames::decode that its UTF-8 cannot hold. Text of any
// script, blanks and the other Unicode form of a name come back as they are.
TEST(ZipFormat, NamesWrittenBackUnchanged) {
  const struct {
    QString name;
    bool unchanged;
  } cases[] = {
      {QStringLiteral("xy:z.png"), false},
      {QStringLiteral("xy_z.png"), true},
      {FileNames::decode("u8bad_\xE4.png"), false},
      {QStringLiteral("Bild_\u00E4.png"), true},
      {QStringLiteral("Bild_a\u0308.png"), true},
      {QString::fromUtf8("Ş王 x.txt"), true},
      {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WritesBackUnchanged(c.name), c.unchanged) << FileNames::shown(c.name).toStdString();
}

TEST(ZipFormat, CreateRelativePathStaysInsideRoot) {
  QTemporaryDir dir;
  const FolderItem root(dir.path());
  // The folders on the way, x and x/y, are created, but the last component is only named and left
  // for the caller to write.
  const FolderItem f = CreateRelativePath(root, QStringLiteral("x/y/z.txt"));
  EXPECT_EQ(f.nativePath(), dir.path() + QStringLiteral("/x/y/z.txt"));
  EXPECT_TRUE(FolderItem(dir.path() + QStringLiteral("/x/y")).isFolder());
  EXPECT_FALSE(f.exists());
  EXPECT_EQ(CreateRelativePath(root, QStringLiteral("x/q/")).nativePath(),
            dir.path() + QStringLiteral("/x/q"));
  for (const char* bad : {"../out.txt", "/abs.txt", "a\\b.txt", "x/../../y"}) {
    EXPECT_THROW(CreateRelativePath(root, QString::fromLatin1(bad)), ZipException) << bad;
  }
  EXPECT_FALSE(QFileInfo::exists(QFileInfo(dir.path()).dir().filePath(QStringLiteral("out.txt"))));
  ziptest::writeFile(dir.path() + QStringLiteral("/file"), "x");
  // A plain file standing where a folder is needed gives an IOException, unlike the ZipException
  // for a bad name. When the root itself is a file, the result is a null item and nothing is
  // thrown.
  EXPECT_THROW(CreateRelativePath(root, QStringLiteral("file/inner")), IOException);
  EXPECT_TRUE(
      CreateRelativePath(FolderItem(dir.path() + QStringLiteral("/file")), QStringLiteral("a")).isNull());
}

TEST(ZipFormat, RelativePathsAndChildren) {
  QTemporaryDir dir;
  const FolderItem root(dir.path());
  QDir(dir.path()).mkpath(QStringLiteral("sub/deeper"));
  ziptest::writeFile(dir.path() + QStringLiteral("/sub/deeper/f.txt"), "x");
  const FolderItem f(dir.path() + QStringLiteral("/sub/deeper/f.txt"));
  // The path is relative only for an item below the root. With a null root, or a root elsewhere,
  // the bare file name is returned, and the root itself gives its own name.
  EXPECT_EQ(GetRelativePath(root, f), QStringLiteral("sub/deeper/f.txt"));
  EXPECT_EQ(GetRelativePath(FolderItem(), f), QStringLiteral("f.txt"));
  EXPECT_EQ(GetRelativePath(root, root), root.name());
  EXPECT_EQ(GetRelativePath(FolderItem(QStringLiteral("/nonexistent/elsewhere")), f),
            QStringLiteral("f.txt"));
  QList<FolderItem> list;
  // The listing covers the whole subtree, puts a folder before its contents and leaves out the
  // root itself.
  GetChildren(root, list);
  ASSERT_EQ(list.size(), 3);
  EXPECT_EQ(list[0].name(), QStringLiteral("sub"));
  EXPECT_EQ(list[1].name(), QStringLiteral("deeper"));
  EXPECT_EQ(list[2].name(), QStringLiteral("f.txt"));
  QDir(dir.path()).mkdir(QStringLiteral("empty"));
  QList<FolderItem> none;
  GetChildren(FolderItem(dir.path() + QStringLiteral("/empty")), none);
  EXPECT_TRUE(none.isEmpty());
}

// A file whose name is not UTF-8, below the folder or in a subfolder,
// stops the listing that a packing walks, named by its path: it is never
// left out of an archive without a word.
TEST(ZipFormat, ChildrenWhoseNameCannotComeBackStopTheListingByName) {
  for (const char* at : {"", "Notizen/"}) {
    SCOPED_TRACE(at);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    testsupport::RemovedAtEnd removed(dir.path());
    // In Latin-1 the byte E4 is a letter, but followed by a dot it is not valid UTF-8, so the name
    // cannot be written to the archive unchanged.
    const QString name = QString::fromLatin1(at) + testsupport::latin1Name("Bericht_\xe4.txt");
    ASSERT_TRUE(testsupport::writeRaw(dir.path() + QStringLiteral("/") + name, "Bericht"));
    ASSERT_TRUE(ziptest::writeFile(dir.path() + QStringLiteral("/a.txt"), "a"));
    const QString expected = QString::fromUtf8("Der Name „") + dir.path() + QStringLiteral("/") +
                             FileNames::shown(name) +
                             QString::fromUtf8("“ lässt sich nicht unverändert ins Archiv schreiben. Bitte "
                                               "benennen Sie das Element dieses Namens um oder verschieben Sie "
                                               "es aus dem Ordner heraus.");
    QList<FolderItem> list;
    try {
      GetChildren(FolderItem(dir.path()), list);
      ADD_FAILURE() << "listed: " << list.size();
    } catch (const IOException& e) {
      EXPECT_EQ(e.Message(), expected);
    }
    ZipWriter writer;
    try {
      // Packing the folder must fail with the same text as the plain listing. Reaching the next
      // line means that nothing was thrown, and an exception of another type would pass the catch
      // and fail the test.
      writer.AppendDirectory(FolderItem(dir.path()), FolderItem());
      ADD_FAILURE() << "appended";
    } catch (const IOException& e) {
      EXPECT_EQ(e.Message(), expected);
    }
  }
}

TEST(ZipFormat, SeekSignature) {
  const QByteArray sig = QByteArray::fromHex("504B0506");
  {
    BinaryStream s(sig + QByteArray(10, 'x'));
    // On success the position is at the first byte of the signature, not behind it, so the caller
    // can read the whole record from there.
    EXPECT_TRUE(SeekSignature(s, kDirectoryFooterSignature));
    EXPECT_EQ(s.Position(), 0);
  }
  {
    BinaryStream s(QByteArray(100, 'x'));
    s.SetPosition(5);
    // After a failed search the position is back where it started, at 5, and not at the end of the
    // stream.
    EXPECT_FALSE(SeekSignature(s, kDirectoryFooterSignature));
    EXPECT_EQ(s.Position(), 5);
  }
  {
    // A signature cut by the end of a 16 KiB read is still found.
    QByteArray data(16382, 'x');
    // With 16382 bytes before it, the signature has two bytes in the first 16384 and two in the
    // next read, so a search within single blocks would miss it.
    data += sig + QByteArray(100, 'y');
    BinaryStream s(data);
    EXPECT_TRUE(SeekSignature(s, kDirectoryFooterSignature));
    EXPECT_EQ(s.Position(), 16382);
  }
  // An unsupported method gives a null pointer, not an exception, so callers have to check the
  // result.
  EXPECT_EQ(GetCompressor(12, std::make_shared<ziptest::Sink>(), 6), nullptr);
  EXPECT_EQ(GetDecompressor(12, std::make_shared<BinaryStream>(QByteArray("x"))), nullptr);
}
