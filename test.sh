#!/usr/bin/env bash
# Installs what is missing, builds the two test configurations and runs every
# test once:
#   build/      Debug with AddressSanitizer and UndefinedBehaviorSanitizer:
#               every test except the scenarios;
#   build-rel/  optimised as the program a user runs (RelWithDebInfo, -O2):
#               only what the scenarios need, and the scenarios on it, so a
#               fault that only the program's real speed shows cannot hide
#               behind a slow build.
# Both treat every compiler warning as an error (VENTORIX_WERROR), so that a
# new one stops here and never reaches a user's build (run.sh builds without).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
source scripts/env.sh

BUILD_DIR="${VENTORIX_TEST_BUILD_DIR:-build}"
REL_DIR="${VENTORIX_SCENARIO_BUILD_DIR:-build-rel}"

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVENTORIX_SANITIZE=ON \
  -DVENTORIX_WERROR=ON -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" >/dev/null
cmake --build "$BUILD_DIR" -j"$JOBS"

# Line tables only (-g1): backtraces name file and line, the objects stay small.
cmake -S . -B "$REL_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVENTORIX_SANITIZE=OFF \
  -DVENTORIX_WERROR=ON -DVENTORIX_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
cmake --build "$REL_DIR" -j"$JOBS" --target ventorix_scenarios

export QT_QPA_PLATFORM=offscreen
# Every test under the C locale; the entries <layer>_de_DE (the PDF,
# printing, report, ZIP and data-layer tests) run once more under
# de_DE.UTF-8, which they set for themselves.
export LANG=C LC_ALL=C
status=0
(cd "$BUILD_DIR" && ctest --output-on-failure -j"$JOBS" --timeout 900 -LE '^scenario$') || status=1
(cd "$REL_DIR" && ctest --output-on-failure -j"$JOBS" --timeout 900 -L '^scenario$' --no-tests=error) || status=1
exit "$status"
