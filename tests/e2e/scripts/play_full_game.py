#!/usr/bin/env python3
"""Plays the full game by keys and writes it down as a script, from the first frame.

The full game is switched on on the settings screen, a Berserker on normal difficulty is
created (both choices the full game offers), the opening story is closed with Enter, and
the hero walks to the church door and plays depth 1, then a while on depth 2, by keys
alone: a direction key for each step or blow, '>' for the church door and the stairs down,
Enter for the dialogs, 'i', 'm' and 'c' for a look at the inventory, the minimap and the
sheet. Only the level-up screen, which has no key, is played by taps. After 40 keys on
depth 2 (sooner when badly hurt) the game is left to the main menu, continued from Continue (on
arrival at depth 2, where it was saved), left again, and the achievements screen opened.
Each key is found by running the script so far and reading its dump (play_first_descent.py).

usage: play_full_game.py GAME SEED OUT [MAX_KEYS]
"""
import collections
import os
import subprocess
import sys
import tempfile
import json

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "system", "level",
                                "scripts"))
from play_first_descent import next_cell  # noqa: E402

# The key for each neighbour, from the hero: the letters h j k l y u b n.
KEYS = {(-1, 0): "h", (0, 1): "j", (0, -1): "k", (1, 0): "l", (-1, -1): "y", (1, -1): "u", (-1, 1): "b",
        (1, 1): "n", (0, 0): "period"}
OFFER = (228, 224)  # the first skill offered on the level-up screen
MENU_ICON, PAUSE_MAIN_MENU = (536, 374), (324, 376)
CONTINUE, ACHIEVEMENTS = (324, 180), (324, 238)

TITLE = [
    "wait 40", "tap 274 204", "wait 10", "shot full_01_menu.png", "dump full_01_menu.json",
    "tap 324 296", "wait 5", "tap 535 122", "wait 3", "shot full_02_settings.png", "dump full_02_settings.json",
    "tap 324 372", "wait 5", "shot full_03_menu_on.png",
    "tap 324 122", "wait 10", "tap 155 170", "wait 10", "tap 324 366", "wait 10",
    "shot full_04_creation.png", "dump full_04_creation.json",
    "tap 538 376", "wait 30", "key enter", "wait 4",
]
# Up the village road by keys and through the church door with '>'.
VILLAGE = [f"key {k}\nwait 10" for k in ["u", "u", "up", "kp8", "k", "k"]] + ["key greater", "wait 20"]


def run(game, seed, lines, work):
    script, dump = os.path.join(work, "s.txt"), os.path.join(work, "d.json")
    with open(script, "w") as f:
        f.write("\n".join(lines + [f"dump {dump}", "quit"]) + "\n")
    subprocess.run([game, "--headless", "--quiet", "--seed", str(seed), "--script", script], check=True,
                   timeout=300, cwd=work)
    with open(dump) as f:
        return json.load(f)


def sign(v):
    return (v > 0) - (v < 0)


def key_toward(d, cell):
    """The key of the neighbour on the way to cell: '>' for the stairs down beside the hero."""
    hx, hy = d["hero"]["X"], d["hero"]["Y"]
    dx, dy = sign(cell[0] - hx), sign(cell[1] - hy)
    rows = d["level"]["map"]
    if abs(cell[0] - hx) < 2 and abs(cell[1] - hy) < 2 and rows[cell[1]][cell[0]] == ">":
        return "greater"
    return KEYS[(dx, dy)]


PLAY_ON_DEPTH_2 = 40  # keys played on depth 2 before the game is left (fewer when badly hurt)
PASSABLE = '.@/"^'


def fight_step(d, foe):
    """The neighbour on the shortest way to a foe (the foe itself when it is next to the
    hero: a blow), or the hero's own cell (wait for it) when no way is known."""
    hx, hy = d["hero"]["X"], d["hero"]["Y"]
    rows = d["level"]["map"]
    cell = lambda x, y: rows[y][x] if 0 <= y < len(rows) and 0 <= x < len(rows[0]) else "#"
    came_from = {(hx, hy): None}
    queue = collections.deque([(hx, hy)])
    while queue:
        x, y = queue.popleft()
        if (x, y) == foe:
            break
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                n = (x + dx, y + dy)
                if n not in came_from and (n == foe or cell(*n) in PASSABLE):
                    came_from[n] = (x, y)
                    queue.append(n)
    if foe not in came_from:
        return (hx, hy)
    step = foe
    while came_from[step] != (hx, hy):
        step = came_from[step]
    return step


def main():
    game, seed, out = os.path.abspath(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    max_keys = int(sys.argv[4]) if len(sys.argv) > 4 else 500
    lines = TITLE + VILLAGE
    looked = set()
    arrival, keys_below = None, 0
    chest_opened = {1: False, 2: False}
    with tempfile.TemporaryDirectory() as work:
        for _ in range(max_keys):
            d = run(game, seed, lines, work)
            depth = d["depth"]
            top = d["screens"][0]["name"] if d["screens"] else ""
            if depth >= 3 or not d["hero"]["alive"] or depth == 0:
                break
            if depth == 2 and arrival is None:
                arrival = len(lines)  # the game is saved on arrival: Continue comes back here
            if depth == 2 and (keys_below >= PLAY_ON_DEPTH_2 or d["hero"]["health"] * 4 < d["hero"]["health_max"]):
                break
            if depth == 2:
                keys_below += 1
            if top == "LevelUp":
                lines += [f"tap {OFFER[0]} {OFFER[1]}", "wait 4", f"tap {OFFER[0]} {OFFER[1]}", "wait 4"]
                continue
            if top == "Dialog":
                lines += ["key enter", "wait 20"]
                continue
            if depth not in looked:
                looked.add(depth)
                for k, name in [("i", "inventory"), ("m", "minimap"), ("c", "stats")]:
                    lines += [f"key {k}", "wait 4", f"shot full_d{depth}_{name}.png", f"key {k}", "wait 4"]
            if "c" in "".join(d["level"]["map"]):
                chest_opened[depth] = True
            cell, why = next_cell(d, chest_opened[depth])
            if cell is None:
                break
            if why == "fight":
                cell = fight_step(d, tuple(cell))
            lines += [f"key {key_toward(d, cell)}", "wait 10"]
        result = run(game, seed, lines, work)
    print(f"depth {result['depth']}, alive {result['hero']['alive']}", file=sys.stderr)
    if arrival is not None:
        lines[arrival:arrival] = ["shot full_05_arrival.png", "dump full_05_arrival.json"]
    keys = sum(1 for line in lines if line.startswith("key"))
    lines = [f"# The full game played by keys, written by play_full_game.py for seed {seed} ({keys} keys).",
             "# Settings: full game on; a Berserker on normal; depths 1 and 2 played by keys; the main menu,",
             "# Continue, the main menu again and the achievements screen.",
             f"# run: build/morvath --headless --seed {seed} --script tests/e2e/scripts/full_game_keys.txt",
             "# (from a fresh --data-dir, or none: a headless run without one keeps its records in memory)"] + lines
    lines += ["wait 10", "shot full_06_left.png", "dump full_06_left.json",
              f"tap {MENU_ICON[0]} {MENU_ICON[1]}", "wait 20", "shot full_07_pause.png",
              f"tap {PAUSE_MAIN_MENU[0]} {PAUSE_MAIN_MENU[1]}", "wait 10", "shot full_08_menu_continue.png",
              "dump full_08_menu_continue.json",
              f"tap {CONTINUE[0]} {CONTINUE[1]}", "wait 20", "shot full_09_continued.png", "dump full_09_continued.json",
              f"tap {MENU_ICON[0]} {MENU_ICON[1]}", "wait 20", f"tap {PAUSE_MAIN_MENU[0]} {PAUSE_MAIN_MENU[1]}",
              "wait 10", f"tap {ACHIEVEMENTS[0]} {ACHIEVEMENTS[1]}", "wait 10", "shot full_10_achievements.png",
              "dump full_10_achievements.json", "quit"]
    with open(out, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
