#!/usr/bin/env bash
# scripts/run.sh's port checks on a free port, under a foreign listener and
# with the real stand-in: usage run_script_port.sh SOURCE_DIR BACKEND_PROGRAM
set -uo pipefail
check="$1/scripts/stand_in_check.sh"
backend="$2"
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A port free a moment ago may be another program's by the time it is looked
# at (other suites on the machine take ports too): three free ports in turn,
# a check that always says "taken" fails all three.
free_seen=0
for _ in 1 2 3; do
  port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  bash "$check" free "$port" 2>/dev/null && { free_seen=1; break; }
done
[ "$free_seen" = 1 ] || fail "a free port was reported taken"

wait_listening() {
  for _ in $(seq 1 100); do
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

# Another program's web server, on a port it takes itself: a port picked
# first and bound later can meet another test's stand-in in between.
python3 -c 'import functools, http.server, sys
s = http.server.HTTPServer(("127.0.0.1", 0), functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[2]))
open(sys.argv[1] + ".new", "w").write(str(s.server_address[1]))
__import__("os").rename(sys.argv[1] + ".new", sys.argv[1])
s.serve_forever()' "$work/foreign-port" "$work" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 1 100); do
  [ -s "$work/foreign-port" ] && break
  sleep 0.1
done
port=$(cat "$work/foreign-port" 2>/dev/null) || fail "the foreign listener did not start"
wait_listening "$port" || fail "the foreign listener did not start"
bash "$check" free "$port" 2>"$work/free.err" && fail "a taken port was reported free"
grep -q "Port $port" "$work/free.err" || fail "the message does not name the port: $(cat "$work/free.err")"
bash "$check" ours "$port" 2>"$work/ours.err" && fail "a foreign server was taken for the stand-in"
grep -q "port $port" "$work/ours.err" || fail "the message does not name the port: $(cat "$work/ours.err")"
kill "${pids[0]}"; wait "${pids[0]}" 2>/dev/null

# The stand-in itself.
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"$backend" --port "$port" --database "$work/db.sqlite" --outbox "$work/outbox" --uploads "$work/uploads" >/dev/null 2>&1 &
pids+=($!)
wait_listening "$port" || fail "the stand-in did not start"
bash "$check" ours "$port" || fail "the stand-in was not recognised"
echo "ok"
