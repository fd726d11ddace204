#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures and builds into build/ (Ninja, release with debug info).
# Usage: build.sh [target...]   (no target: everything, tests and benchmarks included)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# Paths relative to the tree, so that a compiler cache serves every clone of it.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$top}"
"$top/scripts/install-deps.sh"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
targets=()
for target in "$@"; do
    targets+=(--target "$target")
done
cmake --build "$top/build" "${targets[@]}"
