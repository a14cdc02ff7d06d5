# make run  — build, then connect to the simulated meter and print the online menu tree with its values
# make bench — build, then the benchmarks with every figure against its goal, the HART-IP load and a
#              connection's time on a 1200-baud loop, then instruction counts
# make test — build (optimised, and with AddressSanitizer + UndefinedBehaviorSanitizer) and run every
#             test in each, then cross-build Quorvex.dll and test it as a COM server under Wine, then the
#             fuzz targets; ends with one line of robustness figures
#
# One optimised build (build: Release, -O3) serves the tool, the tests and the benchmarks.
# make walk — the failure-injection walks with every case rather than a sample, under AddressSanitizer
# make fuzz — the libFuzzer targets, FUZZ_SECONDS each (600 by default), side by side, on a corpus
#             kept in build-fuzz/corpus
#
# The fuzz targets have a build of their own (build-fuzz: clang, only the module, the reference host,
# the device and the targets, instrumented for libFuzzer with AddressSanitizer + UndefinedBehaviorSanitizer,
# at -O1 with line tables only, which compiles fastest); make test runs each for about a minute from a
# fresh corpus seeded from the catalogs.

PACKAGES := cmake g++ make googletest libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev nlohmann-json3-dev valgrind \
	clang libclang-rt-14-dev libboost-dev tshark socat chromium
JOBS ?= $(shell nproc)
BUILD := build
ASAN_BUILD := build-asan
FUZZ_BUILD := build-fuzz
FUZZ_TARGETS := data_model bit_shift frame meter state_file config_file hart_ip
FUZZ_SECONDS ?= 600
# What the runs of make test leave for its summary line.
REPORT := $(CURDIR)/$(BUILD)/robustness

.PHONY: run test bench deps build build-asan build-fuzz walk fuzz install package clean

run: build
	./$(BUILD)/quorvex

test: build build-asan build-fuzz
	rm -rf $(REPORT) && mkdir -p $(REPORT)
	cd $(BUILD) && QX_FIGURES=$(REPORT)/optimised.figures ctest --output-on-failure -j$(JOBS)
	cd $(ASAN_BUILD) && QX_FIGURES=$(REPORT)/asan.figures ASAN_OPTIONS=detect_leaks=1 \
		ctest --output-on-failure -j$(JOBS) >$(REPORT)/asan.log 2>&1; status=$$?; cat $(REPORT)/asan.log; exit $$status
	tests/windows/run.sh
	tests/package/run.sh $(BUILD)
	fuzz/run.sh $(FUZZ_BUILD) 60 $(REPORT)/corpus $(REPORT) $(FUZZ_TARGETS)
	tests/robustness_summary.sh $(REPORT) $(FUZZ_TARGETS)

walk: build-asan
	rm -rf $(REPORT) && mkdir -p $(REPORT)
	QX_WALK_EVERY_CASE=1 QX_FIGURES=$(REPORT)/asan.figures ASAN_OPTIONS=detect_leaks=1 \
		./$(ASAN_BUILD)/quorvex_tests --gtest_filter='FailureInjection.*:TextAllocationFailures.*'
	tests/robustness_summary.sh $(REPORT)

fuzz: build-fuzz
	rm -rf $(REPORT) && mkdir -p $(REPORT)
	fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_BUILD)/corpus $(REPORT) $(FUZZ_TARGETS)
	tests/robustness_summary.sh $(REPORT) $(FUZZ_TARGETS)

bench: build
	./$(BUILD)/quorvex_bench
	./$(BUILD)/quorvex_transport_bench
	./$(BUILD)/quorvex_jobs_bench
	bench/instructions.sh $(BUILD)

# Installs the Debian packages the build needs, only when some are missing. Node.js and npm are
# needed as commands: a machine whose nodejs package brings npm itself cannot take Debian's npm.
deps:
	@missing=$$(for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || echo $$p; done; \
		command -v node >/dev/null || echo nodejs; command -v npm >/dev/null || echo npm); \
	if [ -n "$$missing" ]; then \
		echo "installing:" $$missing; \
		echo "wireshark-common wireshark-common/install-setuid boolean false" | debconf-set-selections; \
		apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	fi

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j$(JOBS)

build-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DQX_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j$(JOBS)


build-fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DQX_FUZZ=ON -DCMAKE_BUILD_TYPE= \
		-DCMAKE_CXX_FLAGS="-O1 -gline-tables-only"
	cmake --build $(FUZZ_BUILD) -j$(JOBS)

# make install [PREFIX=/usr/local] [DESTDIR=/staging]: the tool in PREFIX/bin, the module and its
# runtime in PREFIX/lib, the README and the manual page under PREFIX/share. The installed tool finds
# them through its run path ($ORIGIN/../lib). preinstall relinks it with that run path.
PREFIX ?= /usr/local
install: build
	cmake --build $(BUILD) --target preinstall
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# make package: Quorvex.dll for x64 (build-win) and x86 (build-win32), the Windows installer of both
# (build-win/Quorvex-VERSION-setup.exe) and the Debian package (build/packages/quorvex_VERSION_ARCH.deb).
package: build
	tests/windows/run.sh --build-only
	cd $(BUILD) && cpack -G DEB
	@ls -1 build-win/Quorvex.dll build-win32/Quorvex.dll build-win/Quorvex-*-setup.exe $(BUILD)/packages/*.deb

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) build-win build-win32
