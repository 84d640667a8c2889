#!/bin/sh
# Where a build's time went, from the build folder's .ninja_log: the time of each kind of step
# (compiling the program's libraries, the test programs, the benchmarks; linking), the targets
# that took longest to compile, and the costliest single compilations (unity batches). Times are
# each step's wall time; steps ran side by side, so they add up to more than the build took.
# For a cold build's figures, build in a fresh folder with CCACHE_DISABLE=1 first.
#   scripts/build-costs.sh [build folder] [count]   (default build, 30)
set -eu
folder=${1:-build}
count=${2:-30}
log=$folder/.ninja_log
[ -f "$log" ] || { echo "no $log: build in $folder first" >&2; exit 1; }

# The last run's time of every step, in seconds, with its target and kind. A step with several
# outputs (a custom command writing many files) has a line for each in the log, all with the
# same start, end and command hash: it counts once, under its first output.
steps=$(awk -F'\t' '
    !/^#/ { run[$4] = $1 "\t" $2 "\t" $5; if (!($4 in seen)) { seen[$4] = 1; order[++n] = $4 } }
    END {
        for (i = 1; i <= n; i++) {
            output = order[i]
            if (run[output] in counted) continue
            counted[run[output]] = 1
            split(run[output], field, "\t")
            time[output] = (field[2] - field[1]) / 1000
        }
        for (output in time) {
            target = output
            if (match(target, /CMakeFiles\/[^\/]+\.dir\//)) {
                target = substr(target, RSTART + 11, RLENGTH - 16)
            } else {
                sub(/.*\//, "", target)
            }
            if (output !~ /\.o$/) kind = "link and other"
            else if (target ~ /_tests$/) kind = "test compile"
            else if (target ~ /_bench$/) kind = "bench compile"
            else kind = "library compile"
            printf "%.3f\t%s\t%s\t%s\n", time[output], kind, target, output
        }
    }' "$log")

echo "Steps by kind (seconds, count):"
echo "$steps" | awk -F'\t' '{ total[$2] += $1; n[$2]++; all += $1 }
    END { for (k in total) printf "  %-16s %8.0f %5d\n", k, total[k], n[k]
          printf "  %-16s %8.0f\n", "all", all }' | sort -k2,2 -rn
echo "Targets by compile time (seconds):"
echo "$steps" | awk -F'\t' '$2 != "link and other" { total[$3] += $1 }
    END { for (t in total) printf "  %8.1f  %s\n", total[t], t }' | sort -rn | head -15
echo "Costliest $count steps (seconds):"
echo "$steps" | sort -rn | head -"$count" | awk -F'\t' '{ printf "  %8.1f  %s\n", $1, $4 }'
