#!/usr/bin/env bash
# Runs every test of the Release build made by setup.sh, under a private X display.
set -euo pipefail

cd "$(dirname "$0")/.."

scripts/with-display.sh ctest --test-dir build --output-on-failure "$@"
