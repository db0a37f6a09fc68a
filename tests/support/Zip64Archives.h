// Archives in the layouts that other tools write when they use the ZIP64
// format, built byte for byte by the tests themselves (deflate and CRC-32 by
// zlib): which layout a test reads is decided here, never by the version of
// an installed zip or python3. The layouts, each as a tool writes it for a
// small file:
//   Python's zipfile with force_zip64, Debian bookworm's 3.11.2: the real
//     sizes in the local header (version needed 2.0) and a ZIP64 block
//     beside them that no reader needs; the central record without one;
//   Python's zipfile with force_zip64, later releases (3.11.7): 0xFFFFFFFF
//     in the local header's sizes (version needed 4.5), the real ones only
//     in its ZIP64 block; the central record as above;
//   Info-ZIP's "zip -fz": the sizes only in ZIP64 blocks of the local header
//     and the central record, a ZIP64 end record and its locator, the end
//     record's directory offset 0xFFFFFFFF;
//   Info-ZIP reading a pipe into a file: the local header as above, a ZIP64
//     end record and its locator before an end record with real values.
#pragma once

#include <QByteArray>
#include <QList>

#include <zlib.h>

#include <algorithm>
#include <cstdint>

namespace zip64test {

// Where a record states its entry's sizes.
enum class Sizes {
  Plain,          // in the record's own fields, no extra field
  PlainAndBlock,  // in its own fields and again in a ZIP64 block of its extra field
  OnlyInBlock,    // 0xFFFFFFFF in its own fields, the real values only in its ZIP64 block
};

// How the central directory ends.
enum class End {
  Plain,                  // an end record alone
  Zip64Escaped,           // ZIP64 end record and locator; the end record's offset 0xFFFFFFFF
  Zip64BeforeRealValues,  // ZIP64 end record and locator before an end record with real values
};

// One entry: its data deflated (stored when empty), dated 1 January 2026.
struct Entry {
  QByteArray name;
  QByteArray data;
  Sizes local = Sizes::Plain;
  Sizes central = Sizes::Plain;
};

namespace detail {

inline void put(QByteArray& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xFF);
}

// Raw deflate (no zlib header), as method 8 stores it.
inline QByteArray deflateRaw(const QByteArray& data) {
  z_stream z{};
  if (deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return QByteArray();
  QByteArray out(qsizetype(deflateBound(&z, uLong(data.size()))), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
  z.avail_in = uInt(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  const int rc = deflate(&z, Z_FINISH);
  out.truncate(qsizetype(z.total_out));
  deflateEnd(&z);
  return rc == Z_STREAM_END ? out : QByteArray();
}

// The ZIP64 block of an extra field: tag 1, both sizes as 64-bit values.
inline QByteArray zip64Block(std::uint64_t uncompressed, std::uint64_t compressed) {
  QByteArray b;
  put(b, 0x0001, 2);
  put(b, 16, 2);
  put(b, uncompressed, 8);
  put(b, compressed, 8);
  return b;
}

}  // namespace detail

// The archive of the entries, in their order, ended as `end` says.
inline QByteArray archive(const QList<Entry>& entries, End end = End::Plain) {
  using detail::put;
  const std::uint16_t date = ((2026 - 1980) << 9) | (1 << 5) | 1;
  QByteArray out;
  QByteArray directory;
  for (const Entry& e : entries) {
    const bool stored = e.data.isEmpty();
    const QByteArray packed = stored ? e.data : detail::deflateRaw(e.data);
    const std::uint32_t crc =
        std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(e.data.constData()), uInt(e.data.size())));
    const bool utf8 = std::any_of(e.name.begin(), e.name.end(), [](char c) { return quint8(c) >= 0x80; });
    const bool zip64 = e.local == Sizes::OnlyInBlock || e.central == Sizes::OnlyInBlock || end != End::Plain;
    const std::uint16_t needed = zip64 ? 45 : 20;
    const QByteArray block = detail::zip64Block(std::uint64_t(e.data.size()), std::uint64_t(packed.size()));
    // The fields both records share: sizes by the record's layout.
    const auto common = [&](Sizes sizes) {
      QByteArray r;
      put(r, needed, 2);
      put(r, utf8 ? 0x0800 : 0, 2);  // flag: bit 11 for a UTF-8 name
      put(r, stored ? 0 : 8, 2);     // method
      put(r, 0, 2);                  // time 00:00
      put(r, date, 2);
      put(r, crc, 4);
      const bool escaped = sizes == Sizes::OnlyInBlock;
      put(r, escaped ? 0xFFFFFFFFu : std::uint32_t(packed.size()), 4);
      put(r, escaped ? 0xFFFFFFFFu : std::uint32_t(e.data.size()), 4);
      put(r, std::uint64_t(e.name.size()), 2);
      put(r, sizes == Sizes::Plain ? 0 : std::uint64_t(block.size()), 2);
      return r;
    };
    const qsizetype offset = out.size();
    put(out, 0x04034B50, 4);
    out += common(e.local) + e.name + (e.local == Sizes::Plain ? QByteArray() : block) + packed;
    put(directory, 0x02014B50, 4);
    put(directory, 0x0300 | needed, 2);  // made by: Unix
    directory += common(e.central);
    put(directory, 0, 2);            // comment length
    put(directory, 0, 2);            // disk
    put(directory, 0, 2);            // internal attributes
    put(directory, 0644u << 16, 4);  // external attributes: a plain file
    put(directory, std::uint64_t(offset), 4);
    directory += e.name + (e.central == Sizes::Plain ? QByteArray() : block);
  }
  const qsizetype start = out.size();
  out += directory;
  if (end != End::Plain) {
    // The ZIP64 end record (56 bytes) and its locator (20 bytes).
    const qsizetype record = out.size();
    put(out, 0x06064B50, 4);
    put(out, 44, 8);  // the size of the rest of the record
    put(out, 0x032D, 2);
    put(out, 45, 2);
    put(out, 0, 4);
    put(out, 0, 4);
    put(out, std::uint64_t(entries.size()), 8);
    put(out, std::uint64_t(entries.size()), 8);
    put(out, std::uint64_t(directory.size()), 8);
    put(out, std::uint64_t(start), 8);
    put(out, 0x07064B50, 4);
    put(out, 0, 4);
    put(out, std::uint64_t(record), 8);
    put(out, 1, 4);
  }
  put(out, 0x06054B50, 4);
  put(out, 0, 2);
  put(out, 0, 2);
  put(out, std::uint64_t(entries.size()), 2);
  put(out, std::uint64_t(entries.size()), 2);
  put(out, std::uint64_t(directory.size()), 4);
  put(out, end == End::Zip64Escaped ? 0xFFFFFFFFu : std::uint64_t(start), 4);
  put(out, 0, 2);
  return out;
}

}  // namespace zip64test
