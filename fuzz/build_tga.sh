#!/usr/bin/env bash
# Builds the libFuzzer target for the TGA reader with clang and, with "run",
# fuzzes for SECONDS (default 120) seconds from the seed corpus in
# tests/pdf/data/tga-corpus and the grown corpus in fuzz/tga-corpus (both
# replayed by test_pdf). New crash inputs land in fuzz/crashes/; add each as a
# regression case to fuzz/tga-corpus.
#   fuzz/build_tga.sh            build only -> build-fuzz/tga_reader_fuzz
#   fuzz/build_tga.sh run [sec]  build and fuzz
set -euo pipefail
cd "$(dirname "$0")/.."
OUT=build-fuzz
mkdir -p "$OUT" fuzz/crashes "$OUT/tga-corpus"
CXX="${CXX_FUZZ:-clang++}"
QT_FLAGS="$(pkg-config --cflags Qt6Core)"
QT_LIBS="$(pkg-config --libs Qt6Core)"
# shellcheck disable=SC2086
"$CXX" -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -Ipdf $QT_FLAGS pdf/TGAPicture.cpp fuzz/tga_reader_fuzz.cpp -o "$OUT/tga_reader_fuzz" $QT_LIBS
echo "built $OUT/tga_reader_fuzz"
if [ "${1:-}" = "run" ]; then
  SECONDS_TO_RUN="${2:-120}"
  "$OUT/tga_reader_fuzz" -max_total_time="$SECONDS_TO_RUN" -max_len=4096 -rss_limit_mb=2048 \
    -artifact_prefix=fuzz/crashes/ "$OUT/tga-corpus" fuzz/tga-corpus tests/pdf/data/tga-corpus
fi
