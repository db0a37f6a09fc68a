// libFuzzer target for the TGA reader: any byte string, with and without
// dropping alpha; every pixel of a loaded picture is read.
#include "TGAPicture.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  for (const bool drop : {false, true}) {
    TGAPicture t;
    if (t.LoadFromBytes(bytes, drop) != 0) continue;
    for (qint64 y = 0; y < t.Height(); ++y)
      for (qint64 x = 0; x < t.Width(); ++x) (void)t.Pixel(x, y);
    (void)t.GetBGRMemoryBlock();
    t.SwapRedAndBlueBytes();
  }
  return 0;
}
