#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A distribution's build of the game, as a Debian package would make it: build type None with
# dpkg-buildflags' flags, prefix /usr in the Debian games layout (games/, share/games/),
# installed with DESTDIR and stripped as dh_strip would. Then: no path of the build folder in
# any installed file, both packaging validators pass on the installed files, everything lands
# where desktops and man look, the installed game runs from a moved tree, and an absolute
# CMAKE_INSTALL_BINDIR works too.
# usage: debian_build_test.sh SOURCE_DIR WITH_DESKTOP(ON|OFF)
set -euo pipefail
src=$1
desktop=${2:-ON}
id=org.liftoffisle.LiftoffIsle
work=$(mktemp -d "${TMPDIR:-/tmp}/liftoff-debian-XXXXXX")
trap 'rm -rf "$work"' EXIT
build=$work/obj-liftoff
dest=$work/destdir
fail() { echo "debian build test: $*" >&2; exit 1; }

# dpkg-buildflags maps the folder it runs in (the source) to "."; the build folder is not.
for v in CFLAGS CXXFLAGS CPPFLAGS LDFLAGS; do
    export "$v=$(cd "$src" && dpkg-buildflags --get "$v")"
done
export CXXFLAGS="$CXXFLAGS $CPPFLAGS"
targets=(liftoff-sim)
[ "$desktop" = ON ] && targets+=(liftoff)

cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_INSTALL_BINDIR=games -DCMAKE_INSTALL_DATADIR=share/games -DBUILD_TESTING=OFF \
    -DLIFTOFF_DESKTOP="$desktop" >/dev/null || fail "configure failed"
cmake --build "$build" -j"${JOBS:-2}" >/dev/null || fail "build failed"
DESTDIR=$dest cmake --install "$build" --strip >/dev/null || fail "install failed"

# 1. Nothing of the building machine: neither the build folder nor the source tree's assets.
for path in "$build" "$src/assets"; do
    if found=$(grep -rla -- "$path" "$dest"); then fail "$path is in: $found"; fi
done

# 2. Where a desktop, a software centre and man look, whatever DATADIR is.
for f in "games/liftoff-sim" "share/games/liftoff-isle/assets/scenes/Start.json" \
    "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
    "share/icons/hicolor/256x256/apps/$id.png" "share/man/man6/liftoff-sim.6" \
    "share/doc/LiftoffIsle/LICENSE" "share/doc/LiftoffIsle/NOTICE"; do
    [ -e "$dest/usr/$f" ] || fail "/usr/$f was not installed"
done
if [ "$desktop" = ON ]; then
    [ -x "$dest/usr/games/liftoff" ] || fail "/usr/games/liftoff was not installed"
    [ -e "$dest/usr/share/man/man6/liftoff.6" ] || fail "no man page for liftoff"
    grep -qx "Exec=/usr/games/liftoff" "$dest/usr/share/applications/$id.desktop" ||
        fail "the menu entry does not run /usr/games/liftoff"
fi

# 3. The validators a packager runs.
desktop-file-validate "$dest/usr/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$dest/usr/share/metainfo/$id.metainfo.xml" >/dev/null ||
    fail "appstreamcli validate"

# 4. The installed tree, moved whole, runs from anywhere on its own assets.
mv "$dest/usr" "$work/moved"
out=$(cd / && "$work/moved/games/liftoff-sim" --seconds 1 2>"$work/err") ||
    fail "the moved sim failed: $(tail -3 "$work/err")"
[ "$out" = '{"summary":{"errors":0,"frames":60,"seconds":1.0}}' ] || fail "moved sim said $out"
if [ "$desktop" = ON ]; then
    msg=$(cd / && env -u DISPLAY -u WAYLAND_DISPLAY "$work/moved/games/liftoff" 2>&1 || true)
    case "$msg" in *"run the headless game instead:  liftoff-sim"*) ;;
    *) fail "without a display the installed game said: $msg" ;; esac
fi

# 5. An absolute BINDIR: the programs still find their assets from where they are.
cmake -S "$src" -B "$build" -DCMAKE_INSTALL_BINDIR=/usr/games >/dev/null || fail "reconfigure"
cmake --build "$build" -j"${JOBS:-2}" --target liftoff-sim >/dev/null || fail "rebuild"
DESTDIR=$work/abs cmake --install "$build" >/dev/null || fail "install with an absolute BINDIR"
out=$(cd / && "$work/abs/usr/games/liftoff-sim" --seconds 1 2>"$work/err") ||
    fail "the sim with an absolute BINDIR failed: $(tail -3 "$work/err")"
[ "$out" = '{"summary":{"errors":0,"frames":60,"seconds":1.0}}' ] || fail "sim said $out"
echo "debian build test: no build path, validators pass, the moved tree runs"
