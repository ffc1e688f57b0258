# Aviscor — the two commands that matter are `make run` and `make test`.
# Each build flavour lives in its own folder under build/.

JOBS ?= $(shell nproc)
CMAKE_GEN := -G Ninja
EXAMPLE ?= examples/beispiel.wtb

.PHONY: all deps run test bench fuzz clean release asan format package doc

all: release

deps:
	@scripts/install-deps

build/release/build.ninja: | deps
	cmake -S . -B build/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release

build/asan/build.ninja: | deps
	cmake -S . -B build/asan $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DAVISCOR_SANITIZE=ON

build/fuzz/build.ninja: | deps
	cmake -S . -B build/fuzz $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DAVISCOR_FUZZ=ON -DAVISCOR_UI=OFF -DAVISCOR_TESTS=OFF

release: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS)

asan: deps build/asan/build.ninja
	cmake --build build/asan -j $(JOBS)

# Starts the program on the bundled example competition.
run: release
	@if [ -f "$(EXAMPLE)" ]; then build/release/src/ui/aviscor "$(EXAMPLE)"; else build/release/src/ui/aviscor; fi

# Builds with AddressSanitizer + UndefinedBehaviorSanitizer and runs every test.
test: asan
	cd build/asan && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The Debian package aviscor_<version>_amd64.deb (release build, stripped) in build/.
package: release
	cd build/release && cpack -G DEB -B "$(CURDIR)/build"
	@ls -l build/aviscor_*_amd64.deb

# The guide's pictures from the real program (offscreen), then the guide itself.
doc: release
	scripts/anleitung-bilder build/release
	cmake --build build/release --target anleitung

bench: release
	build/release/bench/aviscor-bench
	@if [ -x build/release/bench/aviscor-bench-ui ]; then QT_QPA_PLATFORM=offscreen build/release/bench/aviscor-bench-ui; fi

# Builds the libFuzzer targets with clang and runs each one briefly. The growing corpus
# stays under build/; hand-made seed inputs live in fuzz/seeds/<target>/, and options of
# one target (such as -max_len) in fuzz/<target>.options.
FUZZ_SECONDS ?= 30
fuzz: deps build/fuzz/build.ninja
	cmake --build build/fuzz -j $(JOBS)
	@set -e; for f in build/fuzz/fuzz/fuzz_*; do \
	  [ -x "$$f" ] || continue; n=$$(basename $$f); c=build/fuzz/corpus/$$n; mkdir -p $$c; \
	  seeds=; [ -d fuzz/seeds/$$n ] && seeds=fuzz/seeds/$$n; \
	  opts=; [ -f fuzz/$$n.options ] && opts=$$(cat fuzz/$$n.options); \
	  echo "== $$n $$opts"; $$f -max_total_time=$(FUZZ_SECONDS) -print_final_stats=0 $$opts $$c $$seeds; done

format:
	find src tests bench fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
