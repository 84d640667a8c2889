#!/usr/bin/env bash
# Measures what CI pays for the current commit on this machine, pinned to two cores:
#   1. a cold build in a fresh clone, with an empty temporary compiler cache;
#   2. the test run of that clone (`make test` once the build is done);
#   3. a warm CI run: `make test` in a second clone, which finds the first clone's
#      compilations in the cache, and the cache's hit rate for it.
# Times are wall time and processor time (user + system, all processes). Only the project's
# own cache settings count: the user's ccache.conf is not read.
# Usage: scripts/ci-time.sh [cores]   (cores for taskset, default 0,1)
set -euo pipefail
cores=${1:-0,1}
jobs=$(( $(tr ',' '\n' <<<"$cores" | wc -l) ))
source_root=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
work=$(mktemp -d /tmp/ardenix-ci-time.XXXXXX)
trap 'rm -rf "$work"' EXIT

export CCACHE_DIR=$work/ccache
export CCACHE_CONFIGPATH=$work/ccache.conf
: >"$CCACHE_CONFIGPATH"
# The tests read the shared real-game fixtures beside the checkout; the clones see them
# beside themselves as well, as CI's clone does.
shared=$(dirname "$source_root")/shared
[ -d "$shared" ] && ln -s "$shared" "$work/shared"
git clone -q "$source_root" "$work/first"
git clone -q "$source_root" "$work/second"

results=()
# measure <label> <folder> <make target>: runs the target pinned to the cores.
measure() {
    local label=$1 folder=$2 target=$3 wall user sys
    local TIMEFORMAT='%R %U %S'
    if ! { time taskset -c "$cores" make -C "$folder" "$target" JOBS="$jobs" \
               >"$work/$label.log" 2>&1; } 2>"$work/$label.time"; then
        echo "$label failed; its output:" >&2
        tail -50 "$work/$label.log" >&2
        exit 1
    fi
    read -r wall user sys <"$work/$label.time"
    results+=("$(awk -v l="$label" -v w="$wall" -v u="$user" -v s="$sys" 'BEGIN {
        printf "%-12s %5.0f s wall  %6.0f s CPU (user %.0f + sys %.0f)", l, w, u + s, u, s }')")
    echo "${results[-1]}"
}

echo "Commit $(git -C "$work/first" log -1 --format='%h %s')"
echo "Cores $cores, $jobs jobs; compiler cache in $CCACHE_DIR"
measure "cold build" "$work/first" build
measure "tests" "$work/first" test
ccache -z >/dev/null
measure "warm build" "$work/second" build
ccache -s | sed -n '/Cacheable/,/Misses/p'
measure "warm tests" "$work/second" test
echo
printf '%s\n' "${results[@]}"
