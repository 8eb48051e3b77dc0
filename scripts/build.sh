#!/usr/bin/env bash
# build.sh <preset> [cmake options...]: configures and builds one tree of
# CMakePresets.json (default: build/dev, ci: build/ci, release: build/release,
# bench: build/bench); the options are added to the preset's at configure.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=$1
shift
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset "$preset" "$@" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
