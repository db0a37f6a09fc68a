// CRC-32 (the ZIP and gzip checksum) with carry-less multiplication where
// the processor has it; identical results to zlib's crc32.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zlib {

// Continues the CRC-32 crc over len bytes at data (crc 0 starts anew).
std::uint32_t FastCRC32(std::uint32_t crc, const unsigned char* data, std::size_t len);

}  // namespace zlib
