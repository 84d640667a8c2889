#!/bin/sh
# Builds the libFuzzer targets with clang (AddressSanitizer + UndefinedBehaviorSanitizer) in
# build-fuzz and runs each for FUZZ_SECONDS, starting from its checked-in corpus. Inputs that
# reach new code are merged into that corpus; an input that crashes a target is kept in the
# target's crashes/ folder, where the sanitizer build replays it as a test from then on.
#   FUZZ_SECONDS=n  time per target (default 60; the picture targets run at least 150);  FUZZ_TARGETS="a b"  only these targets;
#   JOBS=n  parallel build jobs and targets run at once.
set -u
cd "$(dirname "$0")/.."
FUZZ_SECONDS=${FUZZ_SECONDS:-60}
JOBS=${JOBS:-$(nproc)}
CC=${FUZZ_CC:-clang} CXX=${FUZZ_CXX:-clang++} cmake -S . -B build-fuzz -G Ninja \
    -DCMAKE_BUILD_TYPE=Debug -DARDENIX_SANITIZE=address,undefined -DARDENIX_FUZZ=ON >/dev/null || exit 1
cmake --build build-fuzz -j "$JOBS" --target fuzzers || exit 1

export ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS=suppressions=$PWD/scripts/sanitizer-suppressions/lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# The longest input of a target, where libFuzzer's own choice (the longest seed, at least
# 4096 bytes) is too short: PGN text long enough for variations nested 100,000 deep or
# 100,000 variations of one move, stored move streams for thousands of levels or siblings, and
# database archives with several members of more than one block each.
max_len_of() {
    case $1 in
    pgnreader_fuzz) echo 1048576 ;;
    gamecodec_fuzz) echo 65536 ;;
    databasearchive_fuzz) echo 65536 ;;
    esac
}

# How long a target runs: FUZZ_SECONDS, but at least 150 s for the picture decoders, whose
# costly inputs (pictures that declare far more pixels than their bytes hold) took the
# fuzzer about a minute to reach from scratch.
seconds_of() {
    case $1 in
    boarddesign_fuzz | textureimage_fuzz | image_fuzz | gif_fuzz) [ "$FUZZ_SECONDS" -lt 150 ] && echo 150 && return ;;
    esac
    echo "$FUZZ_SECONDS"
}

# Runs one target: name, executable, corpus folder, crash folder.
fuzz_one() {
    name=$1 executable=$2 corpus=$3 crashes=$4
    # Absolute paths: a target whose code changes the working folder still finds its folders.
    found=$PWD/build-fuzz/corpus/$name
    max_len=$(max_len_of "$name")
    seconds=$(seconds_of "$name")
    log=$PWD/build-fuzz/$name.log
    # Each target runs in a folder of its own: what its readers write beside the current
    # folder (settings, mail, caches) stays out of the source tree.
    work=$PWD/build-fuzz/work/$name
    mkdir -p "$corpus" "$crashes" "$found" "$work"
    if (cd "$work" && "$executable" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -malloc_limit_mb=1024 -artifact_prefix="$crashes/" -print_final_stats=1 \
        ${max_len:+-max_len="$max_len"} "$found" "$corpus") >"$log" 2>&1; then
        (cd "$work" && "$executable" -merge=1 ${max_len:+-max_len="$max_len"} "$corpus" "$found") \
            >>"$log" 2>&1
        echo "== $name: $(grep -E 'stat::number_of_executed_units' "$log" | tail -1 | awk '{print $2}') runs in ${seconds} s, no faults"
        return 0
    fi
    echo "== $name: FAULT (build-fuzz/$name.log, input in $crashes)"
    grep -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error)' "$log" | head -3
    return 1
}

failed=0
pids=
while read -r name executable corpus crashes; do
    [ -n "${FUZZ_TARGETS:-}" ] && case " $FUZZ_TARGETS " in *" $name "*) ;; *) continue ;; esac
    # Without standard input: a target reading it would take the next lines of the list.
    fuzz_one "$name" "$executable" "$corpus" "$crashes" </dev/null &
    pids="$pids $!"
    if [ "$(echo $pids | wc -w)" -ge "$JOBS" ]; then
        for pid in $pids; do wait "$pid" || failed=1; done
        pids=
    fi
done <build-fuzz/fuzzers.txt
for pid in $pids; do wait "$pid" || failed=1; done
exit $failed
