#!/usr/bin/env bash
# Builds Reactor Flowsheet and runs the whole test suite (engine, rflow and desktop tests).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)"
ctest --preset default -j"$(nproc)"
