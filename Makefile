# Thin wrapper over the CMake presets; every target installs what is missing first.
.PHONY: deps build play test bench balance fuzz package clean web-deps web-libs web web-test web-bench serve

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

# The level table's balance report: one table per level, and the curve in build/balance.png.
balance: build
	@./build/tools/balance --table build/data/resources/LevelDef --scene build/data/resources/scenes/game.json \
		--png build/balance.png

# A Debian package of the program and its data (CPack), in build/.
package: build
	@cd build && cpack

fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@scripts/run-fuzz $(FUZZ_SECONDS)

web-deps: deps
	@scripts/install-web-deps

# The C/C++ libraries for WebAssembly, cached outside the clone; writes build-web/toolchain.cmake.
web-libs: web-deps
	@JOBS=$(JOBS) scripts/web/build-libs

# The site: build-web/site/ (index.html, the program as WebAssembly, its data and font).
web: web-libs
	@cmake --preset web >/dev/null
	@cmake --build --preset web -j $(JOBS) --target site

# Plays the built site in Debian's headless Chromium as a phone; screenshots in build-web/screens/.
web-test: web-deps
	@scripts/install-web-test
	@python3 tests/web/test_web.py
	@python3 tests/web/test_phone_app.py
	@python3 tests/web/test_page_language.py
	@python3 tests/web/test_late_files.py
	@tests/web/test_font_covers_texts.py

# Serves the site on this machine's network (PORT, 8000), for a phone on the same network.
PORT ?= 8000
serve: web
	@scripts/web/serve $(PORT)

web-bench: web-deps
	@scripts/install-web-test
	@scripts/web-bench

clean:
	rm -rf build build-asan build-tsan build-fuzz build-web
