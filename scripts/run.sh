#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main job: morvis on the
# shipped example (a PZT-4 disk drawn, meshed and solved by a command file).
# Without a display the same command file runs headless through morvis-run,
# which prints what the command console shows.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh release
bin=build/release/bin
example=examples/pzt_disk.inp
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin/morvis" "$example"
fi
echo "No display: running $example headless."
status=0
"$bin/morvis-run" "$example" || status=$?
# 1 means done with hints (the printed values); only 2 is a failure.
[ "$status" -le 1 ]
