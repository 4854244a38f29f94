# Morvane: the commands a developer needs. Each installs what is missing first.
#   make run     build and start the viewer on a sample chromatogram the project makes itself
#   make test    build and run every test, then every test again under ASan/UBSan,
#                then a short fuzzing run
#   make fuzz    fuzz the chromatogram readers (FUZZ_SECONDS, default 600)
#   make bench   build optimised and print the benchmark figures

BUILD       ?= build
ASAN_BUILD  ?= build-asan
FUZZ_BUILD  ?= build-fuzz
BENCH_BUILD ?= build-bench
JOBS        ?= $(shell nproc)
FUZZ_SECONDS ?= 600
TESTDATA    ?= $(abspath ../shared/testdata)

# The user's own Qt platform, for make run; the tests default to offscreen.
RUN_QPA_PLATFORM := $(QT_QPA_PLATFORM)
export QT_QPA_PLATFORM ?= offscreen
export ASAN_OPTIONS  ?= detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS ?= halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS  ?= suppressions=$(abspath tests/lsan.supp)
# Cached objects are shared between checkouts in different directories.
export CCACHE_BASEDIR ?= $(abspath .)

.PHONY: all deps build test test-main test-asan fuzz fuzz-build bench run clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j$(JOBS)

test: deps
	$(MAKE) test-main
	$(MAKE) test-asan
	$(MAKE) fuzz FUZZ_SECONDS=60

test-main: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMORVANE_SANITIZE=ON \
	      -DMORVANE_GUI=ON -DMORVANE_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j$(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j$(JOBS)

fuzz-build: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	      -DMORVANE_FUZZ=ON -DMORVANE_GUI=OFF -DMORVANE_TESTS=OFF -DMORVANE_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j$(JOBS)

fuzz: fuzz-build
	scripts/run-fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS) "$(TESTDATA)"

bench: deps
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DMORVANE_TESTS=OFF
	cmake --build $(BENCH_BUILD) -j$(JOBS)
	scripts/run-bench $(BENCH_BUILD)

# Only the program and the sample it opens: no test or benchmark is built.
run: deps
	@QT_QPA_PLATFORM="$(RUN_QPA_PLATFORM)" scripts/run-morvane check
	@$(MAKE) --no-print-directory $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j$(JOBS) --target morvane sample_chromatogram
	@QT_QPA_PLATFORM="$(RUN_QPA_PLATFORM)" scripts/run-morvane start $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(BENCH_BUILD)
