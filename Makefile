# The two commands of the README: `make run` and `make test`. Everything else is a helper of theirs.
# `make package`: the Debian package vapra_<version>_<arch>.deb of a release build, in build/release.
.PHONY: run test package deps build-debug build-asan build-tsan build-release unit-debug unit-asan unit-tsan fuzz bench format format-check tidy

FUZZ_SECONDS ?= 15

deps:
	@scripts/install-deps.sh

build-release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release

run: build-release
	@scripts/run-main.sh build/release

package: build-release
	cd build/release && cpack -G DEB

build-debug: deps
	cmake --preset debug >/dev/null
	cmake --build --preset debug

build-asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan

build-tsan: deps
	cmake --preset tsan >/dev/null
	cmake --build --preset tsan

unit-debug: build-debug
	ctest --preset debug

unit-asan: build-asan
	ctest --preset asan

unit-tsan: build-tsan
	ctest --preset tsan

fuzz: build-asan
	scripts/run-fuzz.sh build/asan $(FUZZ_SECONDS)

# Formatting is checked first: a misformatted tree fails before the long builds start.
test: format-check unit-debug unit-asan unit-tsan fuzz
	@echo "make test: all passed"

# The benchmarks have their own build (the bench preset), so `make run` and `make test` never build them.
bench: deps
	cmake --preset bench >/dev/null
	cmake --build --preset bench
	@for b in build/bench/bench/vapra_bench_*; do echo "== $$b"; $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done

SOURCES = find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0

format:
	$(SOURCES) | xargs -0 -r clang-format -i

format-check: deps
	$(SOURCES) | xargs -0 -r clang-format --dry-run -Werror

# clang-tidy (.clang-tidy) over the engine, with the debug build's compile commands.
tidy: build-debug
	find src/core -name '*.cpp' -print0 | xargs -0 -r -P 6 -n 8 clang-tidy -p build/debug --quiet
