# Sourced by the Windows tests that run a window under Wine on a virtual X
# screen. Do not run it. Needs $wine, $wineserver and $wineboot.

export WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko prompts, and no menu entries or icons in the host's home.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# Makes a scratch folder $work (mktemp -d) with a fresh Wine prefix of the
# caller's own in it: one server, so one clipboard and one foreground window
# per test. The prefix is a copy (not hard links, which the server rewrites)
# of the template $1, made once for every test (about 18 s), with Wine's own
# fonts, which the dialogs and "MS Shell Dlg" name. When the caller ends,
# the prefix's server ends and the folder is removed.
fresh_wine_prefix() {
  local template=$1
  work=$(mktemp -d)
  trap '"$wineserver" -k 2>/dev/null; "$wineserver" -w 2>/dev/null; rm -rf "$work"' EXIT
  mkdir -p "$(dirname "$template")"
  (
    flock 9
    if [ ! -e "$template/system.reg" ]; then
      rm -rf "$template"
      WINEPREFIX=$template "$wineboot" -i </dev/null >/dev/null 2>&1
      WINEPREFIX=$template "$wineserver" -w
      cp /usr/share/wine/fonts/*.ttf "$template/drive_c/windows/Fonts/" 2>/dev/null
    fi
  ) 9>"$template.lock"
  [ -e "$template/system.reg" ] || return 1
  cp -a "$template" "$work/prefix"
  export WINEPREFIX=$work/prefix
  "$wineserver" -p5
}
