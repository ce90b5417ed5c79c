#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and
# runs every test; then builds the tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer and runs them once more.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh xvfb xauth

export QT_QPA_PLATFORM=offscreen

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVO_WERROR=ON
cmake --build build/release
ctest --test-dir build/release --output-on-failure

cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOVO_WERROR=ON \
  -DTOVO_SANITIZE=ON -DTOVO_BUILD_APP=OFF -DTOVO_BUILD_BENCHES=OFF
cmake --build build/sanitize
ctest --test-dir build/sanitize --output-on-failure
