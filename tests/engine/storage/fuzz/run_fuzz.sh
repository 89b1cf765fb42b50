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

mkdir -p "$work/corpus"
"$cxx" -std=c++20 -g -O1 -Wall -Wextra -Werror \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$repo" "$repo/tests/engine/storage/fuzz/nrbf_reader_fuzz.cpp" "$repo"/engine/storage/nrbf_*.cpp \
  -o "$work/nrbf_reader_fuzz"

# New inputs go to the first folder (kept between runs); the seeds are only read.
status=0
"$work/nrbf_reader_fuzz" -max_total_time=5 -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -error_exitcode=1 -timeout_exitcode=1 -artifact_prefix="$work/" \
  "$work/corpus" "$seeds" || status=$?
# 77 would read as "skipped"; a finding must fail.
[ "$status" -eq 77 ] && status=1
exit "$status"
