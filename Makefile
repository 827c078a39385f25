# Thin wrapper over the CMake presets; every target installs what is missing first.
.PHONY: deps build play test bench fuzz clean web-test web-bench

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
	@if [ -f build-web/site/index.html ]; then $(MAKE) --no-print-directory web-test; fi

bench: build
	@scripts/run-bench

fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@scripts/run-fuzz $(FUZZ_SECONDS)

# Plays the built site in Debian's headless Chromium as a phone; screenshots in build-web/screens/.
web-test:
	@scripts/install-web-deps
	@scripts/install-web-test
	@python3 tests/web/test_web.py

web-bench:
	@scripts/install-web-deps
	@scripts/install-web-test
	@scripts/web-bench

clean:
	rm -rf build build-asan build-tsan build-fuzz
