# Set-up, build and test entry points.  Every target first installs what is
# missing, so a fresh Debian machine needs nothing but `make`.

PACKAGES := build-essential g++ clang cmake ninja-build ccache pkg-config lld \
    libsdl2-dev libcairo2-dev libfreetype-dev libfontconfig-dev \
    fonts-liberation fonts-dejavu-core libgtest-dev libgmock-dev \
    libbenchmark-dev libclang-rt-14-dev poppler-utils clang-format python3-fonttools \
    pandoc cups cups-client cups-bsd \
    xvfb openbox xdotool x11-utils x11-apps \
    desktop-file-utils shared-mime-info xdg-utils libfile-mimeinfo-perl file

JOBS ?= $(shell nproc)
# One compiler cache for every clone of the tree: paths are taken relative to
# the clone, so a fresh clone reuses what another one compiled.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
# WERROR=ON (as CI sets it) turns every compiler warning into an error.
WERROR ?= OFF
CMAKE_COMMON := -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DQOR_WERROR=$(WERROR)

.PHONY: deps run test bench fuzz release asan format-check clean install install-files uninstall desktop-caches

deps:
	@missing=""; for p in $(PACKAGES); do \
	    dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	    echo "Installing:$$missing"; \
	    $(SUDO) apt-get update && \
	    DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y $$missing; \
	fi

# The program and what it runs with; the tests are `make test`'s.
release: deps
	cmake -S . -B build/release $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build/release -j $(JOBS) --target qor_program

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

# Installed as a desktop program, under PREFIX (staged below DESTDIR when
# set): the program and its modules in lib/quorvane, its resource files,
# fonts and sample content in share/quorvane (linked from beside the
# program, where it looks for them), the "quorvane" command, the desktop
# entry, the business-file type and the icon.  Nothing in the installed
# tree is written at run time.
PREFIX ?= /usr/local
DESTDIR ?=
# The build whose program is installed, and its folder.
BUILD ?= release
BUILD_DIR ?= build/$(BUILD)
INSTALL_ROOT = $(DESTDIR)$(PREFIX)
PROGRAM_FILES = QOR libqormod.so libqorbmp.so libqorprt.so
DATA_FILES = *.OVL *.XWD TORVITAX.FON QOR.TTF *.QRH Sample.qor LETTERS
ICON_SIZES = 16 22 24 32 48 64 128
DESKTOP_DIR = app/program/desktop

install: $(BUILD)
	@$(MAKE) --no-print-directory install-files

# What install copies, from a build made before (the install check runs it).
install-files:
	@set -e; bin=$(BUILD_DIR)/bin; \
	 lib=$(INSTALL_ROOT)/lib/quorvane; share=$(INSTALL_ROOT)/share; \
	 install -d "$$lib" "$$share/quorvane" "$(INSTALL_ROOT)/bin" "$$share/applications" \
	     "$$share/mime/packages"; \
	 for f in $(PROGRAM_FILES); do install -m 755 "$$bin/$$f" "$$lib/$$f"; done; \
	 cd "$$bin"; data=$$(ls -d $(DATA_FILES)); cd - >/dev/null; \
	 for f in $$data; do \
	     rm -rf "$$share/quorvane/$$f" "$$lib/$$f"; \
	     cp -R "$$bin/$$f" "$$share/quorvane/$$f"; \
	     chmod -R u=rwX,go=rX "$$share/quorvane/$$f"; \
	     ln -s "../../share/quorvane/$$f" "$$lib/$$f"; \
	 done; \
	 ln -sf ../lib/quorvane/QOR "$(INSTALL_ROOT)/bin/quorvane"; \
	 install -m 644 $(DESKTOP_DIR)/quorvane.desktop "$$share/applications/quorvane.desktop"; \
	 install -m 644 $(DESKTOP_DIR)/quorvane.xml "$$share/mime/packages/quorvane.xml"; \
	 for n in $(ICON_SIZES); do \
	     install -d "$$share/icons/hicolor/$${n}x$$n/apps"; \
	     python3 $(DESKTOP_DIR)/ico_to_png.py app/res/ICON/128.ico $$n \
	         "$$share/icons/hicolor/$${n}x$$n/apps/quorvane.png"; \
	     chmod 644 "$$share/icons/hicolor/$${n}x$$n/apps/quorvane.png"; \
	 done; \
	 $(MAKE) --no-print-directory desktop-caches
	@echo "Quorvane is installed under $(INSTALL_ROOT): run $(INSTALL_ROOT)/bin/quorvane"

uninstall:
	@set -e; lib=$(INSTALL_ROOT)/lib/quorvane; share=$(INSTALL_ROOT)/share; \
	 rm -rf "$$lib" "$$share/quorvane"; \
	 rm -f "$(INSTALL_ROOT)/bin/quorvane" "$$share/applications/quorvane.desktop" \
	     "$$share/mime/packages/quorvane.xml"; \
	 for n in $(ICON_SIZES); do rm -f "$$share/icons/hicolor/$${n}x$$n/apps/quorvane.png"; done; \
	 $(MAKE) --no-print-directory desktop-caches

# The desktop's caches of the installed tree, where its tools are installed.
desktop-caches:
	@share=$(INSTALL_ROOT)/share; \
	 if command -v update-mime-database >/dev/null && [ -d "$$share/mime/packages" ]; then \
	     update-mime-database "$$share/mime"; fi; \
	 if command -v update-desktop-database >/dev/null && [ -d "$$share/applications" ]; then \
	     update-desktop-database "$$share/applications"; fi; \
	 if command -v gtk-update-icon-cache >/dev/null && [ -f "$$share/icons/hicolor/index.theme" ]; then \
	     gtk-update-icon-cache -q -t "$$share/icons/hicolor" || true; fi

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
