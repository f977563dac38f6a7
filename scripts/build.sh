#!/usr/bin/env bash
# Configures and builds one preset (default: "default"), everything or only
# the targets named: scripts/build.sh [preset [target...]]
# JOBS=n limits the parallel compilations (default: one per processor).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
shift || true
bash scripts/setup-deps.sh
# ccache settings live in CMakeLists.txt, so every build uses them.
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" ${JOBS:+--parallel "$JOBS"} ${1:+--target "$@"}
