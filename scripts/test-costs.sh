#!/bin/sh
# Writes cmake/ArdenixTestCosts.txt from the ctest history of the build folders (the times of
# their last runs): every test that took at least a second, costliest first. Run it after
# `make test` when suites were added or grew, and commit the table.
#   scripts/test-costs.sh [build folders...]   (default build build-asan build-tsan)
set -eu
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || set -- build build-asan build-tsan
table=cmake/ArdenixTestCosts.txt
{
    sed -n '/^#/p' "$table"
    for folder in "$@"; do
        data=$folder/Testing/Temporary/CTestCostData.txt
        [ -f "$data" ] && sed '/^---$/,$d' "$data"
    done | awk '$3 >= 1 { printf "%s %.1f\n", $1, $3 }' | sort -k2,2 -rn -k1,1
} >"$table.new"
mv "$table.new" "$table"
