#!/usr/bin/env bash
# Builds Reactor Flowsheet and starts it.  Without a display, runs the bundled example
# case through rflow and prints its profile instead.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)"
if [ -x build/bin/reactor-flowsheet ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec build/bin/reactor-flowsheet
fi
example=examples/gas_pfr_isothermal.REC
work=$(mktemp -d)
echo "No display: running $example with rflow (results in $work)"
build/bin/rflow run "$example" --workdir "$work"
build/bin/rflow table "$example" --workdir "$work"
