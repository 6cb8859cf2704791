#!/usr/bin/env bash
# Builds Reactor Flowsheet and runs the whole test suite: engine, rflow and desktop tests;
# then the engine, rflow and engine tests again under AddressSanitizer + UBSan (every
# example goes through `rflow run` there too); then a short smoke run of every fuzz target.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
jobs="$(nproc)"

cmake --preset default >/dev/null
cmake --build --preset default -j"$jobs"
ctest --preset default -j"$jobs"

cmake --preset asan >/dev/null
cmake --build --preset asan -j"$jobs"
ctest --preset asan -j"$jobs"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$jobs"
ctest --preset fuzz -j"$jobs"
