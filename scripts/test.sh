#!/usr/bin/env bash
# Installs what is missing, builds everything (warnings as errors) and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default -DTAPACCORDO_WERROR=ON
cmake --build --preset default -j"$(nproc)"
ctest --preset default -j"$(nproc)"
