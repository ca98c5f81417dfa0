#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libraries the browser build links (Recast/Detour, SQLite, SDL2) with emcc from
# Debian's source packages, fetched through an apt configuration of our own under OUT/apt (the
# system's apt files are never touched). The built libraries are cached in OUT/prefix; a
# second run with the stamp in place does nothing.
#   tools/web/build-libs.sh OUT_DIR
set -euo pipefail
OUT=$(realpath -m "${1:?usage: build-libs.sh OUT_DIR}")
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}
PREFIX=$OUT/prefix
STAMP=$PREFIX/.built-v4
[ -f "$STAMP" ] && exit 0
ROOT=$(realpath "$(dirname "$0")/../..")
done_step() { [ -f "$PREFIX/.step-$1" ]; }
mark_step() { touch "$PREFIX/.step-$1"; }

say() { echo "web libs: $*" >&2; }

# --- the private apt configuration: Debian's source index for the suite this machine runs ---
APT=$OUT/apt
mkdir -p "$APT/lists/partial" "$APT/parts" "$APT/cache/archives/partial" "$OUT/src"
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
mirror=${LIFTOFF_DEBIAN_MIRROR:-http://deb.debian.org/debian}
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $suite main" \
    >"$APT/sources.list"
apt_opts=(-o "Dir::Etc::SourceList=$APT/sources.list" -o "Dir::Etc::SourceParts=$APT/parts"
          -o "Dir::State::Lists=$APT/lists" -o "Dir::Cache=$APT/cache" -o "Debug::NoLocking=1")

fetch() { # package -> prints the unpacked source folder
    local pkg=$1 dir
    dir=$(find "$OUT/src" -maxdepth 1 -type d -name "$pkg-*" | head -n 1)
    if [ -z "$dir" ]; then
        (cd "$OUT/src" && apt-get "${apt_opts[@]}" -qq source --download-only "$pkg" >&2)
        local dsc
        dsc=$(ls "$OUT/src/${pkg}"_*.dsc | head -n 1)
        (cd "$OUT/src" && dpkg-source --no-check -x "$dsc" >/dev/null)
        dir=$(find "$OUT/src" -maxdepth 1 -type d -name "$pkg-*" | head -n 1)
    fi
    echo "$dir"
}

say "fetching the source index ($suite)"
apt-get "${apt_opts[@]}" -qq update >&2

# --- Recast, Detour, DetourCrowd ---------------------------------------------------------
# Detour sorts its bounding-volume tree with qsort. glibc's qsort keeps equal keys in their
# order and emcc's does not, so the tile baked here would differ from the shipped one: Detour
# calls a stable sort of ours instead (src/platform/nav/StableQsort.cpp, tested natively in the
# game's suite).
if ! done_step recast; then
say "recastnavigation"
recast=$(fetch recastnavigation)
emcmake cmake -S "$recast" -B "$OUT/build/recast" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
    -DRECASTNAVIGATION_EXAMPLES=OFF -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DCMAKE_CXX_FLAGS="-Dqsort=liftoff_stable_qsort -include $ROOT/src/platform/nav/StableQsort.h" >/dev/null
cmake --build "$OUT/build/recast" -j"$JOBS" >&2
cmake --install "$OUT/build/recast" >/dev/null
mark_step recast
fi

# --- SQLite: Debian's source has no amalgamation, so make it natively, then compile it ------
if ! done_step sqlite; then
say "sqlite3"
sqlite=$(fetch sqlite3)
if [ ! -f "$OUT/build/sqlite/sqlite3.c" ]; then
    mkdir -p "$OUT/build/sqlite"
    (cd "$OUT/build/sqlite" && "$sqlite/configure" --disable-tcl >/dev/null && make -s sqlite3.c >&2)
fi
mkdir -p "$PREFIX/include" "$PREFIX/lib"
emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -c "$OUT/build/sqlite/sqlite3.c" -o "$OUT/build/sqlite/sqlite3.o"
emar rcs "$PREFIX/lib/libsqlite3.a" "$OUT/build/sqlite/sqlite3.o"
cp "$OUT/build/sqlite/sqlite3.h" "$sqlite/src/sqlite3ext.h" "$PREFIX/include/" 2>/dev/null ||
    cp "$OUT/build/sqlite/sqlite3.h" "$PREFIX/include/"
mark_step sqlite
fi

# --- SDL2 with the Emscripten video, events and touch drivers ------------------------------
if ! done_step sdl2; then
say "libsdl2"
sdl=$(fetch libsdl2)
emcmake cmake -S "$sdl" -B "$OUT/build/sdl2" -DCMAKE_BUILD_TYPE=Release -DSDL_SHARED=OFF \
    -DSDL_STATIC=ON -DSDL_TEST=OFF -DCMAKE_INSTALL_PREFIX="$PREFIX" >/dev/null
cmake --build "$OUT/build/sdl2" -j"$JOBS" >&2
cmake --install "$OUT/build/sdl2" >/dev/null
mark_step sdl2
fi

# --- header-only libraries from the installed Debian packages, and GoogleTest's sources -----
# Copied into the prefix so the cross build never searches the host's /usr/include.
if ! done_step headers; then
    say "nlohmann-json, stb, googletest"
    mkdir -p "$PREFIX/include/stb" "$PREFIX/lib/cmake/nlohmann_json"
    cp -r /usr/include/nlohmann "$PREFIX/include/"
    cp /usr/include/stb/stb_truetype.h /usr/include/stb/stb_image_write.h "$PREFIX/include/stb/"
    cat >"$PREFIX/lib/cmake/nlohmann_json/nlohmann_jsonConfig.cmake" <<'CFG'
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_CURRENT_LIST_DIR}/../../../include")
CFG
    echo 'set(PACKAGE_VERSION 3.11.2)
set(PACKAGE_VERSION_COMPATIBLE TRUE)' >"$PREFIX/lib/cmake/nlohmann_json/nlohmann_jsonConfigVersion.cmake"
    emcmake cmake -S /usr/src/googletest -B "$OUT/build/gtest" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_CXX_FLAGS="-fexceptions" -DCMAKE_INSTALL_PREFIX="$PREFIX" >/dev/null
    cmake --build "$OUT/build/gtest" -j"$JOBS" >&2
    cmake --install "$OUT/build/gtest" >/dev/null
    mark_step headers
fi

# CLI11 (header-only), for the command line the sim shares with the desktop, and stb's PNG
# reader, for the window's icon the desktop's window code decodes.
if ! done_step cli11-stbimage; then
    say "CLI11, stb_image"
    cp -r /usr/include/CLI "$PREFIX/include/"
    cp /usr/include/stb/stb_image.h "$PREFIX/include/stb/"
    mark_step cli11-stbimage
fi

touch "$STAMP"
say "built into $PREFIX"
