#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main job on a shipped example.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh release
bin=build/release/bin
if [ -x "$bin/morvis" ]; then
  exec "$bin/morvis" examples/demo.inp
fi
echo "morvis is not built yet: the platform layer and program-wide helpers are in place."
