#!/usr/bin/env python3
"""What a first visit to the browser build downloads: every file its service worker keeps
(the page, its script, the game's .js/.wasm/.data, the manifest, the icons) and the worker
itself, raw and as tools/web_serve.py sends them (the brotli and gzip copies beside them,
made by tools/web_finish.py). Prints rows of README's benchmark table with their goals;
--files adds a row per file.

    tools/web_size.py [--files] [FOLDER]     (FOLDER: build-web)"""
import json
import os
import re
import sys

GOAL_BROTLI_MB = 1.5
GOAL_GZIP_MB = 2.0


def fail(message):
    print("web_size: " + message, file=sys.stderr)
    sys.exit(2)


def size(path):
    return os.path.getsize(path) if os.path.isfile(path) else None


def mb(n):
    return f"{n / 1e6:.2f} MB"


def verdict(value, goal):
    return "within" if value <= goal * 1e6 else "OVER"


def main():
    args = [a for a in sys.argv[1:] if a != "--files"]
    per_file = "--files" in sys.argv[1:]
    folder = args[0] if args else "build-web"
    worker = os.path.join(folder, "sw.js")
    if not os.path.isfile(worker):
        fail(f"{worker} is missing; build the browser version first (tools/web.sh build)")
    with open(worker, encoding="utf-8") as f:
        found = re.search(r"const FILES = (\[.*\]);", f.read())
    if not found:
        fail(f"{worker} names no files")
    files = json.loads(found.group(1)) + ["sw.js"]
    totals = {"raw": 0, "br": 0, "gz": 0}
    rows = []
    for name in files:
        path = os.path.join(folder, name)
        raw = size(path)
        if raw is None:
            fail(f"{path} is missing")
        # A file without a compressed copy is sent as it is (pictures).
        br = size(path + ".br") or raw
        gz = size(path + ".gz") or raw
        totals["raw"] += raw
        totals["br"] += br
        totals["gz"] += gz
        rows.append((name, raw, br, gz))
    if per_file:
        for name, raw, br, gz in rows:
            print(f"| browser file {name} | {mb(raw)} raw, {mb(br)} brotli, {mb(gz)} gzip | — | | |")
    print(f"| browser download, brotli (first visit, {len(files)} files, {mb(totals['raw'])} raw) | {mb(totals['br'])} | — "
          f"| (≤ {GOAL_BROTLI_MB} MB) | {verdict(totals['br'], GOAL_BROTLI_MB)} |")
    print(f"| browser download, gzip | {mb(totals['gz'])} | — | (≤ {GOAL_GZIP_MB} MB) | {verdict(totals['gz'], GOAL_GZIP_MB)} |")


if __name__ == "__main__":
    main()
