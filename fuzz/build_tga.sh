#!/usr/bin/env bash
# The TGA reader's fuzzing (see fuzz/build.sh):
#   fuzz/build_tga.sh            build the fuzz targets
#   fuzz/build_tga.sh run [sec]  build and fuzz the TGA reader
set -euo pipefail
if [ "${1:-}" = "run" ]; then
  exec "$(dirname "$0")/build.sh" run-tga "${2:-120}"
fi
exec "$(dirname "$0")/build.sh"
