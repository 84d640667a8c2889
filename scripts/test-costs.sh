#!/bin/sh
# Writes cmake/ArdenixTestCosts.txt from the last test runs of the build folders (ctest's
# LastTest.log): every test and every GoogleTest suite that took at least a second, costliest
# first. A test's time is ctest's "Test time"; a suite that shares its process with others has
# its own time from GoogleTest's "[----------] N tests from Suite (X ms total)" line. A name
# that none of the folders ran keeps its line of the table, so that refreshing from the main
# build alone keeps the sanitizer folders' costs. Run it after `make test` when suites were
# added or grew, and commit the table.
#   scripts/test-costs.sh [build folders...]   (default build build-asan build-tsan)
set -eu
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || set -- build build-asan build-tsan
table=cmake/ArdenixTestCosts.txt
measured=$(mktemp)
trap 'rm -f "$measured"' EXIT
for folder in "$@"; do
    log=$folder/Testing/Temporary/LastTest.log
    [ -f "$log" ] && awk '
        /^[0-9]+\/[0-9]+ Test: / { test = $3 }
        /^Test time = / { print test, $4 }
        /^\[----------\] [0-9]+ tests? from [^ ]+ \([0-9]+ ms total\)$/ {
            print $5, substr($6, 2) / 1000
        }' "$log"
done | awk '{ if (!($1 in cost) || $2 > cost[$1]) cost[$1] = $2 } END { for (n in cost) print n, cost[n] }' >"$measured"
{
    sed -n '/^#/p' "$table"
    {
        awk '$2 >= 1 { printf "%s %.1f\n", $1, $2 }' "$measured"
        # The table's lines of the names not measured now.
        awk 'NR == FNR { ran[$1] = 1; next } !/^#/ && !($1 in ran)' "$measured" "$table"
    } | sort -k2,2 -rn -k1,1
} >"$table.new"
mv "$table.new" "$table"
