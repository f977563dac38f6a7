#!/usr/bin/env bash
# Starts the stand-in back end on loopback in demo mode and opens the program
# against it; the back end stops when the program closes.
set -euo pipefail
cd "$(dirname "$0")/.."
# Only what runs here: the program, its module and the stand-in, not the tests.
bash scripts/build.sh default tessarivolund tessarivolund_app tessarivolund_backend
build=build/default
data_dir="${XDG_DATA_HOME:-$HOME/.local/share}/tessarivolund-backend"
mkdir -p "$data_dir"
port=8765

"$build/tessarivolund-backend" --demo --port "$port" --database "$data_dir/demo.sqlite" \
  --outbox "$data_dir/outbox" --uploads "$data_dir/uploads" &
backend=$!
trap 'kill "$backend" 2>/dev/null; wait "$backend" 2>/dev/null || true' EXIT

# Wait until the back end answers (at most 10 s).
for _ in $(seq 1 100); do
  if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then break; fi
  kill -0 "$backend" 2>/dev/null || { echo "The back end did not start." >&2; exit 1; }
  sleep 0.1
done

"$build/tessarivolund" "$@"
