#!/usr/bin/env bash
# Checking builds of the engine, each in a build folder of its own:
#   tsan  ThreadSanitizer over the concurrency test (playback racing edits, reads and
#         state calls);
#   asan  AddressSanitizer and UndefinedBehaviorSanitizer over every test program but
#         the host checks (which load the Release bundle), under a private X display.
#         The build also carries the fuzzers' coverage flags, so scripts/fuzz.sh can
#         share it (CORVEL_FUZZ_BUILD_DIR).
# Usage: scripts/sanitize.sh [step...]   (default: every step, in the order above)
# Build folders: CORVEL_TSAN_BUILD_DIR (default build-tsan), CORVEL_ASAN_BUILD_DIR
# (default build-asan). Only the targets a step runs are built. Both use clang and
# RelWithDebInfo, which keeps the framework's debug assertions off; CORVEL_SANITIZERS
# then compiles without optimisation and with line tables (see CMakeLists.txt).
set -euo pipefail

cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="$PWD"

tsan_dir="${CORVEL_TSAN_BUILD_DIR:-build-tsan}"
asan_dir="${CORVEL_ASAN_BUILD_DIR:-build-asan}"
jobs="${CORVEL_JOBS:-$(nproc)}"

# Every sanitizer step stops at its first report.
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
export ASAN_OPTIONS="halt_on_error=1 detect_stack_use_after_return=1 strict_string_checks=1 ${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="halt_on_error=1 print_stacktrace=1 ${UBSAN_OPTIONS:-}"

# configure_sanitized DIR SANITIZERS [cmake options]: a clang build with those sanitizers.
configure_sanitized ()
{
    cmake -S . -B "$1" -G Ninja \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang \
        -DCMAKE_CXX_COMPILER=clang++ \
        -DCORVEL_SANITIZERS="$2" \
        -DCORVEL_OPTIMISE_CHECKS=OFF \
        "${@:3}" >/dev/null
}

# run_without_aslr_if_needed COMMAND...: ThreadSanitizer's runtime refuses some address
# layouts that newer kernels hand out ("unexpected memory mapping"); such a run is
# repeated with address randomisation switched off for that one process.
run_without_aslr_if_needed ()
{
    local log
    log="$(mktemp)"

    if "$@" 2>&1 | tee "$log"; then
        rm -f "$log"
        return 0
    fi

    if grep -q "unexpected memory mapping" "$log"; then
        rm -f "$log"
        echo "== repeating without address randomisation"
        setarch "$(uname -m)" -R "$@"
        return
    fi

    rm -f "$log"
    return 1
}

step_tsan ()
{
    echo "== ThreadSanitizer: $tsan_dir"
    configure_sanitized "$tsan_dir" thread
    cmake --build "$tsan_dir" -j "$jobs" --target concurrency_tests
    run_without_aslr_if_needed "$tsan_dir/tests/engine/concurrency_tests"
}

step_asan ()
{
    echo "== AddressSanitizer + UndefinedBehaviorSanitizer: $asan_dir"
    configure_sanitized "$asan_dir" address,undefined -DCORVEL_BUILD_FUZZERS=ON
    cmake --build "$asan_dir" -j "$jobs" --target corvel_tests
    scripts/with-display.sh ctest --test-dir "$asan_dir" --output-on-failure -j "$jobs" -E '^host_'
}

steps=("$@")
if [ ${#steps[@]} -eq 0 ]; then
    steps=(tsan asan)
fi

for step in "${steps[@]}"; do
    if ! declare -F "step_$step" >/dev/null; then
        echo "unknown step: $step" >&2
        exit 2
    fi
done

for step in "${steps[@]}"; do
    "step_$step"
done
