#!/bin/sh
# Writes cmake/ArdenixTestCosts.txt from the test runs of the build folders: every test and
# every GoogleTest suite that took at least a second, costliest first. A test's time is ctest's
# "Test time" in the folder's last run (LastTest.log); a suite that shares its process with
# others has its own time from GoogleTest's "[----------] N tests from Suite (X ms total)"
# line (the sum of those lines when its cases ran in processes of their own), and a case of 3
# seconds or more from its "[       OK ] Suite.Case (X ms)" line (a very long suite runs each
# case in a process of its own). A test the last run left out (a run of a few tests, a failed
# run cut short) takes ctest's average over the folder's earlier runs (CTestCostData.txt), so
# that the desktop paths keep their costs after a run of the main suite alone; a time of a last
# run beats every average. A name that none of the folders ran keeps its line of the table, so
# that refreshing from the main build alone keeps the sanitizer folders' costs. Run it after
# `make test` when tests were added or grew, and commit the table.
# It also writes cmake/ArdenixTestProcessors.txt, the number of ctest's -j slots each test
# takes, from the cores it kept busy in the folders' last run of
# scripts/measure-test-processors.sh (processors/ of the folder): its processor time and its
# descendants' over its wall time, when it passed. A test of under 1.2 cores takes one slot,
# under 2.2 two, and so on; a name not measured keeps its line.
#   scripts/test-costs.sh [build folders...]   (default build build-asan build-tsan)
set -eu
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || set -- build build-asan build-tsan
table=cmake/ArdenixTestCosts.txt
measured=$(mktemp)
trap 'rm -f "$measured"' EXIT
# Lines "<name> <seconds> <kind>": kind 1 for a time of a last run, 0 for an average.
for folder in "$@"; do
    log=$folder/Testing/Temporary/LastTest.log
    [ -f "$log" ] && awk '
        /^[0-9]+\/[0-9]+ Test: / { test = $3 }
        /^Test time = / { print test, $4, 1 }
        # A suite split over processes (a case in each) adds up their times.
        /^\[----------\] [0-9]+ tests? from [^ ]+ \([0-9]+ ms total\)$/ {
            suite[$5] += substr($6, 2) / 1000
        }
        # A case of 3 seconds or more, for a suite that runs each case in a process of its own.
        /^\[ +(OK|FAILED) +\] [^ ]+ \([0-9]+ ms\)$/ && substr($(NF - 1), 2) >= 3000 {
            print $(NF - 2), substr($(NF - 1), 2) / 1000, 1
        }
        END { for (name in suite) print name, suite[name], 1 }' "$log"
    averages=$folder/Testing/Temporary/CTestCostData.txt
    [ -f "$averages" ] && awk '/^---/ { exit } NF == 3 { print $1, $3, 0 }' "$averages"
done | awk '
    { key = $1 }
    !(key in kind) || $3 > kind[key] || ($3 == kind[key] && $2 > cost[key]) {
        kind[key] = $3
        cost[key] = $2
    }
    END { for (n in cost) print n, cost[n] }' >"$measured"
{
    sed -n '/^#/p' "$table"
    {
        awk '$2 >= 1 { printf "%s %.1f\n", $1, $2 }' "$measured"
        # The table's lines of the names not measured now.
        awk 'FILENAME == ARGV[1] { ran[$1] = 1; next } !/^#/ && !($1 in ran)' "$measured" "$table"
    } | sort -k2,2 -rn -k1,1
} >"$table.new"
mv "$table.new" "$table"

# Lines "<name> <slots> <cores>".
slots=cmake/ArdenixTestProcessors.txt
for folder in "$@"; do
    log=$folder/processors/Testing/Temporary/LastTest.log
    # Only a passed test counts: a failed one may have spent its time waiting for what never
    # came.
    [ -f "$log" ] && awk '
        /^[0-9]+\/[0-9]+ Test: / { test = $3; cores = "" }
        /^\[ processors \] / { cores = $(NF - 1) }
        /^Test Passed\.$/ && cores != "" { printf "%s %d %.2f\n", test, cores + 0.8, cores }' "$log"
done | awk '
    # A test measured in more than one folder takes its busiest run.
    !($1 in cores) || $3 > cores[$1] {
        slots[$1] = $2 < 1 ? 1 : $2
        cores[$1] = $3
    }
    END { for (n in cores) print n, slots[n], cores[n] }' >"$measured"
{
    sed -n '/^#/p' "$slots"
    {
        cat "$measured"
        awk 'FILENAME == ARGV[1] { ran[$1] = 1; next } !/^#/ && !($1 in ran)' "$measured" "$slots"
    } | sort -k3,3 -rn -k1,1
} >"$slots.new"
mv "$slots.new" "$slots"
