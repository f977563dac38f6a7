#!/usr/bin/env bash
# Builds and runs the whole test suite: scripts/test.sh [preset]  (default or asan)
# JOBS=n limits the parallel compilations and tests (default: one per processor).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
bash scripts/build.sh "$preset"
export QT_QPA_PLATFORM=offscreen
ctest --preset "$preset" --parallel "${JOBS:-$(nproc)}"
