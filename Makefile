# The two commands of the project: `make test` and `make run`.
# Both install what is missing on a fresh Debian machine first.

BUILD_TEST := build/test
PACKAGES   := cmake ninja-build g++ libgtest-dev libgmock-dev libsqlite3-dev libssl-dev pkg-config libcairo2-dev libxml2-dev chromium poppler-utils python3-aiosmtpd
JOBS       ?= $(shell nproc)

.PHONY: test run deps build-test clean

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

clean:
	rm -rf build
