// Damaged archives: a flipped data byte, a truncated file, a text file named
// .lsi, bytes appended; each gives its code and message. Archive repair
// salvages every intact entry.
#include "zip_test_util.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace PKZip;

namespace {

// Builds sound archives in memory, damages them at computed byte positions, writes them to a
// temporary folder and passes them to the reader or to the repair. Reading is reduced to one code
// and message by tryRead(); repairs are judged by the recovered files, the log and what must not
// have been written. The entries here have fixed content, since sampleBytes() gives the same bytes
// for the same size and seed, so recovered data can be compared in full.
const QList<QPair<QString, QByteArray>> kEntries = {
    {QStringLiteral("manifest.txt"), "vevo.sqlite\nprefs.sqlite\nlogo.png\n"},
    {QStringLiteral("vevo.sqlite"), ziptest::sampleBytes(120000, 21)},
    {QStringLiteral("prefs.sqlite"), ziptest::sampleBytes(30000, 22)},
    {QStringLiteral("logo.png"), ziptest::sampleBytes(8000, 23)},
};

// Code 0 with an empty message means that the archive was read to its end.
struct OpenResult {
  int code = 0;
  QString message;
};

// Opens and reads the archive file; the first failure's code and message.
OpenResult tryRead(const QString& path) {
  OpenResult r;
  try {
    ZipReader reader{FolderItem(path), false};
    for (;;) {
      ziptest::Sink s;
      if (!reader.MoveNext(&s)) break;
    }
    // MoveNext() returns false both at the regular end and on a failure, and only LastError()
    // tells them apart. The regular end becomes 0, so an intact archive reports no error.
    r.code = reader.LastError() == kNoMoreEntries ? 0 : reader.LastError();
    r.message = r.code ? FormatError(r.code) : QString();
  } catch (const RuntimeException& e) {
    r.code = e.ErrorNumber();
    r.message = e.Message();
  }
  return r;
}

// Empty parts are skipped, so the line break at the end of the log does not make last() an empty
// string.
QStringList logLines(const QString& path) {
  return QString::fromUtf8(ziptest::readFile(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}  // namespace

TEST(ZipDamaged, EachDamageGivesItsCodeAndMessage) {
  QTemporaryDir dir;
  ZipWriter w;
  w.CompressionLevel = 9;
  for (const auto& e : kEntries) w.AppendEntry(e.first, e.second, QDateTime(QDate(2025, 1, 2), QTime(8, 0)));
  // Stored data has no compressed structure that a flipped byte could break, so the damage shows
  // up as a checksum mismatch and not as a decompression error.
  w.SetEntryCompressionMethod(QStringLiteral("logo.png"), 0);
  auto block = std::make_shared<QByteArray>();
  w.Commit(std::make_shared<BinaryStream>(block));
  const QByteArray good = *block;
  QByteArray flipped = good;
  // The first match is the name in the local header, as local records precede the directory.
  // Adding 8 skips the name and 100 more lands well within the 8000 data bytes. The XOR with a
  // nonzero value is certain to change the byte, and the file keeps its length and offsets.
  const qsizetype logo = flipped.indexOf("logo.png") + 8 + 100;  // inside the stored logo's data
  flipped[logo] = static_cast<char>(flipped[logo] ^ 0x55);

  const struct {
    const char* what;
    QByteArray bytes;
    int code;
    const char* message;
  } cases[] = {
      {"intact", good, 0, ""},
      {"flipped data byte", flipped, kVerificationFailed,
       "The archive entry failed verification."},
      {"truncated", good.left(good.size() * 2 / 3), kNotZipped,
       "The archive is not zipped."},
      {"text file named .lsi", QByteArray("Bitte die Aufgabe lesen.\n").repeated(40), kNotZipped,
       "The archive is not zipped."},
      {"bytes appended", good + QByteArray("\r\n-- signature --\r\n"), kNotZipped,
       "The archive is not zipped."},
      {"empty file", QByteArray(""), kNotZipped,
       "The archive is not zipped."},
  };
  // Cutting off a third loses the directory and the end record. Appended bytes leave both whole,
  // but the end record is no longer last, and the reader is expected to refuse that too.
  for (const auto& c : cases) {
    const QString path = dir.path() + QStringLiteral("/case.lsi");
    ASSERT_TRUE(ziptest::writeFile(path, c.bytes));
    const OpenResult r = tryRead(path);
    EXPECT_EQ(r.code, c.code) << c.what;
    EXPECT_EQ(r.message, QString::fromUtf8(c.message)) << c.what;
  }
}

TEST(ZipDamaged, RepairRecoversEveryIntactEntryOfAnArchiveCutInItsDirectory) {
  QTemporaryDir dir;
  const QByteArray good = ziptest::buildArchive(kEntries);
  const qsizetype dirStart = good.indexOf(QByteArray::fromHex("504B0102"));
  const QString broken = dir.path() + QStringLiteral("/broken.lsi");
  // All local records stay whole. The 60 bytes keep the first directory record's 46-byte fixed
  // part and 14 bytes more, so the directory starts but the end record is gone.
  ASSERT_TRUE(ziptest::writeFile(broken, good.left(dirStart + 60)));
  EXPECT_EQ(tryRead(broken).code, kNotZipped);

  // The kind of target selects the repair's mode: a path that does not exist yet becomes a new
  // archive, logged as "Recover to", while an existing folder receives the extracted files, logged
  // as "Extract to".
  const QString fixedPath = dir.path() + QStringLiteral("/fixed.lsi");
  const QString log = dir.path() + QStringLiteral("/repair.log");
  ASSERT_TRUE(ZipReader::RepairZip(FolderItem(broken), FolderItem(fixedPath), FolderItem(log)));
  const QMap<QString, QByteArray> got = ziptest::readAll(ziptest::readFile(fixedPath));
  ASSERT_EQ(got.size(), kEntries.size());
  for (const auto& e : kEntries) EXPECT_EQ(got.value(e.first), e.second) << e.first.toStdString();
  const QStringList lines = logLines(log);
  ASSERT_GE(lines.size(), 3);
  EXPECT_EQ(lines[0], QStringLiteral("Beginning recovery of: ") + broken);
  EXPECT_EQ(lines[1], QStringLiteral("Recover to ") + fixedPath);
  // Number 0 goes to logo.png, the last of kEntries but the first by name, so the list's order
  // must not be expected here.
  EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Attempting: logo.png(0/"))) << lines[2].toStdString();
  EXPECT_EQ(lines.last(), QStringLiteral("---Completed: 4 processed(4 OK, 0 errors.)---"));
  const QStringList leftovers =
      QDir(QDir::tempPath()).entryList({QStringLiteral("broken.lsi_extract*")}, QDir::Dirs);
  EXPECT_TRUE(leftovers.isEmpty()) << leftovers.join(QLatin1Char(',')).toStdString();
}

TEST(ZipDamaged, RepairIntoFolderPassesForeignBytesAndCountsBrokenEntries) {
  QTemporaryDir dir;
  const QByteArray a = ziptest::buildArchive({{QStringLiteral("a.txt"), ziptest::sampleBytes(5000, 31)}});
  const QByteArray b = ziptest::buildArchive({{QStringLiteral("b.txt"), ziptest::sampleBytes(40000, 32)}});
  const QByteArray c = ziptest::buildArchive({{QStringLiteral("c/d.txt"), QByteArray("the last one")}});
  // Keeps what precedes the first directory record: the local header, the name and the data.
  // Pieces joined this way have no directory at all, so the repair must find entries by their
  // local headers.
  auto localPart = [](const QByteArray& archive) {
    return archive.left(archive.indexOf(QByteArray::fromHex("504B0102")));
  };
  QByteArray bLocal = localPart(b);
  // Index 35 is the first data byte: 30 bytes of fixed local header plus 5 for the name b.txt. The
  // two bits after the lowest one hold the block type, and 0xFF sets both.
  bLocal[35] = static_cast<char>(0xFF);  // a reserved deflate block type: the data cannot be inflated
  const QByteArray damaged =
      localPart(a) + QByteArray("foreign bytes between entries") + bLocal + localPart(c);
  const QString broken = dir.path() + QStringLiteral("/damaged.zip");
  ASSERT_TRUE(ziptest::writeFile(broken, damaged));
  const QString target = dir.path() + QStringLiteral("/out");
  QDir().mkpath(target);
  const QString log = dir.path() + QStringLiteral("/repair.log");
  // True does not mean that every entry came back: b.txt fails here, and only the log tells.
  EXPECT_TRUE(ZipReader::RepairZip(FolderItem(broken), FolderItem(target), FolderItem(log)));
  EXPECT_EQ(ziptest::readFile(target + QStringLiteral("/a.txt")), ziptest::sampleBytes(5000, 31));
  EXPECT_EQ(ziptest::readFile(target + QStringLiteral("/c/d.txt")), QByteArray("the last one"));
  const QStringList lines = logLines(log);
  EXPECT_EQ(lines[1], QStringLiteral("Extract to ") + target);
  EXPECT_EQ(lines.filter(QStringLiteral(" Error: ")).size(), 1) << lines.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(lines.last(), QStringLiteral("---Completed: 4 processed(3 OK, 1 errors.)---"));
}

TEST(ZipDamaged, RepairRefusesNamesLeadingOutOfTheFolder) {
  QTemporaryDir dir;
  // An archive whose entry name climbs out of the target folder.
  QByteArray evil = ziptest::buildArchive({{QStringLiteral("xxxxxxxxxxxxxxx.txt"), QByteArray("gotcha")},
                                           {QStringLiteral("ok.txt"), QByteArray("fine")}});
  // Both names are 19 bytes long, so the stored name lengths and all offsets stay valid. The
  // replacement reaches the local header and the directory record alike, and the checksum covers
  // only the data.
  evil.replace("xxxxxxxxxxxxxxx.txt", "../../../../evil.tx");
  const QString path = dir.path() + QStringLiteral("/evil.zip");
  ASSERT_TRUE(ziptest::writeFile(path, evil));
  const QString target = dir.path() + QStringLiteral("/out/inner");
  QDir().mkpath(target);
  const QString log = dir.path() + QStringLiteral("/repair.log");
  EXPECT_TRUE(ZipReader::RepairZip(FolderItem(path), FolderItem(target), FolderItem(log)));
  EXPECT_EQ(ziptest::readFile(target + QStringLiteral("/ok.txt")), QByteArray("fine"));
  EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/evil.tx")));
  // The four steps up leave inner, out, the temporary folder and that folder's parent, so this is
  // where the unchecked name would lead.
  EXPECT_FALSE(QFileInfo::exists(QDir::cleanPath(target + QStringLiteral("/../../../../evil.tx"))));
  EXPECT_TRUE(logLines(log).contains(
      QStringLiteral(" Error: The archive entry has an illegal file name.")));
}

TEST(ZipDamaged, RepairNeverWritesThroughASymbolicLink) {
  // A link planted in the target folder, at the last component of an entry's
  // path or at a folder on the way, points at a file or folder outside.
  const struct {
    const char* entry;
    const char* link;
    bool toFolder;
  } cases[] = {{"a.txt", "a.txt", false}, {"c/d.txt", "c", true}, {"c/e/d.txt", "c", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    QTemporaryDir dir;
    const QString archive = dir.path() + QStringLiteral("/links.zip");
    ASSERT_TRUE(ziptest::writeFile(
        archive, ziptest::buildArchive({{QString::fromLatin1(c.entry), QByteArray("overwritten?")}})));
    const QString victim = dir.path() + QStringLiteral("/victim.txt");
    const QString elsewhere = dir.path() + QStringLiteral("/elsewhere");
    ASSERT_TRUE(ziptest::writeFile(victim, "untouched"));
    // With e already there, the path c/e/d.txt resolves completely through the link, and a write
    // would need no new folder.
    QDir().mkpath(elsewhere + QStringLiteral("/e"));
    const QString target = dir.path() + QStringLiteral("/out");
    QDir().mkpath(target);
    ASSERT_TRUE(QFile::link(c.toFolder ? elsewhere : victim,
                            target + QLatin1Char('/') + QString::fromLatin1(c.link)));
    // The result is left open on purpose of no check here; what counts is that the victim and both
    // outside folders stay as they were.
    ZipReader::RepairZip(FolderItem(archive), FolderItem(target), FolderItem());
    EXPECT_EQ(ziptest::readFile(victim), QByteArray("untouched"));
    EXPECT_EQ(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"e"});
    EXPECT_TRUE(QDir(elsewhere + QStringLiteral("/e")).isEmpty());
  }
}

TEST(ZipDamaged, RepairOfAFileWithoutEntries) {
  QTemporaryDir dir;
  const QString path = dir.path() + QStringLiteral("/text.lsi");
  ASSERT_TRUE(ziptest::writeFile(path, QByteArray("nur Text\n").repeated(100)));
  const QString log = dir.path() + QStringLiteral("/repair.log");
  EXPECT_FALSE(ZipReader::RepairZip(FolderItem(path), FolderItem(dir.path() + QStringLiteral("/new.lsi")),
                                    FolderItem(log)));
  EXPECT_EQ(logLines(log).last(), QStringLiteral("Repair is impossible: The archive is not zipped."));
  EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/new.lsi")));
  EXPECT_TRUE(QDir(QDir::tempPath()).entryList({QStringLiteral("text.lsi_extract*")}, QDir::Dirs).isEmpty());
  // Without a log it behaves the same and writes nothing else.
  EXPECT_FALSE(ZipReader::RepairZip(FolderItem(path), FolderItem(dir.path() + QStringLiteral("/new.lsi")),
                                    FolderItem()));
  // The two files are the input and the log of the first call.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}
