# Sourced by run.sh and test.sh: the project root, the packages, the compiler cache.
cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/setup-deps.sh
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
