#!/usr/bin/env bash
# The Windows installer and the installed window under Wine, on a virtual X
# screen, driven as a user would drive them (one Wine prefix of the test's
# own, so one server, one clipboard and one foreground window):
# - the installer, silent (/S), into a fresh prefix: both programs under
#   Program Files, the Start-menu entry, the "Open with" keys for .dat and
#   .txt, the user's default for .txt left as it was;
# - the installed window started with a listing as "Open with" starts it,
#   then "Transformer" and "Enregistrer" through the real save dialog;
#   "Lecture" through the real open dialog, "Transformer", "Enregistrer";
#   "Coller" of the listing from the X clipboard, "Transformer",
#   "Enregistrer"; each saved file byte for byte the Linux converter's
#   result; "Aperçu du profil" from the data area's context menu opens the
#   preview; "Quitter" ends the program with code 0;
# - the uninstaller, silent: the prefix's files and the keys as before.
set -uo pipefail
usage="usage: win32_installer_xvfb_test.sh WINE WINESERVER WINEBOOT INSTALLER LINUX_CLI LISTING WINE_TEMPLATE"
[ $# -eq 7 ] || { echo "$usage"; exit 2; }
wine=$1 wineserver=$2 wineboot=$3 installer=$4 linux_cli=$5 source_listing=$6 template=$7
for tool in xvfb-run xdotool xclip iconv; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done
[ -x "$linux_cli" ] || { echo "SKIP: no Linux converter at $linux_cli"; exit 77; }
[ -f "$installer" ] || { echo "FAIL: no installer at $installer (cmake --build --preset windows --target package)"; exit 1; }

source "$(dirname "$0")/../support/xvfb.sh"
rerun_in_xvfb "$0" "$@"
source "$(dirname "$0")/../support/wine_prefix.sh"

fail() {
  echo "FAIL: $*"
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
  "$wineserver" -k 2>/dev/null
  exit 1
}

fresh_wine_prefix "$template" || fail "no Wine prefix"

# The prefix as it is before the installer, to compare after the uninstaller.
prefix_files() {
  (cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -path './users/*/Temp' -prune -o -print | sort)
}
reg() { "$wine" reg "$@" 2>/dev/null | tr -d '\r'; }
# .txt opens with another program by default, as on every Windows.
reg add 'HKLM\Software\Classes\.txt' /ve /d txtfile /f >/dev/null || fail "cannot give .txt a default"
txt_default() { reg query 'HKLM\Software\Classes\.txt' /ve | grep -o 'REG_SZ.*'; }
txt_default_before=$(txt_default)
"$wineserver" -w
prefix_files >"$work/files-before"

# Install.
"$wine" "$installer" /S </dev/null >/dev/null 2>&1 || fail "the installer ended with $?"
"$wineserver" -w
program_dir="$WINEPREFIX/drive_c/Program Files/Normaprofil"
for file in normaprofil.exe normaprofil-cli.exe Uninstall.exe; do
  [ -f "$program_dir/$file" ] || fail "the installer did not put $file in Program Files\\Normaprofil"
done
start_menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Normaprofil"
[ -f "$start_menu/Normaprofil.lnk" ] || fail "no Start-menu entry Normaprofil"
open_command='"C:\Program Files\Normaprofil\normaprofil.exe" "%1"'
command_line=$(reg query 'HKLM\Software\Classes\Normaprofil.Listing\shell\open\command' /ve)
grep -qF "$open_command" <<<"$command_line" || fail "the Open-with command reads: $command_line"
for extension in .dat .txt; do
  reg query "HKLM\\Software\\Classes\\$extension\\OpenWithProgids" /v Normaprofil.Listing | grep -q Normaprofil.Listing ||
    fail "$extension does not offer Normaprofil.Listing in Open with"
done
[ "$(txt_default)" = "$txt_default_before" ] || fail "the installer changed the default for .txt: $(txt_default)"
echo "installed: programs, Start-menu entry, Open with for .dat and .txt"

# The listing, with a name beyond ASCII that code page 1252 holds
# ("Göttingen", "°"), and what the window must save: the Linux converter's
# result.
{ printf 'G\xF6ttingen 257 \xB0\r\n'; tail -n +2 "$source_listing"; } >"$work/listing.dat"
listing=$work/listing.dat
"$linux_cli" "$listing" >"$work/expected.dat" 2>/dev/null
[ -s "$work/expected.dat" ] || fail "the Linux converter gave nothing for $listing"
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

"$wine" "C:\\Program Files\\Normaprofil\\normaprofil.exe" "$(windows_path "$listing")" </dev/null >"$work/window.log" 2>&1 &
pid=$!
find_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
has_window() { [ -n "$(find_window "$1")" ]; }
wait_for has_window '^Form1$' || fail "no window Form1"
form=$(find_window '^Form1$')

# Keys go to the window under the pointer: the pointer goes onto it first,
# on the window's data area (below where the preview opens) or near a
# dialog's top left corner.
keys_to() {
  local window=$1
  shift
  local at=(20 20)
  [ "$window" = "$form" ] && at=(200 400)
  xdotool mousemove --window "$window" "${at[@]}" windowfocus --sync "$window" 2>/dev/null
  xdotool key --clearmodifiers --delay 30 "$@"
}
dialog_name='^(Save As|Enregistrer sous|Open|Ouvrir)$'
# Runs a file dialog that the last keys opened: the name typed over the
# offered one, then Enter.
in_dialog() {
  wait_for has_window "$dialog_name" || fail "no file dialog"
  local dialog
  dialog=$(find_window "$dialog_name")
  keys_to "$dialog" End shift+Home BackSpace
  xdotool type --delay 20 "$1"
  xdotool key Return
  wait_for sh -c "[ -z \"\$(xdotool search --onlyvisible --name '$dialog_name' 2>/dev/null)\" ]" || fail "the dialog stays open"
}
saved_as_expected() {
  wait_for test -s "$1" || fail "nothing saved in $1"
  cmp "$work/expected.dat" "$1" || fail "$2: the saved file differs from the Linux converter's result"
  echo "$2: saved the converter's bytes"
}

# Started with the file: focus on "Quitter"; Tab goes to "Coller",
# "Lecture", then "Transformer" ("Enregistrer" is disabled until the run).
keys_to "$form" Tab Tab Tab space shift+Tab space
in_dialog "$(windows_path "$work/started.dat")"
saved_as_expected "$work/started.dat" "started with the file"

# "Lecture" (the focus is on "Enregistrer"), then "Transformer", "Enregistrer".
keys_to "$form" shift+Tab space
in_dialog "$(windows_path "$listing")"
keys_to "$form" Tab Tab space shift+Tab space
in_dialog "$(windows_path "$work/read.dat")"
saved_as_expected "$work/read.dat" "Lecture"

# "Coller" of the listing as text on the X clipboard.
iconv -f CP1252 -t UTF-8 "$listing" | xclip -selection clipboard -i
keys_to "$form" shift+Tab shift+Tab space Tab Tab Tab space shift+Tab space
in_dialog "$(windows_path "$work/pasted.dat")"
saved_as_expected "$work/pasted.dat" "Coller"

# "Aperçu du profil", the first entry of the data area's context menu: the
# preview, titled with the listing's name.
keys_to "$form"
xdotool click 3
xdotool key --delay 100 Down Return
wait_for has_window '^Aper' || fail "no preview window after Aperçu du profil"
title=$(xdotool getwindowname "$(find_window '^Aper')")
[ "$title" = "Aperçu — Göttingen 257 °" ] || fail "the preview is titled '$title'"
echo "Aperçu du profil: the preview of the listing"

# "Quitter": from "Enregistrer", three to the left in tab order.
keys_to "$form" shift+Tab shift+Tab shift+Tab space
wait_for_exit "$pid" || fail "Quitter did not end the program"
[ "$exit_code" -eq 0 ] || fail "the window ended with code $exit_code"
pid=
"$wineserver" -w

# Uninstall; the uninstaller runs again from the temporary folder and
# returns at once, so the server's end says that it is done.
"$wine" "C:\\Program Files\\Normaprofil\\Uninstall.exe" /S </dev/null >/dev/null 2>&1
"$wineserver" -w
prefix_files >"$work/files-after"
diff "$work/files-before" "$work/files-after" >"$work/files-diff" || fail "the uninstaller left: $(cat "$work/files-diff")"
for key in 'HKLM\Software\Classes\Normaprofil.Listing' 'HKLM\Software\Classes\Applications\normaprofil.exe' \
           'HKLM\Software\Normaprofil' 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Normaprofil'; do
  reg query "$key" >/dev/null && fail "the uninstaller left $key"
done
for extension in .dat .txt; do
  reg query "HKLM\\Software\\Classes\\$extension\\OpenWithProgids" /v Normaprofil.Listing | grep -q Normaprofil.Listing &&
    fail "the uninstaller left Normaprofil.Listing under $extension"
done
[ "$(txt_default)" = "$txt_default_before" ] || fail "the uninstaller changed the default for .txt: $(txt_default)"
reg query 'HKLM\Software\Classes\.dat' >/dev/null && fail "the uninstaller left the key of .dat, which it made"
echo "PASS: installed, started with a file, Lecture, Coller and Enregistrer gave the converter's bytes, uninstalled clean"
