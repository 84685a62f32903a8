# Thin wrapper over CMake + Ninja so that the two everyday commands are `make run` and `make test`.
BUILD ?= build
BENCH_BUILD ?= build-bench
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 40
FUZZ_HARNESSES := list_dir loan_view keystrokes
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: all build run test bench sanitize fuzz fuzz-build fuzz-tools install clean

all: build

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPENNYWARDSTON_WERROR=ON

build: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# make run FOLDER=~/loans works on the loans kept there; without FOLDER, in this folder.
run: build
	@echo "pennywardston works in $(abspath $(or $(FOLDER),.))"
	./$(BUILD)/pennywardston $(if $(FOLDER),"$(FOLDER)")

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Installs bin/pennywardston and share/man/man1/pennywardston.1 under PREFIX (DESTDIR honoured).
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

$(SANITIZE_BUILD)/build.ninja:
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPENNYWARDSTON_WERROR=ON \
	  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"

sanitize: $(SANITIZE_BUILD)/build.ninja
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS) -LE e2e

$(BENCH_BUILD)/build.ninja:
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DPENNYWARDSTON_BENCH=ON -DPENNYWARDSTON_TESTS=OFF

bench: $(BENCH_BUILD)/build.ninja
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	for b in $(BENCH_BUILD)/*_bench; do echo "== $$b"; $$b; done

# Fuzzing: clang with libFuzzer, each harness for FUZZ_SECONDS from its committed seeds (which
# stay as they are: new inputs gather under $(FUZZ_BUILD)/corpus, findings under artifacts).
fuzz-tools:
	@if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then \
	  apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q clang libclang-rt-14-dev; fi

$(FUZZ_BUILD)/build.ninja: | fuzz-tools
	cmake -S fuzz -B $(FUZZ_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=clang++

fuzz-build: fuzz-tools $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

fuzz: fuzz-build
	@mkdir -p $(FUZZ_BUILD)/artifacts
	@for h in $(FUZZ_HARNESSES); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$h; \
	  echo "== $$h: $(FUZZ_SECONDS) s"; \
	  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ./$(FUZZ_BUILD)/$${h}_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 -max_len=12001 \
	    -artifact_prefix=$(FUZZ_BUILD)/artifacts/$${h}- $(FUZZ_BUILD)/corpus/$$h tests/fuzz/$$h \
	    > $(FUZZ_BUILD)/$$h.log 2>&1 || { tail -40 $(FUZZ_BUILD)/$$h.log; exit 1; }; \
	  grep -E "^Done [0-9]+ runs" $(FUZZ_BUILD)/$$h.log || tail -3 $(FUZZ_BUILD)/$$h.log; \
	done

clean:
	rm -rf $(BUILD) $(BENCH_BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
