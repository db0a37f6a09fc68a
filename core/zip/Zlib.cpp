// zlib binding: availability, version, CRC-32, sniffing, result messages,
// the stream-record size probe and the engine base.
#include "zip/Zlib.h"

#include "zip/Crc32Fast.h"

#include <cstring>

namespace zlib {

namespace {
bool gAvailable = false;
// 0 means both not probed yet and no size accepted, so a probe that failed is tried again on the
// next call.
int gStructSize = 0;
}  // namespace

bool IsAvailable() {
  if (gAvailable) return true;
  // Linked at build time: the library answers as soon as it reports a version.
  gAvailable = zlibVersion() != nullptr;
  return gAvailable;
}

QString Version() {
  if (!IsAvailable()) return QString();
  return QString::fromLatin1(zlibVersion());
}

std::uint32_t CRC32(const char* data, qint64 length, std::uint32_t last) {
  // A null pointer drops the running checksum and gives 0, even at length 0, while an empty block
  // hands last back unchanged and so fits anywhere in a chain. Feeding "ab" and then "cd" with the
  // first result as last gives the checksum of "abcd".
  if (!IsAvailable() || data == nullptr) return 0;
  if (length <= 0) return last;
  // The same checksum as the library's crc32, folded with carry-less
  // multiplication where the processor has it.
  return FastCRC32(last, reinterpret_cast<const unsigned char*>(data), static_cast<std::size_t>(length));
}

std::uint32_t CRC32(const QByteArray& data, std::uint32_t last, qint64 length) {
  if (data.isNull()) return 0;
  qint64 n = length == -1 ? data.size() : length;
  // With 10 bytes in data a length of 25 becomes 10, while -5 becomes 0 and returns last; only -1
  // stands for the whole buffer.
  n = std::clamp<qint64>(n, 0, data.size());
  if (n == 0) return last;
  return CRC32(data.constData(), n, last);
}

bool IsDeflated(BinaryStream& stream) {
  const qint64 pos = stream.Position();
  char c = 0;
  const qint64 n = stream.ReadInto(&c, 1);
  stream.SetPosition(pos);
  // 0x78 is the zlib header byte for deflate with a 32 KiB window. A stream written with a smaller
  // window starts with another byte and gives false, as does an empty stream, where n is not 1.
  return n == 1 && static_cast<unsigned char>(c) == 0x78;
}

bool IsGZipped(BinaryStream& stream) {
  const qint64 pos = stream.Position();
  unsigned char c[2] = {0, 0};
  bool result = false;
  if (stream.ReadInto(reinterpret_cast<char*>(c), 1) == 1 && c[0] == 0x1F) {
    // The second byte is read only after the first has matched; the position is put back on either
    // path.
    result = stream.ReadInto(reinterpret_cast<char*>(c + 1), 1) == 1 && c[1] == 0x8B;
  }
  stream.SetPosition(pos);
  return result;
}

QString zlibException::MessageFor(int code) {
  switch (code) {
    case 1:
      return QStringLiteral("The stream has ended.");
    case 2:
      return QStringLiteral("The stream is compressed with a custom dictionary.");
    case -1:
      return QStringLiteral("A system error occurred during the operation. Consult the system last error value for details.");
    case -2:
      return QStringLiteral("The stream state is inconsistent or invalid.");
    case -3:
      return QStringLiteral(
          "The input buffer contains invalid or incomplete deflate data.");
    case -4:
      return QStringLiteral("There is insufficient available memory to perform the requested operation.");
    case -5:
      return QStringLiteral("The requested operation requires a larger output buffer.");
    case -6:
      return QStringLiteral(
                 "The zlib library is a different version than what was expected (needs: 1.2.8; has: ") +
             Version() + QStringLiteral(").");
    case 0:
      if (!IsAvailable()) return QString();
      return QString::fromLatin1(zError(0));
    default:
      return IsAvailable() ? QStringLiteral("Unknown error") : QString();
  }
}

zlibException::zlibException(int code) : RuntimeException(code, MessageFor(code)) {}

int FlateEngine::GetStructSize() {
  if (gStructSize != 0) return gStructSize;
  if (!IsAvailable()) return 0;
  // Try the record sizes of the known layouts, smallest first; the library
  // accepts only its own.
  for (int size : {56, 88, 112}) {
    // The buffer has room for the largest size tried. Zero-filled, its allocator fields are null,
    // which makes zlib use its own allocators.
    alignas(16) unsigned char scratch[112];
    std::memset(scratch, 0, sizeof scratch);
    auto* zs = reinterpret_cast<z_stream*>(scratch);
    // zlib compares size with its own record size and returns an error before setting anything up,
    // so only the accepted try needs deflateEnd.
    if (deflateInit_(zs, 6, kExpectedVersion, size) == Z_OK) {
      deflateEnd(zs);
      gStructSize = size;
      break;
    }
  }
  return gStructSize;
}

FlateEngine::FlateEngine() {
  if (!IsAvailable()) throw UnsupportedPlatformException(QStringLiteral("zlib is not available."));
  // If the probe found no size, Size() stays 0: the getters then give 0, false or an empty array
  // and the setters do nothing.
  mSize = GetStructSize();
  mData = std::make_unique<z_stream>();
  std::memset(mData.get(), 0, sizeof(z_stream));
  // A plain pointer into the record that mData owns; it must not be freed or outlive the engine.
  zstruct = mData.get();
}

std::uint32_t FlateEngine::Avail_In() const { return Size() ? zstruct->avail_in : 0; }
std::uint32_t FlateEngine::Avail_Out() const { return Size() ? zstruct->avail_out : 0; }
std::uint32_t FlateEngine::Total_In() const {
  // Keeps the low 32 bits where zlib's counter is wider: 4294967301 bytes read as 5.
  return Size() ? static_cast<std::uint32_t>(zstruct->total_in) : 0;
}
std::uint32_t FlateEngine::Total_Out() const {
  return Size() ? static_cast<std::uint32_t>(zstruct->total_out) : 0;
}
std::uint32_t FlateEngine::Checksum() const {
  return Size() ? static_cast<std::uint32_t>(zstruct->adler) : 0;
}
std::uint32_t FlateEngine::DataType() const {
  return Size() ? static_cast<std::uint32_t>(zstruct->data_type) : 0;
}
bool FlateEngine::IsOpen() const { return Size() && zstruct->state != nullptr; }

QByteArray FlateEngine::Msg() const {
  if (!Size() || zstruct->msg == nullptr) return QByteArray();
  return QByteArray(zstruct->msg);
}

void FlateEngine::SetAvail_In(std::uint32_t v) {
  if (Size()) zstruct->avail_in = v;
}
void FlateEngine::SetAvail_Out(std::uint32_t v) {
  if (Size()) zstruct->avail_out = v;
}
void FlateEngine::SetNext_In(const void* p) {
  // Only the pointer is stored, so the input must stay in place until the library has consumed it.
  if (Size()) zstruct->next_in = static_cast<Bytef*>(const_cast<void*>(p));
}
void FlateEngine::SetNext_Out(void* p) {
  if (Size()) zstruct->next_out = static_cast<Bytef*>(p);
}

}  // namespace zlib
