#!/usr/bin/env bash
# Builds the libFuzzer target for the ZIP reader with clang (not part of the
# main g++ build) and, with "run", fuzzes for SECONDS (default 120) seconds
# from the seed corpus in tests/core/data/zip-corpus and the grown corpus in
# fuzz/corpus (replayed by test_core). New crash inputs land in fuzz/crashes/;
# add each as a regression case to fuzz/corpus.
#   fuzz/build.sh            build only -> build-fuzz/zip_reader_fuzz, build-fuzz/shop_request_fuzz
#   fuzz/build.sh run [sec]  build and fuzz the ZIP reader
#   fuzz/build.sh run-shop [sec]  build and fuzz the shop's request parsing
#     (corpus fuzz/shop-corpus, replayed by test_shopserver)
set -euo pipefail
cd "$(dirname "$0")/.."
OUT=build-fuzz
mkdir -p "$OUT" fuzz/crashes "$OUT/corpus"
CXX="${CXX_FUZZ:-clang++}"
QT_FLAGS="$(pkg-config --cflags Qt6Core)"
QT_LIBS="$(pkg-config --libs Qt6Core)"
SOURCES=(core/zip/*.cpp core/global/FolderItem.cpp fuzz/zip_reader_fuzz.cpp)
# shellcheck disable=SC2086
"$CXX" -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -Icore $QT_FLAGS "${SOURCES[@]}" -o "$OUT/zip_reader_fuzz" $QT_LIBS -lz
echo "built $OUT/zip_reader_fuzz"
SHOP_SOURCES=(shopserver/web/EventRequest.cpp shopserver/web/Html.cpp shopserver/web/Picture.cpp
  shopserver/web/Style.cpp fuzz/shop_request_fuzz.cpp)
# shellcheck disable=SC2086
"$CXX" -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -Ishopserver $QT_FLAGS "${SHOP_SOURCES[@]}" -o "$OUT/shop_request_fuzz" $QT_LIBS -lsodium
echo "built $OUT/shop_request_fuzz"
mkdir -p "$OUT/shop-corpus" fuzz/shop-corpus
if [ "${1:-}" = "run-shop" ]; then
  SECONDS_TO_RUN="${2:-120}"
  "$OUT/shop_request_fuzz" -max_total_time="$SECONDS_TO_RUN" -max_len=4096 -rss_limit_mb=2048 \
    -artifact_prefix=fuzz/crashes/ "$OUT/shop-corpus" fuzz/shop-corpus
fi
if [ "${1:-}" = "run" ]; then
  SECONDS_TO_RUN="${2:-120}"
  "$OUT/zip_reader_fuzz" -max_total_time="$SECONDS_TO_RUN" -max_len=65536 -rss_limit_mb=2048 \
    -artifact_prefix=fuzz/crashes/ "$OUT/corpus" fuzz/corpus tests/core/data/zip-corpus
fi
