# Two entry points: `make run` and `make test`. Each installs what is missing first.
# `make bench` builds and runs the benchmarks, which the other targets leave out.
BUILD ?= build
JOBS ?= $(shell nproc)
# `make test` builds every stage with warnings as errors; BENCH is set by `make bench`.
# WERROR is passed only when set, so `make run` after `make test` keeps the build as it is
# instead of changing every target's flags and building it all again.
WERROR ?=
BENCH ?= OFF

.PHONY: deps configure build run test check check-sanitize fuzz bench clean package

# The sanitizer build and the fuzzers, which `make test` runs after the suite.
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) $(if $(WERROR),-DLECTOREL_WERROR=$(WERROR)) -DLECTOREL_BUILD_BENCH=$(BENCH)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/app/lectorel

test: WERROR = ON
test: check
	$(MAKE) check-sanitize WERROR=ON
	$(MAKE) fuzz WERROR=ON

check: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer;
# any report fails the test that made it. The package is built once, above.
check-sanitize: deps
	cmake -S . -B $(ASAN_BUILD) -DLECTOREL_SANITIZE=ON -DLECTOREL_BUILD_BENCH=OFF $(if $(WERROR),-DLECTOREL_WERROR=$(WERROR))
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS) -LE "packaging|pictures"

# Every fuzzer for FUZZ_SECONDS over the seeds; any finding fails.
fuzz: deps
	CC=clang CXX=clang++ cmake -S fuzz -B $(FUZZ_BUILD) $(if $(WERROR),-DLECTOREL_WERROR=$(WERROR))
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	./fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Each benchmark once, in the main build with the benchmarks switched on.
bench:
	$(MAKE) build BENCH=ON
	for b in convert_bench batch_bench detectors structure_bench editor_bench app_bench startup_bench; do \
		if [ -x $(BUILD)/bench/$$b ]; then QT_QPA_PLATFORM=offscreen $(BUILD)/bench/$$b || exit 1; fi; \
	done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)

package: build
	cd $(BUILD) && cpack -G DEB
