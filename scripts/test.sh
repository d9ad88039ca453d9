#!/usr/bin/env bash
# Builds Vantorel and its tests on this machine and runs them all: each
# test case is a CTest entry of its own, and they run side by side, one for
# each processor. One line for each step of the set-up; what the steps
# print goes to build/setup.log, whose errors a failed step shows.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build
log=build/setup.log
: > "$log"
. scripts/steps.sh

# Says "Installing: ..." itself when something is missing.
scripts/install-deps.sh 2>>"$log" || failed "Installing"
build_step "Building Vantorel and its tests" build -DCMAKE_BUILD_TYPE=Debug -DVANTOREL_WERROR=ON
echo "Running the tests"
cd build
ctest --output-on-failure --progress --timeout 600 -j"$(nproc)"
