# The two commands of the README: `make run` and `make test`. Everything else is a helper of theirs.
.PHONY: run test deps build-debug build-asan build-tsan build-release unit-debug unit-asan unit-tsan fuzz bench format

FUZZ_SECONDS ?= 15

deps:
	@scripts/install-deps.sh

build-release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release

run: build-release
	@scripts/run-main.sh build/release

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

test: unit-debug unit-asan unit-tsan fuzz
	@echo "make test: all passed"

bench: build-release
	cmake --preset release -DVAPRA_BENCH=ON >/dev/null
	cmake --build --preset release
	@for b in build/release/bench/vapra_bench_*; do echo "== $$b"; $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done

format:
	find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 -r clang-format -i
