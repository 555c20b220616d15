#!/usr/bin/env bash
# Installs what Corvel needs from Debian, builds it in Release and installs the VST3
# bundle into ~/.vst3. Safe to run again: it only rebuilds what changed.
set -euo pipefail

cd "$(dirname "$0")/.."

packages=(
    # build
    cmake ninja-build g++ pkg-config ccache juce-modules-source
    # tests: GoogleTest, a display for the editor, fonts for its text
    libgtest-dev libbenchmark-dev xvfb xauth x11-utils fonts-dejavu-core
    # sanitizer and fuzzing builds (clang's libFuzzer and runtimes)
    clang libclang-rt-14-dev
    # a real DAW's plug-in scanner, used as an outside check of the bundle
    ardour
)

scripts/install-packages.sh "${packages[@]}"

export CCACHE_BASEDIR="$PWD"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build

bundle=build/Corvel_artefacts/Release/VST3/Corvel.vst3
mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/Corvel.vst3"
cp -R "$bundle" "$HOME/.vst3/"
echo "Installed $HOME/.vst3/Corvel.vst3"
