// Byte images of the ZIP records. Each record lists its fields once, in
// image order; writing and reading walk that one list.
#include "zip/ZipRecords.h"

#include <type_traits>

namespace PKZip {

namespace {

// Little-endian field writer and reader over a byte image.
struct Put {
  QByteArray b;
  void operator()(std::uint16_t v) {
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>(v >> 8));
  }
  void operator()(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
  }
};

struct Get {
  const unsigned char* p;
  void operator()(std::uint16_t& v) {
    v = static_cast<std::uint16_t>(p[0] | (p[1] << 8));
    p += 2;
  }
  void operator()(std::uint32_t& v) {
    v = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    p += 4;
  }
};

template <class R, class T>
concept RecordOf = std::is_same_v<std::remove_const_t<R>, T>;

// The fields of each record in image order (R may be const for writing).
template <RecordOf<ZipEntryHeader> R, class F>
void eachField(R& r, F& f) {
  f(r.Signature), f(r.Version), f(r.Flag), f(r.Method), f(r.ModTime), f(r.ModDate), f(r.CRC32);
  f(r.CompressedSize), f(r.UncompressedSize), f(r.FilenameLength), f(r.ExtraLength);
}

template <RecordOf<ZipEntryFooter> R, class F>
void eachField(R& r, F& f) {
  f(r.Signature), f(r.CRC32), f(r.CompressedSize), f(r.UncompressedSize);
}

template <RecordOf<ZipDirectoryHeader> R, class F>
void eachField(R& r, F& f) {
  f(r.Signature), f(r.Version), f(r.VersionNeeded), f(r.Flag), f(r.Method), f(r.ModTime), f(r.ModDate);
  f(r.CRC32), f(r.CompressedSize), f(r.UncompressedSize), f(r.FilenameLength), f(r.ExtraLength);
  f(r.CommentLength), f(r.DiskNumber), f(r.InternalAttributes), f(r.ExternalAttributes), f(r.Offset);
}

template <RecordOf<ZipDirectoryFooter> R, class F>
void eachField(R& r, F& f) {
  f(r.Signature), f(r.ThisDisk), f(r.FirstDisk), f(r.ThisRecordCount), f(r.TotalRecordCount);
  f(r.DirectorySize), f(r.Offset), f(r.CommentLength);
}

template <class R>
QByteArray imageOf(const R& record) {
  Put put;
  eachField(record, put);
  return put.b;
}

// Fills the record from exactly R::kSize bytes; false (record unchanged)
// when fewer are given.
template <class R>
bool readImage(R& record, const QByteArray& image) {
  if (image.size() < R::kSize) return false;
  Get get{reinterpret_cast<const unsigned char*>(image.constData())};
  eachField(record, get);
  return true;
}

}  // namespace

QByteArray ZipEntryHeader::StringValue() const { return imageOf(*this); }
bool ZipEntryHeader::SetStringValue(const QByteArray& image) { return readImage(*this, image); }
QByteArray ZipEntryFooter::StringValue() const { return imageOf(*this); }
bool ZipEntryFooter::SetStringValue(const QByteArray& image) { return readImage(*this, image); }
QByteArray ZipDirectoryHeader::StringValue() const { return imageOf(*this); }
bool ZipDirectoryHeader::SetStringValue(const QByteArray& image) { return readImage(*this, image); }
QByteArray ZipDirectoryFooter::StringValue() const { return imageOf(*this); }
bool ZipDirectoryFooter::SetStringValue(const QByteArray& image) { return readImage(*this, image); }

}  // namespace PKZip
