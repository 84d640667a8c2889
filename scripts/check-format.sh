#!/usr/bin/env bash
# Fails, naming each file, when a C++ source or header differs from .clang-format.
# Uses the clang-format that packages.txt installs (Debian's), so every machine agrees.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
  echo "clang-format is not installed (see packages.txt)" >&2
  exit 1
fi
# Each clang-format start loads the large clang libraries, which costs more than checking
# dozens of files: one process per core, each with an equal share of the files.
jobs=$(nproc)
files=$(git ls-files '*.h' '*.cpp' | wc -l)
unformatted=$(git ls-files -z '*.h' '*.cpp' |
  xargs -0 -P "$jobs" -n $(((files + jobs - 1) / jobs)) clang-format --dry-run 2>&1 |
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
if [[ -n "$unformatted" ]]; then
  echo "These files differ from .clang-format (run: make format):" >&2
  echo "$unformatted" >&2
  exit 1
fi
echo "Formatting: every C++ file matches .clang-format."
