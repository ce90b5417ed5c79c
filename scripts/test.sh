#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and
# runs every test; then runs the fuzz targets of the file parsers for a
# minute each, and builds the program and its tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer and runs them once more.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh

export QT_QPA_PLATFORM=offscreen

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVO_WERROR=ON
cmake --build build/release
ctest --test-dir build/release --output-on-failure

# The file parsers under libFuzzer (clang), each for 60 s from its seed
# corpus: any crash, leak, hang or broken round trip fails the run.
cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTOVO_WERROR=ON -DTOVO_FUZZ=ON -DTOVO_BUILD_APP=OFF -DTOVO_BUILD_TESTS=OFF -DTOVO_BUILD_BENCHES=OFF
cmake --build build/fuzz
for parser in settings results; do
  work=build/fuzz/corpus/$parser
  log=build/fuzz/$parser-fuzz.log
  mkdir -p "$work"
  echo "Fuzzing the $parser parser for 60 s"
  if ! "build/fuzz/fuzz/tovo_fuzz_$parser" -max_total_time=60 -rss_limit_mb=2048 -timeout=10 \
      -max_len=8192 -print_final_stats=1 -artifact_prefix=build/fuzz/ "$work" "fuzz/corpus/$parser" \
      >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "The $parser fuzz target failed; its input is saved in build/fuzz/." >&2
    exit 1
  fi
  grep -E '^Done [0-9]+ runs' "$log"
done

# The window's and the keyboard's tests run here too, offscreen, so that a
# use after free in a page or the keyboard layer fails the run.
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOVO_WERROR=ON \
  -DTOVO_SANITIZE=ON -DTOVO_BUILD_APP=ON -DTOVO_BUILD_BENCHES=OFF
cmake --build build/sanitize
ctest --test-dir build/sanitize --output-on-failure
