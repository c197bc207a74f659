# Thin wrapper around CMake: `make run` and `make test` are the two commands
# of the README.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

PREFIX ?= /usr/local

.PHONY: all packages build run test sanitize fuzz bench install clean

all: build

# What a fresh machine lacks is installed first (buildtools/install-packages.sh).
packages:
	@bash buildtools/install-packages.sh

$(BUILD)/CMakeCache.txt: | packages
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: packages $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD)/dist && ./vlr DEMO

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The unit and end-to-end tests under AddressSanitizer and UBSan, and the
# fuzz targets replaying their corpora, in one clang build.
sanitize: packages
	CXX=clang++ cmake -S . -B $(BUILD)-asan -DVLR_SANITIZE=ON -DVLR_FUZZ=ON -DVLR_BENCH=OFF
	cmake --build $(BUILD)-asan -j $(JOBS)
	cd $(BUILD)-asan && ctest --output-on-failure -j $(JOBS) -E '^tmux_'
	bash fuzz/replay.sh $(BUILD)-asan

# Runs every fuzz target for a while (FUZZ_SECONDS each, FUZZ_JOBS at a
# time) on top of its seed corpus, under ASan and UBSan; the inputs it finds
# go to $(BUILD)-asan/corpus/TARGET and what fails to
# $(BUILD)-asan/findings/TARGET, so the seeds in fuzz/corpus stay as they are
# checked in.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1
fuzz: sanitize
	bash fuzz/run.sh $(BUILD)-asan $(FUZZ_SECONDS) $(FUZZ_JOBS)

# The programs and their data files as one program directory,
# $(PREFIX)/lib/vlr, with links in $(PREFIX)/bin and the manual pages in
# $(PREFIX)/share/man/man1 (DESTDIR=... stages it elsewhere).
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

bench: build
	bash bench/run.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-fuzz
