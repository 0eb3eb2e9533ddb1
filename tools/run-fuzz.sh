#!/usr/bin/env bash
# Builds the data-file reader's libFuzzer target with clang, AddressSanitizer
# and UndefinedBehaviorSanitizer in a build folder of its own, writes a seed
# corpus of valid files and fuzzes for the given time. Not part of the tests.
#
#   tools/run-fuzz.sh [SECONDS] [BUILD_DIR]      default 600 s, build-fuzz
#
# Findings (crashes, leaks, time-outs, allocations above the limit) land in
# BUILD_DIR/fuzz/artifacts; replay one with BUILD_DIR/bin/fuzz_archive_file FILE.
set -euo pipefail

seconds=${1:-600}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$root/build-fuzz}

# libFuzzer comes with clang's runtime; install them when missing (the test
# suite does not need them, so tools/setup.sh leaves them out).
missing=()
for p in clang libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DQH_FUZZ=ON -DQH_SANITIZE=ON >/dev/null
cmake --build "$build" --target fuzz_archive_file --parallel 2

corpus=$build/fuzz/archive-corpus
artifacts=$build/fuzz/artifacts
mkdir -p "$corpus" "$artifacts"
QH_FUZZ_WRITE_SEEDS=$corpus "$build/bin/fuzz_archive_file"

# Limits: no input may make one allocation beyond one largest picture (256 MiB
# decoded, the reader's cap) and a conversion copy of it, nor grow the process
# past 2 GiB. Counts and lengths are held far tighter (to the bytes present);
# pictures are the one place where a few bytes can legitimately grow (a PNG of
# one colour), bounded per picture and per input by the reader.
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export ASAN_OPTIONS=detect_leaks=1
exec "$build/bin/fuzz_archive_file" "$corpus" \
  -max_total_time="$seconds" -max_len=65536 -timeout=10 \
  -malloc_limit_mb=600 -rss_limit_mb=2048 -close_fd_mask=2 \
  -artifact_prefix="$artifacts/" -print_final_stats=1
