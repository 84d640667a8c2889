# `make run` and `make test` do everything on a fresh Debian machine:
# install missing packages, configure, build, then start the program or run every test.
BUILD ?= build
JOBS ?= $(shell nproc)
# Tests mostly wait on engines, child processes and files: ctest runs eleven slots for every four
# cores (a desktop path counts as two or three; on two cores that still keeps two paths beside
# one other test). The main suite's length is about its tests' slot-seconds over the slots, not
# its processor time: at this count its eight cores were about three quarters busy.
TEST_JOBS ?= $(shell echo $$(( 11 * $(JOBS) / 4 )))
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps configure build run test tsan fuzz bench deb ci-time test-costs format clean deep

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/app/Ardenix11

# Every test, then the readers and writers under AddressSanitizer + UndefinedBehaviorSanitizer
# and the thread tests under ThreadSanitizer, each in a build folder of its own. The sanitizer
# folders configure while the tests run: the tests leave cores idle while they wait, and a
# configure keeps about one core busy. Its output follows the tests'. Every test runs once: a
# test that fails, fails the run.
test: build
	@scripts/sanitize-tests.sh configure >$(BUILD)/sanitizers-configure.log 2>&1 & configuring=$$!; \
	(cd $(BUILD) && ctest --output-on-failure -j $(TEST_JOBS)); tests=$$?; \
	wait $$configuring; configured=$$?; cat $(BUILD)/sanitizers-configure.log; \
	[ $$tests -eq 0 ] && [ $$configured -eq 0 ]
	@JOBS=$(JOBS) TEST_JOBS=$(TEST_JOBS) scripts/sanitize-tests.sh test

# The deep perft comparisons against stockfish: minutes, so kept out of `make test` (their
# ctest entries belong to the configuration and label "deep").
deep: build
	cd $(BUILD) && ctest -C deep -L deep --output-on-failure

# Thread-sanitizer build of the framework base tests (shared string buffers across threads) and
# of the read-ahead of games that copies and exports load on a thread of their own, with the
# compiler scripts/sanitize-tests.sh uses for the same folder.
SANITIZER_CXX ?= $(if $(shell command -v clang++),clang++,g++)
tsan: deps
	@cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DARDENIX_SANITIZE=thread \
		-DCMAKE_CXX_COMPILER=$(SANITIZER_CXX) >/dev/null
	@cmake --build build-tsan -j $(JOBS) --target wexelnet_base_tests ardenix_db_tests
	build-tsan/framework/base/wexelnet_base_tests
	build-tsan/app/db/ardenix_db_tests --gtest_filter='*GameReadAhead*'

# libFuzzer targets built with clang, each run for FUZZ_SECONDS; new inputs join the corpus.
FUZZ_SECONDS ?= 60
fuzz: deps
	@FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) scripts/run-fuzzers.sh

# Benchmarks are built by `make test` but only run here.
bench: build
	@for b in $$(find $(BUILD) -name '*_bench' -type f -executable); do echo "== $$b"; $$b; done

# The Debian package of the installed program (prefix /usr), built in a folder of its own and
# checked by lintian; the package is left in build-deb/.
DEB_BUILD ?= build-deb
deb: deps
	@cmake -S . -B $(DEB_BUILD) -G Ninja $(CMAKE_FLAGS) -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
	@cmake --build $(DEB_BUILD) -j $(JOBS)
	@cd $(DEB_BUILD) && cpack -G DEB
	@lintian --fail-on error $(DEB_BUILD)/ardenix_*.deb

# What CI pays on two cores (CI_TIME_CORES=0-7 for eight): cold build, tests, the main suite's
# and the desktop paths' wall time, a warm CI run from a second clone, and the cost table
# refreshed from the fresh clone's runs (scripts/ci-time.sh).
CI_TIME_CORES ?= 0,1
ci-time: deps
	@scripts/ci-time.sh $(CI_TIME_CORES)

# The cost table (cmake/ArdenixTestCosts.txt) rewritten from the last test runs of the build
# folders, after `make test`: ctest starts the longest entries first, and runs the cases of a
# very long suite side by side (scripts/test-costs.sh).
test-costs:
	@scripts/test-costs.sh

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD) build-tsan build-asan build-fuzz $(DEB_BUILD)
