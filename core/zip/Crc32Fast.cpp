// CRC-32 by folding 64-byte blocks with carry-less multiplication (the
// method of Intel's "Fast CRC Computation for Generic Polynomials Using
// PCLMULQDQ"), for the bit-reflected polynomial 0xEDB88320. Blocks are
// folded four at a time, reduced to 128, then 64 bits, and a Barrett
// reduction gives the 32-bit remainder. Tails and old processors go to
// zlib's crc32.
#include "zip/Crc32Fast.h"

#include <zlib.h>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define VENTORIX_CRC_CLMUL 1
#endif

namespace zlib {

#ifdef VENTORIX_CRC_CLMUL
namespace {

inline __m128i load(const unsigned char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// One fold step: acc carried 128 bits ahead (constants k) and added to next.
__attribute__((target("pclmul,sse4.1"))) inline __m128i foldOnce(__m128i acc, __m128i next, __m128i k) {
  const __m128i lo = _mm_clmulepi64_si128(acc, k, 0x00);
  const __m128i hi = _mm_clmulepi64_si128(acc, k, 0x11);
  return _mm_xor_si128(_mm_xor_si128(hi, next), lo);
}

// Folds len bytes (a multiple of 16, at least 64) into the inverted crc.
__attribute__((target("pclmul,sse4.1"))) std::uint32_t foldBlocks(const unsigned char* buf, std::size_t len,
                                                                  std::uint32_t crc) {
  alignas(16) static const std::uint64_t k1k2[] = {0x0154442bd4, 0x01c6e41596};
  alignas(16) static const std::uint64_t k3k4[] = {0x01751997d0, 0x00ccaa009e};
  alignas(16) static const std::uint64_t k5k0[] = {0x0163cd6124, 0x0000000000};
  alignas(16) static const std::uint64_t poly[] = {0x01db710641, 0x01f7011641};

  __m128i x1 = load(buf);
  __m128i x2 = load(buf + 16);
  __m128i x3 = load(buf + 32);
  __m128i x4 = load(buf + 48);
  x1 = _mm_xor_si128(x1, _mm_cvtsi32_si128(static_cast<int>(crc)));
  __m128i k = _mm_load_si128(reinterpret_cast<const __m128i*>(k1k2));
  buf += 64;
  len -= 64;

  // Four lanes of 16 bytes, each folded 64 bytes ahead.
  while (len >= 64) {
    x1 = foldOnce(x1, load(buf), k);
    x2 = foldOnce(x2, load(buf + 16), k);
    x3 = foldOnce(x3, load(buf + 32), k);
    x4 = foldOnce(x4, load(buf + 48), k);
    buf += 64;
    len -= 64;
  }

  // The four lanes into one, then the remaining 16-byte blocks.
  k = _mm_load_si128(reinterpret_cast<const __m128i*>(k3k4));
  x1 = foldOnce(x1, x2, k);
  x1 = foldOnce(x1, x3, k);
  x1 = foldOnce(x1, x4, k);
  while (len >= 16) {
    x1 = foldOnce(x1, load(buf), k);
    buf += 16;
    len -= 16;
  }

  // 128 bits to 64 bits.
  const __m128i mask32 = _mm_setr_epi32(~0, 0, ~0, 0);
  x2 = _mm_clmulepi64_si128(x1, k, 0x10);
  x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), x2);
  k = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(k5k0));
  x2 = _mm_srli_si128(x1, 4);
  x1 = _mm_and_si128(x1, mask32);
  x1 = _mm_xor_si128(_mm_clmulepi64_si128(x1, k, 0x00), x2);

  // Barrett reduction to 32 bits.
  k = _mm_load_si128(reinterpret_cast<const __m128i*>(poly));
  x2 = _mm_and_si128(x1, mask32);
  x2 = _mm_clmulepi64_si128(x2, k, 0x10);
  x2 = _mm_and_si128(x2, mask32);
  x2 = _mm_clmulepi64_si128(x2, k, 0x00);
  x1 = _mm_xor_si128(x1, x2);
  return static_cast<std::uint32_t>(_mm_extract_epi32(x1, 1));
}

bool haveClmul() {
  static const bool yes = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
  return yes;
}

}  // namespace
#endif

std::uint32_t FastCRC32(std::uint32_t crc, const unsigned char* data, std::size_t len) {
#ifdef VENTORIX_CRC_CLMUL
  if (len >= 64 && haveClmul()) {
    const std::size_t blocks = len & ~static_cast<std::size_t>(15);
    crc = ~foldBlocks(data, blocks, ~crc);
    data += blocks;
    len -= blocks;
  }
#endif
  while (len > 0) {
    const uInt n = static_cast<uInt>(len > (1u << 30) ? (1u << 30) : len);
    crc = static_cast<std::uint32_t>(crc32(crc, data, n));
    data += n;
    len -= n;
  }
  return crc;
}

}  // namespace zlib
