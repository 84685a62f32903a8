# Thin wrapper over CMake + Ninja so that the two everyday commands are `make run` (the program,
# as a user builds it) and `make test` (the test build and the whole suite).
BUILD ?= build
RELEASE_BUILD ?= build-release
PACKAGE_BUILD ?= build-package
BENCH_BUILD ?= build-bench
SANITIZE_BUILD ?= build-sanitize
ODR_BUILD ?= build-odr
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 40
FUZZ_HARNESSES := list_dir loan_view keystrokes statement
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: all build run test bench sanitize odr-check fuzz fuzz-build fuzz-tools install package clean

all: build

# The test build: warnings are errors here, never in a user's build.
$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
	  -DBUILD_TESTING=ON

build: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# The program alone, built as a user's build (the Release build below: no tests, so no GoogleTest,
# and warnings left as warnings), then started. make run FOLDER=~/loans works on the loans kept
# there; without FOLDER, in this folder, also where PENNYWARDSTON_FOLDER names another (the
# folder is always given, so the message says where it works).
run: $(RELEASE_BUILD)/build.ninja
	cmake --build $(RELEASE_BUILD) -j $(JOBS) --target pennywardston
	@echo "pennywardston works in $(abspath $(or $(FOLDER),.))"
	./$(RELEASE_BUILD)/pennywardston -- "$(or $(FOLDER),.)"

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The build for users, of its own: Release, no tests (make run, make install, make package).
$(RELEASE_BUILD)/build.ninja:
	cmake -S . -B $(RELEASE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF

# Installs the stripped bin/pennywardston, share/man/man1/pennywardston.1.gz,
# share/doc/pennywardston and the bash and zsh completions under PREFIX (DESTDIR honoured).
install: $(RELEASE_BUILD)/build.ninja
	cmake --build $(RELEASE_BUILD) -j $(JOBS)
	cmake --install $(RELEASE_BUILD) --prefix $(PREFIX) --strip

# The sources, one NUL-ended path a line: what git tracks, or would (uncommitted changes
# included). A tree that is no git work tree of its own (an unpacked copy, or no git installed)
# is taken whole but for what .gitignore keeps out of git: the build folders, what a package
# build leaves in debian/, loans and printouts.
SOURCE_FILES = if [ "$$(git rev-parse --show-toplevel 2>/dev/null)" = "$(CURDIR)" ]; then \
	  git ls-files -z --cached --others --exclude-standard; \
	else \
	  find . \( -path ./.git -o -path './build*' -o -path './$(PACKAGE_BUILD)' -o -path ./wt -o -path './obj-*' \
	    -o -path ./debian/.debhelper -o -path ./debian/pennywardston -o -path ./debian/tmp \) -prune \
	    -o \( -type f -o -type l \) ! -path ./debian/debhelper-build-stamp ! -path ./debian/files \
	    ! -path './debian/*.debhelper.log' ! -path './debian/*.substvars' ! -name '*.MLY' ! -name '*.DLY' \
	    ! -name '*.mly' ! -name '*.dly' ! -name LIST.DIR ! -name PRINTOUT.TXT ! -name '*.tmp' -print0; \
	fi

# The Debian package, pennywardston_<version>-<revision>_<arch>.deb with its -dbgsym package, in
# $(PACKAGE_BUILD): dpkg-buildpackage builds it from debian/ in a copy of the sources there
# (SOURCE_FILES), so this tree is left as it was. The package's build runs the unit tests;
# DEB_BUILD_OPTIONS=nocheck leaves them out.
package:
	rm -rf $(PACKAGE_BUILD)
	mkdir -p $(PACKAGE_BUILD)/source
	@$(SOURCE_FILES) | tar --null -T - --ignore-failed-read -cf - | tar -xf - -C $(PACKAGE_BUILD)/source
	cd $(PACKAGE_BUILD)/source && dpkg-buildpackage -us -uc -b -J$(JOBS)
	@ls $(PACKAGE_BUILD)/*.deb

$(SANITIZE_BUILD)/build.ninja:
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
	  -DBUILD_TESTING=ON \
	  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"

sanitize: $(SANITIZE_BUILD)/build.ninja
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS) -LE e2e

# One definition of every type and inline function in the program and its tests: link-time
# optimisation sees them all at once, and a second, different definition of a name (two structs
# of one name in two files) fails the link. Unoptimised and without debug information, so that
# it stays quick.
$(ODR_BUILD)/build.ninja:
	cmake -S . -B $(ODR_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DBUILD_TESTING=ON \
	  -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON -DCMAKE_EXE_LINKER_FLAGS="-Wodr -Werror"

odr-check: $(ODR_BUILD)/build.ninja
	cmake --build $(ODR_BUILD) -j $(JOBS) --target pennywardston pennywardston_tests

$(BENCH_BUILD)/build.ninja:
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DPENNYWARDSTON_BENCH=ON -DBUILD_TESTING=OFF

bench: $(BENCH_BUILD)/build.ninja
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	for b in $(BENCH_BUILD)/bench/*_bench; do echo "== $$b"; $$b; done

# Fuzzing: clang with libFuzzer, each harness for FUZZ_SECONDS from its committed seeds (which
# stay as they are: new inputs gather under $(FUZZ_BUILD)/corpus, findings under artifacts). Each
# harness keeps one core busy: up to FUZZ_JOBS of them run at once, each one's lines printed
# together once it is done.
FUZZ_JOBS ?= $(JOBS)
FUZZ_RUNS := $(addprefix fuzz-run-,$(FUZZ_HARNESSES))
.PHONY: $(FUZZ_RUNS)

fuzz-tools:
	@bash fuzz/install_fuzz_tools.sh

$(FUZZ_BUILD)/build.ninja: | fuzz-tools
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DPENNYWARDSTON_FUZZ=ON -DBUILD_TESTING=OFF

fuzz-build: fuzz-tools $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(addsuffix _fuzz,$(FUZZ_HARNESSES))

fuzz: fuzz-build
	@$(MAKE) --no-print-directory -j $(FUZZ_JOBS) --output-sync=target $(FUZZ_RUNS)

$(FUZZ_RUNS): fuzz-run-%:
	@mkdir -p $(FUZZ_BUILD)/artifacts $(FUZZ_BUILD)/corpus/$*
	@echo "== $*: $(FUZZ_SECONDS) s"
	@ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ./$(FUZZ_BUILD)/fuzz/$*_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 -max_len=12001 \
	    -artifact_prefix=$(FUZZ_BUILD)/artifacts/$*- $(FUZZ_BUILD)/corpus/$* tests/fuzz/$* \
	    > $(FUZZ_BUILD)/$*.log 2>&1 || { tail -40 $(FUZZ_BUILD)/$*.log; exit 1; }
	@grep -E "^Done [0-9]+ runs" $(FUZZ_BUILD)/$*.log || tail -3 $(FUZZ_BUILD)/$*.log

clean:
	rm -rf $(BUILD) $(RELEASE_BUILD) $(PACKAGE_BUILD) $(BENCH_BUILD) $(SANITIZE_BUILD) $(ODR_BUILD) $(FUZZ_BUILD)
