#!/usr/bin/env bash
# Installs the game into a scratch prefix, as a packager would, and starts it there from another folder. Then the
# desktop's own validators read its menu entry and its metadata.
# Usage: install_test.sh BUILD_FOLDER
set -euo pipefail
build=$(readlink -f "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "install test: $*" >&2
  exit 1
}

prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
cd "$scratch"
export HOME=$scratch/home XDG_DATA_HOME=$scratch/data XDG_STATE_HOME=$scratch/state
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=none
unset CORVESSA_ROOT

version=$("$prefix/bin/corvessa" --version)
[[ $version == "Corvessa "[0-9]* ]] || fail "--version answers '$version'"

# The opening loads the front end's layouts, pictures and texts from the installed data.
log=$XDG_STATE_HOME/corvessa/corvessa.log
"$prefix/bin/corvessa" 2>/dev/null &
game=$!
for _ in $(seq 100); do
  grep -q '^Project < Corvessa' "$log" 2>/dev/null && break
  sleep 0.2
done
sleep 2
kill -TERM "$game"
wait "$game" || fail "the installed game ended with status $?"
grep -q '^Project < Corvessa' "$log" || fail "the installed game did not start its menu: $(head -5 "$log")"
! grep '^miss:' "$log" || fail "the installed game lacks the content above"
[[ -e $XDG_DATA_HOME/corvessa/.lock ]] || fail "the game did not keep its data in $XDG_DATA_HOME/corvessa"

for size in 16 24 32 48 64 128 256 512; do
  [[ -s $prefix/share/icons/hicolor/${size}x$size/apps/corvessa.png ]] || fail "no icon of $size pixels"
done
[[ -s $prefix/share/icons/hicolor/scalable/apps/corvessa.svg ]] || fail "no scalable icon"
for notice in LICENSE NOTICES; do [[ -s $prefix/share/doc/corvessa/$notice ]] || fail "no $notice"; done
desktop-file-validate "$prefix/share/applications/corvessa.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.corvessa.Corvessa.metainfo.xml" >/dev/null ||
  appstreamcli validate --no-net "$prefix/share/metainfo/org.corvessa.Corvessa.metainfo.xml"
