#!/usr/bin/env bash
# Fails, naming each file, when a C++ source or header differs from .clang-format.
# Uses the clang-format that packages.txt installs (Debian's), so every machine agrees.
#
# Checking every file costs many CPU-seconds, yet between two runs almost nothing changes. A
# record beside the compiler cache (${XDG_CACHE_HOME:-$HOME/.cache}/ardenix/format/) names the
# file contents that passed before, as "<git blob name> <path>": the path matters because
# clang-format sorts a file's own header first, which it finds from the file's name. Only files
# without an entry go to clang-format. A record belongs to one clang-format version, one set of
# options and one content of every .clang-format: anything else gets a record of its own.
# Files whose working tree differs from the index are always checked and never recorded, as is
# a file that fails; a record that cannot be read or written only means checking everything.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
  echo "clang-format is not installed (see packages.txt)" >&2
  exit 1
fi

sources=('*.h' '*.cpp')
check_options=(--dry-run)
scratch=$(mktemp -d)
temporary=
trap 'rm -rf -- "$scratch" ${temporary:+"$temporary"}' EXIT
trap 'exit 1' INT TERM HUP

# The record's file, or nothing when there is no cache folder to keep it in.
record_path() {
  local cache=${XDG_CACHE_HOME:-${HOME:+$HOME/.cache}}
  [[ -n "$cache" ]] || return 0
  local key
  key=$({
    clang-format --version
    echo "${check_options[*]}"
    git ls-files -z --cached --others --exclude-standard -- '*.clang-format' '*_clang-format' |
      while IFS= read -r -d '' style; do
        printf '%s\n' "$style"
        cat -- "$style" 2>/dev/null || true
      done
  } | sha256sum | cut -c1-64)
  echo "$cache/ardenix/format/$key"
}

# Paths (NUL-separated) whose working tree differs from the index, deletions included.
changed_files() {
  git ls-files -m -z -- "${sources[@]}"
}

# Splits the index's C++ files into those to check ($scratch/check: paths) and those that
# passed before ($scratch/trusted: entries); $scratch/pending holds the entries that the check
# records if their files pass. A file in a merge conflict has no single blob: it is checked. A
# file deleted from the working tree has nothing to check.
plan() {
  local record=$1
  [[ -n "$record" && -f "$record" && -r "$record" ]] || record=/dev/null
  changed_files >"$scratch/changed"
  git ls-files -d -z -- "${sources[@]}" >"$scratch/deleted"
  git ls-files -s -z -- "${sources[@]}" |
    awk -v RS='\0' -v ORS='\0' -v dir="$scratch" '
      FILENAME == ARGV[1] { passed[$0] = 1; next }
      FILENAME == ARGV[2] { changed[$0] = 1; next }
      FILENAME == ARGV[3] { deleted[$0] = 1; next }
      {
        tab = index($0, "\t")
        split(substr($0, 1, tab - 1), field, " ")
        path = substr($0, tab + 1)
        entry = field[2] " " path
        if (path in deleted) next
        if (field[3] == 0 && !(path in changed) && entry in passed) {
          print entry >(dir "/trusted")
        } else if (!(path in check)) {
          check[path] = 1
          print path >(dir "/check")
          if (field[3] == 0 && !(path in changed)) print entry >(dir "/pending")
        }
      }' "$record" "$scratch/changed" "$scratch/deleted" -
  touch "$scratch/check" "$scratch/trusted" "$scratch/pending"
}

count() {
  tr -cd '\0' <"$1" | wc -c
}

# Runs clang-format over the files to check and writes the names of those that differ from
# the style to $scratch/failed, one a line. A clang-format error fails the whole check.
check_files() {
  local files jobs
  files=$(count "$scratch/check")
  ((files > 0)) || { : >"$scratch/failed" && return 0; }
  # Each clang-format start loads the large clang libraries, which costs more than checking
  # dozens of files: one process per core, each with an equal share of the files.
  jobs=$(nproc)
  if ! xargs -0 -P "$jobs" -n $(((files + jobs - 1) / jobs)) clang-format "${check_options[@]}" \
    <"$scratch/check" >"$scratch/output" 2>&1; then
    cat "$scratch/output" >&2
    echo "clang-format could not check the files above" >&2
    exit 1
  fi
  # The output also quotes the offending source lines: only names of checked files count.
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' \
    "$scratch/output" | sort -u | grep -Fx -f <(tr '\0' '\n' <"$scratch/check") \
    >"$scratch/failed" || true
}

# Writes the record anew: the entries of the files that pass now, newly checked or not, and
# the earlier entries while there are at most four of them per file the check looks at. A file
# that changed while it was checked is left out. The new record replaces the old one by a
# rename, so a reader sees either of them whole.
save_record() {
  local record=$1 files old
  [[ -n "$record" && -s "$scratch/pending" ]] || return 0
  mkdir -p "$(dirname "$record")" 2>/dev/null || return 0
  changed_files >"$scratch/changed-since"
  files=$(($(count "$scratch/trusted") + $(count "$scratch/pending")))
  old=/dev/null
  if [[ -f "$record" && -r "$record" ]] && (($(count "$record") < 4 * files)); then old=$record; fi
  temporary=$(mktemp "$record.XXXXXX" 2>/dev/null) || return 0
  if awk -v RS='\0' -v ORS='\0' '
      FILENAME == ARGV[1] { failed[$0] = 1; next }
      FILENAME == ARGV[2] { changed[$0] = 1; next }
      FILENAME == ARGV[3] { print; kept[$0] = 1; next }
      FILENAME == ARGV[4] {
        path = substr($0, index($0, " ") + 1)
        if (!(path in failed) && !(path in changed) && path !~ /\n/) { print; kept[$0] = 1 }
        next
      }
      !($0 in kept) { print; kept[$0] = 1 }' \
    <(tr '\n' '\0' <"$scratch/failed") "$scratch/changed-since" "$scratch/trusted" \
    "$scratch/pending" "$old" >"$temporary" 2>/dev/null &&
    mv -fT "$temporary" "$record" 2>/dev/null; then
    temporary=
  fi
}

record=$(record_path)
plan "$record"
check_files
save_record "$record"
summary="$(count "$scratch/check") checked, $(count "$scratch/trusted") passed before"
if [[ -s "$scratch/failed" ]]; then
  echo "These files differ from .clang-format (run: make format):" >&2
  cat "$scratch/failed" >&2
  echo "($summary)" >&2
  exit 1
fi
echo "Formatting: every C++ file matches .clang-format ($summary)."
