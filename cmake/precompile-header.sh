#!/bin/sh
# precompile-header.sh <output> <compiler> <arguments>...
# Precompiles a header with clang so that its bytes are the same from any build folder: clang
# records the working folder and the output's folder in a precompiled header, so it runs from
# the root folder and writes through standard output. The header replaces <output> whole;
# <output>.sum beside it holds the header's checksum, which the compiler cache hashes into each
# compilation that reads the header in place of its many megabytes.
set -eu
output=$1
shift
cd /
"$@" -o - >"$output.part"
sha256sum <"$output.part" >"$output.sum"
mv "$output.part" "$output"
