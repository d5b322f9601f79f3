#!/usr/bin/env bash
# ./build.sh run    install what is missing, build, and start the program
# ./build.sh test   install what is missing, build, and run every test
# ./build.sh bench  build and run the benchmarks
set -euo pipefail
cd "$(dirname "$0")"
here=$(pwd)

"$here/scripts/install-deps.sh"

# libarchive needs a UTF-8 character type to keep non-ASCII file names.
export LC_CTYPE=C.UTF-8
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
jobs=$(nproc)

configure() {   # dir, extra cmake args...
  local dir=$1; shift
  cmake -S "$here" -B "$dir" -G Ninja "$@" >/dev/null
}

case "${1:-test}" in
  run)
    configure build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCA_BUILD_TESTS=OFF -DCA_BUILD_BENCH=OFF
    cmake --build build/release -j "$jobs" --target QRTE2010
    shift || true
    exec build/release/Source/Shell/QRTE2010 "$@"
    ;;
  test)
    configure build/test -DCMAKE_BUILD_TYPE=Debug -DCA_SANITIZE=ON -DCA_SHARED_LIBS=ON -DCA_BUILD_BENCH=OFF
    cmake --build build/test -j "$jobs"
    export QT_QPA_PLATFORM=offscreen
    ctest --test-dir build/test -j "$jobs" --output-on-failure --timeout 600
    ;;
  bench)
    configure build/bench -DCMAKE_BUILD_TYPE=Release -DCA_BUILD_TESTS=OFF
    cmake --build build/bench -j "$jobs"
    for b in build/bench/bench/bench_*; do if [ -f "$b" ] && [ -x "$b" ]; then "$b"; fi; done
    ;;
  *)
    echo "usage: $0 run|test|bench" >&2; exit 2 ;;
esac
