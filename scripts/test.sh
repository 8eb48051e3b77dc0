#!/usr/bin/env bash
# Installs what is missing, builds and runs every test in one tree built with
# AddressSanitizer and UBSan and warnings as errors (the "ci" preset). The
# window tests run on Qt's offscreen platform; leaks inside the system's font
# and GL libraries are not ours (lsan.supp); the test preset sets both.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)

./scripts/build.sh ci
ctest --preset ci -j "$jobs"
echo "All tests passed."
