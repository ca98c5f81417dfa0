#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Writes the browser game as a static folder any static host can serve: the site's files, and
# beside each large one its gzip (and, with the brotli tool, its brotli) twin for hosts that
# serve precompressed files.
#   tools/web/dist.sh SITE_DIR DIR
set -euo pipefail
site=${1:?usage: dist.sh SITE_DIR DIR}
dir=${2:?usage: dist.sh SITE_DIR DIR}
mkdir -p "$dir"
cp "$site"/index.html "$site"/liftoff.js "$site"/liftoff.wasm "$site"/liftoff.data \
    "$site"/sw.js "$site"/manifest.webmanifest "$site"/liftoff-isle.png "$dir"/
for f in index.html liftoff.js liftoff.wasm liftoff.data sw.js manifest.webmanifest; do
    gzip -9 -n -c "$dir/$f" >"$dir/$f.gz"
    if command -v brotli >/dev/null 2>&1; then brotli -q 11 -f -o "$dir/$f.br" "$dir/$f"; fi
done
total=$(cat "$dir"/index.html.gz "$dir"/liftoff.js.gz "$dir"/liftoff.wasm.gz "$dir"/liftoff.data.gz | wc -c)
echo "web dist: $dir ($((total / 1024)) KB to download, gzipped)" >&2
