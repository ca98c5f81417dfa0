#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Makes the prepared saves under examples/ by playing the game in the headless sim.

    python3 tools/make_examples.py [SIM] [OUT_DIR]

SIM is a liftoff-sim binary (default: build-release/apps/sim/liftoff-sim, as `./dev sim`
builds it), OUT_DIR the folder for the saves (default: examples/). The sim's own craft
commands stand in for the player's choices and for the crew's trips with the recipe, the
friends the Watchtower brings join as if tapped, and the crew then works for a while on its
own, so the storages fill as they would in play. Everything runs on simulated time with the
seed 1, so every run makes saves with the same values. The mid game takes a second; the late
game's last Watchtower levels craft for days of game time, which takes the sim about twenty
seconds.

  mid-game.db   eight functions built, a crew of 4, storages partly full
  late-game.db  all twelve functions built, the Watchtower at 10 (a crew of 11), the rocket
                offered
"""
import json
import math
import os
import sqlite3
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FUNCTIONS = ["Axe", "Woodstorage", "Workbench", "Tower", "Pickaxe", "House", "Backpack",
             "Stonestorage", "Orestorage", "Smelter", "Forge", "Platform"]
MATERIALS = ["Wood", "Stone", "Ore"]  # the recipe's lists; metal is carried as ore

# Levels in the order they are crafted: each entry one craft.
MID_GAME = (["Axe", "Woodstorage", "Workbench", "Tower", "Pickaxe", "House", "Backpack",
             "Stonestorage", "Tower", "Axe", "Woodstorage", "Tower"])
LATE_GAME = (FUNCTIONS + ["Tower"] * 9 +
             ["Axe", "Woodstorage", "Stonestorage", "Orestorage", "House", "Backpack",
              "Pickaxe", "Smelter", "Platform"])


class Sim:
    """One sim on a save, driven line by line: a dump's answer is read before going on."""

    def __init__(self, binary, save):
        self.proc = subprocess.Popen(
            [binary, "--save", save, "--script", "-", "--ads", "none"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def ask(self, line):
        self.send(line)
        answer = self.proc.stdout.readline()
        if not answer:
            sys.exit("make_examples: the sim stopped at: " + line + "\n" + self.proc.stderr.read())
        return json.loads(answer)

    def state(self):
        return self.ask("dump state")["state"]

    def level(self, function):
        for entry in self.state()["catalogue"]:
            if entry["function"] == function:
                return entry["level"]
        sys.exit("make_examples: no function " + function)

    def craft(self, function):
        before = self.level(function)
        self.send("craft " + function)
        craft = self.ask("dump craft")["craft"]
        for material, wanted in zip(MATERIALS, craft["lists"]):
            if wanted["remaining"] > 0:
                self.send("deliver %s %d" % (material, wanted["remaining"]))
        self.send("arrive")
        # The craft's clock is a float summed frame by frame: over hours of game time it may
        # fall behind the frames run, so the rest is run again until the level comes.
        for _ in range(20):
            timer = self.ask("dump craft")["craft"]["timer"]
            self.send("run %d" % (math.ceil(timer["max"] - timer["now"]) + 1))
            if self.level(function) > before:
                print("  %s %d" % (function, before + 1), file=sys.stderr, flush=True)
                return
        sys.exit("make_examples: the craft of %s did not end" % function)

    def end(self):
        self.send("check")
        check = json.loads(self.proc.stdout.readline())["check"]
        self.send("quit")
        self.proc.stdin.close()
        err = self.proc.stderr.read()
        if self.proc.wait() != 0 or not check["ok"]:
            sys.exit("make_examples: the save is not sound: %s\n%s" % (check, err))


def take_in_friends(save):
    """Every friend the Watchtower brought joins the crew, as when the player taps each one:
    the two counts the tap changes, in one transaction, between two runs of the game."""
    db = sqlite3.connect(save)
    with db:
        (waiting,) = db.execute("SELECT value FROM prefs WHERE key='NEWFRIENDNUM'").fetchone()
        db.execute("UPDATE prefs SET value=value+? WHERE key='PLAYERNUM'", (waiting,))
        db.execute("UPDATE prefs SET value=0 WHERE key='NEWFRIENDNUM'")
    db.close()


def as_chosen_in_the_list(save, crafts):
    """The sim's craft command levels a function up without the craft list, so the list and
    the tutorial are left as a player who pressed each craft there would leave them: every
    function crafted unlocked, the next one offered, the tutorial over (its steps come first in
    every example's crafts)."""
    built = len(set(crafts))
    db = sqlite3.connect(save)
    with db:
        for key, value in (("BUILDNUM1", min(built + 1, len(FUNCTIONS))), ("GUIDE", 2),
                           ("BUILDGUIDENUM", 8)):
            db.execute("INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?, 'int', ?)",
                       (key, value))
    db.close()


def make(binary, save, crafts, work_seconds, rocket):
    for suffix in ("", "-wal", "-shm"):
        if os.path.exists(save + suffix):
            os.remove(save + suffix)
    # The game's events go to analytics.jsonl beside the save; an example has none.
    analytics = os.path.join(os.path.dirname(save), "analytics.jsonl")
    # The late Watchtower levels craft for days of game time: the late game takes a while.
    sim = Sim(binary, save)
    sim.send("frames 1")
    for function in crafts:
        sim.craft(function)
    sim.end()
    take_in_friends(save)
    as_chosen_in_the_list(save, crafts)
    sim = Sim(binary, save)
    sim.send("run %d" % work_seconds)  # the crew fills the storages on its own
    if rocket:
        sim.send("rocket offer")
    sim.end()
    if os.path.exists(analytics):
        os.remove(analytics)
    print("made " + save)


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        ROOT, "build-release/apps/sim/liftoff-sim")
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "examples")
    os.makedirs(out, exist_ok=True)
    make(binary, os.path.join(out, "mid-game.db"), MID_GAME, 40, rocket=False)
    make(binary, os.path.join(out, "late-game.db"), LATE_GAME, 60, rocket=True)


if __name__ == "__main__":
    main()
