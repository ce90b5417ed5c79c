#!/usr/bin/env bash
# Installs what is missing, builds the timer and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh fonts-noto-cjk

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/release --target tovotimer
exec build/release/src/app/tovotimer "$@"
