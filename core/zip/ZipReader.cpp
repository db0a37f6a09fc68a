// ZIP reader: end record, first central directory header, local headers,
// data descriptors, extraction with CRC-32 and size checks.
#include "zip/ZipReader.h"

#include "system/FileNames.h"
#include "zip/ZStream.h"
#include "zip/Zlib.h"


#include <algorithm>
#include <vector>

namespace PKZip {

namespace {

constexpr qint64 kEndSearchWindow = 65557;  // 65,535 bytes of comment + 22

const char16_t kCp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// True when a record's size or offset fields hold the ZIP64 escape value
// and its extra field carries the ZIP64 block (tag 1) with the real values:
// the entry is written in the ZIP64 format, whatever its true size.
bool usesZip64(std::uint32_t compressed, std::uint32_t uncompressed, std::uint32_t offset,
               const QByteArray& extra) {
  if (compressed != 0xFFFFFFFFu && uncompressed != 0xFFFFFFFFu && offset != 0xFFFFFFFFu) return false;
  const auto u16 = [&extra](qsizetype at) {
    return std::uint16_t(quint8(extra[at]) | quint8(extra[at + 1]) << 8);
  };
  for (qsizetype at = 0; at + 4 <= extra.size(); at += 4 + u16(at + 2))
    if (u16(at) == 0x0001) return true;
  return false;
}

// True when the 20 bytes before the end record at `record` are a ZIP64
// end-record locator whose ZIP64 end record stands where it points: the
// archive uses the ZIP64 format, whatever the end record itself holds.
bool hasZip64Locator(BinaryStream& stream, qint64 record) {
  if (record < 20) return false;
  stream.SetPosition(record - 20);
  // The locator: signature, disk of the ZIP64 end record, its 64-bit
  // offset, disk count. Read whole first, so a short read is a plain no.
  BinaryStream locator(stream.Read(20));
  if (locator.Length() != 20 || locator.ReadUInt32() != kZip64LocatorSignature) return false;
  locator.ReadUInt32();
  const quint64 low = locator.ReadUInt32();
  const quint64 at = low | quint64(locator.ReadUInt32()) << 32;
  const quint64 before = quint64(record - 20);
  if (before < 4 || at > before - 4) return false;
  stream.SetPosition(qint64(at));
  BinaryStream signature(stream.Read(4));
  return signature.Length() == 4 && signature.ReadUInt32() == kZip64DirectoryFooterSignature;
}

}  // namespace

ZipReader::ZipReader(std::shared_ptr<BinaryStream> stream, bool force) : mStream(std::move(stream)) {
  if (!mStream) throw NilObjectException();
  open(force);
}

ZipReader::ZipReader(const FolderItem& file, bool force) : mOwnsStream(true), mDataFile(file) {
  mStream = BinaryStream::Open(file.nativePath(), false);
  open(force);
}

ZipReader::ZipReader(const QByteArray& buffer, bool force) : mOwnsStream(true), mData(buffer) {
  mStream = std::make_shared<BinaryStream>(buffer);
  open(force);
}

ZipReader::~ZipReader() {
  try {
    Close();
  } catch (...) {
    // Closing a read-only stream has nothing to report.
  }
}

void ZipReader::open(bool force) {
  mStream->LittleEndian = true;
  mForced = force;
  if (!Reset(0)) {
    const int code = mLastError;
    Close();
    throw ZipException(code);
  }
}

void ZipReader::Close() {
  if (mStream && mOwnsStream) mStream->Close();
  mStream.reset();
  mDataFile = FolderItem();
  mData = QByteArray();
}

QString ZipReader::DecodeName(const QByteArray& raw, bool utf8) { return StoredName(raw, utf8).trimmed(); }

QString ZipReader::StoredName(const QByteArray& raw, bool utf8) {
  // With flag bit 11 a byte that is no part of valid UTF-8 is kept as
  // itself (FileNames::decode), so that two names differing only there
  // stay two. Without it, bytes that are valid UTF-8 and not all ASCII are
  // UTF-8 all the same (Info-ZIP's zip writes the system's names so, and
  // its unzip, bsdtar and 7-Zip read them so); every other name is code
  // page 437.
  if (utf8) return FileNames::decode(raw);
  const bool ascii = std::all_of(raw.begin(), raw.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (!ascii) {
    const QString text = FileNames::decode(raw);
    if (FileNames::isText(text)) return text;
  }
  QString out;
  out.reserve(raw.size());
  for (char ch : raw) {
    const auto c = static_cast<unsigned char>(ch);
    out.append(c < 0x80 ? QChar(c) : QChar(kCp437High[c - 0x80]));
  }
  return out;
}

QDateTime ZipReader::ConvertDate(std::uint16_t date, std::uint16_t time) {
  const int year = ((date >> 9) & 0x7F) + 1980;
  const int month = (date >> 5) & 0x0F;
  const int day = date & 0x1F;
  const int hour = time >> 11;
  const int minute = (time >> 5) & 0x3F;
  const int second = (time & 0x1F) * 2;
  const QDate d(year, month, day);
  const QTime t(hour, minute, second);
  if (!d.isValid() || !t.isValid()) return QDateTime();
  return QDateTime(d, t);
}

QDateTime ZipReader::CurrentModificationDate() const {
  if (mIndex == -1) return QDateTime();
  return ConvertDate(mCurrentEntry.ModDate, mCurrentEntry.ModTime);
}

qint64 ZipReader::CompressionLevel() const {
  if (mCurrentEntry.Method == 0) return 0;
  const bool b1 = mCurrentEntry.Flag & 0x0002;
  const bool b2 = mCurrentEntry.Flag & 0x0004;
  if (b1 && b2) return 1;
  if (b2) return 3;
  if (b1) return 9;
  return 6;
}

bool ZipReader::ReadEntryHeader(BinaryStream& stream, ZipEntryHeader& header) {
  if (!header.SetStringValue(stream.Read(ZipEntryHeader::kSize))) return false;
  return header.Signature == kEntryHeaderSignature;
}

bool ZipReader::ReadEntryFooter(BinaryStream& stream, ZipEntryFooter& footer) {
  if (!SeekSignature(stream, kEntryFooterSignature)) return false;
  if (!footer.SetStringValue(stream.Read(ZipEntryFooter::kSize))) return false;
  return footer.Signature == kEntryFooterSignature && footer.CompressedSize != 0;
}

bool ZipReader::ReadDirectoryHeader(BinaryStream& stream, ZipDirectoryHeader& header) {
  if (!header.SetStringValue(stream.Read(ZipDirectoryHeader::kSize))) return false;
  return header.Signature == kDirectoryHeaderSignature;
}

bool ZipReader::ReadDirectoryFooter(BinaryStream& stream, ZipDirectoryFooter& footer) {
  if (!footer.SetStringValue(stream.Read(ZipDirectoryFooter::kSize))) return false;
  const qint64 after = stream.Position();
  return footer.Signature == kDirectoryFooterSignature && after + footer.CommentLength == stream.Length() &&
         footer.TotalRecordCount >= footer.ThisRecordCount && footer.ThisDisk >= footer.FirstDisk &&
         after - 22 - static_cast<qint64>(footer.DirectorySize) == static_cast<qint64>(footer.Offset);
}

bool ZipReader::FindDirectoryFooter(BinaryStream& stream) {
  // The last end-record signature in the window, found in one read of it.
  const qint64 length = stream.Length();
  const qint64 from = std::max<qint64>(0, length - kEndSearchWindow);
  if (from >= length) return false;
  stream.SetPosition(from);
  const QByteArray window = stream.Read(length - from);
  const char sig[4] = {0x50, 0x4B, 0x05, 0x06};
  const qsizetype at = window.lastIndexOf(QByteArrayView(sig, 4));
  const qint64 lastHit = at >= 0 ? from + at : 0;
  // A signature that ends the file leaves no room for the record.
  if (at >= 0 && lastHit + 4 >= length) return false;
  if (lastHit != 0) {
    stream.SetPosition(lastHit);
    return true;
  }
  if (length >= kEndSearchWindow) return false;
  stream.SetPosition(0);
  return true;
}

bool ZipReader::GetDirectoryFooter() {
  BinaryStream& s = *mStream;
  mBeyondLimits = false;
  if (!FindDirectoryFooter(s)) return false;
  const qint64 record = s.Position();
  if (!ReadDirectoryFooter(s, mDirectoryFooter)) {
    // An end record whose counts or offsets hold the escape values points
    // to a ZIP64 end record, and one with real values may follow a ZIP64
    // end record and its locator (as a writer reading a pipe puts them):
    // the archive uses the ZIP64 format.
    const ZipDirectoryFooter& f = mDirectoryFooter;
    mBeyondLimits = f.Signature == kDirectoryFooterSignature &&
                    (f.ThisRecordCount == 0xFFFF || f.TotalRecordCount == 0xFFFF || f.Offset == 0xFFFFFFFFu ||
                     f.DirectorySize == 0xFFFFFFFFu || hasZip64Locator(s, record));
    return false;
  }
  mArchiveComment = s.Read(mDirectoryFooter.CommentLength);
  if (mArchiveComment.size() != mDirectoryFooter.CommentLength) return false;
  mIsEmpty = s.Length() == 22 + static_cast<qint64>(mDirectoryFooter.CommentLength);
  return mDirectoryFooter.Offset > 22 || mIsEmpty;
}

void ZipReader::clearCurrent() {
  mCurrentEntry = ZipEntryHeader();
  mCurrentName.clear();
  mCurrentStoredName.clear();
  mCurrentRawName.clear();
  mCurrentExtra = QByteArray();
}

bool ZipReader::ReadDirectory() {
  // Every record of the central directory, within the bounds the end
  // record gives (its entry count is not trusted: it wraps at 65,536).
  BinaryStream& s = *mStream;
  mDirectory.clear();
  const qint64 start = mDirectoryFooter.Offset;
  const qint64 end = start + static_cast<qint64>(mDirectoryFooter.DirectorySize);
  s.SetPosition(start);
  while (s.Position() < end) {
    ZipDirectoryHeader h;
    if (end - s.Position() < ZipDirectoryHeader::kSize || !ReadDirectoryHeader(s, h)) return false;
    const qint64 next = s.Position() + h.FilenameLength + h.ExtraLength + h.CommentLength;
    if (next > end) return false;
    const QByteArray rawName = s.Read(h.FilenameLength);
    if (usesZip64(h.CompressedSize, h.UncompressedSize, h.Offset, s.Read(h.ExtraLength))) {
      mBeyondLimits = true;
      return false;
    }
    // Every entry starts before the directory; records stay inside it.
    if (h.Offset >= mDirectoryFooter.Offset) return false;
    const QString name = DecodeName(rawName, h.Flag & 0x0800);
    mDirectory.push_back({h.Offset, h.CompressedSize, h.UncompressedSize, h.CRC32, h.Flag, h.Method, name});
    s.SetPosition(next);
  }
  // Entries never share bytes: each local header and its data end before
  // the next entry begins, so that reading every entry reads no byte twice.
  std::vector<const DirectoryEntry*> byOffset;
  byOffset.reserve(mDirectory.size());
  for (const DirectoryEntry& e : mDirectory) byOffset.push_back(&e);
  std::sort(byOffset.begin(), byOffset.end(),
            [](const DirectoryEntry* a, const DirectoryEntry* b) { return a->Offset < b->Offset; });
  for (size_t i = 0; i < byOffset.size(); ++i) {
    const qint64 limit = i + 1 < byOffset.size() ? qint64(byOffset[i + 1]->Offset) : start;
    if (qint64(byOffset[i]->Offset) + ZipEntryHeader::kSize + qint64(byOffset[i]->CompressedSize) > limit) {
      return false;
    }
  }
  return !mDirectory.empty();
}

bool ZipReader::Reset(qint64 index) {
  if (!mStream) throw NilObjectException();
  mIndex = -1;
  mNextEntry = 0;
  mAtEnd = false;
  mFooterSearchFrom = mFooterSearchHit = -1;
  clearCurrent();
  BinaryStream& s = *mStream;
  if (mForced) {
    mDirectoryFooter = ZipDirectoryFooter();
    mArchiveComment.clear();
    s.SetPosition(0);
    if (!SeekSignature(s, kEntryHeaderSignature)) {
      mLastError = kNotZipped;
      return false;
    }
  } else {
    if (!GetDirectoryFooter()) {
      mLastError = mBeyondLimits ? kBeyondLimits : kNotZipped;
      return false;
    }
    mDirectory.clear();
    if (!mIsEmpty && !ReadDirectory()) {
      mLastError = mBeyondLimits ? kBeyondLimits : kNotZipped;
      return false;
    }
    s.SetPosition(mIsEmpty ? mDirectoryFooter.Offset : mDirectory.front().Offset);
  }
  for (;;) {
    if (!MoveNext(nullptr)) return (index == -1 || mIsEmpty) && mLastError == kNoMoreEntries;
    if (index >= 0 && mIndex >= index) return true;
  }
}

bool ZipReader::ReadHeader() {
  BinaryStream& s = *mStream;
  if (!mForced) {
    if (mNextEntry >= mDirectory.size()) {
      mAtEnd = true;
      mLastError = kNoMoreEntries;
      return false;
    }
    s.SetPosition(mDirectory[mNextEntry].Offset);
  }
  const qint64 pos = s.Position();
  if (mForced && s.Length() - pos < 22) {
    mLastError = kNoMoreEntries;
    return false;
  }
  ++mIndex;
  // In normal mode an entry whose local header is unusable is still named,
  // by its central directory record, so that a failure can say which one.
  const QString directoryName = mForced ? QString() : mDirectory[mNextEntry].Name;
  if (!ReadEntryHeader(s, mCurrentEntry)) {
    clearCurrent();
    mCurrentName = mCurrentStoredName = directoryName;
    mLastError = mForced ? kNoMoreEntries : kCorruptEntry;
    return false;
  }
  const QByteArray rawName = s.Read(mCurrentEntry.FilenameLength);
  mCurrentExtra = s.Read(mCurrentEntry.ExtraLength);
  if (rawName.size() != mCurrentEntry.FilenameLength || mCurrentExtra.size() != mCurrentEntry.ExtraLength) {
    mCurrentName = mCurrentStoredName = directoryName;
    mLastError = kCorruptEntry;
    return false;
  }
  mCurrentRawName = rawName;
  mCurrentStoredName = StoredName(rawName, mCurrentEntry.Flag & 0x0800);
  mCurrentName = mCurrentStoredName.trimmed();
  // Sizes that stand only in a ZIP64 block of the local header (as streaming
  // writers put them) name the format, not a damaged entry.
  if (usesZip64(mCurrentEntry.CompressedSize, mCurrentEntry.UncompressedSize, 0, mCurrentExtra)) {
    mLastError = kBeyondLimits;
    return false;
  }
  if (mForced) {
    if (!FindEntryFooter()) return false;
  } else if (!CompleteFromDirectory(mDirectory[mNextEntry++])) {
    return false;
  }
  // The entry's data must lie inside the archive (before the central
  // directory in normal mode): a lying size is a corrupt entry.
  const qint64 end = mForced ? s.Length() : static_cast<qint64>(mDirectoryFooter.Offset);
  if (s.Position() + static_cast<qint64>(mCurrentEntry.CompressedSize) > end) {
    mLastError = kCorruptEntry;
    return false;
  }
  return true;
}

bool ZipReader::CompleteFromDirectory(const DirectoryEntry& entry) {
  // The directory's sizes and checksum hold. A local header states the same
  // values, or, with flag bit 3, zeros in their place; when its compressed
  // size is 0, its data descriptor follows the data at the place the
  // directory gives, and must agree too.
  BinaryStream& s = *mStream;
  ZipEntryHeader& h = mCurrentEntry;
  const bool deferred = h.Flag & 0x0008;
  const bool described = deferred && h.CompressedSize == 0;
  auto same = [deferred](std::uint32_t local, std::uint32_t central) {
    return local == central || (deferred && local == 0);
  };
  const bool agrees = h.Method == entry.Method && same(h.CompressedSize, entry.CompressedSize) &&
                      same(h.UncompressedSize, entry.UncompressedSize) && same(h.CRC32, entry.CRC32);
  if (!agrees) {
    mLastError = kCorruptEntry;
    return false;
  }
  h.CRC32 = entry.CRC32;
  h.CompressedSize = entry.CompressedSize;
  h.UncompressedSize = entry.UncompressedSize;
  if (!described) return true;
  const qint64 start = s.Position();
  s.SetPosition(start + static_cast<qint64>(entry.CompressedSize));
  ZipEntryFooter footer;
  // A descriptor of zeros is accepted only for an entry the directory
  // records as empty (streaming writers describe empty files so).
  const bool empty = entry.CompressedSize == 0 && entry.UncompressedSize == 0 && entry.CRC32 == 0;
  const bool valid = footer.SetStringValue(s.Read(ZipEntryFooter::kSize)) &&
                     footer.Signature == kEntryFooterSignature && (footer.CompressedSize != 0 || empty) &&
                     footer.CompressedSize == entry.CompressedSize &&
                     footer.UncompressedSize == entry.UncompressedSize && footer.CRC32 == entry.CRC32;
  s.SetPosition(start);
  if (!valid) {
    mLastError = kCorruptEntry;
    return false;
  }
  return true;
}

bool ZipReader::FindEntryFooter() {
  if (!(mCurrentEntry.Flag & 0x0008) || mCurrentEntry.CompressedSize != 0) return true;
  BinaryStream& s = *mStream;
  const qint64 start = s.Position();
  // The first descriptor signature at or after the start: a stretch that an
  // earlier search already covered is not searched again.
  const bool known = mFooterSearchFrom >= 0 && start >= mFooterSearchFrom &&
                     (mFooterSearchHit < 0 || start <= mFooterSearchHit);
  if (!known) {
    mFooterSearchFrom = start;
    mFooterSearchHit = SeekSignature(s, kEntryFooterSignature) ? s.Position() : -1;
  }
  ZipEntryFooter footer;
  bool valid = false;
  if (mFooterSearchHit >= 0) {
    s.SetPosition(mFooterSearchHit);
    valid = footer.SetStringValue(s.Read(ZipEntryFooter::kSize)) &&
            footer.Signature == kEntryFooterSignature && footer.CompressedSize != 0;
  }
  s.SetPosition(start);
  if (!valid) {
    mLastError = kCorruptEntry;
    return false;
  }
  mCurrentEntry.CRC32 = footer.CRC32;
  mCurrentEntry.CompressedSize = footer.CompressedSize;
  mCurrentEntry.UncompressedSize = footer.UncompressedSize;
  return true;
}

void ZipReader::skipCurrent() {
  BinaryStream& s = *mStream;
  qint64 next = s.Position() + mCurrentEntry.CompressedSize;
  if (mCurrentEntry.Flag & 0x0008) next += 16;
  s.SetPosition(next);
}

bool ZipReader::ReadEntry(Writable* destination) {
  if (!mStream) throw NilObjectException();
  BinaryStream& s = *mStream;
  if (destination == nullptr || mCurrentEntry.CompressedSize == 0) {
    skipCurrent();
    return true;
  }
  std::shared_ptr<Readable> decompressor = GetDecompressor(mCurrentEntry.Method, mStream);
  if (!decompressor) {
    mLastError = kUnsupportedMethod;
    skipCurrent();
    return mForced;
  }
  const qint64 start = s.Position();
  const qint64 size = mCurrentEntry.CompressedSize;
  // Every piece passes the CRC and the size check on its way out; never
  // more than the entry declares reaches the destination.
  class CheckedSink : public Writable {
   public:
    CheckedSink(Writable& d, bool v, qint64 l) : dst(d), validate(v), limit(l) {}
    void WriteBytes(const char* data, qint64 len) override {
      if (tooLong || len <= 0) return;
      if (produced + len > limit) {
        tooLong = true;
        return;
      }
      produced += len;
      if (validate) crc = zlib::CRC32(data, len, crc);
      dst.WriteBytes(data, len);
    }
    Writable& dst;
    bool validate;
    qint64 limit;
    qint64 produced = 0;
    std::uint32_t crc = 0;
    bool tooLong = false;
  } sink(*destination, ValidateChecksums, mCurrentEntry.UncompressedSize);
  auto* inflating = dynamic_cast<zlib::ZStream*>(decompressor.get());
  std::vector<char> buffer(inflating ? 0 : static_cast<size_t>(std::min<qint64>(size, zlib::kPumpStep)));
  for (;;) {
    const qint64 done = s.Position() - start;
    if (done >= size || sink.tooLong) break;
    const qint64 ask = std::min<qint64>(size - done, zlib::kPumpStep);
    bool gotBytes;
    if (inflating) {
      const qint64 before = sink.produced;
      inflating->ReadTo(sink, ask);
      gotBytes = sink.produced != before;
    } else {
      const qint64 n = decompressor->ReadInto(buffer.data(), ask);
      sink.WriteBytes(buffer.data(), n);
      gotBytes = n > 0;
    }
    if (decompressor->EndOfFile()) break;
    if (!gotBytes && s.Position() - start == done) break;  // no progress: data cut short
  }
  const bool tooLong = sink.tooLong;
  const std::uint32_t crc = sink.crc;
  const qint64 produced = sink.produced;
  const qint64 expected = mCurrentEntry.UncompressedSize;
  s.SetPosition(start + size);
  if (mCurrentEntry.Flag & 0x0008) s.SetPosition(s.Position() + 16);
  if (ValidateChecksums && (tooLong || crc != mCurrentEntry.CRC32 || produced != expected)) {
    mLastError = kVerificationFailed;
    return mForced;
  }
  if (tooLong) {
    // Unchecked data may still not grow beyond what the entry declares.
    mLastError = kCorruptEntry;
    return mForced;
  }
  return true;
}

bool ZipReader::MoveNext(Writable* destination) {
  if (!mStream) throw NilObjectException();
  if (!mForced && mAtEnd) {
    mLastError = kNoMoreEntries;
    return false;
  }
  if (!ReadEntry(destination)) return false;
  return ReadHeader();
}

}  // namespace PKZip
