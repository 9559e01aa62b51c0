#!/usr/bin/env bash
# Configures and builds one flavour into build/<name>.
#   scripts/build.sh release    normal build (g++)
#   scripts/build.sh asan       AddressSanitizer + UndefinedBehaviorSanitizer (clang, with the fuzz target)
set -euo pipefail
cd "$(dirname "$0")/.."
flavour=${1:-release}
jobs=$(nproc)
case "$flavour" in
  release)
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVEX_WERROR=ON ;;
  asan)
    cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARVEX_WERROR=ON \
      -DCMAKE_CXX_COMPILER=clang++-14 -DTARVEX_SANITIZE=ON -DTARVEX_FUZZ=ON -DTARVEX_BENCH=OFF ;;
  *) echo "unknown flavour: $flavour" >&2; exit 2 ;;
esac
cmake --build "build/$flavour" -j"$jobs"
