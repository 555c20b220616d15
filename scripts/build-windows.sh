#!/usr/bin/env bash
# Cross-builds the Windows x64 VST3 (and its test programs) with Debian's MinGW-w64.
#
#   scripts/build-windows.sh            installs what it needs, builds in build-windows
#
# The bundle lands in build-windows/Corvel_artefacts/Release/VST3/Corvel.vst3; on Windows
# copy that folder into C:\Program Files\Common Files\VST3. The module inside it links the
# C++ runtime, winpthread, zlib, libpng and libjpeg statically and imports only Windows's
# own DLLs. Safe to run again: it only rebuilds what changed.
#
# Debian's JUCE leaves out the framework's own copies of zlib, libpng and libjpeg and uses
# the system's; Debian ships zlib for MinGW but neither image library, so both are built
# here, once, as static MinGW libraries from Debian's source packages.
set -euo pipefail

cd "$(dirname "$0")/.."

build="${CORVEL_WINDOWS_BUILD_DIR:-build-windows}"
deps="$build/deps"
toolchain="$PWD/cmake/mingw-w64-x86_64.toolchain.cmake"

packages=(
    # the framework, the cross compilers (posix threads), zlib for MinGW, and the tools
    # to unpack sources
    juce-modules-source mingw-w64 g++-mingw-w64-x86-64-posix libz-mingw-w64-dev dpkg-dev
    cmake ninja-build ccache
    # Wine runs the Windows test programs; Xvfb gives those that draw a display
    wine wine64 wine64-preloader fonts-wine xvfb xauth x11-utils
    # GoogleTest's sources, built here for MinGW
    googletest
)

scripts/install-packages.sh "${packages[@]}"

# Debian's JUCE CMake package, which the cross build's root path would otherwise hide.
juce_dir="$(dirname "$(dpkg -L juce-modules-source | grep '/JUCEConfig.cmake$' | head -n 1)")"

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi

# ------------------------------------------------------------------------------
# Source packages. deb-src is switched on for the download only, by the Types line of the
# system's own Debian sources file, and put back afterwards whatever happens.
sources_file=/etc/apt/sources.list.d/debian.sources
sources_backup=""

restore_sources()
{
    if [ -n "$sources_backup" ]; then
        "${sudo_cmd[@]}" cp "$sources_backup" "$sources_file"
        rm -f "$sources_backup"
        sources_backup=""
        scripts/apt-get.sh update -q > /dev/null || true
    fi
}

enable_source_packages()
{
    if apt-cache showsrc zlib 2>/dev/null | grep -q '^Package:'; then
        return
    fi

    if [ ! -f "$sources_file" ] || ! grep -q '^Types: deb$' "$sources_file"; then
        echo "Cannot switch on deb-src: $sources_file has no plain 'Types: deb' line." >&2
        exit 1
    fi

    sources_backup="$(mktemp)"
    cp "$sources_file" "$sources_backup"
    trap restore_sources EXIT
    "${sudo_cmd[@]}" sed -i 's/^Types: deb$/Types: deb deb-src/' "$sources_file"
    scripts/apt-get.sh update -q > /dev/null
}

# fetch_source <source package> <folder>: unpacks the newest version whose Debian source
# package downloads whole into <folder>, patches applied. The archive sometimes serves a
# version's upstream tarball but not its .dsc and Debian patch; when no version comes whole,
# the upstream tarball that did arrive is unpacked instead.
fetch_source()
{
    local package="$1" target="$2" downloads="$deps/downloads/$1" version

    rm -rf "$downloads" "$target"
    mkdir -p "$downloads"

    for version in $(apt-cache showsrc "$package" | sed -n 's/^Version: //p' | sort -r -V -u); do
        (cd "$downloads" && apt-get source --download-only -q "$package=$version" > /dev/null 2>&1) || true

        local dsc
        dsc="$(ls "$downloads"/*.dsc 2>/dev/null | head -n 1 || true)"

        if [ -n "$dsc" ] && (cd "$downloads" && dpkg-source -x "$(basename "$dsc")" unpacked > /dev/null 2>&1); then
            mv "$downloads/unpacked" "$target"
            echo "Using $package $version"
            return
        fi

        rm -f "$downloads"/*.dsc "$downloads"/*.debian.tar.*
    done

    local tarball
    tarball="$(ls "$downloads"/*.orig.tar.* 2>/dev/null | head -n 1 || true)"

    if [ -z "$tarball" ]; then
        echo "Could not download the sources of $package." >&2
        exit 1
    fi

    mkdir -p "$target"
    tar -xf "$tarball" -C "$target" --strip-components=1
    echo "Using the upstream sources of $package ($(basename "$tarball"))"
}

# build_dependency <source folder> <cmake options...>: a static Release build into $prefix.
build_dependency()
{
    local source="$1"
    shift
    cmake -S "$source" -B "$source-build" -G Ninja -Wno-dev \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        "$@" > "$source-build.log"
    cmake --build "$source-build" >> "$source-build.log"
    cmake --install "$source-build" >> "$source-build.log"
}

prefix="$PWD/$deps/prefix"

if [ ! -f "$prefix/lib/libpng.a" ] || [ ! -f "$prefix/lib/libjpeg.a" ]; then
    enable_source_packages
    fetch_source libpng1.6 "$deps/libpng"
    fetch_source libjpeg-turbo "$deps/libjpeg-turbo"
    restore_sources

    mingw_zlib=/usr/x86_64-w64-mingw32

    build_dependency "$deps/libpng" \
        -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
        -DZLIB_INCLUDE_DIR="$mingw_zlib/include" -DZLIB_LIBRARY="$mingw_zlib/lib/libz.a"

    build_dependency "$deps/libjpeg-turbo" \
        -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF

    # JUCE reads libjpeg's internal declarations too, as Debian's own package allows.
    cp "$deps/libjpeg-turbo/jpegint.h" "$prefix/include/"
fi

# ------------------------------------------------------------------------------
export CCACHE_BASEDIR="$PWD"

cmake -S . -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release \
    -DJUCE_DIR="$juce_dir" \
    -DCORVEL_WINDOWS_DEPENDENCIES="$prefix"
cmake --build "$build"

echo "Built $build/Corvel_artefacts/Release/VST3/Corvel.vst3"
