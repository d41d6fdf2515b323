#!/usr/bin/env bash
# Makes the seed corpus of each fuzz target from the airfoil listings:
#   seed_corpus.sh AIRFOILS_DIR OUT_DIR
# OUT_DIR/transformation, OUT_DIR/line_list, OUT_DIR/profile and OUT_DIR/template get the
# listings as they are; OUT_DIR/ribs gets them followed by the 44 bytes of a
# panel's numbers;
# OUT_DIR/coord gets every field cut from their lines, and every y field as
# the run hands it over (the rest of the tidied line after its first space),
# each read with maxDecimals 6 (first byte "6"). The few inputs kept in
# fuzz/seeds/TARGET are added.
set -euo pipefail
airfoils=$1
out=$2
[ -d "$airfoils" ] || { echo "No airfoil listings in $airfoils" >&2; exit 1; }

rm -rf "$out"
mkdir -p "$out/transformation" "$out/line_list" "$out/profile" "$out/template" "$out/coord" "$out/ribs"
for file in "$airfoils"/*/*; do
  [ -f "$file" ] || continue
  name="$(basename "$(dirname "$file")")-$(basename "$file")"
  cp "$file" "$out/transformation/$name"
  cp "$file" "$out/line_list/$name"
  cp "$file" "$out/profile/$name"
  cp "$file" "$out/template/$name"
  { cat "$file"; printf '\r\n'; printf '\x60\x50\x40\x90\x80\x40\x90\x90\x20\x90\x20\x00\x50\x90\x20\x00\x40\xa0\x50\x00\x20\xa0\x30\x20\xc0\x60\x60\x10\x20\x90\x20\x40\xc0\x60\x30\x90\x20\x10\x50\x41\x80\x60\x40\x01'; } >"$out/ribs/$name"
done

cat "$airfoils"/*/* | awk '
  BEGIN { RS = "\r\n|\r|\n" }
  {
    line = $0
    gsub(/^ +| +$/, "", line)
    gsub(/  +/, " ", line)
    n = split(line, fields, /[ \t]+/)
    for (i = 1; i <= n; i++) if (fields[i] != "") print fields[i]
    space = index(line, " ")
    if (space > 0) print substr(line, space + 1)
  }' | LC_ALL=C sort -u | awk -v dir="$out/coord" '
  { file = sprintf("%s/field-%05d", dir, NR); printf "6%s", $0 > file; close(file) }'

here=$(dirname "$0")
for kept in "$here"/seeds/*/*; do
  [ -f "$kept" ] || continue
  cp "$kept" "$out/$(basename "$(dirname "$kept")")/kept-$(basename "$kept")"
done
