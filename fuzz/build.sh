#!/usr/bin/env bash
# Builds the libFuzzer targets with clang through the project's own CMake
# build (fuzz/CMakeLists.txt: the same libraries as the programs, so a target
# never misses a source) into build-fuzz/, and with "run…" fuzzes one of them
# for SECONDS (default 120) seconds. New crash inputs land in fuzz/crashes/;
# add each as a regression case to the target's corpus. The main build
# replays every corpus as ctest entries (fuzz_*_seeds).
#   fuzz/build.sh                 build only -> build-fuzz/fuzz/{zip_reader,tga_reader,shop_request,font_subset}_fuzz
#   fuzz/build.sh run [sec]       the ZIP reader (corpora fuzz/corpus, tests/core/data/zip-corpus)
#   fuzz/build.sh run-shop [sec]  the shop's request parsing (corpus fuzz/shop-corpus)
#   fuzz/build.sh run-tga [sec]   the TGA reader (corpora fuzz/tga-corpus, tests/pdf/data/tga-corpus)
#   fuzz/build.sh run-font [sec]  the font subsetter (corpus fuzz/font-corpus)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/env.sh
OUT=build-fuzz
mkdir -p fuzz/crashes "$OUT/corpus" "$OUT/shop-corpus" "$OUT/tga-corpus" "$OUT/font-corpus"
cmake -S . -B "$OUT" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DCMAKE_C_COMPILER="${CC_FUZZ:-clang}" -DCMAKE_CXX_COMPILER="${CXX_FUZZ:-clang++}" \
  -DVENTORIX_SANITIZE=ON -DVENTORIX_LIBFUZZER=ON -DVENTORIX_BUILD_TESTS=OFF -DVENTORIX_BUILD_BENCH=OFF >/dev/null
cmake --build "$OUT" -j"${FUZZ_JOBS:-$JOBS}" --target zip_reader_fuzz tga_reader_fuzz shop_request_fuzz \
  font_subset_fuzz
echo "built $OUT/fuzz/zip_reader_fuzz $OUT/fuzz/tga_reader_fuzz $OUT/fuzz/shop_request_fuzz $OUT/fuzz/font_subset_fuzz"
SECONDS_TO_RUN="${2:-120}"
case "${1:-}" in
  run)
    "$OUT/fuzz/zip_reader_fuzz" -max_total_time="$SECONDS_TO_RUN" -max_len=65536 -rss_limit_mb=2048 \
      -artifact_prefix=fuzz/crashes/ "$OUT/corpus" fuzz/corpus tests/core/data/zip-corpus ;;
  run-shop)
    "$OUT/fuzz/shop_request_fuzz" -max_total_time="$SECONDS_TO_RUN" -max_len=4096 -rss_limit_mb=2048 \
      -artifact_prefix=fuzz/crashes/ "$OUT/shop-corpus" fuzz/shop-corpus ;;
  run-tga)
    "$OUT/fuzz/tga_reader_fuzz" -max_total_time="$SECONDS_TO_RUN" -max_len=4096 -rss_limit_mb=2048 \
      -artifact_prefix=fuzz/crashes/ "$OUT/tga-corpus" fuzz/tga-corpus tests/pdf/data/tga-corpus ;;
  run-font)
    "$OUT/fuzz/font_subset_fuzz" -max_total_time="$SECONDS_TO_RUN" -max_len=65536 -rss_limit_mb=2048 \
      -artifact_prefix=fuzz/crashes/ "$OUT/font-corpus" fuzz/font-corpus ;;
  "") ;;
  *) echo "unknown mode: $1 (run, run-shop, run-tga, run-font)" >&2; exit 2 ;;
esac
