#!/usr/bin/env bash
# Installs what is missing, builds Ventorix (release) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
source scripts/env.sh

BUILD_DIR="${VENTORIX_RUN_BUILD_DIR:-build-release}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVENTORIX_BUILD_TESTS=OFF -DVENTORIX_BUILD_BENCH=OFF -DVENTORIX_WERROR=OFF >/dev/null
cmake --build "$BUILD_DIR" -j"$JOBS"
if [ -x "$BUILD_DIR/bin/Ventorix" ]; then
  exec "$BUILD_DIR/bin/Ventorix"
else
  echo "Ventorix ist gebaut, das Programmfenster ist aber noch nicht Teil dieses Stands."
fi
