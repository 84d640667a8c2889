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

run() {
    sanitizer=$1 folder=$2 label=$3
    cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_CXX_COMPILER="$SANITIZER_CXX" \
        -DARDENIX_SANITIZE="$sanitizer" >/dev/null
    cmake --build "$folder" -j "$JOBS" --target sanitizer_tests
    (cd "$folder" && ctest -L "$label" --output-on-failure -j "$TEST_JOBS")
}

case $which in
address | all) run address,undefined build-asan reader ;;
esac
case $which in
thread | all) run thread build-tsan thread ;;
esac
