#!/bin/sh
# Runs the tests of a label (default desktop) of a build folder once, each through
# scripts/processor-use.py, which prints the processor time the test and all its descendants
# took over its wall time. The run is ctest's, in the folder's processors/ subfolder, with the
# tests' own commands, environments, folders and costs, each test counting as one of the -j
# slots (default 3) so that the tests run side by side as they do in a full run. Then run
# scripts/test-costs.sh, which writes from its log how many slots each test takes
# (cmake/ArdenixTestProcessors.txt), and commit the table. Extra arguments go to ctest (-R, -E).
#   scripts/measure-test-processors.sh [build folder] [ctest arguments...]
#   MEASURE_LABEL=desktop MEASURE_JOBS=3
set -eu
cd "$(dirname "$0")/.."
folder=${1:-build}
[ $# -gt 0 ] && shift
label=${MEASURE_LABEL:-desktop}
runs=$folder/processors
mkdir -p "$runs"
ctest --test-dir "$folder" -L "$label" --show-only=json-v1 "$@" |
    python3 -c '
import json
import sys

wrapper = sys.argv[1]
kept = ("COST", "ENVIRONMENT", "LABELS", "TIMEOUT", "WORKING_DIRECTORY")


def bracket(value):
    if isinstance(value, list):
        value = ";".join(value)
    return "[==[" + str(value) + "]==]"


for test in json.load(sys.stdin)["tests"]:
    name = bracket(test["name"])
    print(f"add_test({name} {bracket(wrapper)} " + " ".join(map(bracket, test["command"])) + ")")
    properties = [p["name"] + " " + bracket(p["value"])
                  for p in test["properties"] if p["name"] in kept]
    print(f"set_tests_properties({name} PROPERTIES " + " ".join(properties) + ")")
' "$(pwd)/scripts/processor-use.py" >"$runs/CTestTestfile.cmake"
ctest --test-dir "$runs" -j "${MEASURE_JOBS:-3}" "$@"
