# Set-up, build and test entry points.  Every target first installs what is
# missing, so a fresh Debian machine needs nothing but `make`.

PACKAGES := build-essential g++ clang cmake ninja-build ccache pkg-config lld \
    libsdl2-dev libcairo2-dev libfreetype-dev libfontconfig-dev \
    fonts-liberation fonts-dejavu-core libgtest-dev libgmock-dev \
    libbenchmark-dev libclang-rt-14-dev poppler-utils clang-format python3-fonttools \
    pandoc cups cups-client cups-bsd \
    xvfb openbox xdotool x11-utils x11-apps

JOBS ?= $(shell nproc)
# One compiler cache for every clone of the tree: paths are taken relative to
# the clone, so a fresh clone reuses what another one compiled.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
# WERROR=ON (as CI sets it) turns every compiler warning into an error.
WERROR ?= OFF
CMAKE_COMMON := -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DQOR_WERROR=$(WERROR)

.PHONY: deps run test bench fuzz release asan format-check clean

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

# The program on the sample business (or on ARGS) in a real window; where
# there is no display, a scripted headless run that saves the screen to
# build/release/QOR.png.
RUN_ARGS = $(if $(ARGS),$(ARGS),Sample.qor)
run: release
	@cd build/release/bin && if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then ./QOR $(RUN_ARGS); \
	 else echo "No display to show Quorvane on: running it headless; its screen is saved in build/release/QOR.png"; \
	      ./QOR --headless --script $(CURDIR)/app/program/run.script $(RUN_ARGS); fi

# Tests keep their scratch files inside the build folder, so checkouts
# tested side by side never share one.
test: asan
	mkdir -p build/asan/tmp
	cd build/asan && TEST_TMPDIR=$(CURDIR)/build/asan/tmp ctest --output-on-failure -j $(JOBS) --timeout 300

bench: deps
	cmake -S . -B build/bench $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release
	cmake --build build/bench -j $(JOBS) --target qor_bench qor_versus
	./build/bench/bench/qor_bench
	./build/bench/bench/qor_versus

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build/fuzz $(CMAKE_COMMON) \
	    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQOR_FUZZ=ON
	cmake --build build/fuzz -j $(JOBS) --target qor_fuzzers
	@echo "Fuzzers are in build/fuzz/fuzz; run e.g. build/fuzz/fuzz/fuzz_<name> fuzz/corpus/<name>"

# Every tracked C++ source as clang-format leaves it.
format-check: deps
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

clean:
	rm -rf build
