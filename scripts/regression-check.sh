#!/usr/bin/env bash
# Checks that imports and played tappings stay byte for byte what they were: every piece of the
# corpus (tests/corpus) and of data/demo is imported in several hand modes and options, and a few tap
# files are played; the checksum of each output is compared with tests/regression/expected.txt.
#
#   scripts/regression-check.sh [BUILD_DIR]            compare (exit 1 on any difference)
#   scripts/regression-check.sh --record [BUILD_DIR]   write the expected set anew
#
# Only a change that means to alter what an import or the engine produces re-records the set,
# and its commit says which cases changed and why.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
# The set holds the texts as written: the C locale, whatever the session speaks.
export LC_ALL=C

record=0
if [ "${1:-}" = "--record" ]; then record=1; shift; fi
build=${1:-build}
cli="$build/bin/tapaccordo-cli"
expected="$root/tests/regression/expected.txt"
[ -x "$cli" ] || { echo "regression-check: $cli is not built" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

pieces=()
# A case is named by the piece's file name alone, so the recorded set does not depend on where the
# pieces lie.
for f in data/demo/*.mid data/demo/*.xml tests/corpus/*.mid tests/corpus/*.xml tests/corpus/*.mxl; do
  [ -f "$f" ] && pieces+=("$f")
done

# The hand modes and import options each piece is imported with.
modes=(
  "all|"
  "right1-left2|--right 1 --left 2"
  "right1-2-left3-100|--right 1-2 --left 3-100"
  "divisor16|--note-divisor 16"
  "timeunits3|--time-units 3"
  "allnotes|--all-notes"
  "joined|--right 1 --left 2-100 --joined 2-4"
)

results="$work/results.txt"
: > "$results"
# Runs one case in a fresh copy of the piece's folder, so that converter output never mixes,
# and records the checksum of its output with the exit status. The temporary folder's name is
# replaced, so the checksums do not depend on it.
run_case() {
  local name=$1; shift
  local dir="$work/case"
  rm -rf "$dir"; mkdir -p "$dir"
  local status=0
  "$@" > "$work/out" 2>&1 || status=$?
  sed -i "s|$work|@WORK@|g" "$work/out"
  echo "$name $(sha256sum < "$work/out" | cut -c1-64) exit=$status" >> "$results"
}

for piece in "${pieces[@]}"; do
  base=$(basename "$piece")
  for mode in "${modes[@]}"; do
    label=${mode%%|*}; options=${mode#*|}
    run_case "import/$base/$label" bash -c 'cp "$1" "$2/" && cd "$2" && "$3" import "$(basename "$1")" ${4}' \
      _ "$root/$piece" "$work/case" "$root/$cli" "$options"
  done
done

plays=(
  "demo-mid-right|data/demo/morning-walk.mid|right-hand.taps|"
  "demo-xml-right|data/demo/morning-walk.xml|right-hand.taps|"
  "demo-xml-overlap|data/demo/morning-walk.xml|overlapping.taps|"
  "demo-mid-two-hands|data/demo/morning-walk.mid|two-hands.taps|--right 1 --left 2-100 --two-hands 60"
  "demo-xml-bar3|data/demo/morning-walk.xml|right-hand.taps|--bar 3"
)
for entry in "${plays[@]}"; do
  IFS='|' read -r label piece taps options <<< "$entry"
  run_case "play/$label" bash -c 'cp "$1" "$2/" && cd "$2" && "$3" play "$(basename "$1")" "$4" ${5}' \
    _ "$root/$piece" "$work/case" "$root/$cli" "$root/tests/regression/taps/$taps" "$options"
done

if [ $record -eq 1 ]; then
  cp "$results" "$expected"
  echo "regression-check: recorded $(wc -l < "$expected") cases in $expected"
  exit 0
fi
if diff -u "$expected" "$results" > "$work/diff"; then
  echo "regression-check: $(wc -l < "$results") cases identical"
  exit 0
fi
echo "regression-check: outputs differ from the recorded set:" >&2
cat "$work/diff" >&2
exit 1
