# The two commands of the project: `make test` and `make run`.
# Both install what is missing on a fresh Debian machine first.

BUILD_TEST := build/test
PACKAGES   := cmake ninja-build g++ libgtest-dev libgmock-dev libsqlite3-dev libssl-dev pkg-config libcairo2-dev libxml2-dev chromium poppler-utils python3-aiosmtpd
JOBS       ?= $(shell nproc)

.PHONY: test run deps build-test clean bench

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  SUDO=$$( [ "$$(id -u)" = 0 ] || echo sudo ); \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq $$missing; \
	fi

build-test: deps
	cmake -S . -B $(BUILD_TEST) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTRAVESSOL_SANITIZE=ON
	cmake --build $(BUILD_TEST) -j $(JOBS)

test: build-test
	cd $(BUILD_TEST) && ctest --output-on-failure -j $(JOBS)

run: deps
	scripts/relatorio-demo.sh

# Timings of the reports against a store of each size of BENCH_TAMANHO
# (demo, large, 100k, 1m: e.g. BENCH_TAMANHO="100k 1m"), made once under
# build/bench/; BENCH_RELATORIOS="22" measures only those report codes.
# Not part of `make test`.
BENCH_TAMANHO ?= large
BENCH_RELATORIOS ?=
bench: deps
	cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRAVESSOL_TESTS=OFF >/dev/null
	cmake --build build/run -j $(JOBS) --target VEDROL vedrol-cliente gera_demo reg Mirdosa bench-dialogos
	python3 bench/bench.py --tamanho $(BENCH_TAMANHO) --construcao build/run --relatorios $(BENCH_RELATORIOS)

clean:
	rm -rf build
