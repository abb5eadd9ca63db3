#!/usr/bin/env bash
# Installs what the tests need when it is missing (Debian packages), then builds and runs every
# test three times: with g++ and warnings as errors, under AddressSanitizer and
# UndefinedBehaviorSanitizer, and with clang.
set -euo pipefail
cd "$(dirname "$0")/.."

need=()
command -v cmake >/dev/null || need+=(cmake)
command -v g++ >/dev/null || need+=(g++)
command -v clang++ >/dev/null || need+=(clang)
command -v pkg-config >/dev/null || need+=(pkg-config)
[ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
[ -f /usr/include/vterm.h ] || need+=(libvterm-dev)
if ((${#need[@]})); then
  if [ "$(id -u)" = 0 ]; then
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y "${need[@]}"
  else
    echo "The tests need these packages; install them with:"
    echo "  sudo apt-get install -y ${need[*]}"
    exit 1
  fi
fi

jobs=$(nproc)
run_suite() {
  local dir=$1
  shift
  echo "=== $dir"
  cmake -S . -B "$dir" -DBUILD_TESTING=ON -DVELDAN_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 300)
}

run_suite build
run_suite build-sanitize -DCMAKE_BUILD_TYPE=Debug \
  "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
run_suite build-clang -DCMAKE_CXX_COMPILER=clang++
