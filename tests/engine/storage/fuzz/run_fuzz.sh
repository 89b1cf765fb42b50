#!/bin/sh
# Builds the MS-NRBF reader fuzzer with clang (libFuzzer, ASan, UBSan) and runs it for a few
# seconds, seeded with the fixture streams. Exits non-zero on a finding; 77 (skipped) when
# no clang is installed.
# Usage: run_fuzz.sh <repository> <work folder> <seed folder>
set -eu
repo=$1
work=$2
seeds=$3

cxx=""
for candidate in "${CLANGXX:-}" clang++ clang++-14; do
  if [ -n "$candidate" ] && command -v "$candidate" >/dev/null 2>&1; then
    cxx=$candidate
    break
  fi
done
if [ -z "$cxx" ]; then
  echo "run_fuzz: clang++ not found (scripts/setup installs it); skipping" >&2
  exit 77
fi

harness="$repo/tests/engine/storage/fuzz/nrbf_reader_fuzz.cpp"
binary="$work/nrbf_reader_fuzz"
mkdir -p "$work/obj" "$work/corpus"

# Rebuild only when a source or header changed since the last build.
stale=yes
if [ -x "$binary" ] && [ -z "$(find "$harness" "$repo/engine/storage" -name 'nrbf_*' -newer "$binary")" ] &&
  [ ! "$harness" -nt "$binary" ]; then
  stale=no
fi
if [ "$stale" = yes ]; then
  flags="-std=c++20 -g -O1 -Wall -Wextra -Werror -fsanitize=fuzzer,address,undefined
    -fno-sanitize-recover=undefined -I$repo"
  pids=""
  objects=""
  for source in "$harness" "$repo"/engine/storage/nrbf_*.cpp; do
    object="$work/obj/$(basename "$source" .cpp).o"
    objects="$objects $object"
    # shellcheck disable=SC2086
    "$cxx" $flags -c "$source" -o "$object" &
    pids="$pids $!"
  done
  for pid in $pids; do wait "$pid"; done
  # shellcheck disable=SC2086
  "$cxx" -fsanitize=fuzzer,address,undefined $objects -o "$binary"
fi

# New inputs go to the first folder (kept between runs); the seeds are only read.
status=0
"$binary" -max_total_time=5 -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -error_exitcode=1 -timeout_exitcode=1 -artifact_prefix="$work/" \
  "$work/corpus" "$seeds" || status=$?
# 77 would read as "skipped"; a finding must fail.
[ "$status" -eq 77 ] && status=1
exit "$status"
