#!/usr/bin/env bash
# clang-tidy over the program's own sources (not the tests, tools or benchmarks), once, with the
# checks in .clang-tidy; fails on any finding. Needs a configured build (compile_commands.json).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
run-clang-tidy -quiet -p "$build" -j"$(nproc)" \
  "^$PWD/((app|base|feed|gfx|net|regex|skin|platform)/.*|assets/[^/]*)\.cpp$"
