#!/usr/bin/env bash
# Installs what is missing, builds and runs every test in one tree built with
# AddressSanitizer and UBSan. The window tests run on Qt's offscreen platform;
# leaks inside the system's font and GL libraries are not ours (lsan.supp).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)

./scripts/build.sh ci -DMORVIS_SANITIZE=ON -DMORVIS_BUILD_GUI=ON -DMORVIS_BUILD_BENCHMARKS=OFF
export UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build/ci -j "$jobs" --output-on-failure --timeout 600
echo "All tests passed."
