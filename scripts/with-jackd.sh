#!/usr/bin/env bash
# Runs a command with a JACK server of its own (dummy driver, 48 kHz, 128-frame periods unless
# TAPACCORDO_JACK_PERIOD says another), then
# stops that server. The server gets a private name, so a server someone else runs is left
# alone and never mistaken for ours; the command reaches it through JACK_DEFAULT_SERVER.
#
#   scripts/with-jackd.sh build/tests/play/jack/tapaccordo_jack_roundtrip_test
#   scripts/with-jackd.sh build/bench/jack_latency
#
# Inside, TAPACCORDO_REQUIRE_JACK=1 tells the round-trip tests to fail rather than skip when
# they find no server. The command's exit status is the script's.
set -euo pipefail

[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARGS...]" >&2; exit 2; }
command -v jackd >/dev/null || { echo "with-jackd: jackd is not installed" >&2; exit 1; }

export JACK_NO_START_SERVER=1
export JACK_DEFAULT_SERVER="tapaccordo-ci-$$"
export TAPACCORDO_REQUIRE_JACK=1

log="$(mktemp)"
pid=""
stop_server() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  pid=""
}
trap 'stop_server; rm -f "$log"' EXIT

# Up when jack_wait finds it and it reports itself running, and our process is still alive.
server_ready() {
  jack_wait -w -t 15 >/dev/null 2>&1 && [ "$(jack_wait -c 2>/dev/null)" = "running" ] && kill -0 "$pid" 2>/dev/null
}

start_server() {  # extra jackd options first (e.g. --no-realtime)
  jackd -n "$JACK_DEFAULT_SERVER" "$@" -d dummy -r 48000 -p "${TAPACCORDO_JACK_PERIOD:-128}" >"$log" 2>&1 &
  pid=$!
  server_ready
}

# Where real-time scheduling is refused (containers), run without it.
if ! start_server; then
  stop_server
  if ! start_server --no-realtime; then
    echo "with-jackd: the JACK server did not start:" >&2
    cat "$log" >&2
    exit 1
  fi
fi

set +e
"$@"
status=$?
set -e
exit "$status"
