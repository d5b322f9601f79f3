#!/usr/bin/env bash
# ./build.sh run [FILE]    install what is missing, build, and start the program with FILE, by
#                          default the sample project's main file
# ./build.sh test          install what is missing, build, and run every test (AddressSanitizer
#                          and UndefinedBehaviorSanitizer, debug build)
# ./build.sh test-release  the same in an optimized build without sanitizers, the build "run" makes
# ./build.sh tsan          ThreadSanitizer build of the threaded suites that run clean under it (the
#                          geometry, shapes, project and bills suites, the kill and bill export
#                          tests included), and run them
# ./build.sh road          the road test alone (the program driven as a user drives it), in the
#                          build that "run" makes
# ./build.sh bench         build and run the benchmarks
# A second word runs one half only: "build" builds, "check" runs the tests of the last build.
# CA_JOBS sets the build jobs and CA_TEST_JOBS the tests run at once (both default to the
# number of cores); CA_SKIP_DEPS=1 leaves out the package check (.ci/run does it once).
set -euo pipefail
cd "$(dirname "$0")"
here=$(pwd)

if [ "${CA_SKIP_DEPS:-0}" != 1 ]; then
  "$here/scripts/install-deps.sh"
fi

# libarchive needs a UTF-8 character type to keep non-ASCII file names.
export LC_CTYPE=C.UTF-8
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# Every build directory of a clone hits the same cache entries.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$here}" CCACHE_NOHASHDIR=true
jobs=${CA_JOBS:-$(nproc)}
test_jobs=${CA_TEST_JOBS:-$jobs}

# The suites that run under ThreadSanitizer: the project's reading and saving threads, the
# drawing in bands, the kill tests and their child processes, the bill exports and the bill
# libraries' database engine. The cad, view, recognition, reports and shell suites start
# threads too but do not run clean under it yet.
tsan_suites=(test_geometry test_shapes test_project test_bills)

configure() {   # dir, extra cmake args...
  local dir=$1; shift
  cmake -S "$here" -B "$dir" -G Ninja "$@" >/dev/null
}

# The program that "run" starts is the optimized test build's own: the road walks drive the
# very program a user runs, and no second optimized build is needed.
configure_release() {
  configure build/test-release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCA_SHARED_LIBS=ON -DCA_BUILD_BENCH=OFF
}

step=all
case "${1:-test}" in
  test|test-release|tsan|road)
    step=${2:-all}
    case "$step" in all|build|check) ;; *) echo "usage: $0 ${1:-test} [build|check]" >&2; exit 2 ;; esac ;;
esac

build() {   # dir, targets...
  local dir=$1; shift
  if [ "$step" != check ]; then cmake --build "$dir" -j "$jobs" ${1:+--target "$@"}; fi
}

run_tests() {   # dir, extra ctest args...
  local dir=$1; shift
  if [ "$step" != build ]; then
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$dir" -j "$test_jobs" --output-on-failure --timeout 600 "$@"
  fi
}

case "${1:-test}" in
  run)
    configure_release
    cmake --build build/test-release -j "$jobs" --target QRTE2010
    shift || true
    if [ $# -eq 0 ]; then
      # Start-up seeds the sample project into the user's data folder before it opens this.
      set -- "${XDG_DATA_HOME:-$HOME/.local/share}/QRTE2010/示例工程/示例工程/Kelu安装工程主文件.caf"
    fi
    exec build/test-release/Source/Shell/QRTE2010 "$@"
    ;;
  test)
    configure build/test -DCMAKE_BUILD_TYPE=Debug -DCA_SANITIZE=ON -DCA_SHARED_LIBS=ON -DCA_BUILD_BENCH=OFF
    build build/test
    run_tests build/test
    ;;
  test-release)
    configure_release
    build build/test-release
    run_tests build/test-release
    ;;
  tsan)
    configure build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCA_TSAN=ON -DCA_SHARED_LIBS=ON -DCA_BUILD_BENCH=OFF
    build build/tsan "${tsan_suites[@]}"
    labels=$(IFS='|'; echo "${tsan_suites[*]}")
    run_tests build/tsan -L "^($labels)\$"
    ;;
  road)
    configure_release
    build build/test-release test_road
    run_tests build/test-release -L '^test_road$'
    ;;
  bench)
    configure build/bench -DCMAKE_BUILD_TYPE=Release -DCA_BUILD_TESTS=OFF
    cmake --build build/bench -j "$jobs"
    for b in build/bench/bench/bench_*; do if [ -f "$b" ] && [ -x "$b" ]; then "$b"; fi; done
    ;;
  *)
    echo "usage: $0 run|test|test-release|tsan|road|bench" >&2; exit 2 ;;
esac
