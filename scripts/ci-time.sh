#!/usr/bin/env bash
# Measures what CI pays for the current commit on this machine, pinned to the given cores:
#   1. the format check and a cold build in a fresh clone, with an empty temporary compiler
#      cache and an empty record of formatted files;
#   2. the test run of that clone (`make test` once the build is done), with the main suite's
#      wall time (ctest's own figure, the sanitizer passes left out) and its ten slowest
#      entries; the cold build and the test run together are a fresh clone's cold `make test`;
#   3. the desktop paths alone in that clone (`ctest -L desktop`), for their wall time;
#   4. a warm CI run (left out with CI_TIME_WARM=0): `.ci/run`'s steps in a second clone, which
#      finds the first clone's compilations in the cache: the formatting check, then
#      `make test` split into its build and its tests (the package check runs in both as the
#      build's first step), with the cache's hit rate for the build and the sum of the three;
#   5. the cost table refreshed from the first clone's runs (scripts/test-costs.sh) and written
#      into this tree's cmake/ArdenixTestCosts.txt (left alone with CI_TIME_COSTS=0), so that
#      ctest starts the longest entries first on the next fresh clone: commit it when it moved.
# Times are wall time and processor time (user + system, all processes). Only the project's
# own cache settings count: the user's ccache.conf is not read.
# Usage: scripts/ci-time.sh [cores]   (cores for taskset, as taskset reads them: default 0,1;
#        0-7 for eight)
set -euo pipefail
cores=${1:-0,1}
jobs=$(taskset -c "$cores" nproc)
warm=${CI_TIME_WARM:-1}
costs=${CI_TIME_COSTS:-1}
source_root=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
work=$(mktemp -d /tmp/ardenix-ci-time.XXXXXX)
trap 'rm -rf "$work"' EXIT

export CCACHE_DIR=$work/ccache
export CCACHE_CONFIGPATH=$work/ccache.conf
: >"$CCACHE_CONFIGPATH"
git clone -q "$source_root" "$work/first"
git clone -q "$source_root" "$work/second"

results=()
declare -A wall_of cpu_of
warm_wall=0 warm_user=0 warm_sys=0
# record <label> <wall> <user> <sys>: keeps a result line and prints it.
record() {
    results+=("$(awk -v l="$1" -v w="$2" -v u="$3" -v s="$4" 'BEGIN {
        printf "%-14s %5.0f s wall  %6.0f s CPU (user %.0f + sys %.0f)", l, w, u + s, u, s }')")
    echo "${results[-1]}"
}
# measure <label> <folder> <command...>: runs the command in the folder pinned to the cores;
# a label starting with "warm" counts toward the warm CI run.
measure() {
    local label=$1 folder=$2 wall user sys
    shift 2
    local TIMEFORMAT='%R %U %S'
    if ! { time (cd "$folder" && taskset -c "$cores" "$@" >"$work/$label.log" 2>&1); } \
            2>"$work/$label.time"; then
        echo "$label failed; its output:" >&2
        tail -50 "$work/$label.log" >&2
        exit 1
    fi
    read -r wall user sys <"$work/$label.time"
    wall_of[$label]=$wall
    cpu_of[$label]=$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')
    record "$label" "$wall" "$user" "$sys"
    if [[ $label == warm* ]]; then
        read -r warm_wall warm_user warm_sys < <(awk -v a="$warm_wall $warm_user $warm_sys" \
            -v w="$wall" -v u="$user" -v s="$sys" \
            'BEGIN { split(a, t, " "); print t[1] + w, t[2] + u, t[3] + s }')
    fi
}

echo "Commit $(git -C "$work/first" log -1 --format='%h %s')"
echo "Cores $cores, $jobs jobs; compiler cache in $CCACHE_DIR"
# The format check keeps its record of formatted files in the temporary folder too, so the
# second clone finds what the first one checked, as CI's clone finds a developer's check.
format_check=(env XDG_CACHE_HOME="$work/cache" scripts/check-format.sh)
measure "format" "$work/first" "${format_check[@]}"
measure "cold build" "$work/first" make build JOBS="$jobs"
measure "tests" "$work/first" make test JOBS="$jobs"
record "cold make test" "$(awk -v a="${wall_of[cold build]}" -v b="${wall_of[tests]}" \
    'BEGIN { print a + b }')" "$(awk -v a="${cpu_of[cold build]}" -v b="${cpu_of[tests]}" \
    'BEGIN { print a + b }')" 0
main_suite=$(sed -n 's/^Total Test time (real) = *\([0-9.]*\) sec$/\1/p' "$work/tests.log" | head -1)
echo "main suite     ${main_suite} s wall (ctest)"
slowest=$(awk '/^[0-9]+\/[0-9]+ Test: / { test = $3 } /^Test time = / { print $4, test }' \
    "$work/first/build/Testing/Temporary/LastTest.log" | sort -rn | head -10)
# The desktop paths' run below writes its own log over the main run's: a copy keeps the main
# run's suite times for the cost table.
mkdir -p "$work/main-run/Testing/Temporary"
cp "$work/first/build/Testing/Temporary/LastTest.log" "$work/main-run/Testing/Temporary/"
measure "desktop paths" "$work/first/build" ctest -L desktop -j "$((2 * jobs))"
if [ "$warm" != 0 ]; then
    measure "warm format" "$work/second" "${format_check[@]}"
    ccache -z >/dev/null
    measure "warm build" "$work/second" make build JOBS="$jobs"
    ccache -s | sed -n '/Cacheable/,/Misses/p'
    measure "warm tests" "$work/second" make test JOBS="$jobs"
    record "warm CI run" "$warm_wall" "$warm_user" "$warm_sys"
fi
if [ "$costs" != 0 ]; then
    # The main run's log, then the first clone's folders: the desktop paths' run, ctest's
    # averages and the sanitizer passes.
    (cd "$work/first" && scripts/test-costs.sh "$work/main-run" build build-asan build-tsan)
    cp "$work/first/cmake/ArdenixTestCosts.txt" "$source_root/cmake/ArdenixTestCosts.txt"
    echo "cost table refreshed: $(git -C "$source_root" diff --stat -- cmake/ArdenixTestCosts.txt | tail -1)"
fi
echo
printf '%s\n' "${results[@]}"
echo "main suite     ${main_suite} s wall (ctest, without the sanitizer passes)"
echo "The ten slowest entries of the main suite (seconds):"
echo "$slowest"
