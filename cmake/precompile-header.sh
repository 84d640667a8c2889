#!/bin/sh
# precompile-header.sh <output> <compiler> <arguments>...
# Precompiles a header with clang so that its bytes are the same from any build folder: clang
# records the working folder and the output's folder in a precompiled header, so it runs from
# the root folder and writes through standard output. The header replaces <output> whole.
set -eu
output=$1
shift
cd /
"$@" -o - >"$output.part"
mv "$output.part" "$output"
