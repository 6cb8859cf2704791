#!/usr/bin/env bash
# Builds Reactor Flowsheet and starts it.  Without a display, runs the bundled example
# case through rflow and prints its profile instead.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset default >/dev/null
# Only what this script starts (and the Python module, build/python): the tests are built
# by ./test.sh.
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  cmake --build --preset default -j"$(nproc)" --target reactor-flowsheet rflow reactorflow_core
  exec build/bin/reactor-flowsheet
fi
cmake --build --preset default -j"$(nproc)" --target rflow reactorflow_core
example=examples/gas_pfr_isothermal.REC
work=$(mktemp -d)
echo "No display: running $example with rflow (results in $work)"
build/bin/rflow run "$example" --workdir "$work"
build/bin/rflow table "$example" --workdir "$work"
