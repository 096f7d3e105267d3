# Everyday commands; CMake is the real build.
BUILD      := build
BUILD_ASAN := build-asan
JOBS       := $(shell nproc)

.PHONY: all deps build run test bench learning clean

all: build

deps:
	@tools/install-deps.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD)/work && ./varentis

# Every test of the normal build, then the unit and in-process tests again under the sanitizers.
test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cmake -S . -B $(BUILD_ASAN) -DCMAKE_BUILD_TYPE=Debug -DVARENTIS_SANITIZE=ON -DVARENTIS_E2E=OFF
	cmake --build $(BUILD_ASAN) -j $(JOBS)
	cd $(BUILD_ASAN) && ctest --output-on-failure -j $(JOBS) -L unit

# The benchmarks, built in Release apart from the everyday build: five runs of every case in
# random order, their mean, median and spread, then the fast kernel's ratios to the plain one.
# Every run also goes to build/bench.json, the table to build/bench.txt.
BENCH_FLAGS := --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
               --benchmark_display_aggregates_only=true --benchmark_color=false

bench:
	cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DVARENTIS_E2E=OFF
	cmake --build build-release -j $(JOBS) --target varentis_bench
	mkdir -p $(BUILD)
	build-release/varentis_bench $(BENCH_FLAGS) --benchmark_out=$(BUILD)/bench.json \
	    --benchmark_out_format=json | tee $(BUILD)/bench.txt
	awk -f bench/ratios.awk $(BUILD)/bench.txt

# How long the spirals take to learn for typical settings, and a whole session's peak memory.
learning:
	cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DVARENTIS_E2E=OFF
	cmake --build build-release -j $(JOBS) --target varentis_learning
	build-release/varentis_learning

clean:
	rm -rf $(BUILD) $(BUILD_ASAN)

# Installs the program, its data, the launcher "varentis", the desktop entry and the icon.
# PREFIX (default /usr/local) and DESTDIR are honoured: make install DESTDIR=/tmp/stage PREFIX=/usr
.PHONY: install package
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) $(if $(PREFIX),--prefix "$(PREFIX)")

# The Debian package varentis_<version>_<arch>.deb, in $(BUILD).
package: build
	cmake --build $(BUILD) --target package
