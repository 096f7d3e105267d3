# Everyday commands; CMake is the real build.
BUILD      := build
BUILD_ASAN := build-asan
BUILD_FUZZ := build-fuzz
BUILD_ARM64 := build-arm64
BUILD_DEBIAN13 := build-debian13
FUZZ_SECONDS ?= 600
SOAK_MINUTES ?= 60
JOBS       := $(shell nproc)

.PHONY: all deps deps-run deps-package build program run test test-arm64 test-debian13 soak bench \
        learning fuzz fuzz-corpus clean

all: build

# deps-run: what building and running the program needs; deps-package: that and what makes the
# Debian package; deps: that and every test's tools.
deps-run:
	@tools/install-deps.sh run

deps-package:
	@tools/install-deps.sh package

deps:
	@tools/install-deps.sh test

# A build folder made by make run alone has no tests (the test tools may be missing): make
# build turns them on.
TESTING := ON
$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=$(TESTING)

build: deps $(BUILD)/CMakeCache.txt
	grep -qx 'BUILD_TESTING:BOOL=ON' $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -DBUILD_TESTING=ON
	cmake --build $(BUILD) -j $(JOBS)

# The program, the companion and the working folder only.
program: TESTING := OFF
program: deps-run $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target varentis varentis-vrt work_folder

run: program
	cd $(BUILD)/work && ./varentis

# The fuzz targets, built with clang in a folder of their own.
define build_fuzz
	cmake -S tests/fuzz -B $(BUILD_FUZZ) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(BUILD_FUZZ) -j $(JOBS)
endef

# Every test of the normal build, then the unit and in-process tests again under the sanitizers,
# then a short seeded run of each fuzz target, then the arm64 build.
test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cmake -S . -B $(BUILD_ASAN) -DCMAKE_BUILD_TYPE=Debug -DVARENTIS_SANITIZE=ON -DVARENTIS_E2E=OFF
	cmake --build $(BUILD_ASAN) -j $(JOBS)
	cd $(BUILD_ASAN) && ctest --output-on-failure -j $(JOBS) -L unit
	$(build_fuzz)
	cd $(BUILD_FUZZ) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) test-arm64

# The README's set-up and make test on a new Debian 13 system made by debootstrap in
# $(BUILD_DEBIAN13), as a new user would run them (root or sudo; the times are in the README).
test-debian13:
	tools/test-debian13.sh $(BUILD_DEBIAN13)

# The numerical core and its unit tests cross-compiled for arm64 and run under qemu-aarch64, and
# every other source of the program and the companion compiled for arm64 without linking.
test-arm64: deps
	tools/arm64-sdl-headers.sh $(BUILD_ARM64)/sdl
	cmake -S tests/arm64 -B $(BUILD_ARM64) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/tools/aarch64-linux-gnu.cmake \
	    -DVARENTIS_ARM64_SDL=$(CURDIR)/$(BUILD_ARM64)/sdl
	cmake --build $(BUILD_ARM64) -j $(JOBS)
	cd $(BUILD_ARM64) && ctest --output-on-failure

# The soak of the real program under Xvfb for SOAK_MINUTES minutes (make test runs it for
# 150 s); VARENTIS_SOAK_SEED=N replays a seed. A failing run leaves its screenshots, the program's
# output and its steps in $(BUILD)/soak-failures/seed-N/.
soak: build
	cd $(BUILD) && VARENTIS_SOAK_SECONDS=$$(( $(SOAK_MINUTES) * 60 )) ./varentis_e2e --gtest_filter='Soak.*'

# Every fuzz target for FUZZ_SECONDS seconds at once, the corpora kept in $(BUILD_FUZZ)/corpus.
fuzz: deps
	$(build_fuzz)
	tests/fuzz/fuzz_for.sh $(BUILD_FUZZ) $(FUZZ_SECONDS)

# What the fuzz runs grew, minimised, becomes the seed corpora kept in tests/fuzz/corpus/.
fuzz-corpus:
	$(build_fuzz)
	tests/fuzz/keep_corpus.sh $(BUILD_FUZZ)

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
	rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_FUZZ) $(BUILD_ARM64) build-release

# Everything that installs, built with the build's and the run's packages only: a build folder
# made here has no tests (as with make program); one that make build made keeps its own.
.PHONY: install uninstall package installable
installable: TESTING := OFF
installable: deps-run $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# Installs the program, its data, the launcher "varentis", the desktop entry, the icon, the
# AppStream metainfo, the manual pages and the documentation.
# PREFIX (default /usr/local) and DESTDIR are honoured: make install DESTDIR=/tmp/stage PREFIX=/usr
install: installable
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) $(if $(PREFIX),--prefix "$(PREFIX)")

# Removes what the last make install put in place, as $(BUILD)/install_manifest.txt lists it,
# and the project's own folders that this leaves empty. A staged install is removed with the
# same DESTDIR: make uninstall DESTDIR=/tmp/stage
uninstall:
	DESTDIR="$(DESTDIR)" cmake --build $(BUILD) --target uninstall

# The Debian package varentis_<version>_<arch>.deb, in $(BUILD).
package: deps-package installable
	cmake --build $(BUILD) --target package
