#!/bin/sh
# Usage: simulate-twice.sh PROGRAM MATCHES
# Plays the same seeded matches twice with an empty home and data folder: every line must have
# the promised form, both runs the same lines (the summary's wall time aside), and no file may
# appear anywhere the game keeps saved data.
program="$1" matches="$2"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
run() {
  HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
    "$program" --simulate "$matches" --seed 1 2>/dev/null
}
first="$(run)" || { echo "the first run failed" >&2; exit 1; }
second="$(run)" || { echo "the second run failed" >&2; exit 1; }
printf '%s\n' "$first"
match='^\{"match":[0-9]+,"arena":[0-9]+,"winner":"(Blue|Purple|Red|Yellow|NO ONE)","playerWon":(true|false),"seconds":[0-9]+\.[0-9]{2},"deaths":[0-9]+,"zoneDeaths":[0-9]+,"playerCoins":-?[0-9]+,"pickupsDropped":[0-9]+\}$'
summary='^\{"matches":[0-9]+,"wins":\{"Blue":[0-9]+,"Purple":[0-9]+,"Red":[0-9]+,"Yellow":[0-9]+\},"noOne":[0-9]+,"gameSeconds":[0-9]+\.[0-9]{2},"wallSeconds":[0-9]+\.[0-9]{3}\}$'
if [ "$(printf '%s\n' "$first" | grep -Ec "$match")" -ne "$matches" ]; then
  echo "expected $matches match lines of the promised form" >&2
  exit 1
fi
if ! printf '%s\n' "$first" | tail -n 1 | grep -Eq "$summary"; then
  echo "expected a summary line last" >&2
  exit 1
fi
without_wall() { printf '%s\n' "$1" | sed 's/,"wallSeconds":[0-9.]*}$/}/'; }
if [ "$(without_wall "$first")" != "$(without_wall "$second")" ]; then
  echo "the same seed played different matches" >&2
  exit 1
fi
if [ -n "$(find "$home" -mindepth 1 -print -quit)" ]; then
  echo "saved data was touched:" >&2
  find "$home" -mindepth 1 >&2
  exit 1
fi
