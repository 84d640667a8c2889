#!/bin/sh
# Builds and runs the sanitizer tests (cmake/ArdenixSanitizers.cmake): the reader tests and
# the fuzz corpus replays with AddressSanitizer + UndefinedBehaviorSanitizer in build-asan,
# the thread tests with ThreadSanitizer in build-tsan. Only the executables these runs need
# are built. Any sanitizer report fails the run.
#   scripts/sanitize-tests.sh [address|thread|all]   (default all)
#   JOBS=n  parallel build jobs;  TEST_JOBS=n  parallel tests (default twice JOBS);
#   SANITIZER_CXX  the compiler (default clang++ when installed, else g++).
set -eu
cd "$(dirname "$0")/.."
JOBS=${JOBS:-$(nproc)}
TEST_JOBS=${TEST_JOBS:-$((2 * JOBS))}
which=${1:-all}
# clang compiles the instrumented code in about a third less time than gcc.
if command -v clang++ >/dev/null; then
    SANITIZER_CXX=${SANITIZER_CXX:-clang++}
else
    SANITIZER_CXX=${SANITIZER_CXX:-g++}
fi

# configure <sanitizer> <folder>
configure() {
    cmake -S . -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_CXX_COMPILER="$SANITIZER_CXX" \
        -DARDENIX_SANITIZE="$1" >/dev/null
}

# build <folder>
build() {
    cmake --build "$1" -j "$JOBS" --target sanitizer_tests
}

# run_tests <folder> <label>
run_tests() {
    (cd "$1" && ctest -L "$2" --output-on-failure -j "$TEST_JOBS")
}

# Both folders. Configuring runs mostly on one core, so the thread folder configures beside the
# address folder, its output kept until the address folder's is done.
all() {
    log=$(mktemp)
    trap 'rm -f "$log"' EXIT
    configure thread build-tsan >"$log" 2>&1 &
    thread_folder=$!
    status=0
    configure address,undefined build-asan || status=$?
    thread_status=0
    wait "$thread_folder" || thread_status=$?
    cat "$log"
    [ "$status" -eq 0 ] || return "$status"
    [ "$thread_status" -eq 0 ] || return "$thread_status"
    build build-asan
    run_tests build-asan reader
    build build-tsan
    run_tests build-tsan thread
}

case $which in
address)
    configure address,undefined build-asan
    build build-asan
    run_tests build-asan reader
    ;;
thread)
    configure thread build-tsan
    build build-tsan
    run_tests build-tsan thread
    ;;
all) all ;;
*)
    echo "usage: $0 [address|thread|all]" >&2
    exit 2
    ;;
esac
