#!/usr/bin/env bash
# Checks that every folder of the program includes only folders on the floors below it (or, on
# its own floor, the few it is built on), as docs/architecture.md draws them, and that inside
# commands/ every file includes only files on lower levels. Prints each include that reaches up
# or sideways, and each commands/ file without a level, and exits 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

# Floor of each source folder, lowest first.
declare -A floor=(
  [score]=0
  [files]=1 [formats]=1 [language]=1
  [import/midixml]=2 [import/musicxml]=2 [import/normalize]=2 [voices/map]=2 [voices]=2
  [play/devices]=3 [play]=4 [play/synth]=4 [play/jack]=4 [play/record]=4
  [program]=5 [view]=5
  [commands]=6
  [app/window]=7 [tools/cli]=8 [tools/korvexal]=8
)

# The folder an include path or a source path belongs to: the longest folder name it starts with.
folder_of() {
  local path=$1 best=""
  for folder in "${!floor[@]}"; do
    if [[ $path == "$folder/"* && ${#folder} -gt ${#best} ]]; then best=$folder; fi
  done
  echo "$best"
}

status=0
for own in "${!floor[@]}"; do
  for file in "$own"/*.h "$own"/*.cpp; do
    [ -f "$file" ] || continue
    while IFS= read -r included; do
      target=$(folder_of "$included")
      [ -n "$target" ] || continue
      [ "$target" = "$own" ] && continue
      if (( floor[$target] >= floor[$own] )); then
        echo "check-floors: $file (floor ${floor[$own]}) includes $included (floor ${floor[$target]})"
        status=1
      fi
    done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
  done
done
# Level of each file of commands/ (X.h and X.cpp together), lowest first: a file includes only
# files of lower levels.
declare -A level=(
  [BarNumber]=0 [BeforeReReading]=0 [DeviceLists]=0 [GatheredMessages]=0 [PlayerDevices]=0
  [Readouts]=0 [ReportText]=0 [BalanceCommands]=0 [SoundFontCommand]=0 [HandsByPitch]=0 [PieceAdvice]=0
  [Accompaniment]=1 [MapMenu]=1 [SavePerformanceCommand]=1
  [PlayCommands]=2
  [HandMode]=3 [PracticeCommands]=3
  [OpenMidiCommands]=4 [OpenMusicXmlCommand]=4
  [OpenPiece]=5
  [ReReadPiece]=6
  [HandCommands]=7
  [ImportOptionCommands]=8 [PieceRecall]=8
  [WindowCommands]=9
)

for file in commands/*.h commands/*.cpp; do
  [ -f "$file" ] || continue
  own=$(basename "${file%.*}")
  if [ -z "${level[$own]+set}" ]; then
    echo "check-floors: $file has no level in commands/ (add it to the table in $0)"
    status=1
    continue
  fi
  while IFS= read -r included; do
    target=$(basename "${included%.*}")
    [ "$target" = "$own" ] && continue
    if [ -z "${level[$target]+set}" ] || (( level[$target] >= level[$own] )); then
      echo "check-floors: $file (level ${level[$own]} in commands/) includes $included (level ${level[$target]:-none})"
      status=1
    fi
  done < <(sed -n 's/^#include "commands\/\([^"]*\)".*/\1/p' "$file")
done
[ $status -eq 0 ] && echo "check-floors: every include reaches only lower floors, and inside commands/ only lower levels"
exit $status
