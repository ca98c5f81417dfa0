#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The layering check on small trees: each include up the stack is named, each include down it
or beside it passes, and the real tree is green."""
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
TOOL = ROOT / "tools" / "check_layers.py"

# (file, include, upward?)
CASES = [
    ("src/economy/BuildData.cpp", "economy/functions/FunctionView.h", True),
    ("src/economy/functions/FunctionView.cpp", "world/OccupyControl.h", False),
    ("src/world/RocketControl.cpp", "crafting/TaskMgr.h", True),
    ("src/world/WorldDump.cpp", "economy/functions/FunctionMgr.h", True),
    ("src/ads/AdManager.cpp", "economy/CulMgr.h", True),
    ("src/economy/CulMgr.cpp", "ads/Vintrel.h", False),
    ("src/crafting/TaskMgr.cpp", "workers/PlayerMgr.h", True),
    ("src/workers/WorkScheduler.cpp", "crafting/TaskMgr.h", False),
    ("src/workers/PlayerMgr.cpp", "windows/GameOverWindow.h", True),
    ("src/windows/LocalAdProvider.cpp", "ads/AdManager.h", False),
    ("src/foundation/core/CrewLink.h", "workers/PlayerMgr.h", True),
    ("src/platform/Engine.cpp", "foundation/core/Send.h", True),
    ("src/game/GameSeams.cpp", "windows/LocalAdProvider.h", False),
    ("src/game/GameApp.cpp", "apps/sim/SimGame.h", True),
    ("apps/sim/main.cpp", "game/GameApp.h", False),
    ("apps/sim/main.cpp", "common/CommandLine.h", False),
    ("src/world/CameraMgr.cpp", "CameraMgr.h", False),
]


def run(root: pathlib.Path) -> subprocess.CompletedProcess:
    return subprocess.run([sys.executable, str(TOOL), str(root)], capture_output=True, text=True)


def main() -> int:
    failures = []
    for source, include, upward in CASES:
        with tempfile.TemporaryDirectory() as tmp:
            path = pathlib.Path(tmp) / source
            path.parent.mkdir(parents=True)
            path.write_text(f'#include "{include}"\n', encoding="utf-8")
            result = run(pathlib.Path(tmp))
            named = f"{source}: " in result.stdout and include in result.stdout
            if upward and (result.returncode != 1 or not named):
                failures.append(f"{source} including {include} was not named: {result.stdout}")
            if not upward and (result.returncode != 0 or named):
                failures.append(f"{source} including {include} was refused: {result.stdout}")
    tree = run(ROOT)
    if tree.returncode != 0:
        failures.append("the tree itself: " + tree.stdout)
    for line in failures:
        print(line)
    print(f"check_layers: {len(CASES)} cases, {len(failures)} failure(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
