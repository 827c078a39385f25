# Thin wrapper over the CMake presets; every target installs what is missing first.
.PHONY: deps build play test bench fuzz package clean

JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 30

deps:
	@scripts/install-deps

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

play: build
	./build/meowsum

test: build
	@ctest --preset default

bench: build
	@scripts/run-bench

# A Debian package of the program and its data (CPack), in build/.
package: build
	@cd build && cpack

fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@scripts/run-fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build build-asan build-tsan build-fuzz
