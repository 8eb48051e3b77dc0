#!/usr/bin/env bash
# build.sh <tree> [cmake options...]: configures and builds one build tree under build/.
set -euo pipefail
cd "$(dirname "$0")/.."
tree=$1
shift
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B "build/$tree" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "build/$tree" -j "$jobs"
