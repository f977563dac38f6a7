#!/usr/bin/env bash
# What a clean build and the test suite cost: configures and builds the
# default preset in a temporary folder without ccache, runs the suite there,
# then rebuilds with nothing changed. Prints processor-seconds (user + sys of
# every process) and wall time of each step.
#   scripts/build-cost.sh [jobs]      (default: all processors)
# KEEP=1 keeps the build folder; PRESET picks another configure preset.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${1:-$(nproc)}"
preset="${PRESET:-default}"
bash scripts/setup-deps.sh

build="$(mktemp -d "${TMPDIR:-/tmp}/tessa-build-cost.XXXXXX")"
if [ "${KEEP:-0}" != 1 ]; then
  trap 'rm -rf "$build"' EXIT
fi
export CCACHE_DISABLE=1
export QT_QPA_PLATFORM=offscreen
log="$build/build-cost.log"

# measure NAME COMMAND...: runs the command, its output into the log, and
# records "NAME cpu wall".
results=()
measure() {
  local name="$1"; shift
  local times="$build/.time-$name"
  local status=0
  /usr/bin/time -o "$times" -f '%U %S %e' "$@" >>"$log" 2>&1 || status=$?
  # GNU time writes a "Command exited" line first when the command fails.
  read -r user sys wall < <(tail -n 1 "$times")
  results+=("$(awk -v n="$name" -v u="$user" -v s="$sys" -v w="$wall" \
    'BEGIN { printf "%-10s %9.1f s processor  %8.1f s wall", n, u + s, w }')")
  return $status
}

echo "Build folder: $build (log: $log, $jobs jobs)"
measure configure cmake --preset "$preset" -B "$build"
measure build cmake --build "$build" -j "$jobs"
suite_status=0
measure suite ctest --test-dir "$build" --output-on-failure -j "$jobs" || suite_status=$?
measure no-op cmake --build "$build" -j "$jobs"

printf '%s\n' "${results[@]}"
if [ $suite_status -ne 0 ]; then
  grep -E '^\s*[0-9]+ - |tests passed|FAIL!' "$log" | tail -n 40
  echo "The suite failed (see $log)." >&2
  [ "${KEEP:-0}" = 1 ] || trap - EXIT
fi
exit $suite_status
