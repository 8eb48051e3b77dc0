#!/usr/bin/env bash
# build.sh <tree> [cmake options...]: configures and builds one build tree under build/.
set -euo pipefail
cd "$(dirname "$0")/.."
tree=$1
shift
jobs=$(nproc 2>/dev/null || echo 2)
# Unity batches: each batch parses the standard headers once, which more than
# halves the build on a small machine.
cmake -S . -B "build/$tree" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=8 "$@" >/dev/null
cmake --build "build/$tree" -j "$jobs"
