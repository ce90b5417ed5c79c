#!/usr/bin/env bash
# Installs what is missing, builds the release of the timer and writes its
# Debian package to build/package/tovotimer_<version>_amd64.deb, with the
# dependencies read off the binary by dpkg-shlibdeps.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh dpkg-dev file

cmake -S . -B build/package-build -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTOVO_BUILD_TESTS=OFF -DTOVO_BUILD_BENCHES=OFF
cmake --build build/package-build --target tovotimer
(cd build/package-build && cpack -G DEB -B "$PWD/../package" >cpack.log) || { cat build/package-build/cpack.log; exit 1; }
rm -rf build/package/_CPack_Packages
ls -l build/package/*.deb
