#!/usr/bin/env bash
# Starts the stand-in back end on loopback in demo mode and opens the program
# against it; the back end stops when the program closes. Refuses to start
# when port 8765 is taken or what answers there is not our stand-in.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stand_in_check.sh
port=8765
require_port_free "$port"
# Only what runs here: the program, its module and the stand-in, in a build
# folder of their own (the tests' folder builds the tests and benchmarks too:
# the program's libraries there export what the tests name).
bash scripts/build.sh run
build=build/run
data_dir="${XDG_DATA_HOME:-$HOME/.local/share}/tessarivolund-backend"
mkdir -p "$data_dir"
# Taken while it built.
require_port_free "$port"

"$build/tessarivolund-backend" --demo --port "$port" --database "$data_dir/demo.sqlite" \
  --outbox "$data_dir/outbox" --uploads "$data_dir/uploads" &
backend=$!
trap 'kill "$backend" 2>/dev/null; wait "$backend" 2>/dev/null || true' EXIT

# Wait until the back end answers (at most 10 s).
for _ in $(seq 1 100); do
  kill -0 "$backend" 2>/dev/null || { echo "The back end did not start (is port $port free?)." >&2; exit 1; }
  if port_taken "$port"; then break; fi
  sleep 0.1
done
require_our_stand_in "$port"
kill -0 "$backend" 2>/dev/null || { echo "The back end did not start (is port $port free?)." >&2; exit 1; }

"$build/tessarivolund" "$@"
