#!/usr/bin/env bash
# Configures and builds one preset (default: "default"): scripts/build.sh [preset]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
bash scripts/setup-deps.sh
# Paths relative to the checkout, so a fresh clone reuses earlier compilations.
export CCACHE_BASEDIR="$PWD"
# Lets ccache cache compilations that use the precompiled Qt header.
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
