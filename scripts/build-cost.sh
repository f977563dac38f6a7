#!/usr/bin/env bash
# What a clean build and the test suite cost: configures and builds the
# default preset in a temporary folder without ccache, runs the suite there,
# then rebuilds with nothing changed. Prints processor-seconds (user + sys of
# every process) and wall time of each step.
#   scripts/build-cost.sh [jobs]      (default: all processors)
# KEEP=1 keeps the build folder; PRESET picks another configure preset.
# STEPS=1 also times every compile and link on its own (processor-seconds)
# and prints the sum per target and the costliest steps.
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
configure_args=()
if [ "${STEPS:-0}" = 1 ]; then
  # A compiler that records the processor time of each of its runs.
  steps="$build/steps.log"
  cxx="$(command -v "${CXX:-g++}")"
  cat >"$build/timed-cxx" <<EOF
#!/usr/bin/env bash
out=""; prev=""
for a in "\$@"; do [ "\$prev" = "-o" ] && out="\$a"; prev="\$a"; done
exec /usr/bin/time -a -o "$steps" -f "%U %S \$out" "$cxx" "\$@"
EOF
  chmod +x "$build/timed-cxx"
  configure_args+=(-DCMAKE_CXX_COMPILER="$build/timed-cxx")
fi
measure configure cmake --preset "$preset" -B "$build" "${configure_args[@]}"
[ "${STEPS:-0}" = 1 ] && : >"$steps"
measure build cmake --build "$build" -j "$jobs"
suite_status=0
measure suite ctest --test-dir "$build" --output-on-failure -j "$jobs" || suite_status=$?
measure no-op cmake --build "$build" -j "$jobs"

printf '%s\n' "${results[@]}"
if [ "${STEPS:-0}" = 1 ]; then
  echo "Per target (processor-seconds, steps):"
  awk '{ t = $3; sub(/\.dir\/.*/, "", t); sub(/.*CMakeFiles\//, "", t)
         if ($3 !~ /\.o$|\.gch$/) t = "(links)"
         s[t] += $1 + $2; n[t]++ }
       END { for (k in s) printf "  %-40s %8.1f %5d\n", k, s[k], n[k] }' "$steps" | sort -k2 -rn
  echo "Costliest steps:"
  awk '{ printf "  %8.1f %s\n", $1 + $2, $3 }' "$steps" | sort -rn | head -n 15
fi
if [ $suite_status -ne 0 ]; then
  grep -E '^\s*[0-9]+ - |tests passed|FAIL!' "$log" | tail -n 40
  echo "The suite failed (see $log)." >&2
  [ "${KEEP:-0}" = 1 ] || trap - EXIT
fi
exit $suite_status
