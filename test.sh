#!/usr/bin/env bash
# Installs what is missing, builds the one test configuration (Debug with
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
source scripts/env.sh

BUILD_DIR="${VENTORIX_TEST_BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVENTORIX_SANITIZE=ON \
  -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" >/dev/null
cmake --build "$BUILD_DIR" -j"$JOBS"

export QT_QPA_PLATFORM=offscreen
export LANG=C LC_ALL=C
cd "$BUILD_DIR"
ctest --output-on-failure -j"$JOBS" --timeout 900
