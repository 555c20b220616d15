#!/usr/bin/env bash
# Runs one of the two libFuzzer targets for a bounded time, built with clang, libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer in build-fuzz:
#   state     (default) the state chunk and preset reader, from a seed corpus of real
#             state chunks and presets;
#   playback  the sequencer against the per-sample reference playback, on scenarios
#             made from the input's bytes.
#
#   [CORVEL_FUZZ_TARGET=playback] scripts/fuzz.sh [seconds [libFuzzer options...]]
#                                                             seconds: default 60
#
# For a long run give more seconds, and libFuzzer's own options after them, e.g.
#   scripts/fuzz.sh 3600                        one hour
#   scripts/fuzz.sh 3600 -fork=4                one hour on four processes
#
# The corpus grows in build-fuzz/fuzz/corpus (playback: playback-corpus) and is kept
# between runs. Any crash, leak, sanitizer report, failed check or hang (10 s for one
# input) stops the run with a non-zero exit status and leaves the input that caused it
# in build-fuzz/fuzz/findings/ (playback: playback-findings/); replay it with
#   build-fuzz/fuzz/state_fuzzer <that file>   or   build-fuzz/fuzz/playback_fuzzer <that file>
set -euo pipefail

cd "$(dirname "$0")/.."

seconds="${1:-60}"
shift || true
build="${CORVEL_FUZZ_BUILD_DIR:-build-fuzz}"
target="${CORVEL_FUZZ_TARGET:-state}"

case "$target" in
    state|playback) ;;
    *) echo "unknown fuzz target: $target (state or playback)" >&2; exit 2 ;;
esac

export CCACHE_BASEDIR="$PWD"

cmake -S . -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCORVEL_BUILD_FUZZERS=ON \
    -DCORVEL_SANITIZERS=address,undefined \
    -DCORVEL_OPTIMISE_CHECKS="${CORVEL_OPTIMISE_CHECKS:-ON}"

# Undefined behaviour already stops the run (the build does not recover from it); this
# adds the stack to its report.
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"

if [ "$target" = playback ]; then
    cmake --build "$build" --target playback_fuzzer

    corpus="$build/fuzz/playback-corpus"
    findings="$build/fuzz/playback-findings"
    mkdir -p "$corpus" "$findings"

    # Inputs of any length up to the limit from the start: longer inputs make longer
    # scenarios, which is where the interesting states are.
    exec "$build/fuzz/playback_fuzzer" "$corpus" \
        -max_total_time="$seconds" \
        -max_len=4096 \
        -len_control=0 \
        -timeout=10 \
        -artifact_prefix="$findings/" \
        -print_final_stats=1 \
        "$@"
fi

cmake --build "$build" --target state_fuzzer fuzz_seed_maker

seeds="$build/fuzz/seeds"
corpus="$build/fuzz/corpus"
findings="$build/fuzz/findings"

rm -rf "$seeds"
mkdir -p "$seeds" "$corpus" "$findings"

# The fuzzer keeps the presets folder its processors make in a home of this run's own.
CORVEL_FUZZ_HOME="$(mktemp -d "${TMPDIR:-/tmp}/corvel-fuzz-home.XXXXXX")"
export CORVEL_FUZZ_HOME
trap 'rm -rf "$CORVEL_FUZZ_HOME"' EXIT
"$build/fuzz/fuzz_seed_maker" "$seeds"

# Some inputs open the editor: on a display of this run's own, so that the run never
# draws on, nor ends with, a display it did not make.
scripts/with-display.sh "$build/fuzz/state_fuzzer" "$corpus" "$seeds" \
    -dict=fuzz/state.dict \
    -max_total_time="$seconds" \
    -max_len=16384 \
    -timeout=10 \
    -artifact_prefix="$findings/" \
    -print_final_stats=1 \
    "$@"
