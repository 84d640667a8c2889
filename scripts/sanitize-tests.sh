#!/bin/sh
# Builds and runs the sanitizer tests (cmake/ArdenixSanitizers.cmake): the reader tests and
# the fuzz corpus replays with AddressSanitizer + UndefinedBehaviorSanitizer in build-asan,
# the thread tests with ThreadSanitizer in build-tsan. Only the executables these runs need
# are built. Any sanitizer report fails the run.
#   scripts/sanitize-tests.sh [address|thread|all]   (default all)
#   scripts/sanitize-tests.sh configure, then scripts/sanitize-tests.sh test: `all` in two
#   steps, so that the folders can be configured while something else runs (`make test`).
#   JOBS=n  parallel build jobs;  TEST_JOBS=n  parallel tests (default 2.5 times JOBS);
#   SANITIZER_CXX  the compiler (default clang++ when installed, else g++).
set -eu
cd "$(dirname "$0")/.."
JOBS=${JOBS:-$(nproc)}
TEST_JOBS=${TEST_JOBS:-$((5 * JOBS / 2))}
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

# build_and_test <folder> <label>
build_and_test() {
    build "$1"
    (cd "$1" && ctest -L "$2" --output-on-failure -j "$TEST_JOBS")
}

# configure_both: both folders. Configuring keeps mostly one core busy, so the thread folder
# configures beside the address folder, its output kept until the address folder's is done.
configure_both() {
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
    return "$thread_status"
}

# test_both: builds and runs both configured folders, the thread tests once the address
# tests have passed.
test_both() {
    build_and_test build-asan reader
    build_and_test build-tsan thread
}

case $which in
address)
    configure address,undefined build-asan
    build_and_test build-asan reader
    ;;
thread)
    configure thread build-tsan
    build_and_test build-tsan thread
    ;;
configure) configure_both ;;
test) test_both ;;
all)
    configure_both
    test_both
    ;;
*)
    echo "usage: $0 [address|thread|all|configure|test]" >&2
    exit 2
    ;;
esac
