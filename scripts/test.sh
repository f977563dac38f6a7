#!/usr/bin/env bash
# Builds and runs the whole test suite: scripts/test.sh [preset]  (default or asan)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
bash scripts/build.sh "$preset"
export QT_QPA_PLATFORM=offscreen
ctest --preset "$preset" --parallel "$(nproc)"
