#!/bin/bash
# compile-with.sh <compiler> [<launcher>...] -- <build's compiler> <arguments>...
# Runs one compile step of the build with another compiler: the build's own compiler (the word
# after the separator) is left out and <compiler> takes its place, behind the launcher words
# (the compiler cache and its settings), with the build's arguments unchanged. Set as a
# target's compiler launcher, it gives that target's sources to a second compiler while the
# rest of the build, and every link, keeps the first.
set -eu
compiler=$1
shift
launcher=()
while [[ $# -gt 0 && $1 != -- ]]; do
    launcher+=("$1")
    shift
done
if [[ $# -lt 2 ]]; then
    echo "usage: compile-with.sh <compiler> [<launcher>...] -- <build's compiler> <arguments>..." >&2
    exit 2
fi
shift 2
exec "${launcher[@]}" "$compiler" "$@"
