#!/usr/bin/env python3
"""Searches for campaign levels with the figures a designer asks for.

A candidate is built around a planted deployment: heroes on random cells, facing random ways,
in a random pull order (a hero struck by one acting before it is stunned, so the plan keeps
every hero that strikes another's cell after it); enemies go where the acting heroes' strikes
land, with as many hit points as strikes, villagers where no acting hero strikes. The spawn
cells are the planted cells, so the hints show a winning deployment. Batches of candidates are
proven by the solver (`gridguard solve --all --json` on a scratch content folder); those whose
figures fit are printed as JSON lines, best first:

    python3 tools/level_search.py --heroes 2,3,6 --size 6x7 --count-max 2 --search 3000:9000

With `--chain 1` (the default) every hero after the first strikes the cell of the one pulled
before it, so only that pull order wins: the winning count stays small. Candidates with too many
winning deployments are tightened (a villager, rock or hole where the plan strikes nothing, an
enemy where it does) and tried again. The same arguments and `--seed` give the same candidates.
"""
import argparse
import json
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
NAMES = {1: "Voruzo", 2: "Daror", 3: "Dodid", 4: "Viduzozav", 5: "Vazuv", 6: "Tiko"}
ENEMY_BY_HP = {1: [-3], 2: [-4], 3: [-5, -6]}


def load_patterns():
    pats = {}
    for hid, name in NAMES.items():
        with open(os.path.join(ROOT, "content", "units", name.lower() + ".json")) as f:
            u = json.load(f)
        s = u["skillOfChar"]
        pats[hid] = {"dirs": json.loads(s["fakeJson"]), "turn": s["canChangeDirection"], "obstacle": s["isObstacle"]}
    return pats


class Board:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.codes = [[0] * w for _ in range(h)]

    def on(self, c, r):
        return 0 <= c < self.w and 0 <= r < self.h

    def tile(self, c, r):
        return self.on(c, r) and self.codes[r][c] != -1

    def walk(self, c, r):
        return self.on(c, r) and self.codes[r][c] not in (-1, -2)


def strikes(board, pats, hid, cell, d):
    """The cells a hero strikes, as the solver reads its pattern."""
    p = pats[hid]
    c0, r0 = cell
    out = []
    at = lambda o: (c0 + o[0], r0 - o[1])
    if hid in (1, 2, 3, 4):
        walks = p["dirs"] if hid == 4 else [p["dirs"][d]]
        for walk in walks:
            for o in walk:
                c, r = at(o)
                if not board.tile(c, r):
                    continue
                if not board.walk(c, r):
                    break
                out.append((c, r))
    elif hid == 5:
        out = [at(o) for o in p["dirs"][d] if board.walk(*at(o))]
    else:
        out = [at(o) for walk in p["dirs"] for o in walk if board.walk(*at(o))]
    return out


def plan(rng, args, pats):
    w, h = args.w, args.h
    b = Board(w, h)
    cells = [(c, r) for r in range(h) for c in range(w)]
    rng.shuffle(cells)
    holes = rng.randint(*args.holes)
    rocks = rng.randint(*args.rocks)
    for c, r in cells[:holes]:
        b.codes[r][c] = -1
    for c, r in cells[holes:holes + rocks]:
        b.codes[r][c] = -2
    free = [x for x in cells[holes + rocks:]]
    heroes = list(args.heroes)
    if not args.fixed_order:
        rng.shuffle(heroes)  # pull order
    # Each hero after the first, with chance --chain, stands where its strikes reach the one
    # placed just before it (that one must act first); no hero stands where an earlier one strikes.
    place, dirs, struck_by_earlier = [], [], set()
    hits = {}
    ordered = 0
    for i, hid in enumerate(heroes):
        options = [(cell, d) for cell in free if cell not in place and cell not in struck_by_earlier
                   for d in (range(4) if pats[hid]["turn"] else [0])]
        if i > 0 and rng.random() < args.chain:
            options = [(cell, d) for cell, d in options if place[-1] in strikes(b, pats, hid, cell, d)]
        if not options:
            return None
        cell, d = rng.choice(options)
        place.append(cell)
        dirs.append(d)
        struck_by_earlier.update(strikes(b, pats, hid, cell, d))
    for i, hid in enumerate(heroes):
        s = strikes(b, pats, hid, place[i], dirs[i])
        if any(x in place[i + 1:] for x in s):
            return None  # this plan would stun one of its own heroes
        ordered += any(x in place[:i] for x in s)
        for x in s:
            if x not in place:
                hits[x] = hits.get(x, 0) + 1
    at_hero = set(place)
    place = dict(enumerate(place))
    if ordered < args.order:
        return None
    # Every hero must strike an enemy of its own: an enemy on a cell only it strikes, or with
    # as many hit points as strikes on it.
    enemies = {}
    for i, hid in enumerate(heroes):  # one enemy each hero must strike
        own = [x for x in strikes(b, pats, hid, place[i], dirs[i]) if x not in at_hero]
        if not own:
            return None
        x = rng.choice(own)
        enemies[x] = min(hits[x], 3)
    struck = list(hits)
    rng.shuffle(struck)
    want = rng.randint(*args.enemies)
    for x in struck:
        if len(enemies) >= want:
            break
        if x in enemies:
            continue
        hp = min(hits[x], 3)
        if rng.random() < args.soft and hp > 1:
            hp -= 1
        enemies[x] = hp
    for x, hp in enemies.items():
        b.codes[x[1]][x[0]] = rng.choice(ENEMY_BY_HP[hp])
    quiet = [x for x in free if x not in hits and x not in at_hero]
    rng.shuffle(quiet)
    vill = rng.randint(*args.villagers)
    for x in quiet[:vill]:
        b.codes[x[1]][x[0]] = rng.choice([1001, 1002])
    for i, hid in enumerate(heroes):
        c, r = place[i]
        b.codes[r][c] = hid
    return {"rows": b.codes, "order": heroes, "cells": [list(place[i]) for i in range(len(heroes))], "dirs": dirs,
            "hits": {"%d,%d" % x: n for x, n in hits.items()}}


def tighten(rng, cand):
    """A copy of a candidate with one more constraint on cells the plan leaves alone, or one
    more enemy where its strikes land: fewer deployments win, the planted one still does."""
    rows = [list(r) for r in cand["rows"]]
    heroes = {tuple(c) for c in cand["cells"]}
    hits = {tuple(int(v) for v in k.split(",")): n for k, n in cand["hits"].items()}
    empty = [(c, r) for r, row in enumerate(rows) for c, v in enumerate(row) if v == 0]
    quiet = [x for x in empty if x not in hits]
    loud = [x for x in empty if x in hits]
    weak = [(c, r) for r, row in enumerate(rows) for c, v in enumerate(row) if v in (-3, -4) and hits.get((c, r), 0) > (1 if v == -3 else 2)]
    roll = rng.random()
    if roll < 0.45 and quiet:
        c, r = rng.choice(quiet)
        rows[r][c] = rng.choice([1001, 1002])
    elif roll < 0.6 and quiet:
        c, r = rng.choice(quiet)
        rows[r][c] = rng.choice([-1, -2])
    elif roll < 0.85 and loud:
        c, r = rng.choice(loud)
        rows[r][c] = rng.choice(ENEMY_BY_HP[min(3, hits[(c, r)])])
    elif weak:
        c, r = rng.choice(weak)
        rows[r][c] = rng.choice(ENEMY_BY_HP[min(3, hits[(c, r)])])
    else:
        return None
    out = dict(cand)
    out["rows"] = rows
    return out


def solve_batch(binary, cands, tmp, cap):
    lv = os.path.join(tmp, "levels")
    shutil.rmtree(lv, ignore_errors=True)
    os.makedirs(lv)
    for i, c in enumerate(cands):
        with open(os.path.join(lv, "%d.json" % (i + 1)), "w") as f:
            f.write(json.dumps(c["rows"], separators=(",", ":")))
    out = subprocess.run([binary, "solve", "--all", "--json", "--content", tmp, "--time-limit", "20", "--count-cap", str(cap)],
                         capture_output=True, text=True)
    return {int(e["level"].split(".")[0]) - 1: e for e in json.loads(out.stdout)}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--heroes", required=True, help="hero IDs, one per spawn cell, e.g. 2,2,6")
    ap.add_argument("--size", default="6x6")
    ap.add_argument("--enemies", default="3:6")
    ap.add_argument("--villagers", default="0:2")
    ap.add_argument("--rocks", default="1:4")
    ap.add_argument("--holes", default="1:4")
    ap.add_argument("--soft", type=float, default=0.35, help="share of enemies with fewer hit points than strikes")
    ap.add_argument("--chain", type=float, default=1.0, help="chance that a hero strikes the cell of the one pulled before it")
    ap.add_argument("--order", type=int, default=0)
    ap.add_argument("--count-max", type=int, default=3)
    ap.add_argument("--search", default="0:100000000")
    ap.add_argument("--cap", type=int, default=300, help="winning deployments counted before giving up on a candidate")
    ap.add_argument("--size-weight", type=float, default=0.15, help="how much a larger search counts when tightening")
    ap.add_argument("--fixed-order", action="store_true", help="plan the heroes in the order given")
    ap.add_argument("--verbose", action="store_true")
    ap.add_argument("--tries", type=int, default=2000)
    ap.add_argument("--keep", type=int, default=5)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--bin", default=os.path.join(ROOT, "build", "gridguard"))
    args = ap.parse_args()
    args.heroes = [int(x) for x in args.heroes.split(",")]
    args.w, args.h = (int(x) for x in args.size.split("x"))
    rng_pair = lambda s: tuple(int(x) for x in s.split(":"))
    args.enemies, args.villagers, args.rocks, args.holes = map(rng_pair, (args.enemies, args.villagers, args.rocks, args.holes))
    lo, hi = rng_pair(args.search)
    pats = load_patterns()
    rng = random.Random(args.seed)
    tmp = tempfile.mkdtemp(prefix="gg-level-search-")
    for d in ("units", "skeletons"):
        os.symlink(os.path.join(ROOT, "content", d), os.path.join(tmp, d))
    found = []
    stats = {}
    try:
        tried = 0
        loose = []  # (wins, candidate): too many winning deployments, worth tightening
        seen = set()
        while tried < args.tries and len(found) < args.keep:
            batch = []
            loose.sort(key=lambda x: math.log(x[0]) - args.size_weight * math.log(x[1]["searchSize"]))
            if args.verbose and loose:
                print("round: %d loose, best %d wins at %d" % (len(loose), loose[0][0], loose[0][1]["searchSize"]), file=sys.stderr)
            for _, c in loose[:150]:
                for _ in range(2):
                    t = tighten(rng, c)
                    if t and json.dumps(t["rows"]) not in seen:
                        batch.append(t)
            loose = []
            while len(batch) < 200 and tried < args.tries:
                p = plan(rng, args, pats)
                tried += 1
                if p:
                    batch.append(p)
            for c in batch:
                seen.add(json.dumps(c["rows"]))
            if not batch:
                continue
            res = solve_batch(args.bin, batch, tmp, args.cap)
            for i, c in enumerate(batch):
                e = res.get(i)
                why = None
                if not e or e.get("result") != "solvable" or not e.get("spawnCellsWin"):
                    why = "unsolved"
                elif not e.get("countExact", True) or e["count"] > args.count_max:
                    why = "too many wins"
                elif len(e["shortest"]) < len(args.heroes):
                    why = "a hero to spare"  # the level does not need them all
                elif not lo <= e["searchSize"] <= hi:
                    why = "search size %s" % ("low" if e["searchSize"] < lo else "high")
                if why == "too many wins" and len(e["shortest"]) == len(args.heroes) and e["searchSize"] <= 3 * hi:
                    c["searchSize"] = e["searchSize"]
                    loose.append((e["count"], c))
                if why:
                    stats[why] = stats.get(why, 0) + 1
                    continue
                c.update(count=e["count"], searchSize=e["searchSize"], shortest=e["shortest"])
                found.append(c)
                print(json.dumps({"count": c["count"], "searchSize": c["searchSize"], "rows": c["rows"],
                                  "plan": [[NAMES[hid], c["cells"][i], c["dirs"][i]] for i, hid in enumerate(c["order"])]},
                                 separators=(",", ":")), flush=True)
    finally:
        shutil.rmtree(tmp)
    print("tried %d plans, kept %d; left out: %s" % (tried, len(found), stats), file=sys.stderr)


if __name__ == "__main__":
    main()
