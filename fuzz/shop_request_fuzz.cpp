// libFuzzer target for the shop's request parsing: event posts, cookies,
// picture headers and style declarations (see ShopRequestFuzz.h).
#include "ShopRequestFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  shopfuzz::step(data, size);
  return 0;
}
