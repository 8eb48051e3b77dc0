#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#  1. the non-window tests in a tree built with AddressSanitizer and UBSan;
#  2. the window tests in a plain tree, on Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)

./scripts/build.sh sanitize -DMORVIS_SANITIZE=ON -DMORVIS_BUILD_GUI=OFF
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/sanitize -j "$jobs" --output-on-failure --timeout 600

./scripts/build.sh release
QT_QPA_PLATFORM=offscreen ctest --test-dir build/release -L gui -j "$jobs" --output-on-failure --timeout 600
echo "All tests passed."
