#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# tests/scripts/tst_tracercrashonly.sh <scripts/tracer-crash-only>
# Runs a throwaway ctest project whose tests each print one file of data/ and fail, then asks
# the checker about that run: a file named rerun-* holds LeakSanitizer's tracer crash alone, a
# file named fail-* a failure that must end the sanitizer run at once.
set -euo pipefail
checker="$1"
data="$(cd "$(dirname "$0")/data" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cat >"$work/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.25)
project(fakefailures NONE)
enable_testing()
file(GLOB outputs "$data/*.txt")
foreach(output \${outputs})
  get_filename_component(name "\${output}" NAME_WE)
  add_test(NAME \${name} COMMAND sh -c "cat '\${output}'; exit 1")
endforeach()
EOF
cmake -S "$work" -B "$work/build" >/dev/null

wrong=0
# expect <tests to run, a regular expression> <checker's status> <failed tests it must name...>
expect() {
  local tests="$1" expected="$2" status=0
  shift 2
  ctest --test-dir "$work/build" -R "$tests" >/dev/null 2>&1 || true
  "$checker" "$work/build" 2>"$work/named" || status=$?
  local named
  named="$(sed -n 's/^tracer-crash-only: \([^ ]*\) failed by more .*/\1/p' "$work/named" | sort | tr '\n' ' ')"
  local expected_named
  expected_named="$(printf '%s\n' "$@" | sed '/^$/d' | sort | tr '\n' ' ')"
  if [ "$status" != "$expected" ] || [ "$named" != "$expected_named" ]; then
    echo "FAIL: $tests: status $status (expected $expected), named '$named' (expected '$expected_named')"
    wrong=1
  fi
}

for output in "$data"/*.txt; do
  name="$(basename "$output" .txt)"
  case "$name" in
    rerun-*) expect "^$name\$" 0 ;;
    *) expect "^$name\$" 1 "$name" ;;
  esac
done
# A run with both: one finding is enough to stop, and only it is named.
expect '^(rerun-tracer-crash|fail-use-after-free)$' 1 fail-use-after-free
exit "$wrong"
