#!/usr/bin/env bash
# Runs a desktop test at a real X display: a private Xvfb server, the xcb platform.
#
#   run_on_display.sh SECONDS COMMAND [ARGS ...]
#
# The command is ended after SECONDS (then the script fails), and the server is always
# stopped.  When no X server can start here (Xvfb missing, or it does not come up), the
# script says so and exits with 77, which CTest reports as a skipped test.
set -uo pipefail
limit="$1"
shift

if ! command -v Xvfb >/dev/null 2>&1; then
  echo "SKIP: no X server can start here: Xvfb is not installed (Debian package xvfb)"
  exit 77
fi

# A display number nobody uses: no lock file and no socket.
display=""
for n in $(seq 90 189); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
    display="$n"
    break
  fi
done
if [ -z "$display" ]; then
  echo "SKIP: no X server can start here: no free display number in :90..:189"
  exit 77
fi

log="$(mktemp "${TMPDIR:-/tmp}/rf-xvfb-XXXXXX.log")"
Xvfb ":$display" -screen 0 1600x1200x24 -nolisten tcp -noreset >"$log" 2>&1 &
server=$!
cleanup() {
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  rm -f "$log"
}
trap cleanup EXIT

# Wait (at most 10 s) for the server's socket.
for _ in $(seq 1 100); do
  [ -S "/tmp/.X11-unix/X$display" ] && break
  if ! kill -0 "$server" 2>/dev/null; then break; fi
  sleep 0.1
done
if [ ! -S "/tmp/.X11-unix/X$display" ]; then
  echo "SKIP: no X server can start here: Xvfb :$display did not come up"
  sed 's/^/  Xvfb: /' "$log" | head -20
  exit 77
fi

DISPLAY=":$display" QT_QPA_PLATFORM=xcb timeout --kill-after=10 "$limit" "$@"
status=$?
if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
  echo "FAIL: the test did not end within $limit seconds"
  exit 1
fi
exit "$status"
