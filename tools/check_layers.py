#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Fails when a source folder includes a folder above it.

The layers, bottom to top; each may include itself and the layers below it:
  platform/            the engine layer: includes nothing of the game
  foundation/          what every subsystem uses, with the crew and screen seams
  ads/                 the advert and analytics layer
  economy/             the stock, the tuning, the catalogue, the skills
  world/               the fields, the camera, the set pieces, the rocket
  economy/functions/   the placed functions and their storage piles
  crafting/            the crafting queue, the guide, the tips
  workers/             the roster, the scheduler, the works
  windows/             the windows, the dialogs, the local advert's panel
  game/                the boot spine: installs the seams
  apps/                the front ends
"""
import pathlib
import re
import sys

ORDER = [
    "platform",
    "foundation",
    "ads",
    "economy",
    "world",
    "economy/functions",
    "crafting",
    "workers",
    "windows",
    "game",
    "apps",
]
RANK = {layer: i for i, layer in enumerate(ORDER)}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def layer_of_parts(parts: tuple[str, ...]) -> str | None:
    """The deepest layer a path under src/ (or apps/) lies in: economy/functions/ before economy/."""
    for depth in (2, 1):
        name = "/".join(parts[:depth])
        if len(parts) > depth and name in RANK:
            return name
    return None


def layer_of(path: pathlib.Path, root: pathlib.Path) -> str | None:
    rel = path.relative_to(root).parts
    if rel[0] == "src":
        return layer_of_parts(rel[1:])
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
        if layer is None:
            continue
        for target in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
            if "/" not in target:
                continue  # a file beside this one
            top = layer_of_parts(tuple(target.split("/")))
            if top is None:
                continue  # outside the layered tree (the front ends' own folders, say)
            if RANK[top] > RANK[layer]:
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
