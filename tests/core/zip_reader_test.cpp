// ZIP reader: round trips with the writer, empty archives, checksums,
// forced mode, methods, data descriptors, name decoding, positioning and
// headers that lie about sizes and offsets.
#include "system/FileNames.h"
#include "zip/ZipReader.h"
#include "zip/Zlib.h"
#include "zip_test_util.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace PKZip;
using ziptest::Sink;

namespace {

// One entry of a hand-made archive: the bytes are stored as given.
struct RawEntry {
  QByteArray name;
  QByteArray data;
  std::uint16_t flag = 0;
  std::uint16_t method = 0;
  bool descriptor = false;
  // The sizes as the ZIP64 format writes them: the escape value in the
  // header, the real ones in a ZIP64 block of its extra field.
  bool zip64Local = false;
  bool zip64Central = false;
  bool zip64Beside = false;  // the block in the local header, the real sizes too
};

// The ZIP64 block of an extra field: tag 1, the sizes as 64-bit values.
QByteArray zip64Block(qint64 size) {
  QByteArray b = QByteArray::fromHex("01001000");
  for (int round = 0; round < 2; ++round)
    for (int i = 0; i < 8; ++i) b += char((size >> (8 * i)) & 0xFF);
  return b;
}

// Builds an archive byte by byte, so that flags and methods the writer never
// produces can be tested.
QByteArray makeRaw(const QList<RawEntry>& entries) {
  QByteArray out;
  QList<ZipDirectoryHeader> dir;
  for (const RawEntry& e : entries) {
    ZipEntryHeader h;
    h.Signature = kEntryHeaderSignature;
    h.Version = 20;
    h.Flag = e.flag | (e.descriptor ? 0x0008 : 0);
    h.Method = e.method;
    h.ModDate = static_cast<std::uint16_t>((44 << 9) | (5 << 5) | 17);
    const std::uint32_t crc = zlib::CRC32(e.data, 0);
    h.CRC32 = e.descriptor ? 0 : crc;
    h.CompressedSize = e.descriptor ? 0 : static_cast<std::uint32_t>(e.data.size());
    h.UncompressedSize = h.CompressedSize;
    h.FilenameLength = static_cast<std::uint16_t>(e.name.size());
    const QByteArray block = zip64Block(e.data.size());
    const bool localBlock = e.zip64Local || e.zip64Beside;
    if (e.zip64Local) h.CompressedSize = h.UncompressedSize = 0xFFFFFFFFu;
    if (localBlock) h.ExtraLength = static_cast<std::uint16_t>(block.size());
    ZipDirectoryHeader d;
    d.Signature = kDirectoryHeaderSignature;
    d.Offset = static_cast<std::uint32_t>(out.size());
    d.FilenameLength = h.FilenameLength;
    d.Flag = h.Flag;
    d.Method = h.Method;
    d.CRC32 = crc;
    d.CompressedSize = d.UncompressedSize = static_cast<std::uint32_t>(e.data.size());
    if (e.zip64Central) {
      d.CompressedSize = d.UncompressedSize = 0xFFFFFFFFu;
      d.ExtraLength = static_cast<std::uint16_t>(block.size());
    }
    dir << d;
    out += h.StringValue() + e.name + (localBlock ? block : QByteArray()) + e.data;
    if (e.descriptor) {
      ZipEntryFooter f;
      f.Signature = kEntryFooterSignature;
      f.CRC32 = crc;
      f.CompressedSize = f.UncompressedSize = static_cast<std::uint32_t>(e.data.size());
      out += f.StringValue();
    }
  }
  const qint64 dirStart = out.size();
  for (int i = 0; i < dir.size(); ++i)
    out += dir[i].StringValue() + entries[i].name +
           (entries[i].zip64Central ? zip64Block(entries[i].data.size()) : QByteArray());
  ZipDirectoryFooter f;
  f.Signature = kDirectoryFooterSignature;
  f.ThisRecordCount = f.TotalRecordCount = static_cast<std::uint16_t>(dir.size());
  f.Offset = static_cast<std::uint32_t>(dirStart);
  f.DirectorySize = static_cast<std::uint32_t>(out.size() - dirStart);
  return out + f.StringValue();
}

int openError(const QByteArray& bytes) {
  try {
    ZipReader r(bytes, false);
    return 0;
  } catch (const ZipException& e) {
    return e.ErrorNumber();
  }
}

}  // namespace

TEST(ZipReader, RoundTripOfStoredDeflatedEmptyAndFolderEntries) {
  const QByteArray big = ziptest::sampleBytes(100000, 7);
  PKZip::ZipWriter w;
  w.CompressionLevel = 9;
  const QDateTime when(QDate(2024, 5, 17), QTime(13, 45, 58));
  w.AppendEntry(QStringLiteral("big.bin"), big, when);
  w.AppendEntry(QStringLiteral("empty.txt"), QByteArray(""), when);
  w.AppendEntry(QStringLiteral("docs/"), QByteArray(), when);
  w.AppendEntry(QStringLiteral("Übersicht.txt"), QByteArray("Grüße"), when);
  w.AppendEntry(QStringLiteral("stored.bin"), big.left(20000), when);
  w.SetEntryCompressionMethod(QStringLiteral("stored.bin"), 0);
  auto block = std::make_shared<QByteArray>();
  w.Commit(std::make_shared<BinaryStream>(block));

  ZipReader r(*block, false);
  EXPECT_EQ(r.Count(), 5u);
  QMap<QString, QByteArray> got;
  QMap<QString, std::uint32_t> methods;
  for (;;) {
    Sink s;
    const QString name = r.CurrentName();
    methods[name] = r.CurrentMethod();
    EXPECT_EQ(r.CurrentModificationDate(), when) << name.toStdString();
    const bool more = r.MoveNext(&s);
    got[name] = s.bytes;
    if (!more) break;
  }
  EXPECT_EQ(r.LastError(), kNoMoreEntries);
  EXPECT_EQ(got.value(QStringLiteral("big.bin")), big);
  EXPECT_EQ(methods.value(QStringLiteral("big.bin")), 8u);
  EXPECT_EQ(got.value(QStringLiteral("stored.bin")), big.left(20000));
  EXPECT_EQ(methods.value(QStringLiteral("stored.bin")), 0u);
  EXPECT_TRUE(got.contains(QStringLiteral("docs/")));
  EXPECT_TRUE(got.value(QStringLiteral("docs/")).isEmpty());
  EXPECT_TRUE(got.value(QStringLiteral("empty.txt")).isEmpty());
  EXPECT_EQ(got.value(QStringLiteral("Übersicht.txt")), QByteArray("Grüße"));
}

TEST(ZipReader, EmptyArchive) {
  for (const QString& comment : {QString(), QStringLiteral("Kommentar")}) {
    const QByteArray bytes = ziptest::buildArchive({}, 9, comment);
    EXPECT_EQ(bytes.size(), 22 + comment.toUtf8().size());
    ZipReader r(bytes, false);
    EXPECT_EQ(r.Count(), 0u);
    EXPECT_EQ(r.CurrentIndex(), -1);
    EXPECT_EQ(r.CurrentName(), QString());
    EXPECT_EQ(r.LastError(), kNoMoreEntries);
    EXPECT_EQ(r.ArchiveComment(), comment.toUtf8());
    Sink s;
    EXPECT_FALSE(r.MoveNext(&s));
    EXPECT_EQ(r.LastError(), kNoMoreEntries);
  }
}

TEST(ZipReader, NotAnArchive) {
  const QByteArray good =
      ziptest::buildArchive({{QStringLiteral("a.txt"), QByteArray("hello world, hello")}});
  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"empty file", QByteArray()},
      {"shorter than 22 bytes", QByteArray("PK\x05\x06", 4)},
      {"text file", QByteArray("Dies ist keine Lernsituation.\n").repeated(50)},
      {"bytes appended", good + QByteArray("xyz")},
      {"truncated", good.left(good.size() - 10)},
  };
  for (const auto& c : cases) EXPECT_EQ(openError(c.bytes), kNotZipped) << c.what;
  try {
    ZipReader r(QByteArray("plain text"), false);
  } catch (const ZipException& e) {
    EXPECT_EQ(
        e.Message(),
        QStringLiteral("The archive is not zipped."));
  }
}

// An end record with the ZIP64 escape values (more than 65,535 entries or
// 4 GB), and one with real values after a ZIP64 end record and its locator,
// are named as such, not as "no ZIP archive"; a locator that points to no
// ZIP64 end record names nothing.
TEST(ZipReader, Zip64EndRecordSaysWhatIsWrong) {
  const QByteArray good =
      ziptest::buildArchive({{QStringLiteral("a.txt"), QByteArray("hello world, hello")}});
  const qsizetype at = good.lastIndexOf(QByteArray::fromHex("504B0506"));
  ASSERT_GE(at, 0);
  QByteArray escaped = good;
  escaped.replace(at + 8, 4, QByteArray::fromHex("FFFFFFFF"));   // both entry counts
  escaped.replace(at + 16, 4, QByteArray::fromHex("FFFFFFFF"));  // directory offset
  // The ZIP64 end record (56 bytes) and its locator (20 bytes), inserted
  // before the end record; the locator holds the record's offset.
  const auto withLocator = [&good, at](qint64 pointsTo) {
    QByteArray record = QByteArray::fromHex("504B06062C000000000000002D002D0000000000");
    record += QByteArray(56 - record.size(), '\0');
    QByteArray locator = QByteArray::fromHex("504B060700000000");
    for (int i = 0; i < 8; ++i) locator += char((pointsTo >> (8 * i)) & 0xFF);
    locator += QByteArray::fromHex("01000000");
    return good.left(at) + record + locator + good.mid(at);
  };
  const struct {
    const char* what;
    QByteArray bytes;
    int code;
  } cases[] = {
      {"the escape values", escaped, kBeyondLimits},
      {"a ZIP64 end record before real values", withLocator(at), kBeyondLimits},
      {"a locator pointing elsewhere", withLocator(at + 4), kNotZipped},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(openError(c.bytes), c.code);
    if (c.code != kBeyondLimits) continue;
    try {
      ZipReader r(c.bytes, false);
      FAIL() << "opened";
    } catch (const ZipException& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Das Archiv verwendet das ZIP64-Format. Solche Archive kann das "
                                            "Programm nicht lesen."));
    }
  }
}

// Entries whose sizes stand in ZIP64 blocks (the escape value in the
// header) make a ZIP64 archive, however small: named as such (-209) at the
// opening when the directory or the first entry has them, at that entry
// when a later one does; never as a damaged entry or as no archive. A
// ZIP64 block beside real sizes is read as the sizes say.
TEST(ZipReader, EntriesInTheZip64FormatAreNamedAsSuch) {
  const QByteArray data = "ein kleiner Eintrag";
  const struct {
    const char* what;
    QList<RawEntry> entries;
    int openCode;  // 0: opens
    int walkCode;  // the walk's last error
  } cases[] = {
      {"the first local header",
       {{.name = "a.txt", .data = data, .zip64Local = true}, {"b.txt", data}},
       kBeyondLimits,
       0},
      {"a later local header",
       {{"a.txt", data}, {.name = "b.txt", .data = data, .zip64Local = true}},
       0,
       kBeyondLimits},
      {"the directory",
       {{"a.txt", data}, {.name = "b.txt", .data = data, .zip64Central = true}},
       kBeyondLimits,
       0},
      {"none", {{"a.txt", data}, {"b.txt", data}}, 0, kNoMoreEntries},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray bytes = makeRaw(c.entries);
    EXPECT_EQ(openError(bytes), c.openCode);
    if (c.openCode != 0) continue;
    ZipReader r(bytes, false);
    Sink s;
    while (r.MoveNext(&s)) {
    }
    EXPECT_EQ(r.LastError(), c.walkCode);
  }
  // A block beside the real sizes changes nothing.
  ZipReader r(makeRaw({{.name = "a.txt", .data = data, .zip64Beside = true}}), false);
  Sink s;
  EXPECT_FALSE(r.MoveNext(&s));
  EXPECT_EQ(r.LastError(), kNoMoreEntries);
  EXPECT_EQ(s.bytes, data);
}

// Our own archive of 65,536 entries opens and lists all of them.
TEST(ZipReader, MoreThan65535EntriesOfOurOwnWriterOpen) {
  ZipWriter w;
  const QDateTime when(QDate(2024, 5, 17), QTime(10, 0));
  for (int i = 0; i < 65536; ++i) w.AppendEntry(QStringLiteral("e") + QString::number(i), QByteArray(), when);
  auto block = std::make_shared<QByteArray>();
  w.Commit(std::make_shared<BinaryStream>(block));
  ZipReader r(*block, false);
  qint64 seen = r.CurrentIndex() >= 0 ? 1 : 0;
  while (r.MoveNext(nullptr)) ++seen;
  EXPECT_EQ(r.LastError(), kNoMoreEntries);
  EXPECT_EQ(seen, 65536);
}

TEST(ZipReader, ChecksumFailureInNormalForcedAndUncheckedMode) {
  QByteArray bytes = makeRaw({{"a.txt", "first entry data"}, {"b.txt", "second entry data"}});
  bytes[30 + 5 + 3] = 'X';  // inside a.txt's stored data
  {
    ZipReader r(bytes, false);
    Sink s;
    EXPECT_FALSE(r.MoveNext(&s));
    EXPECT_EQ(r.LastError(), kVerificationFailed);
  }
  {
    ZipReader r(bytes, true);
    Sink s;
    EXPECT_TRUE(r.MoveNext(&s));
    EXPECT_EQ(r.LastError(), kVerificationFailed);
    EXPECT_EQ(r.CurrentName(), QStringLiteral("b.txt"));
  }
  {
    ZipReader r(bytes, false);
    r.ValidateChecksums = false;
    Sink s;
    EXPECT_TRUE(r.MoveNext(&s));
    EXPECT_EQ(r.LastError(), 0);
  }
}

TEST(ZipReader, UnsupportedMethod) {
  const QByteArray bytes = makeRaw({{"a.bin", "some data", 0, 12}, {"b.txt", "fine"}});
  {
    ZipReader r(bytes, false);
    Sink s;
    EXPECT_FALSE(r.MoveNext(&s));
    EXPECT_EQ(r.LastError(), kUnsupportedMethod);
  }
  ZipReader r(bytes, true);
  Sink s;
  EXPECT_TRUE(r.MoveNext(&s));
  EXPECT_EQ(r.CurrentName(), QStringLiteral("b.txt"));
  Sink t;
  r.MoveNext(&t);
  EXPECT_EQ(t.bytes, QByteArray("fine"));
}

TEST(ZipReader, DataDescriptor) {
  const QByteArray bytes = makeRaw({{"d.txt", "described later", 0, 0, true}, {"e.txt", "next"}});
  ZipReader r(bytes, false);
  EXPECT_EQ(r.CurrentSize(), 15u);
  EXPECT_EQ(r.CurrentUncompressedSize(), 15u);
  Sink s;
  EXPECT_TRUE(r.MoveNext(&s));
  EXPECT_EQ(s.bytes, QByteArray("described later"));
  EXPECT_EQ(r.CurrentName(), QStringLiteral("e.txt"));
  // A descriptor that records a compressed size of 0 makes the header unreadable.
  QByteArray bad = bytes;
  const qsizetype at = bad.indexOf(QByteArray::fromHex("504B0708"));
  bad.replace(at + 8, 4, QByteArray(4, '\0'));
  EXPECT_EQ(openError(bad), kCorruptEntry);
  // An all-zero descriptor: without a directory (forced mode) it is refused;
  // an entry the directory records as empty may carry it (Info-ZIP writes
  // empty files to a pipe so), one the directory says holds data may not.
  const QByteArray empty = makeRaw({{"leer.txt", "", 0, 0, true}, {"e.txt", "next"}});
  EXPECT_EQ(ziptest::readAll(empty).value(QStringLiteral("e.txt")), QByteArray("next"));
  QByteArray zeroed = bytes;
  zeroed.replace(at + 4, 12, QByteArray(12, '\0'));
  EXPECT_EQ(openError(zeroed), kCorruptEntry);
  try {
    ZipReader forced(empty, true);
    ADD_FAILURE() << "the forced reader accepted an all-zero descriptor";
  } catch (const ZipException& e) {
    EXPECT_EQ(e.ErrorNumber(), kCorruptEntry);
  }
  // A descriptor that disagrees with the central directory.
  QByteArray other = bytes;
  other.replace(at + 12, 4, QByteArray::fromHex("0E000000"));
  EXPECT_EQ(openError(other), kCorruptEntry);
}

namespace {

// A crafted archive of `count` entries that all carry flag bit 3 and zero
// sizes; their data descriptors are missing, and only one real descriptor
// stands at the end, so that a reader that searches forward from every
// entry reads the rest of the file again for each of them. The central
// directory lists every entry with its true sizes.
QByteArray descriptorHeavy(int count) {
  QByteArray out;
  QByteArray dir;
  const std::uint32_t crc = zlib::CRC32(QByteArray("x"), 0);
  for (int i = 0; i < count; ++i) {
    ZipEntryHeader h;
    h.Signature = kEntryHeaderSignature;
    h.Version = 20;
    h.Flag = 0x0008;
    h.ModDate = static_cast<std::uint16_t>((44 << 9) | (5 << 5) | 17);
    h.FilenameLength = 1;
    ZipDirectoryHeader d;
    d.Signature = kDirectoryHeaderSignature;
    d.Flag = h.Flag;
    d.CRC32 = crc;
    d.CompressedSize = d.UncompressedSize = 1;
    d.FilenameLength = 1;
    d.Offset = static_cast<std::uint32_t>(out.size());
    out += h.StringValue() + "a" + "x" + QByteArray(16, 'z');
    dir += d.StringValue() + "a";
  }
  ZipEntryFooter f;
  f.Signature = kEntryFooterSignature;
  f.CRC32 = crc;
  f.CompressedSize = f.UncompressedSize = 1;
  out += f.StringValue();
  ZipDirectoryFooter end;
  end.Signature = kDirectoryFooterSignature;
  end.ThisRecordCount = end.TotalRecordCount = static_cast<std::uint16_t>(count);
  end.Offset = static_cast<std::uint32_t>(out.size());
  end.DirectorySize = static_cast<std::uint32_t>(dir.size());
  return out + dir + end.StringValue();
}

// Bytes the reader reads to open the archive and walk every entry.
qint64 workToWalk(const QByteArray& bytes, bool force) {
  auto stream = std::make_shared<BinaryStream>(bytes);
  try {
    ZipReader r(stream, force);
    for (int i = 0; i < 1000000; ++i) {
      Sink s;
      if (!r.MoveNext(&s)) break;
    }
  } catch (const ZipException&) {
    // A refusal is fine; the work done is what counts.
  }
  return stream->BytesRead();
}

}  // namespace

TEST(ZipReader, DescriptorHeavyArchiveCostsWorkLinearInItsSize) {
  for (const int count : {500, 2000, 4000}) {
    const QByteArray bytes = descriptorHeavy(count);
    for (const bool force : {false, true}) {
      const qint64 work = workToWalk(bytes, force);
      EXPECT_LE(work, 4 * bytes.size()) << count << " entries, forced " << force;
    }
  }
  // The descriptors are missing: normal mode refuses the first entry.
  EXPECT_EQ(openError(descriptorHeavy(10)), kCorruptEntry);
}

TEST(ZipReader, NoEntryWritesMoreThanItDeclares) {
  // 4 MiB of zeros deflate to a few KiB; both headers claim 1,000 bytes.
  const QByteArray zeros(4 << 20, '\0');
  QByteArray bytes = ziptest::buildArchive({{QStringLiteral("nullen.bin"), zeros}});
  const qsizetype dir = bytes.indexOf(QByteArray::fromHex("504B0102"));
  bytes.replace(22, 4, QByteArray::fromHex("E8030000"));
  bytes.replace(dir + 24, 4, QByteArray::fromHex("E8030000"));
  for (const bool validate : {true, false}) {
    ZipReader r(bytes, false);
    r.ValidateChecksums = validate;
    Sink s;
    EXPECT_FALSE(r.MoveNext(&s));
    EXPECT_EQ(r.LastError(), validate ? kVerificationFailed : kCorruptEntry);
    EXPECT_LE(s.bytes.size(), 1000) << validate;
  }
}

TEST(ZipReader, NameDecoding) {
  const QByteArray bytes = makeRaw({{"gr\x81n.txt", "x"},
                                    {" blank.txt ", "y"},
                                    {"\xC3\xBC.txt", "z", 0x0800},
                                    {"gr\xC3\xBC\xC3\x9F.txt", "w"},
                                    {"\x8E\x99\x9A.txt", "v"},
                                    {"Bild_a\xCC\x88.png", "u"},
                                    {"\xC3\xBC_\x82.txt", "t"}});
  ZipReader r(bytes, false);
  EXPECT_EQ(r.CurrentName(), QStringLiteral("grün.txt"));
  r.MoveNext(nullptr);
  EXPECT_EQ(r.CurrentName(), QStringLiteral("blank.txt"));
  r.MoveNext(nullptr);
  EXPECT_EQ(r.CurrentName(), QStringLiteral("ü.txt"));
  r.MoveNext(nullptr);
  // Without flag bit 11, bytes that are valid UTF-8 and not all ASCII are
  // UTF-8 ("grüß" as Info-ZIP's zip writes it); others are code page 437.
  EXPECT_EQ(r.CurrentName(), QStringLiteral("grüß.txt")) << "unflagged UTF-8";
  r.MoveNext(nullptr);
  EXPECT_EQ(r.CurrentName(), QStringLiteral("ÄÖÜ.txt")) << "code page 437";
  r.MoveNext(nullptr);
  EXPECT_EQ(r.CurrentName(), QStringLiteral("Bild_a\u0308.png")) << "unflagged UTF-8 in NFD";
  r.MoveNext(nullptr);
  // A byte that is no UTF-8 makes the whole name code page 437.
  EXPECT_EQ(r.CurrentName(), QStringLiteral("\u251C\u255D_\u00E9.txt")) << "mixed: code page 437";
  EXPECT_EQ(ZipReader::DecodeName("\xC3\xA4", false), QStringLiteral("ä"));
  EXPECT_EQ(ZipReader::DecodeName("\xC3", false), QStringLiteral("\u251C"));
  // Overlong forms and surrogates are no valid UTF-8.
  EXPECT_EQ(ZipReader::DecodeName("\xC0\xAF", false), QStringLiteral("\u2514\u00BB"));
  EXPECT_EQ(ZipReader::DecodeName("\xED\xA0\x80", false), QStringLiteral("\u03C6\u00E1\u00C7"));
}

// With flag bit 11 a byte that is no UTF-8 is kept as itself, so that two
// names differing only there stay two (they read as one, with U+FFFD, and
// the later entry replaced the earlier); the stored name keeps the blanks
// the name is trimmed of.
TEST(ZipReader, NamesWithBytesThatAreNoUtf8AndTheirStoredForm) {
  const QByteArray bytes = makeRaw({{"u8bad_\xE4.png", "a", 0x0800},
                                    {"u8bad_\xF6.png", "b", 0x0800},
                                    {" sp.png ", "c", 0x0800},
                                    {" gr\x81n ", "d"}});
  ZipReader r(bytes, false);
  EXPECT_EQ(r.CurrentName(), FileNames::decode("u8bad_\xE4.png"));
  EXPECT_EQ(FileNames::shown(r.CurrentName()), QStringLiteral("u8bad_\\xE4.png"));
  EXPECT_EQ(r.CurrentStoredName(), r.CurrentName());
  r.MoveNext(nullptr);
  EXPECT_EQ(FileNames::shown(r.CurrentName()), QStringLiteral("u8bad_\\xF6.png"));
  EXPECT_EQ(FileNames::encode(r.CurrentName()), QByteArray("u8bad_\xF6.png"));
  r.MoveNext(nullptr);
  EXPECT_EQ(r.CurrentName(), QStringLiteral("sp.png"));
  EXPECT_EQ(r.CurrentStoredName(), QStringLiteral(" sp.png "));
  r.MoveNext(nullptr);
  EXPECT_EQ(r.CurrentName(), QStringLiteral("grün"));
  EXPECT_EQ(r.CurrentStoredName(), QStringLiteral(" grün "));
  EXPECT_EQ(ZipReader::DecodeName("u8bad_\xE4.png", true), FileNames::decode("u8bad_\xE4.png"));
}

TEST(ZipReader, ResetAndCompressionLevel) {
  QList<RawEntry> entries;
  for (int i = 0; i < 5; ++i) entries << RawEntry{QByteArray("e") + QByteArray::number(i), "data"};
  const QByteArray bytes = makeRaw(entries);
  ZipReader r(bytes, false);
  EXPECT_TRUE(r.Reset(2));
  EXPECT_EQ(r.CurrentName(), QStringLiteral("e2"));
  EXPECT_FALSE(r.Reset(7));
  EXPECT_EQ(r.LastError(), kNoMoreEntries);
  EXPECT_TRUE(r.Reset(-1));
  EXPECT_EQ(r.CurrentName(), QStringLiteral("e4"));
  EXPECT_EQ(r.CompressionLevel(), 0);

  const struct {
    std::uint16_t flag;
    qint64 level;
  } levels[] = {{0x0002, 9}, {0, 6}, {0x0004, 3}, {0x0006, 1}};
  for (const auto& c : levels) {
    ZipReader lr(makeRaw({{"x", "y", c.flag, 8}}), false);
    EXPECT_EQ(lr.CompressionLevel(), c.level) << c.flag;
  }
}

TEST(ZipReader, LyingHeadersGiveCodesNotCrashes) {
  const QByteArray good = makeRaw({{"a.txt", "first entry data"}, {"b.txt", "second"}});
  // Compressed size far beyond the archive.
  QByteArray huge = good;
  huge.replace(18, 4, QByteArray::fromHex("FFFFFF7F"));
  EXPECT_EQ(openError(huge), kCorruptEntry);
  // Name length beyond the archive.
  QByteArray name = good;
  name.replace(26, 2, QByteArray::fromHex("FFFF"));
  EXPECT_EQ(openError(name), kCorruptEntry);
  // The central directory's first header points past the directory.
  QByteArray offset = good;
  const qsizetype dir = offset.indexOf(QByteArray::fromHex("504B0102"));
  offset.replace(dir + 42, 4, QByteArray::fromHex("FFFFFF00"));
  EXPECT_EQ(openError(offset), kNotZipped);
  // The end record's count lies: entries are still read one by one.
  QByteArray count = good;
  count.replace(count.size() - 22 + 8, 4, QByteArray::fromHex("FFFFFFFF"));
  EXPECT_EQ(ziptest::readAll(count).size(), 2);
  // The local header disagrees with the central directory.
  QByteArray local = good;
  local.replace(22, 4, QByteArray::fromHex("03000000"));
  EXPECT_EQ(openError(local), kCorruptEntry);
  // Both state a wrong uncompressed size: verification fails instead of
  // writing more.
  QByteArray usize = good;
  usize.replace(22, 4, QByteArray::fromHex("03000000"));
  usize.replace(usize.indexOf(QByteArray::fromHex("504B0102")) + 24, 4, QByteArray::fromHex("03000000"));
  ZipReader r(usize, false);
  Sink s;
  EXPECT_FALSE(r.MoveNext(&s));
  EXPECT_EQ(r.LastError(), kVerificationFailed);
  EXPECT_LE(s.bytes.size(), 3);
}

// The entry whose header fails is the current one afterwards, named even
// when its local header is unusable (by its central directory record), so
// that a caller can say which entry is damaged.
TEST(ZipReader, AnEntryWhoseHeaderFailsIsNamed) {
  const QByteArray good = makeRaw({{"a.txt", "first entry data"}, {"b.txt", "second"}});
  const qsizetype second = good.indexOf(QByteArray::fromHex("504B0304"), 4);
  const qsizetype central = good.lastIndexOf(QByteArray::fromHex("504B0102"));
  ASSERT_GT(second, 0);
  ASSERT_GT(central, second);
  const struct {
    const char* what;
    qsizetype at;
    QByteArray bytes;
  } cases[] = {
      {"local signature", second, QByteArray("XX")},
      {"local checksum", second + 14, QByteArray::fromHex("01020304")},
      {"central checksum", central + 16, QByteArray::fromHex("01020304")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QByteArray bytes = good;
    bytes.replace(c.at, c.bytes.size(), c.bytes);
    ZipReader r(bytes, false);
    ASSERT_EQ(r.CurrentName(), QStringLiteral("a.txt"));
    Sink s;
    EXPECT_FALSE(r.MoveNext(&s));
    EXPECT_EQ(r.LastError(), kCorruptEntry);
    EXPECT_EQ(r.CurrentIndex(), 1);
    EXPECT_EQ(r.CurrentName(), QStringLiteral("b.txt"));
  }
}

TEST(ZipReader, CallerStreamStaysOpenFileStreamIsClosed) {
  const QByteArray bytes = makeRaw({{"a.txt", "x"}});
  auto stream = std::make_shared<BinaryStream>(bytes);
  {
    ZipReader r(stream, false);
    r.Close();
  }
  EXPECT_FALSE(stream->IsClosed());
  QTemporaryDir dir;
  const QString path = dir.path() + QStringLiteral("/a.lsi");
  ziptest::writeFile(path, bytes);
  ZipReader fr{FolderItem(path), false};
  EXPECT_EQ(fr.CurrentName(), QStringLiteral("a.txt"));
  fr.Close();
  EXPECT_THROW(fr.MoveNext(nullptr), NilObjectException);
}
