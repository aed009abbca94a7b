#!/usr/bin/env bash
# Installs what is missing, builds the program (the window, the converter and the command-line
# tool, all in build/bin) and starts the window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default
cmake --build --preset default -j"$(nproc)" --target tapaccordo korvexal tapaccordo-cli
exec build/bin/tapaccordo "$@"
