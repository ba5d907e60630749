#!/usr/bin/env python3
"""Checks `gridguard generate` the long way, outside the test suite: for 2 to 6 heroes and 20
seeds each, every level is printed the same twice, `solve` counts exactly one winning
deployment using every hero, and taking away any one enemy, villager, rock or hole (grass in
its place) changes the count or the verdict.

    python3 tools/generate_check.py [--bin build/gridguard] [--seeds 20]
"""
import argparse
import json
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def run(binary, *args):
    return subprocess.run([binary, *args, "--content", os.path.join(ROOT, "content")], capture_output=True, text=True)


def solve(binary, text, cap):
    out = run(binary, "solve", "--level-text", text, "--json", "--count-cap", str(cap))
    return json.loads(out.stdout) if out.stdout.strip() else {"result": "broken"}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", default=os.path.join(ROOT, "build", "gridguard"))
    parser.add_argument("--seeds", type=int, default=20)
    args = parser.parse_args()
    failures = 0
    for heroes in range(2, 7):
        for seed in range(1, args.seeds + 1):
            where = "%d heroes, seed %d" % (heroes, seed)
            first = run(args.bin, "generate", "--heroes", str(heroes), "--seed", str(seed))
            second = run(args.bin, "generate", "--heroes", str(heroes), "--seed", str(seed))
            if first.returncode != 0:
                print(where + ": not generated: " + first.stderr.strip())
                failures += 1
                continue
            text = first.stdout.strip()
            problems = []
            if second.stdout.strip() != text:
                problems.append("another level the second time")
            report = solve(args.bin, text, 1000000)
            if report.get("count") != 1 or len(report.get("shortest", [])) != heroes:
                problems.append("count %s, shortest %d heroes" % (report.get("count"), len(report.get("shortest", []))))
            rows = json.loads(text)
            for r, row in enumerate(rows):
                for c, code in enumerate(row):
                    if 0 <= code <= 1000:
                        continue
                    without = [list(x) for x in rows]
                    without[r][c] = 0
                    other = solve(args.bin, json.dumps(without, separators=(",", ":")), 2)
                    if other.get("result") == "solvable" and other.get("count") == 1:
                        problems.append("filler at row %d, column %d" % (r, c))
            print("%s: %s" % (where, "ok" if not problems else "; ".join(problems)))
            failures += bool(problems)
    print("%d failed" % failures)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
