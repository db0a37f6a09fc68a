// The four fixed-size records of the ZIP format, as host-order values with
// a little-endian byte image of exactly their size.
#pragma once

#include <QByteArray>

#include <cstdint>

namespace PKZip {

inline constexpr std::uint32_t kEntryHeaderSignature = 0x04034B50;
inline constexpr std::uint32_t kEntryFooterSignature = 0x08074B50;
inline constexpr std::uint32_t kDirectoryHeaderSignature = 0x02014B50;
inline constexpr std::uint32_t kDirectoryFooterSignature = 0x06054B50;
// The ZIP64 end record and its locator, only recognised (never read or
// written): they mark an archive in the ZIP64 format.
inline constexpr std::uint32_t kZip64DirectoryFooterSignature = 0x06064B50;
inline constexpr std::uint32_t kZip64LocatorSignature = 0x07064B50;

// Local file header (30 bytes, followed by the name and the extra data).
struct ZipEntryHeader {
  static constexpr int kSize = 30;
  std::uint32_t Signature = 0;
  std::uint16_t Version = 0;
  std::uint16_t Flag = 0;
  std::uint16_t Method = 0;
  std::uint16_t ModTime = 0;
  std::uint16_t ModDate = 0;
  std::uint32_t CRC32 = 0;
  std::uint32_t CompressedSize = 0;
  std::uint32_t UncompressedSize = 0;
  std::uint16_t FilenameLength = 0;
  std::uint16_t ExtraLength = 0;

  QByteArray StringValue() const;
  // Fills the fields from exactly kSize bytes; false (record unchanged) when
  // fewer are given.
  bool SetStringValue(const QByteArray& image);
};

// Data descriptor with its signature (16 bytes).
struct ZipEntryFooter {
  static constexpr int kSize = 16;
  std::uint32_t Signature = 0;
  std::uint32_t CRC32 = 0;
  std::uint32_t CompressedSize = 0;
  std::uint32_t UncompressedSize = 0;

  QByteArray StringValue() const;
  bool SetStringValue(const QByteArray& image);
};

// Central directory file header (46 bytes, followed by the name, the extra
// data and the entry comment).
struct ZipDirectoryHeader {
  static constexpr int kSize = 46;
  std::uint32_t Signature = 0;
  std::uint16_t Version = 0;
  std::uint16_t VersionNeeded = 0;
  std::uint16_t Flag = 0;
  std::uint16_t Method = 0;
  std::uint16_t ModTime = 0;
  std::uint16_t ModDate = 0;
  std::uint32_t CRC32 = 0;
  std::uint32_t CompressedSize = 0;
  std::uint32_t UncompressedSize = 0;
  std::uint16_t FilenameLength = 0;
  std::uint16_t ExtraLength = 0;
  std::uint16_t CommentLength = 0;
  std::uint16_t DiskNumber = 0;
  std::uint16_t InternalAttributes = 0;
  std::uint32_t ExternalAttributes = 0;
  std::uint32_t Offset = 0;

  QByteArray StringValue() const;
  bool SetStringValue(const QByteArray& image);
};

// End of central directory record (22 bytes, followed by the archive comment).
struct ZipDirectoryFooter {
  static constexpr int kSize = 22;
  std::uint32_t Signature = 0;
  std::uint16_t ThisDisk = 0;
  std::uint16_t FirstDisk = 0;
  std::uint16_t ThisRecordCount = 0;
  std::uint16_t TotalRecordCount = 0;
  std::uint32_t DirectorySize = 0;
  std::uint32_t Offset = 0;
  std::uint16_t CommentLength = 0;

  QByteArray StringValue() const;
  bool SetStringValue(const QByteArray& image);
};

}  // namespace PKZip
