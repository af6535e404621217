#!/usr/bin/env python3
"""Plays a whole game by keys alone, from the first frame to a death and back to the menu.

The language screen, the main menu and hero creation by the focus keys (arrows, Enter);
in the village Lucius, Helen's shop (an item sold, one bought) and Gildrim's (one sold),
each door reached by direction keys; the church door with '>'; then depth 1 and on by the
direction keys: every fight, 'g' for a thing lying under the hero, the inventory with 'i'
(the cloak taken off and put on again from the bag), the level-up choice by the arrows
and Enter, and on until the hero dies on hard difficulty and the GAME OVER dialog's
button leads to the main menu. Each key is found by running the keys so far and reading
the dump (its "key_focus" section tells what Enter would press).

The keys found are then played once more under the session recorder (--record OUT), so
that the kept script is what the recorder writes.

usage: play_keys_only.py GAME CLI SEED OUT [MAX_KEYS]
"""
import collections
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "system", "level",
                                "scripts"))
from play_first_descent import next_cell  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from play_full_game import fight_step, key_toward  # noqa: E402

KEYS = {(-1, 0): "h", (0, 1): "j", (0, -1): "k", (1, 0): "l", (-1, -1): "y", (1, -1): "u", (-1, 1): "b",
        (1, 1): "n", (0, 0): "period"}
# The village's services by their tiles (the village is the same in every game).
LUCIUS, HELEN, GILDRIM = "29_", "30_", "31_"


class Player:
    def __init__(self, game, seed, work):
        self.game, self.seed, self.work = game, seed, work
        self.lines = ["wait 40"]

    def dump(self):
        script, dump = os.path.join(self.work, "s.txt"), os.path.join(self.work, "d.json")
        with open(script, "w") as f:
            f.write("\n".join(self.lines + [f"dump {dump}", "quit"]) + "\n")
        subprocess.run([self.game, "--headless", "--quiet", "--seed", str(self.seed), "--script", script],
                       check=True, timeout=300, cwd=self.work)
        with open(dump) as f:
            return json.load(f)

    def key(self, name, wait=4):
        self.lines += [f"key {name}", f"wait {wait}"]

    def top(self, d):
        return d["screens"][0]["name"] if d["screens"] else ""

    def focus_on(self, want):
        """Moves the focus with the arrows to a target for which `want` (a function of the
        dump's focus) holds, by the fewest arrows (a search over where each arrow leads);
        returns the dump there, or None."""
        base = list(self.lines)
        d = self.dump()
        f = d.get("key_focus")
        if f and not f["shown"]:  # the first arrow only shows the focus
            self.key("right")
            base = list(self.lines)
            d = self.dump()
            f = d.get("key_focus")
        if not f:
            return None
        if want(f):
            return d
        seen = {f["name"]}
        queue = collections.deque([[]])
        while queue:
            path = queue.popleft()
            for arrow in ("right", "down", "left", "up"):
                self.lines = base + [line for k in path + [arrow] for line in (f"key {k}", "wait 4")]
                d = self.dump()
                f = d.get("key_focus")
                if not f or f["name"] in seen:
                    continue
                if want(f):
                    return d
                seen.add(f["name"])
                queue.append(path + [arrow])
        self.lines = base
        return None


def village_grid(cli):
    v = json.loads(subprocess.run([cli, "village"], check=True, capture_output=True, text=True).stdout)
    return v["cells"], v["passable"]


def walk_to_service(p, cells, passable, tile):
    """Direction keys to a cell beside the service, then the key toward it."""
    w, h = len(cells), len(cells[0])
    goal = next((x, y) for x in range(w) for y in range(h) if cells[x][y] == tile)
    d = p.dump()
    start = (d["hero"]["X"], d["hero"]["Y"])
    came = {start: None}
    queue = collections.deque([start])
    end = None
    while queue:
        c = queue.popleft()
        if max(abs(c[0] - goal[0]), abs(c[1] - goal[1])) == 1:
            end = c
            break
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                n = (c[0] + dx, c[1] + dy)
                if 0 <= n[0] < w and 0 <= n[1] < h and passable[n[0]][n[1]] and n not in came:
                    came[n] = c
                    queue.append(n)
    path = []
    while end != start:
        path.append(end)
        end = came[end]
    at = start
    for c in reversed(path):
        p.key(KEYS[(c[0] - at[0], c[1] - at[1])], 10)
        at = c
    p.key(KEYS[(goal[0] - at[0], goal[1] - at[1])], 20)


def sell_first(p):
    """In a shop's bag view: the first thing in the bag, its menu, SELL."""
    assert p.focus_on(lambda f: f["name"].startswith("loot_")), "no bag item to sell"
    p.key("enter")
    p.key("enter")  # the menu's first button: SELL


def buy_cheapest(p):
    """Switches to the keeper's stock and buys its first thing the purse pays for."""
    assert p.focus_on(lambda f: f["name"] == "switch"), "no switch button"
    p.key("enter")
    d = p.dump()
    gold = d["inventory"]["gold"]
    stock = d["shop"]["stock"]
    index = next(i for i, item in enumerate(stock) if item and item["price"] <= gold)
    assert p.focus_on(lambda f: f["name"] == f"stock_{index}"), "the stock item takes no focus"
    p.key("enter")
    p.key("enter")  # BUY


def title_and_creation(p):
    p.key("right", 4)   # shows the focus on the English flag
    p.key("enter", 10)  # English
    p.key("enter", 10)  # New Game
    assert p.focus_on(lambda f: f["label"] == "Play"), "no Play button"
    p.key("enter", 30)
    p.key("enter", 10)  # the opening story's CLOSE


def village(p, cli):
    cells, passable = village_grid(cli)
    walk_to_service(p, cells, passable, LUCIUS)
    p.key("enter", 20)  # Lucius's dialog
    walk_to_service(p, cells, passable, HELEN)
    p.key("enter", 10)  # into the shop
    sell_first(p)
    buy_cheapest(p)
    p.key("escape", 10)
    walk_to_service(p, cells, passable, GILDRIM)
    p.key("enter", 10)
    sell_first(p)
    p.key("escape", 10)
    walk_to_service(p, cells, passable, "18_")  # the last key taps the church door: depth 1


def equip_from_bag(p):
    """The cloak taken off in the inventory, then worn again from the bag."""
    p.key("i")
    assert p.focus_on(lambda f: f["name"] == "slot_armor"), "the worn cloak takes no focus"
    p.key("enter")
    p.key("enter")  # TAKE OFF
    d = p.dump()
    index = len(d["inventory"]["loot"]) - 1
    assert p.focus_on(lambda f: f["name"] == f"loot_{index}"), "the cloak in the bag takes no focus"
    p.key("enter")
    p.key("enter")  # EQUIP
    p.key("escape")


def dungeon(p, max_keys):
    picked = equipped = False
    chest_opened = {}
    for _ in range(max_keys):
        d = p.dump()
        top = p.top(d)
        if top == "MainMenu":
            return d
        if top == "Dialog":
            p.key("enter", 20)
            continue
        if top == "LevelUp":
            p.key("right")
            p.key("right")
            p.key("enter")
            p.key("enter")
            continue
        if top != "Game":
            p.key("escape")
            continue
        if not d["hero"]["alive"]:
            p.key("period", 20)
            continue
        if d["map_items"]["previews"]:
            p.key("g")
            picked = True
            continue
        if picked and not equipped:
            equip_from_bag(p)
            equipped = True
            continue
        depth = d["depth"]
        rows = d["level"]["map"]
        if any("c" in r for r in rows):
            chest_opened[depth] = True
        cell, why = next_cell(d, chest_opened.get(depth, False))
        if cell is None:
            p.key("period", 10)
            continue
        if why == "fight":
            cell = fight_step(d, tuple(cell))
        p.key(key_toward(d, cell), 10)
    raise SystemExit("no death within the keys allowed")


def main():
    game, cli, seed, out = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
    max_keys = int(sys.argv[5]) if len(sys.argv) > 5 else 800
    with tempfile.TemporaryDirectory() as work:
        p = Player(game, seed, work)
        title_and_creation(p)
        village(p, cli)
        end = dungeon(p, max_keys)
        print(f"ended on {p.top(end)} after {sum(1 for l in p.lines if l.startswith('key'))} keys", file=sys.stderr)
        # Played again under the recorder: the kept script is its transcript.
        script = os.path.join(work, "keys.txt")
        with open(script, "w") as f:
            f.write("\n".join(p.lines + ["wait 10", "quit"]) + "\n")
        recorded = os.path.join(work, "recorded.txt")
        subprocess.run([game, "--headless", "--quiet", "--seed", str(seed), "--script", script,
                        "--record", recorded], check=True, timeout=300, cwd=work)
        with open(recorded) as f:
            text = f.read().replace(recorded, out)
        about = ["# The whole game by keys alone, written by play_keys_only.py: the language screen, the main",
                 "# menu and hero creation by the focus keys; in the village Lucius, Helen's shop (a sale and a",
                 "# purchase) and Gildrim's (a sale); depth 1 by direction keys with a pickup ('g'), the cloak",
                 "# taken off and worn again from the bag, the level-up choice by arrows and Enter; on to a",
                 "# death on hard difficulty and the GAME OVER dialog's button back to the main menu.",
                 "# Replayed and checked by tests/e2e/keys_only_test.cpp."]
        with open(out, "w") as f:
            f.write("\n".join(about) + "\n" + text)


if __name__ == "__main__":
    main()
