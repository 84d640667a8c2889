#!/bin/sh
# Writes cmake/ArdenixTestCosts.txt from the ctest history of the build folders (the times of
# their last runs): every test that took at least a second, costliest first. A test that none
# of the folders ran keeps its line of the table, so that refreshing from the main build alone
# keeps the sanitizer folders' costs. Run it after `make test` when suites were added or grew,
# and commit the table.
#   scripts/test-costs.sh [build folders...]   (default build build-asan build-tsan)
set -eu
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || set -- build build-asan build-tsan
table=cmake/ArdenixTestCosts.txt
measured=$(mktemp)
trap 'rm -f "$measured"' EXIT
for folder in "$@"; do
    data=$folder/Testing/Temporary/CTestCostData.txt
    [ -f "$data" ] && sed '/^---$/,$d' "$data"
done | awk '{ print $1, $3 }' >"$measured"
{
    sed -n '/^#/p' "$table"
    {
        awk '$2 >= 1 { printf "%s %.1f\n", $1, $2 }' "$measured"
        # The table's lines of the tests not measured now.
        awk 'NR == FNR { ran[$1] = 1; next } !/^#/ && !($1 in ran)' "$measured" "$table"
    } | sort -k2,2 -rn -k1,1
} >"$table.new"
mv "$table.new" "$table"
