#!/usr/bin/env bash
# Runs every test: the Linux Release build that setup.sh made, under a private X display;
# the Windows build (cross-built, or brought up to date, by build-windows.sh) under Wine;
# then the sanitizer builds (ThreadSanitizer, AddressSanitizer with
# UndefinedBehaviorSanitizer) and a one-minute fuzzing run of the state reader.
#
#   scripts/test.sh           everything
#   scripts/test.sh --quick   the Linux Release tests only
set -euo pipefail

cd "$(dirname "$0")/.."

# Test programs run side by side, one per core; those that share the display take turns
# (see tests/CMakeLists.txt).
jobs="$(nproc)"

scripts/with-display.sh ctest --test-dir build --output-on-failure -j "$jobs"

if [ "${1:-}" = "--quick" ]; then
    exit 0
fi

scripts/build-windows.sh
scripts/test-windows.sh -j "$jobs"

# The fuzzer shares the AddressSanitizer build, which already carries its coverage
# flags; like it, unoptimised, so that the whole run stays short.
CORVEL_ASAN_BUILD_DIR=build-asan scripts/sanitize.sh tsan asan
CORVEL_FUZZ_BUILD_DIR=build-asan CORVEL_OPTIMISE_CHECKS=OFF scripts/fuzz.sh 60
CORVEL_FUZZ_BUILD_DIR=build-asan CORVEL_OPTIMISE_CHECKS=OFF CORVEL_FUZZ_TARGET=playback scripts/fuzz.sh 30
