#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang-16 into build-fuzz and runs each one for a
# bounded time: scripts/fuzz.sh [SECONDS per target, default 60] [TARGET ...] (all targets when
# none is named). Fails on any finding (the crashing input is left in
# build-fuzz/findings/<target>/).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
only=("$@")
root="$PWD"
build="$root/build-fuzz"
corpus="$root/tests/corpus"

CXX="${CXX_FUZZ:-clang++-16}" cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER="${CXX_FUZZ:-clang++-16}" >/dev/null
if [ ${#only[@]} -gt 0 ]; then
  cmake --build "$build" -j2 --target "${only[@]}"
else
  cmake --build "$build" -j2
fi

status=0
while read -r name program seeds glob maxlen; do
  [ -n "$name" ] || continue
  if [ ${#only[@]} -gt 0 ] && [[ ! " ${only[*]} " == *" $name "* ]]; then continue; fi
  work="$build/work/$name"      # the corpus the fuzzer grows; kept between runs
  start="$build/seeds/$name"    # starting inputs, made afresh
  findings="$build/findings/$name"
  rm -rf "$start" && mkdir -p "$work" "$start" "$findings"
  [ "$seeds" != "-" ] && "$seeds" "$start"
  # Every input that ever made a target fail stays a starting input (and a test fixture).
  [ -d "$root/tests/hardening/data/fuzz/$name" ] && cp "$root/tests/hardening/data/fuzz/$name"/* "$start/" 2>/dev/null
  if [ "$glob" != "-" ]; then
    find "$corpus" -maxdepth 1 -name "$glob" -exec cp {} "$start/" \;
  fi
  echo "== $name: ${seconds}s from $(ls "$start" | wc -l) starting inputs"
  limit=()
  [ -n "${maxlen:-}" ] && [ "$maxlen" != "-" ] && limit=(-max_len="$maxlen")
  if ! "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "${limit[@]}" \
      -artifact_prefix="$findings/" "$work" "$start" 2>"$build/$name.log"; then
    status=1
    echo "== $name: FINDING (see $build/$name.log and $findings/)"
  fi
  grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ +DONE)" "$build/$name.log" | sed "s/^/   /" || true
done < "$build/targets.txt"
exit $status
