#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs the command examples of README.md and docs/*.md and checks what they print.

An example is checked when the line right above its fenced block is a marker:

    <!-- example: prints "frames":60 | "errors":0 -->

The block runs as one bash script (with `set -eo pipefail`) in a scratch folder that holds the
source tree's examples/ folder; it must exit 0, and its standard output must hold every text
between the marker's `|`s. `./dev sim --`, `./dev play --` and the build-release paths stand
for the programs under test; /tmp/ stands for the scratch folder. Examples without a marker are
not run. Usage: check_examples.py SOURCE_DIR SIM [DESKTOP]
"""
import os
import pathlib
import re
import subprocess
import sys
import tempfile

MARKER = re.compile(r"^<!-- example: prints (.*) -->$")


def examples(root: pathlib.Path):
    files = [root / "README.md"] + sorted((root / "docs").glob("*.md"))
    for path in files:
        lines = path.read_text(encoding="utf-8").splitlines()
        fenced = False  # a marker shown inside a code block is an example of one, not one
        for i, line in enumerate(lines):
            if line.startswith("```"):
                fenced = not fenced
                continue
            m = MARKER.match(line.strip())
            if fenced or not m or i + 1 >= len(lines) or not lines[i + 1].startswith("```"):
                continue
            end = next((j for j in range(i + 2, len(lines)) if lines[j].startswith("```")), None)
            if end is None:
                yield path, i + 1, None, []
                continue
            wanted = [w.strip() for w in m.group(1).split("|") if w.strip()]
            yield path, i + 1, "\n".join(lines[i + 2:end]), wanted


def substitute(script: str, sim: str, desktop: str, work: str) -> str:
    # The scratch folder first: the programs' own paths may lie under /tmp/ too.
    script = script.replace("/tmp/", work + "/")
    for name, program in (("sim", sim), ("play", desktop)):
        script = script.replace(f"./dev {name} --", f"'{program}'")
    script = script.replace("build-release/apps/sim/liftoff-sim", f"'{sim}'")
    return script.replace("build-release/apps/desktop/liftoff", f"'{desktop}'")


def main() -> int:
    root, sim = pathlib.Path(sys.argv[1]), sys.argv[2]
    desktop = sys.argv[3] if len(sys.argv) > 3 else "liftoff"
    failed = ran = 0
    for path, line, script, wanted in examples(root):
        where = f"{path.relative_to(root)}:{line}"
        if script is None:
            print(f"{where}: the marked example's block never ends")
            failed += 1
            continue
        ran += 1
        with tempfile.TemporaryDirectory(prefix="liftoff-example-") as work:
            os.symlink(root / "examples", pathlib.Path(work) / "examples")
            env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
            done = subprocess.run(["bash", "-c", "set -eo pipefail\n" +
                                   substitute(script, sim, desktop, work)],
                                  cwd=work, env=env, capture_output=True, text=True, timeout=240)
        missing = [w for w in wanted if w not in done.stdout]
        if done.returncode != 0 or missing:
            failed += 1
            print(f"{where}: exit {done.returncode}, missing {missing}\n--- script\n{script}\n"
                  f"--- stdout\n{done.stdout[-2000:]}\n--- stderr\n{done.stderr[-2000:]}")
    print(f"{ran} documented examples run, {failed} failed")
    return 1 if failed or ran == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
