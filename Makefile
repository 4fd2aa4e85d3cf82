# SPDX-License-Identifier: GPL-3.0-or-later
# Thin wrapper over CMake. `make run`, `make test` and `make package` install
# what they need that is missing first (scripts/install-deps), asking for root
# only for that.
BUILD_DIR ?= build
PACKAGE_DIR ?= build-deb
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= 2
GAME := $(BUILD_DIR)/src/kvizarion

# One line per build step, without make's notes on entering directories.
MAKEFLAGS += --no-print-directory

.PHONY: all deps deps-package deps-test configure build run test sanitize fuzz bench screenshots package clean

all: build

deps:
	@scripts/install-deps

deps-package:
	@scripts/install-deps package

deps-test:
	@scripts/install-deps test

configure:
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

build: deps configure
	@cmake --build $(BUILD_DIR) -j$(JOBS)

# Only the game and what it is made from.
run: deps configure
	@cmake --build $(BUILD_DIR) -j$(JOBS) --target kvizarion
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "make run: no display (DISPLAY and WAYLAND_DISPLAY are unset); to play without one, run: xvfb-run -a -s '-screen 0 1024x768x24' $(GAME)"; \
	  exit 1; \
	fi
	@$(GAME)

test: deps-test configure
	@cmake --build $(BUILD_DIR) -j$(JOBS)
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

# AddressSanitizer + UndefinedBehaviorSanitizer over every test, then
# ThreadSanitizer over the timer and game tick tests (CMakePresets.json).
sanitize: deps-test
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan
	@ctest --preset asan
	@cmake --preset tsan >/dev/null
	@cmake --build --preset tsan
	@ctest --preset tsan

# Every libFuzzer target for FUZZ_SECONDS each (clang; the fuzz preset).
FUZZ_SECONDS ?= 30
fuzz: deps-test
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz
	@scripts/fuzz $(FUZZ_SECONDS)

bench: deps-test configure
	@cmake --build $(BUILD_DIR) -j$(JOBS)
	@bench/run_all.sh $(BUILD_DIR)

# The Debian package, built in $(PACKAGE_DIR) with Debian's hardening flags and
# checked (lintian --pedantic, hardening-check, no RUNPATH):
# $(BUILD_DIR)/kvizarion_<version>_<arch>.deb.
package: deps-package
	@scripts/build-package $(PACKAGE_DIR) $(BUILD_DIR)

screenshots: deps configure
	@cmake --build $(BUILD_DIR) --target screenshots

clean:
	@rm -rf $(BUILD_DIR) $(PACKAGE_DIR) build-asan build-tsan build-fuzz
