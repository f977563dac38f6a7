#!/usr/bin/env bash
# Configures and builds one preset (default: "default"): scripts/build.sh [preset]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
bash scripts/setup-deps.sh
# ccache settings live in CMakeLists.txt, so every build uses them.
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
