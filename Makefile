# Two entry points for a fresh Debian 12 machine:
#   make run   [FILE=page.htm]  installs what is missing, builds, starts the editor
#   make test                   installs what is missing, builds, runs every test with ctest
BUILD ?= build
JOBS ?= 2
FILE ?=

.PHONY: deps configure build run test bench clean

# What deps installs: the editor's needs for run, everything for test and bench.
DEPS ?= all
run: DEPS = editor

deps:
	@bash scripts/install-deps.sh $(DEPS)

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@bash scripts/run-editor.sh $(BUILD)/app/tessaro $(FILE)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@bash scripts/install-deps.sh bench
	@bash bench/run-all.sh $(BUILD)

clean:
	rm -rf $(BUILD)
