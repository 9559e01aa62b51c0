#!/usr/bin/env bash
# Builds the normal flavour and runs the benchmarks. Speed targets live here,
# never in the timed tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh release
echo "=== reply parser"
build/release/bench/bench_analyzedata
echo "=== start-up of the station against a minimal Qt Quick program"
build/release/bench/bench_startup build/release/bin/Tarvex build/release/bench/minimal_quick 9
echo "=== updater: download against curl, memory, unpacking against unzip"
build/release/bench/bench_download "${TARVEX_BENCH_MB:-200}"
