#!/usr/bin/env bash
# What scripts/run.sh asks of the port before and after starting the stand-in:
#   stand_in_check.sh free PORT     fails (with a message naming the port) when something listens there
#   stand_in_check.sh ours PORT     fails unless the answer on the port is our stand-in's
# Sourced by run.sh; run by the suite against a foreign listener and the real stand-in.

port_taken() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

# The body of GET /health on the port, or nothing (2 s at most).
health_answer() {
  timeout 2 bash -c '
    exec 3<>"/dev/tcp/127.0.0.1/$1" || exit 1
    printf "GET /health HTTP/1.1\r\nHost: 127.0.0.1:%s\r\nConnection: close\r\n\r\n" "$1" >&3
    cat <&3' _ "$1" 2>/dev/null || true
}

require_port_free() {
  if port_taken "$1"; then
    echo "Port $1 on 127.0.0.1 is already in use by another program; the stand-in back end needs it." >&2
    echo "Close that program (or an earlier run of this script) and start again." >&2
    return 1
  fi
}

require_our_stand_in() {
  if ! health_answer "$1" | grep -q '"service": *"tessarivolund-backend"'; then
    echo "What answers on port $1 is not the Tessarivolund stand-in back end; not starting the program against it." >&2
    return 1
  fi
}

if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then
  case "${1:-}" in
    free) require_port_free "$2" ;;
    ours) require_our_stand_in "$2" ;;
    *) echo "usage: $0 free|ours PORT" >&2; exit 2 ;;
  esac
fi
