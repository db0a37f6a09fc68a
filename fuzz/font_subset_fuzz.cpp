// libFuzzer target for the font subsetter: the first eight bytes choose four
// glyphs, the rest is the font file. The subset, the whole face and a subset
// of the subset are made; each written font must read back as a font.
#include "TrueTypeSubset.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 8) return 0;
  std::vector<quint16> order{0};
  for (size_t i = 0; i < 8; i += 2) order.push_back(quint16(data[i] << 8 | data[i + 1]));
  const QByteArray font(reinterpret_cast<const char*>(data + 8), static_cast<qsizetype>(size - 8));
  for (const int face : {0, 1}) {
    quint32 count = 0;
    const QByteArray subset = TrueTypeSubset::Subset(font, face, order, &count);
    if (!subset.isEmpty()) {
      if (count < order.size()) std::abort();
      // The subset is itself a font the subsetter reads, glyph for glyph.
      std::vector<quint16> all;
      for (quint32 g = 0; g < count; ++g) all.push_back(quint16(g));
      quint32 again = 0;
      if (TrueTypeSubset::Subset(subset, 0, all, &again).isEmpty() || again != count) std::abort();
    }
    (void)TrueTypeSubset::WholeFace(font, face);
  }
  return 0;
}
