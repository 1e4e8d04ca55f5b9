#!/usr/bin/env bash
# Installs what is missing, builds every program a test runs under AddressSanitizer and
# UndefinedBehaviorSanitizer with clang and runs every test (the fuzz corpora included); fails
# when a file is not formatted. Then builds again with g++ optimised as players get it, warnings
# as errors: everything but the fuzz corpus players (the demonstration tools and the benchmarks
# are built only there), and runs the unit tests there; VARKEL_GCC=0 skips that second build.
# The test programs' own files are compiled unoptimised by clang and at -Og by g++ (the libraries
# they test keep the build's level): optimising test bodies that run once was most of what a
# test file cost the compiler. Fails
# too when a test file's name would silently hide another's in the batches both builds compile, and
# when a test file uses a name from a header it never includes (the batches hide that as well, while
# the default build, which compiles each file alone, fails on it).
#
# ./test.sh STAGE... runs only the stages named, in the order given: format, clang-build,
# clang-test, gcc-build, gcc-test. Every stage prints its seconds, and the run ends with a table
# of them and of the slowest tests, so a run that grows shows where.
set -uo pipefail
cd "$(dirname "$0")"

jobs=$(nproc)
timings=$(mktemp)
logs=$(mktemp -d)
trap 'rm -rf "$timings" "$logs"' EXIT

# The compiler cache serves a clone in another folder too: paths under the tree are hashed
# relative to it. The precompiled test header is cached with the sources that use it.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"

# stage NAME COMMAND...: runs the command, notes its seconds and whether it failed.
failed=0
stage() {
  local name=$1 start=$SECONDS status
  shift
  echo "=== $name"
  "$@"
  status=$?
  printf '%-12s %6d s  %s\n' "$name" $((SECONDS - start)) "$([ $status = 0 ] && echo ok || echo FAILED)" |
    tee -a "$timings"
  [ $status = 0 ] || failed=1
  return $status
}

# run_tests PRESET: CTest with its output kept, to list the slowest tests at the end.
run_tests() {
  ctest --preset "$1" -j "$jobs" 2>&1 | tee "$logs/$1.log"
}

slowest() {
  local log=$logs/$1.log
  [ -f "$log" ] || return 0
  echo "Slowest tests ($1):"
  sed -nE 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) [ .*]+(Passed|\*\*\*Failed|\*\*\*Timeout|Failed).* ([0-9.]+) sec$/\3 \1/p' "$log" |
    sort -rn | head -12 | awk '{printf "  %8.1f s  %s\n", $1, $2}'
}

format_check() {
  bash tools/format.sh --check && python3 tools/unity_names.py tests && python3 tools/include_check.py && python3 tools/card_id_check.py
}
clang_build() { cmake --preset test && cmake --build --preset test -j "$jobs"; }
clang_test() { run_tests test; }
gcc_build() { cmake --preset gcc && cmake --build --preset gcc -j "$jobs"; }
gcc_test() { run_tests gcc; }

stages=("$@")
if [ ${#stages[@]} = 0 ]; then
  stages=(format clang-build clang-test)
  # The build players run: a duel must not play differently without the sanitizers.
  [ "${VARKEL_GCC:-1}" = 0 ] || stages+=(gcc-build gcc-test)
fi

stage setup bash tools/install-deps.sh || exit 1
for s in "${stages[@]}"; do
  case $s in
    format) stage format format_check ;;
    clang-build) stage clang-build clang_build || break ;;
    clang-test) stage clang-test clang_test ;;
    gcc-build) stage gcc-build gcc_build || break ;;
    gcc-test) stage gcc-test gcc_test ;;
    *) echo "unknown stage $s (format, clang-build, clang-test, gcc-build, gcc-test)" >&2; exit 2 ;;
  esac
done

echo
echo "Where the time went:"
cat "$timings"
slowest test
slowest gcc
exit "$failed"
