#!/usr/bin/env bash
# The performance goals side by side, from one run of every benchmark that
# measures one: bench/goals.sh [build folder] (default build/default).
# Fails when a benchmark measured nothing; a goal missed is reported, not failed.
set -uo pipefail
bench="${1:-build/default}/bench"
status=0
lines=""
run() {
  local out
  out=$("$@" 2>/dev/null)
  local code=$?
  if [ $code -ne 0 ]; then
    echo "$(basename "$1") measured nothing (exit code $code)" >&2
    status=1
  fi
  lines+=$(printf '%s\n' "$out" | grep '^goal ')$'\n'
}
run "$bench/bench_list_filter" 100000
# The goal is the memory under a display, as a person runs the program:
# under one (Xvfb), both programs run there.
if [ -n "${DISPLAY:-}" ]; then
  QT_QPA_PLATFORM=xcb run "$bench/bench_dashboard_memory" 3
else
  run "$bench/bench_dashboard_memory" 3
fi
# Eleven runs a side: a start-up swings by a tenth between runs of the same
# build, and the goal is a ratio of two medians.
run "$bench/bench_startup" 11 --instructions
run "$bench/bench_dashboard" 11
run "$bench/bench_receipt" 20
# The dashboards of every kind over 300 ms round trips, from the press of Login,
# then a sample of each kind's list screens, from their opening to their first records.
run "$bench/bench_slow_link" 3
# Memory over a working day: 200 screens opened from the search and left.
run "$bench/bench_memory_day" 200
# The import as the user meets it: the first read of a 10,000-row member
# workbook in a process, into member rows.
run "$bench/bench_spreadsheet" 10000 5
# Real sizes: the stand-in's every listing at 100,000 records a kind, then the
# program at 1,000 / 10,000 / 100,000 records (the gym's goals, and every
# kind's screens at 100,000). Wall-clock on a shared machine: the lead runs
# these on a quiet one.
run "$bench/bench_standin_lists" 100000
run "$bench/bench_scale" 1000 10000 100000 --kinds gym,hotel,institute,library
echo "The goals, $(date -u +%Y-%m-%d) on $(nproc) processors, load $(cut -d' ' -f1-3 /proc/loadavg):"
printf '%s' "$lines" | sed '/^$/d; s/^goal //'
exit $status
