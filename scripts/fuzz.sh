#!/bin/bash
# Fuzzes the spreadsheet readers with libFuzzer under the address and
# undefined-behaviour sanitizers, both drivers at once.
#   scripts/fuzz.sh [seconds, default 600]
# Findings land in build/fuzz/artifacts/ (the run stops at the first one);
# the grown corpora stay in build/fuzz/corpus-* for the next run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
out=$root/build/fuzz
if ! command -v clang++ >/dev/null; then
    echo "The fuzz drivers are built with clang: sudo apt-get install -y clang" >&2
    exit 1
fi
cmake -S "$root/fuzz" -B "$out" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$out"

mkdir -p "$out/artifacts" "$out/corpus-workbook" "$out/corpus-sheet_parts"
# Seeds: the corpus the suite replays (fuzz/corpus/), sound and refused inputs.
for driver in workbook sheet_parts; do
    cp "$root/fuzz/corpus/$driver/"* "$out/corpus-$driver/"
done

pids=()
for driver in workbook sheet_parts; do
    "$out/fuzz_$driver" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -max_len=65536 \
        -artifact_prefix="$out/artifacts/$driver-" -print_final_stats=1 "$out/corpus-$driver" \
        >"$out/$driver.log" 2>&1 &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
for driver in workbook sheet_parts; do
    echo "== $driver"; grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb|ERROR|SUMMARY" "$out/$driver.log" || true
done
ls "$out/artifacts"
exit $status
