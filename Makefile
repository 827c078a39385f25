# Thin wrapper over the CMake presets; every target installs what is missing first.
.PHONY: deps build play test bench balance fuzz clean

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

# The level table's balance report: one table per level, and the curve in build/balance.png.
balance: build
	@./build/tools/balance --table build/data/resources/LevelDef --scene build/data/resources/scenes/game.json \
		--png build/balance.png

fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@scripts/run-fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build build-asan build-tsan build-fuzz
