# Thin wrapper around CMake: `make run` and `make test` are the two commands
# of the README.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all build run test fuzz bench clean

all: build

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD)/dist && ./vlr DEMO

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Unit tests and fuzz-corpus replay under AddressSanitizer and UBSan.
sanitize:
	cmake -S . -B $(BUILD)-asan -DVLR_SANITIZE=ON -DVLR_BENCH=OFF
	cmake --build $(BUILD)-asan -j $(JOBS)
	cd $(BUILD)-asan && ctest --output-on-failure -j $(JOBS)

fuzz:
	CXX=clang++ cmake -S . -B $(BUILD)-fuzz -DVLR_FUZZ=ON -DVLR_SANITIZE=ON -DVLR_BENCH=OFF
	cmake --build $(BUILD)-fuzz -j $(JOBS)
	bash fuzz/replay.sh $(BUILD)-fuzz

bench: build
	bash bench/run.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-fuzz
