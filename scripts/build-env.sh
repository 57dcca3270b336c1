# Sourced by run.sh and test.sh: the project root, the packages, the compiler cache (shared by checkouts
# in other folders: paths are hashed relative to the project root).
cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/setup-deps.sh
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-20G}   # a test and a release build of the whole program outgrow the default
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
