# Shared settings of run.sh and test.sh (sourced).
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ventorix-ccache}"
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
JOBS="$(nproc)"
# Paths below the checkout are hashed relative to it, so a fresh clone in
# another folder (as CI makes) still hits the cache.
export CCACHE_BASEDIR="$(pwd)"
# The working folder is not part of the hash either (debug builds would
# otherwise include it), so builds in other checkouts reuse the cache.
export CCACHE_NOHASHDIR=1
