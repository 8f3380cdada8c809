#!/bin/sh
# Usage: expect-message.sh STATUS LINES PATTERN PROGRAM [ARGS...]
# Runs the program and checks that it exits with STATUS, prints at most LINES lines, and that
# its first line matches the extended regular expression PATTERN.
status="$1" lines="$2" pattern="$3"
shift 3
output="$("$@" 2>&1)"
got=$?
printf '%s\n' "$output"
if [ "$got" -ne "$status" ]; then
  echo "expected exit status $status, got $got" >&2
  exit 1
fi
if [ "$(printf '%s\n' "$output" | wc -l)" -gt "$lines" ]; then
  echo "expected at most $lines lines" >&2
  exit 1
fi
if ! printf '%s\n' "$output" | head -n 1 | grep -Eq -- "$pattern"; then
  echo "expected the first line to match: $pattern" >&2
  exit 1
fi
