#!/usr/bin/env bash
# The monkey test with new seeds: runs of RUN_SECONDS (120 by default) one after another until
# SECONDS (600 by default) are spent, each with a seed of its own that it prints.
# Usage: scripts/monkey.sh [SECONDS] [BUILD_DIR] [monkey options...]
#   BUILD_DIR: build (default) or build-asan, whose pindora and pindora-monkey are used;
#   monkey options, e.g. --keep-going or --compositor, go to every run.
# Lists the seeds that found something at the end (their files stay in /tmp/pindora_monkey_*).
# Exits non-zero when any run found something or could not start.
set -uo pipefail
cd "$(dirname "$0")/.."
total=${1:-600}
build=${2:-build}
shift $(($# < 2 ? $# : 2))
runSeconds=${RUN_SECONDS:-120}
monkey=$build/tests/monkey/pindora-monkey
program=$build/app/pindora
if [ ! -x "$monkey" ] || [ ! -x "$program" ]; then
    echo "monkey: build $monkey and $program first (cmake --build $build --target pindora-monkey)" >&2
    exit 2
fi

# The sanitizer builds' settings when not given (scripts/sanitizer-tests.sh gives them).
supp=$PWD/scripts/sanitizers
export ASAN_OPTIONS=${ASAN_OPTIONS:-"abort_on_error=1:halt_on_error=1:detect_leaks=1:check_initialization_order=1:fast_unwind_on_malloc=0"}
export LSAN_OPTIONS=${LSAN_OPTIONS:-"suppressions=$supp/lsan.supp:print_suppressions=0"}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-"halt_on_error=1:print_stacktrace=1"}

start=$(date +%s)
failed=()
runs=0
while :; do
    left=$((total - ($(date +%s) - start)))
    [ "$left" -ge 10 ] || break
    seconds=$((left < runSeconds ? left : runSeconds))
    # The monkey picks the seed and prints it first.
    out=$(mktemp)
    "$monkey" --program "$program" --duration "$seconds" "$@" 2>&1 | tee "$out"
    rc=${PIPESTATUS[0]}
    seed=$(sed -n 's/^pindora-monkey: seed \([0-9]*\) (replay.*/\1/p' "$out" | head -1)
    rm -f "$out"
    runs=$((runs + 1))
    [ "$rc" -eq 0 ] || failed+=("seed ${seed:-?}: exit $rc")
done

echo "---- monkey: $runs runs in $(($(date +%s) - start)) s, ${#failed[@]} with findings"
for line in "${failed[@]}"; do echo "  $line"; done
[ ${#failed[@]} -eq 0 ]
