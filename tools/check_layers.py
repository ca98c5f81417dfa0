#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Fails when a source folder includes a folder above it.

Layers, bottom to top:
  platform/    the engine layer: includes nothing of the game
  foundation/  what every subsystem uses: platform/ only
  economy/ world/ workers/ crafting/ windows/ ads/
               the subsystems: one another (their managers call each other directly),
               foundation/ and platform/
  game/        the boot spine: everything below
  apps/        the front ends: the game and everything below
"""
import pathlib
import re
import sys

SUBSYSTEMS = {"economy", "world", "workers", "crafting", "windows", "ads"}
ALLOWED = {
    "platform": {"platform"},
    "foundation": {"platform", "foundation"},
    "game": {"platform", "foundation", "game"} | SUBSYSTEMS,
    "apps": {"platform", "foundation", "game", "apps"} | SUBSYSTEMS,
}
for s in SUBSYSTEMS:
    ALLOWED[s] = {"platform", "foundation"} | SUBSYSTEMS
KNOWN = set(ALLOWED)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def layer_of(path: pathlib.Path, root: pathlib.Path) -> str | None:
    rel = path.relative_to(root).parts
    if rel[0] == "src" and len(rel) > 1:
        return rel[1]
    if rel[0] == "apps":
        return "apps"
    return None


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    bad = []
    for path in sorted(list((root / "src").rglob("*")) + list((root / "apps").rglob("*"))):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        layer = layer_of(path, root)
        if layer not in ALLOWED:
            continue
        for target in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
            top = target.split("/", 1)[0]
            if "/" not in target or top not in KNOWN:
                continue  # a file beside this one, or outside the layered tree
            if top not in ALLOWED[layer]:
                bad.append(f"{path.relative_to(root)}: {layer}/ includes {target}, a layer above it")
    for line in bad:
        print(line)
    if bad:
        print(f"layering check: {len(bad)} include(s) point upward")
        return 1
    print("layering check: every include points downward")
    return 0


if __name__ == "__main__":
    sys.exit(main())
