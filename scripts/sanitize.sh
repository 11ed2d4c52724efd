#!/usr/bin/env bash
# Builds and runs the tests under a sanitizer, in a build folder of its own.
#   scripts/sanitize.sh address [ctest -R pattern]   AddressSanitizer + UndefinedBehaviorSanitizer, build-asan/
#   scripts/sanitize.sh thread  [ctest -R pattern]   ThreadSanitizer, build-tsan/
# QUIVENDA_SANITIZE_JOBS (default 6) limits the build's and the tests' parallelism.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:-address}
pattern=${2:-}
jobs=${QUIVENDA_SANITIZE_JOBS:-6}
case "$kind" in
  address) folder="$top/build-asan"; flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined" ;;
  thread)  folder="$top/build-tsan"; flags="-fsanitize=thread" ;;
  *) echo "usage: $0 address|thread [ctest -R pattern]" >&2; exit 2 ;;
esac
"$top/scripts/install-deps.sh"
# The vision models are the same in every build: take them from build/ when it has them, not from npm again.
if [ -d "$top/build/src/vision-model" ] && [ ! -d "$folder/src/vision-model" ]; then
  mkdir -p "$folder/src"
  cp -a "$top/build/src/vision-model" "$folder/src/"
fi
cmake -S "$top" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIVENDA_BUILD_BENCHMARKS=OFF \
  "-DCMAKE_CXX_FLAGS=$flags -fno-omit-frame-pointer" "-DCMAKE_EXE_LINKER_FLAGS=$flags" \
  "-DCMAKE_SHARED_LINKER_FLAGS=$flags"
targets=()
if [ -n "$pattern" ]; then
  # Only the tests asked for (and what they need).
  mapfile -t targets < <(ninja -C "$folder" -t targets all | sed -n 's/^\(tst_[A-Za-z0-9_]*\): phony$/\1/p' | grep -E "$pattern" || true)
fi
if [ ${#targets[@]} -gt 0 ]; then
  cmake --build "$folder" --parallel "$jobs" $(printf -- '--target %s ' "${targets[@]}")
else
  cmake --build "$folder" --parallel "$jobs"
fi

export LSAN_OPTIONS="suppressions=$top/scripts/sanitize-suppressions/lsan.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Qt is built without frame pointers: only the slow unwinder finds the frames the suppressions name.
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=0:fast_unwind_on_malloc=0"
# Tests start ffmpeg and flite: the child must not inherit a sanitizer that waits on the parent's threads.
export TSAN_OPTIONS="die_after_fork=0:halt_on_error=0:second_deadlock_stack=1"
ctest_args=(--test-dir "$folder" --output-on-failure -j "$jobs" --timeout 1200)
[ -n "$pattern" ] && ctest_args+=(-R "$pattern")
QT_QPA_PLATFORM=offscreen ctest "${ctest_args[@]}"
