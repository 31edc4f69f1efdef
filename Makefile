# Brakestorm: `make play` and `make test` are all a newcomer needs.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

.PHONY: play test bench campaign deps configure build test-asan fuzz clean install package readme-controls

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DBRAKESTORM_WERROR=ON $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	@scripts/play.sh $(BUILD)/brakestorm $(ARGS)

# Rewrites the README's controls table from the game's table of controls.
readme-controls: build
	@$(BUILD)/brakestorm_controls_table README.md

CTEST_FLAGS ?=
test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600 $(CTEST_FLAGS)

# Each benchmark in a process of its own, so its peak memory is its own; BENCH_ARGS="--benchmark_filter=Arena".
bench: build
	@scripts/bench.sh $(BUILD)/brakestorm_bench $(BENCH_ARGS)

# The bot plays the campaign at each skill for seeds 1 to 10 and prints the level-by-skill table
# (SKILLS="player expert", SEEDS="3 7" for others; see docs/balance.md).
SKILLS ?= idle novice player expert
campaign: build
	@scripts/campaign.sh $(BUILD)/brakestorm "$(SKILLS)" $(SEEDS)

# PREFIX is where the game goes (bin/, share/games/brakestorm/, ...); DESTDIR stages it elsewhere, as packagers do.
PREFIX ?= /usr/local
install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package from debian/ (debhelper and CMake, hardened, without the tests) in $(BUILD)/deb/,
# then lintian on it, pedantic, failing on errors and warnings (scripts/package.sh).
package:
	@scripts/install-deps.sh --package
	@DEB_BUILD_OPTIONS="parallel=$(JOBS) $(DEB_BUILD_OPTIONS)" scripts/package.sh $(BUILD)/deb

# The suite under the sanitizers, built at -O1 with line tables only (enough for their reports, and far
# quicker to build than full debug information), without the benchmarks and the campaign checks, which
# play over an hour of game time and are slowest of all under the sanitizers.
test-asan:
	@$(MAKE) --no-print-directory test BUILD=build-asan CTEST_FLAGS="-LE campaign" \
	  CMAKE_FLAGS="-DBRAKESTORM_SANITIZE=ON -DBRAKESTORM_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO='-O1 -g1 -DNDEBUG' -DCMAKE_C_FLAGS_RELWITHDEBINFO='-O1 -g1 -DNDEBUG'"

# Builds the libFuzzer targets with clang and runs each for FUZZ_SECONDS (default 120), FUZZ_JOBS of
# them at a time (default 1); FUZZ_TARGETS="FuzzPicture FuzzArenaLevel" picks some. A target's seeds are
# fuzz/corpus/NAME; what it finds goes to build-fuzz/artifacts/ (scripts/fuzz.sh).
FUZZ_SECONDS ?= 120
FUZZ_JOBS ?= 1
FUZZ_TARGETS ?= $(patsubst fuzz/%.cpp,%,$(wildcard fuzz/Fuzz*.cpp))
fuzz:
	@scripts/install-deps.sh --fuzz
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAKESTORM_FUZZ=ON \
	  -DBRAKESTORM_DESKTOP=OFF -DBRAKESTORM_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fsanitize=fuzzer-no-link" >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target $(FUZZ_TARGETS)
	@printf '%s\n' $(FUZZ_TARGETS) | xargs -P $(FUZZ_JOBS) -I{} scripts/fuzz.sh {} $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) build-asan build-fuzz
