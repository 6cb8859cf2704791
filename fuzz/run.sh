#!/usr/bin/env bash
# Runs one fuzz target on its seeds and its kept regression inputs.
#
#   fuzz/run.sh [--keep] BUILD_DIR TARGET [libFuzzer options ...]
#
# TARGET is one of case_file, results_file, number_reading, gams_export (the binary is
# BUILD_DIR/bin/fuzz_TARGET).  Seeds: the example cases and the case files under
# tests/fixtures for the case-file targets, the results fixtures (and golden results) for
# results_file, fuzz/seeds/number_reading for number_reading.  Every input under
# fuzz/regressions/TARGET runs first.  New inputs go to a scratch corpus that is thrown
# away, or with --keep to BUILD_DIR/fuzz-corpus/TARGET, which later runs start from.
# A crash, a failed check or a hang (-timeout, 10 s per input) ends the run with a non-zero
# status and leaves the input in BUILD_DIR/fuzz-artifacts/TARGET/.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
src="$(dirname "$here")"
keep=0
if [ "${1:-}" = "--keep" ]; then keep=1; shift; fi
if [ $# -lt 2 ]; then
  echo "usage: fuzz/run.sh [--keep] BUILD_DIR TARGET [libFuzzer options ...]" >&2
  exit 2
fi
build="$(cd "$1" && pwd)"
target="$2"
shift 2
binary="$build/bin/fuzz_$target"
[ -x "$binary" ] || { echo "fuzz/run.sh: $binary is not built (cmake --build --preset fuzz)" >&2; exit 2; }

seeds="$build/fuzz-seeds/$target"
rm -rf "$seeds"
mkdir -p "$seeds"
case "$target" in
  case_file|gams_export)
    find "$src/examples" "$src/tests/fixtures" -type f \( -iname '*.rec' \) -exec cp -t "$seeds" {} + ;;
  results_file)
    find "$src/tests/fixtures/results" -type f -exec cp -t "$seeds" {} +
    if [ -d "$src/tests/golden" ]; then
      find "$src/tests/golden" -type f ! -iname '*.rec' ! -iname '*.md' -exec cp --backup=numbered -t "$seeds" {} +
    fi ;;
  number_reading)
    cp -t "$seeds" "$here"/seeds/number_reading/* ;;
  *)
    echo "fuzz/run.sh: unknown target '$target'" >&2; exit 2 ;;
esac
regressions="$here/regressions/$target"
mkdir -p "$regressions"

if [ "$keep" = 1 ]; then
  corpus="$build/fuzz-corpus/$target"
  mkdir -p "$corpus"
else
  corpus="$(mktemp -d "${TMPDIR:-/tmp}/rf-fuzz-$target-XXXXXX")"
  trap 'rm -rf "$corpus"' EXIT
fi
artifacts="$build/fuzz-artifacts/$target"
mkdir -p "$artifacts"

"$binary" -timeout=10 -artifact_prefix="$artifacts/" -print_final_stats=1 "$@" \
  "$corpus" "$regressions" "$seeds"
