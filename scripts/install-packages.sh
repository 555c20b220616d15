#!/usr/bin/env bash
# Installs those of the given Debian packages that are missing, with sudo when not root,
# waiting for the package manager while another program uses it (see apt-get.sh).
#
#   scripts/install-packages.sh PACKAGE...
set -euo pipefail

apt_get="$(dirname "$0")/apt-get.sh"

missing=()
for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    "$apt_get" update -q
    "$apt_get" install -y -q --no-install-recommends "${missing[@]}"
fi
