# SPDX-License-Identifier: GPL-3.0-or-later
# Thin wrapper over CMake. `make run` and `make test` install what is missing first.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= 2
GAME := $(BUILD_DIR)/src/kvizarion

.PHONY: all deps configure build run test sanitize fuzz bench screenshots package clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j$(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "make run: no display (DISPLAY and WAYLAND_DISPLAY are unset); to play without one, run: xvfb-run -a -s '-screen 0 1024x768x24' $(GAME)"; \
	  exit 1; \
	fi
	@$(GAME)

test: build
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

# AddressSanitizer + UndefinedBehaviorSanitizer over every test, then
# ThreadSanitizer over the timer and game tick tests (CMakePresets.json).
sanitize: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan
	@ctest --preset asan
	@cmake --preset tsan >/dev/null
	@cmake --build --preset tsan
	@ctest --preset tsan

# Every libFuzzer target for FUZZ_SECONDS each (clang; the fuzz preset).
FUZZ_SECONDS ?= 30
fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz
	@scripts/fuzz $(FUZZ_SECONDS)

bench: build
	@bench/run_all.sh $(BUILD_DIR)

# A Debian package (CPack) in $(BUILD_DIR), checked by lintian.
package: build
	@rm -f $(BUILD_DIR)/kvizarion_*.deb
	@cd $(BUILD_DIR) && cpack -G DEB
	@lintian --tag-display-limit 0 --fail-on error $(BUILD_DIR)/kvizarion_*.deb

screenshots: build
	@cmake --build $(BUILD_DIR) --target screenshots

clean:
	@rm -rf $(BUILD_DIR) build-asan build-tsan build-fuzz
