// libFuzzer target for the ZIP reader: every input is opened in normal and
// in forced mode and every entry is extracted. Errors are codes and
// exceptions; anything the sanitizers report is a bug.
#include "zip/ZipReader.h"

#include <cstddef>
#include <cstdint>

namespace {

// Counts what is extracted, keeps nothing.
class CountingSink : public Writable {
 public:
  void WriteBytes(const char*, qint64 len) override { total += len; }
  qint64 total = 0;
};

void walk(const QByteArray& bytes, bool force) {
  try {
    PKZip::ZipReader reader(bytes, force);
    for (int i = 0; i < 100000; ++i) {
      (void)reader.CurrentName();
      (void)reader.CurrentModificationDate();
      (void)reader.CompressionLevel();
      CountingSink sink;
      if (!reader.MoveNext(i % 2 ? nullptr : &sink)) break;
    }
    reader.Reset(1);
  } catch (const RuntimeException&) {
    // A refused archive is a correct answer.
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  walk(bytes, false);
  walk(bytes, true);
  return 0;
}
