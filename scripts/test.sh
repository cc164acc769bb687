#!/usr/bin/env bash
# Installs what is missing, builds Forkwright and runs every test:
# the full suite, the core suite under AddressSanitizer and UBSan, and a short run of each fuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --test

jobs=$(nproc)

cmake --preset debug
cmake --build --preset debug -j "$jobs"
ctest --preset debug -j "$jobs"

cmake --preset asan
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
bash scripts/run-fuzzers.sh build/fuzz "${FW_FUZZ_SECONDS:-20}"
