#!/usr/bin/env python3
"""Records a play script in which a hero levels up, learns a skill, fires it, fights on
while it runs and cools down, levels up again and upgrades it.

The game is deterministic for a seed and a list of taps, so the bot replays the whole
script after every tap, reads the state dump and chooses the next tap: attack a monster in
reach, go toward a monster in sight, or step toward the nearest unexplored cell
(down the stairs once a level seems spent). The script it writes replays the same game.

    tests/e2e/scripts/skill_session.py build/morvath CLASS SEED OFFER OUT.txt
    tests/e2e/scripts/skill_session.py --first-levelup build/morvath CLASS SEED OUT.txt [--russian]
"""
import collections
import json
import os
import subprocess
import sys
import tempfile

BAR_Y = 408 - 69 + 24  # the middle of a bar icon


# The title screens in Russian: the flag, New Game, Play (the Cleric on hard difficulty).
RUSSIAN_TITLES = ["wait 60", "tap 374 204", "wait 30", "tap 324 122", "wait 30", "tap 537 376", "wait 30"]


class Session:
    def __init__(self, game, cls, seed, folder, russian=False):
        self.game, self.cls, self.seed, self.folder, self.russian = game, cls, seed, folder, russian
        self.lines = (RUSSIAN_TITLES if russian else ["wait 30"]) + ["tap 324 376", "wait 10"]  # the opening story

    def args(self):
        start = [] if self.russian else ["--new-game", str(self.cls), "0"]
        return ["--headless", "--quiet", "--seed", str(self.seed)] + start

    def run(self):
        script = os.path.join(self.folder, "s.txt")
        with open(script, "w") as f:
            f.write("\n".join(self.lines + ["dump d.json", "quit"]) + "\n")
        subprocess.run([self.game] + self.args() + ["--script", "s.txt"], cwd=self.folder, check=True)
        with open(os.path.join(self.folder, "d.json")) as f:
            self.dump = json.load(f)
        return self.dump

    def tap(self, x, y, wait=16):
        self.lines += ["tap %.1f %.1f" % (x, y), "wait %d" % wait]

    def tap_cell(self, cx, cy, wait=16):
        cam, s = self.dump["level"]["camera"], self.dump["level"]["scale"]
        self.tap(cam[0] + (cx + 0.5) * 48 * s, cam[1] + (cy + 0.5) * 48 * s, wait)


PASSABLE = set('.@"/<>^c')


def neighbours(x, y):
    for dx in (-1, 0, 1):
        for dy in (-1, 0, 1):
            if dx or dy:
                yield x + dx, y + dy


def next_step(rows, hx, hy, goal):
    """The first step of a shortest way over discovered cells to a cell where goal() holds."""
    h, w = len(rows), len(rows[0])
    prev = {(hx, hy): None}
    queue = collections.deque([(hx, hy)])
    while queue:
        c = queue.popleft()
        if c != (hx, hy) and goal(*c):
            while prev[c] != (hx, hy):
                c = prev[c]
            return c
        if c != (hx, hy) and rows[c[1]][c[0]] == '+':
            continue  # a closed door is a goal or nothing
        for n in neighbours(*c):
            if 0 <= n[0] < w and 0 <= n[1] < h and n not in prev and (rows[n[1]][n[0]] in PASSABLE or rows[n[1]][n[0]] in '+>'):
                prev[n] = c
                queue.append(n)
    return None


def act(s, d, turns_here, fire):
    """One tap of fighting or exploring; False when the bot is stuck. With fire, a ready
    learned skill is fired when a monster is in reach."""
    hero = d["hero"]
    hx, hy = hero["X"], hero["Y"]
    rows = d["level"]["map"]
    seen = [m for m in d["monsters"] if m["alive"] and m["alpha"] > 0]
    reach = max(1, hero["weapon_range"] - 1)
    near = [m for m in seen if max(abs(m["x"] - hx), abs(m["y"] - hy)) <= reach]
    ready = [i for i, k in enumerate(d["skills"]["learned"]) if k["enabled"]]
    if near and fire and ready:
        n = len(d["skills"]["learned"])
        s.tap(324 - (n - 1) * 50 + ready[0] * 100, BAR_Y, wait=4)
        return True
    if near:
        s.tap_cell(near[0]["x"], near[0]["y"])
        return True
    if seen:
        cells = {(m["x"], m["y"]) for m in seen}
        step = next_step(rows, hx, hy, lambda x, y: (x, y) in cells)
        if step and step not in cells:
            s.tap_cell(*step)
        else:
            s.tap_cell(hx, hy)  # no way seen to it: let it come
        return True
    if d["depth"] == 0:
        for dx, dy in [(1, -1), (1, -1), (0, -1), (0, -1), (0, -1), (0, -1), (0, -1)]:
            s.tap(324 + dx * 48, 204 + dy * 48)
        return True
    h, w = len(rows), len(rows[0])

    def unexplored(x, y):
        return rows[y][x] in PASSABLE and any(0 <= a < w and 0 <= b < h and rows[b][a] == ' ' for a, b in neighbours(x, y))

    def closed_door(x, y):
        return rows[y][x] == '+'

    def down(x, y):
        return rows[y][x] == '>'

    goals = [down, unexplored, closed_door] if turns_here > 150 else [unexplored, closed_door, down]
    for goal in goals:
        step = next_step(rows, hx, hy, goal)
        if step:
            s.tap_cell(*step)
            return True
    return False


def fight_until(s, done, limit, fire=False):
    turns_here, depth = 0, None
    for _ in range(limit):
        d = s.run()
        h = d["hero"]
        if not h["alive"]:
            raise SystemExit("the hero died at depth %d, level %d, exp %d" % (d["depth"], h["lvl"], h["exp"]))
        if done(d):
            return d
        if d["depth"] != depth:
            depth, turns_here = d["depth"], 0
        turns_here += 1
        if not act(s, d, turns_here, fire):
            raise SystemExit("stuck at depth %d" % d["depth"])
    raise SystemExit("gave up after %d taps" % limit)


def offer_centre(i):
    return 344 - 93 * 3 / 2 + 93 * (i % 3) + 24, 200 + 86 * (i // 3) + 24


def first_levelup(game, cls, seed, out, russian):
    """Only as far as the first level-up screen, photographed."""
    with tempfile.TemporaryDirectory() as folder:
        s = Session(game, cls, seed, folder, russian)
        fight_until(s, lambda d: d["skills"]["levelup"] is not None, 2000)
        s.lines += ["wait 4", "shot levelup.png", "dump levelup.json"]
    with open(out, "w") as f:
        f.write("# The first level-up screen (recorded by tests/e2e/scripts/skill_session.py)\n")
        f.write("# run: build/morvath %s --script %s\n" % (" ".join(s.args()), out))
        f.write("\n".join(s.lines) + "\n")


def main():
    if sys.argv[1] == "--first-levelup":
        russian = len(sys.argv) > 6 and sys.argv[6] == "--russian"
        return first_levelup(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5], russian)
    game, cls, seed, offer, out = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
    with tempfile.TemporaryDirectory() as folder:
        s = Session(game, cls, seed, folder)
        levelup = lambda d: d["skills"]["levelup"] is not None
        fight_until(s, levelup, 2000)
        s.lines += ["# level 2: select the offer, look, choose it"]
        s.tap(*offer_centre(offer), wait=30)
        s.lines += ["shot levelup_first.png"]
        s.tap(*offer_centre(offer), wait=4)
        s.lines += ["shot bar_ready.png", "# fire the skill from the bar"]
        s.tap(324, BAR_Y, wait=4)
        s.lines += ["shot bar_active.png", "# fight on until it has ended"]
        fight_until(s, lambda d: not d["skills"]["learned"][0]["activated"], 2000)
        s.lines += ["shot bar_cooling.png", "# and until it is ready again"]
        fight_until(s, lambda d: d["skills"]["learned"][0]["enabled"], 2000)
        s.lines += ["shot bar_ready_again.png", "# on to level 3"]
        fight_until(s, levelup, 4000, fire=True)
        s.lines += ["# level 3: the upgrade is the first offer"]
        s.tap(*offer_centre(0), wait=30)
        s.lines += ["shot levelup_second.png"]
        s.tap(*offer_centre(0), wait=4)
        s.lines += ["shot bar_upgraded.png"]
        s.run()
    with open(out, "w") as f:
        f.write("# A hero levels up, learns a skill, fires it, fights on until it ends and is ready again,\n")
        f.write("# levels up again and upgrades it (recorded by tests/e2e/scripts/skill_session.py)\n")
        f.write("# run: build/morvath --headless --seed %d --new-game %d 0 --script %s\n" % (seed, cls, out))
        f.write("\n".join(s.lines) + "\n")


if __name__ == "__main__":
    main()
