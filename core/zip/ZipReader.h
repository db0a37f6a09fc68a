// Reads a ZIP archive front to back, one entry at a time. Normal mode reads
// the end record and the whole central directory, and takes every entry's
// offset, sizes and checksum from it (a local header must agree with it);
// forced mode walks local entry headers from the start (for damaged
// archives). Every header field is checked against the stream before it is
// used: a lying size, offset or count gives an error code, never a read
// outside the data. Opening and walking cost time linear in the file size:
// no byte range is searched twice.
#pragma once

#include "global/FolderItem.h"
#include "zip/PKZip.h"
#include "zip/Streams.h"
#include "zip/ZipRecords.h"

#include <QDateTime>

#include <memory>
#include <vector>

namespace PKZip {

class ZipReader {
 public:
  // Opens the archive on the caller's stream (set to little-endian; the
  // caller keeps it, Close leaves it open) and makes the first entry
  // current. Raises ZipException (-200 and the like) when it is no archive.
  ZipReader(std::shared_ptr<BinaryStream> stream, bool force);
  // Opens a file read-only; IOException when it cannot be opened.
  ZipReader(const FolderItem& file, bool force);
  // Reads an archive held in memory (no copy).
  ZipReader(const QByteArray& buffer, bool force);
  virtual ~ZipReader();
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  // Extracts the current entry into destination (or skips it when null) and
  // reads the next header. False when no entry follows (-202) or a failure
  // stopped the walk (LastError). The destination is neither flushed nor closed.
  virtual bool MoveNext(Writable* destination);
  // Walks from the start to the entry with index (-1: to the end).
  virtual bool Reset(qint64 index);
  // Closes a stream the reader opened itself and forgets everything.
  virtual void Close();

  qint64 CurrentIndex() const { return mIndex; }
  QString CurrentName() const { return mIndex < 0 ? QString() : mCurrentName; }
  // The current entry's name as its header holds it, before the white
  // space at its ends is trimmed (for messages that must tell two names
  // apart that CurrentName makes one).
  QString CurrentStoredName() const { return mIndex < 0 ? QString() : mCurrentStoredName; }
  // The bytes of the current entry's name field, undecoded.
  QByteArray CurrentRawName() const { return mIndex < 0 ? QByteArray() : mCurrentRawName; }
  // The CRC-32 the archive records for the current entry's data.
  std::uint32_t CurrentCRC32() const { return mIndex < 0 ? 0 : mCurrentEntry.CRC32; }
  std::uint32_t CurrentMethod() const { return mCurrentEntry.Method; }
  std::uint32_t CurrentSize() const { return mIndex < 0 ? 0 : mCurrentEntry.CompressedSize; }
  std::uint32_t CurrentUncompressedSize() const { return mIndex < 0 ? 0 : mCurrentEntry.UncompressedSize; }
  QDateTime CurrentModificationDate() const;
  qint64 CompressionLevel() const;
  std::uint32_t Count() const { return mDirectoryFooter.ThisRecordCount; }
  QByteArray ArchiveComment() const { return mArchiveComment; }
  std::int32_t LastError() const { return mLastError; }
  // The current entry's name is a plain relative path (see IsSafeEntryName).
  bool CurrentNameIsSafe() const { return IsSafeEntryName(CurrentName()); }
  // The archive stream (for the repair's position reports).
  BinaryStream* Stream() const { return mStream.get(); }

  // On: the CRC-32 and the length of extracted data are checked (-204).
  // Whatever the setting, no entry writes more than its recorded
  // uncompressed size.
  bool ValidateChecksums = true;

  // Salvages a damaged archive: into an existing folder, or as a new archive
  // at target (through a private temporary folder, owner only). No entry is
  // written through a symbolic link: a link on an entry's path stops the
  // walk (result false). log (optional) receives one line per step. See
  // ZipRepair.cpp.
  static bool RepairZip(const FolderItem& archive, const FolderItem& target, const FolderItem& log);

  // Record readers: fill the record from the stream's position and tell
  // whether it is valid. A short read makes the record invalid. The footer
  // reader searches forward for the descriptor's signature; a descriptor
  // that records a compressed size of 0 is invalid.
  static bool ReadEntryHeader(BinaryStream& stream, ZipEntryHeader& header);
  static bool ReadEntryFooter(BinaryStream& stream, ZipEntryFooter& footer);
  static bool ReadDirectoryHeader(BinaryStream& stream, ZipDirectoryHeader& header);
  static bool ReadDirectoryFooter(BinaryStream& stream, ZipDirectoryFooter& footer);
  // Positions the stream on the end record.
  static bool FindDirectoryFooter(BinaryStream& stream);
  // DOS date and time to a local date-time; null for impossible values.
  static QDateTime ConvertDate(std::uint16_t date, std::uint16_t time);
  // A name's bytes: UTF-8 with flag bit 11 (a byte that is no part of
  // valid UTF-8 kept as FileNames::decode keeps it); without it UTF-8 when
  // they are valid UTF-8 with at least one byte above 0x7F, else code page
  // 437; white space trimmed at both ends.
  static QString DecodeName(const QByteArray& raw, bool utf8);
  // The same without the trimming.
  static QString StoredName(const QByteArray& raw, bool utf8);

  // The two halves of MoveNext (the repair calls them separately).
  virtual bool ReadEntry(Writable* destination);
  virtual bool ReadHeader();

 private:
  // One central directory record: where an entry starts and what it holds.
  struct DirectoryEntry {
    std::uint32_t Offset = 0;
    std::uint32_t CompressedSize = 0;
    std::uint32_t UncompressedSize = 0;
    std::uint32_t CRC32 = 0;
    std::uint16_t Flag = 0;
    std::uint16_t Method = 0;
    QString Name;
  };

  void open(bool force);
  bool ReadDirectory();
  bool CompleteFromDirectory(const DirectoryEntry& entry);
  bool FindEntryFooter();
  bool GetDirectoryFooter();
  void clearCurrent();
  void skipCurrent();

  std::shared_ptr<BinaryStream> mStream;
  bool mOwnsStream = false;
  FolderItem mDataFile;
  QByteArray mData;
  bool mForced = false;
  ZipDirectoryFooter mDirectoryFooter;
  QByteArray mArchiveComment;
  bool mIsEmpty = false;
  bool mBeyondLimits = false;  // the archive uses the ZIP64 format
  ZipEntryHeader mCurrentEntry;
  QString mCurrentName;
  QString mCurrentStoredName;
  QByteArray mCurrentRawName;
  QByteArray mCurrentExtra;
  qint64 mIndex = -1;
  std::int32_t mLastError = 0;
  // Normal mode: the central directory and the record of the next entry.
  std::vector<DirectoryEntry> mDirectory;
  size_t mNextEntry = 0;
  bool mAtEnd = false;
  // Forced mode: the last descriptor search (start, hit or -1), so that
  // entries sharing a stretch of the file never search it again.
  qint64 mFooterSearchFrom = -1;
  qint64 mFooterSearchHit = -1;
};

}  // namespace PKZip
