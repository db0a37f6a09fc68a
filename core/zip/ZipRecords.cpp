// Byte images of the ZIP records.
#include "zip/ZipRecords.h"

namespace PKZip {

namespace {

// Little-endian field writer and reader over a byte image.
struct Put {
  QByteArray b;
  void u16(std::uint16_t v) {
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>(v >> 8));
  }
  void u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
  }
};

struct Get {
  const unsigned char* p;
  std::uint16_t u16() {
    const std::uint16_t v = static_cast<std::uint16_t>(p[0] | (p[1] << 8));
    p += 2;
    return v;
  }
  std::uint32_t u32() {
    const std::uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    p += 4;
    return v;
  }
};

Get getter(const QByteArray& image) { return Get{reinterpret_cast<const unsigned char*>(image.constData())}; }

}  // namespace

QByteArray ZipEntryHeader::StringValue() const {
  Put o;
  o.u32(Signature);
  o.u16(Version);
  o.u16(Flag);
  o.u16(Method);
  o.u16(ModTime);
  o.u16(ModDate);
  o.u32(CRC32);
  o.u32(CompressedSize);
  o.u32(UncompressedSize);
  o.u16(FilenameLength);
  o.u16(ExtraLength);
  return o.b;
}

bool ZipEntryHeader::SetStringValue(const QByteArray& image) {
  if (image.size() < kSize) return false;
  Get g = getter(image);
  Signature = g.u32();
  Version = g.u16();
  Flag = g.u16();
  Method = g.u16();
  ModTime = g.u16();
  ModDate = g.u16();
  CRC32 = g.u32();
  CompressedSize = g.u32();
  UncompressedSize = g.u32();
  FilenameLength = g.u16();
  ExtraLength = g.u16();
  return true;
}

QByteArray ZipEntryFooter::StringValue() const {
  Put o;
  o.u32(Signature);
  o.u32(CRC32);
  o.u32(CompressedSize);
  o.u32(UncompressedSize);
  return o.b;
}

bool ZipEntryFooter::SetStringValue(const QByteArray& image) {
  if (image.size() < kSize) return false;
  Get g = getter(image);
  Signature = g.u32();
  CRC32 = g.u32();
  CompressedSize = g.u32();
  UncompressedSize = g.u32();
  return true;
}

QByteArray ZipDirectoryHeader::StringValue() const {
  Put o;
  o.u32(Signature);
  o.u16(Version);
  o.u16(VersionNeeded);
  o.u16(Flag);
  o.u16(Method);
  o.u16(ModTime);
  o.u16(ModDate);
  o.u32(CRC32);
  o.u32(CompressedSize);
  o.u32(UncompressedSize);
  o.u16(FilenameLength);
  o.u16(ExtraLength);
  o.u16(CommentLength);
  o.u16(DiskNumber);
  o.u16(InternalAttributes);
  o.u32(ExternalAttributes);
  o.u32(Offset);
  return o.b;
}

bool ZipDirectoryHeader::SetStringValue(const QByteArray& image) {
  if (image.size() < kSize) return false;
  Get g = getter(image);
  Signature = g.u32();
  Version = g.u16();
  VersionNeeded = g.u16();
  Flag = g.u16();
  Method = g.u16();
  ModTime = g.u16();
  ModDate = g.u16();
  CRC32 = g.u32();
  CompressedSize = g.u32();
  UncompressedSize = g.u32();
  FilenameLength = g.u16();
  ExtraLength = g.u16();
  CommentLength = g.u16();
  DiskNumber = g.u16();
  InternalAttributes = g.u16();
  ExternalAttributes = g.u32();
  Offset = g.u32();
  return true;
}

QByteArray ZipDirectoryFooter::StringValue() const {
  Put o;
  o.u32(Signature);
  o.u16(ThisDisk);
  o.u16(FirstDisk);
  o.u16(ThisRecordCount);
  o.u16(TotalRecordCount);
  o.u32(DirectorySize);
  o.u32(Offset);
  o.u16(CommentLength);
  return o.b;
}

bool ZipDirectoryFooter::SetStringValue(const QByteArray& image) {
  if (image.size() < kSize) return false;
  Get g = getter(image);
  Signature = g.u32();
  ThisDisk = g.u16();
  FirstDisk = g.u16();
  ThisRecordCount = g.u16();
  TotalRecordCount = g.u16();
  DirectorySize = g.u32();
  Offset = g.u32();
  CommentLength = g.u16();
  return true;
}

}  // namespace PKZip
