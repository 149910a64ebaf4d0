#!/usr/bin/env bash
# Runs a libFuzzer target for a while:
#   tools/fuzz.sh NAME SECONDS    one target (NAME as in fuzz/CMakeLists.txt, e.g. bmp)
#   tools/fuzz.sh all SECONDS     every target, SECONDS each
#   tools/fuzz.sh list            the target names
# Builds the targets with clang in build-fuzz (QV_FUZZ_BUILD_DIR) when needed,
# starts each from the seeds fuzz_seeds writes plus the corpus of earlier runs
# (kept in build-fuzz/fuzz/corpus/NAME), and keeps any crashing input in
# build-fuzz/fuzz/crashes/NAME/. Exits 1 when a target found something.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${QV_FUZZ_BUILD_DIR:-$here/build-fuzz}"
jobs="${QV_FUZZ_JOBS:-2}"

targets() {
    sed -n '/^set(QV_FUZZ_TARGETS/,/)/p' "$here/fuzz/CMakeLists.txt" | sed 's/^set(QV_FUZZ_TARGETS//' |
        tr -d '()' | tr ' ' '\n' | grep -v '^$'
}

configure() {
    if [ ! -f "$build/CMakeCache.txt" ]; then
        CC=clang CXX=clang++ cmake -S "$here" -B "$build" -DQV_FUZZ=ON -DQV_WERROR=ON \
            -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1" >/dev/null
    fi
}

run_one() {
    local name=$1 seconds=$2
    local exe="$build/fuzz/fuzz_$name"
    local corpus="$build/fuzz/corpus/$name" seeds="$build/fuzz/seeds/$name" crashes="$build/fuzz/crashes/$name"
    mkdir -p "$corpus" "$seeds" "$crashes"
    local log="$build/fuzz/logs/$name.log"
    mkdir -p "$(dirname "$log")"
    local start=$SECONDS rc=0
    # -timeout: an input that takes this long is a hang, a finding like a crash.
    # The first folder gathers new inputs; the seeds are read only.
    "$exe" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$crashes/" "$corpus" "$seeds" >"$log" 2>&1 || rc=$?
    local execs cov found
    execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || echo "?")
    found=$(find "$crashes" -type f | wc -l)
    printf '%-18s %5ss  %10s runs  cov %-6s  findings %s%s\n' "$name" "$((SECONDS - start))" "$execs" "$cov" \
        "$found" "$([ "$rc" -ne 0 ] && echo "  (exit $rc, see $log)")"
    [ "$rc" -eq 0 ] && [ "$found" -eq 0 ]
}

case "${1:-}" in
list)
    targets
    exit 0
    ;;
"" | -h | --help)
    sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac

name=$1
seconds=${2:-60}
configure
if [ "$name" = all ]; then
    names=$(targets)
else
    targets | grep -qx "$name" || { echo "no fuzz target called $name (tools/fuzz.sh list)" >&2; exit 2; }
    names=$name
fi
build_targets=(fuzz_seeds)
for n in $names; do build_targets+=("fuzz_$n"); done
cmake --build "$build" -j"$jobs" --target "${build_targets[@]}" >/dev/null
"$build/fuzz/fuzz_seeds" "$build/fuzz/seeds"

status=0
for n in $names; do
    run_one "$n" "$seconds" || status=1
done
exit $status
