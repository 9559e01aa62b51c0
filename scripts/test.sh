#!/usr/bin/env bash
# Installs what is missing, builds the normal and the sanitizer flavour and
# runs the whole suite in both.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
for flavour in release asan; do
  echo "=== $flavour: build"
  bash scripts/build.sh "$flavour"
  echo "=== $flavour: test"
  (cd "build/$flavour" && ctest -j"$(nproc)" --output-on-failure --timeout 900)
done
echo "all tests passed in both builds"
