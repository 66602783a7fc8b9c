# Set-up, build and test entry points.  Every target first installs what is
# missing, so a fresh Debian machine needs nothing but `make`.

PACKAGES := build-essential g++ clang cmake ninja-build ccache pkg-config \
    libsdl2-dev libcairo2-dev libfreetype-dev libfontconfig-dev \
    fonts-liberation fonts-dejavu-core libgtest-dev libgmock-dev \
    libbenchmark-dev libclang-rt-14-dev poppler-utils

JOBS ?= $(shell nproc)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
CMAKE_COMMON := -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON

.PHONY: deps run test bench fuzz release asan clean

deps:
	@missing=""; for p in $(PACKAGES); do \
	    dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	    echo "Installing:$$missing"; \
	    $(SUDO) apt-get update && \
	    DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y $$missing; \
	fi

release: deps
	cmake -S . -B build/release $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build/release -j $(JOBS)

asan: deps
	cmake -S . -B build/asan $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Debug -DQOR_SANITIZE=ON
	cmake --build build/asan -j $(JOBS)

# Until the program exists, the window demo: in a real window, or headless
# (saving its screen to build/demo_windows.png) where there is no display.
run: release
	@if [ -x build/release/bin/QOR ]; then ./build/release/bin/QOR $(ARGS); \
	 else ./build/release/bin/platform_demo_windows --screenshot build/demo_windows.png; fi

test: asan
	cd build/asan && ctest --output-on-failure -j $(JOBS) --timeout 300

bench: deps
	cmake -S . -B build/bench $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release
	cmake --build build/bench -j $(JOBS) --target qor_bench
	./build/bench/bench/qor_bench

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build/fuzz $(CMAKE_COMMON) \
	    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQOR_FUZZ=ON
	cmake --build build/fuzz -j $(JOBS) --target qor_fuzzers
	@echo "Fuzzers are in build/fuzz/fuzz; run e.g. build/fuzz/fuzz/fuzz_<name> fuzz/corpus/<name>"

clean:
	rm -rf build
