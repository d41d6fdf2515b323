#!/usr/bin/env bash
# ./run and ./test wait for a busy package manager: with dpkg's lock held
# for a minute by another process, the wait says so and goes on once it is
# free; with a bound shorter than the hold, it ends with what to do, in
# French and in English. The lock is taken with flock, which the kernel
# lists as dpkg's own fcntl lock is listed, but which never stops a real
# apt or dpkg meanwhile.
#
# Usage: package_lock_test.sh SOURCE_DIR
# Exits with 77 (skipped) where the lock file cannot be opened (not root)
# or where the package manager is busy already.
set -uo pipefail
source "$1/scripts/common.sh"

lock=/var/lib/dpkg/lock-frontend
if ! exec {held}<"$lock" 2>/dev/null; then
  echo "cannot open $lock here"
  exit 77
fi
if busy=$(package_lock_held); then
  echo "the package manager is busy already ($busy)"
  exit 77
fi
failures=0
fail() {
  echo "FAIL: $1"
  failures=$((failures + 1))
}

work=$(mktemp -d)
hold_pid=
trap '[ -n "$hold_pid" ] && kill "$hold_pid" 2>/dev/null; rm -rf "$work"' EXIT
# Held for 60 s by a process of its own, as the automatic updates would.
flock --exclusive "$lock" sleep 60 &
hold_pid=$!
for _ in $(seq 50); do package_lock_held >/dev/null && break; sleep 0.1; done
[ "$(package_lock_held)" = "$lock" ] || fail "the held lock is not seen: $(cat /proc/locks)"

# A bound shorter than the hold: the wait gives up with two lines.
start=$SECONDS
NORMAPROFIL_PACKAGE_WAIT=4 wait_for_package_manager 2>"$work/short"
status=$?
[ "$status" -eq 1 ] || fail "a lock held past the bound gives status $status"
((SECONDS - start >= 4)) || fail "gave up after $((SECONDS - start)) s, before its bound of 4 s"
grep -q "^Le gestionnaire de paquets est occupé ($lock)" "$work/short" || fail "the wait is not said: $(cat "$work/short")"
[ "$(tail -n 2 "$work/short" | head -n 1 | cut -c1-47)" = "Le gestionnaire de paquets est toujours occupé" ] ||
  fail "no French line last but one: $(cat "$work/short")"
tail -n 1 "$work/short" | grep -q "^The package manager is still busy: .* then run .* again\.$" ||
  fail "no English line last: $(cat "$work/short")"

# A bound longer than the hold: the wait goes on once the lock is free.
NORMAPROFIL_PACKAGE_WAIT=180 wait_for_package_manager 2>"$work/long"
status=$?
waited=$((SECONDS - start))
[ "$status" -eq 0 ] || fail "a lock freed within the bound gives status $status: $(cat "$work/long")"
((waited >= 58)) || fail "went on after $waited s, while the lock was held for 60 s"
package_lock_held >/dev/null && fail "went on while the lock is still held"
grep -q "^The package manager is busy ($lock), most likely with automatic updates: waiting, at most 3 min\.$" \
  "$work/long" || fail "the wait is not said in English: $(cat "$work/long")"
tail -n 1 "$work/long" | grep -q "The package manager is free\.$" || fail "the end of the wait is not said"
# Free: no word, so no wait (the first turn of the wait says it).
wait_for_package_manager 2>"$work/free" || fail "a free package manager gives status 1"
[ -s "$work/free" ] && fail "a free package manager is reported: $(cat "$work/free")"

echo "$failures failed"
[ "$failures" -eq 0 ]
