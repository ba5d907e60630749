#!/usr/bin/env python3
"""Writes the campaign's level table into README.md and the difficulty plot docs/difficulty.png.

Every figure comes from the solver (`gridguard solve --all --json`); the chapter names and each
level's idea come from content/campaign.json. Run after changing a level:

    python3 tools/level_table.py [--bin build/gridguard]

The plot is written with the standard library only (zlib + struct), so no plotting package is
needed: one bar per level, its height the log of the search size, coloured by chapter, with a dot
per level lifted by how few winning deployments it has.
"""
import argparse
import json
import math
import os
import re
import struct
import subprocess
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BEGIN = "<!-- level table: begin (tools/level_table.py writes this) -->"
END = "<!-- level table: end -->"
NAMES = {1: "Voruzo", 2: "Daror", 3: "Dodid", 4: "Viduzozav", 5: "Vazuv", 6: "Tiko"}


def solver_figures(binary):
    out = subprocess.run([binary, "solve", "--all", "--json", "--content", os.path.join(ROOT, "content")],
                         capture_output=True, text=True)
    if out.returncode not in (0, 1):
        sys.exit("level_table: the solver failed: " + out.stderr.strip())
    figures = {}
    for entry in json.loads(out.stdout):
        number = int(re.match(r"(\d+)", entry["level"]).group(1))
        figures[number] = entry
    return figures


def level_heroes(number):
    with open(os.path.join(ROOT, "content", "levels", "%d.json" % number)) as f:
        rows = json.load(f)
    codes = [code for row in rows for code in row if 1 <= code <= 1000]
    return [NAMES.get(i, str(i)) + (" ×%d" % codes.count(i) if codes.count(i) > 1 else "") for i in sorted(set(codes))]


def table(campaign, figures):
    lines = []
    for chapter in campaign["chapters"]:
        lines.append("")
        lines.append("**%s** (levels %d to %d)" % (chapter["name"], chapter["levels"][0], chapter["levels"][-1]))
        lines.append("")
        lines.append("| level | idea | heroes | winning deployments | search size |")
        lines.append("|---|---|---|---|---|")
        for n in chapter["levels"]:
            f = figures.get(n)
            if f is None:
                sys.exit("level_table: the solver did not report level %d" % n)
            count = ("" if f.get("countExact", True) else "at least ") + str(f.get("count", "?"))
            idea = campaign["ideas"].get(str(n), "")
            lines.append("| %d | %s | %s | %s | %s |" % (n, idea, ", ".join(level_heroes(n)), count, f.get("searchSize", "?")))
    return "\n".join(lines[1:])


def write_readme(text):
    path = os.path.join(ROOT, "README.md")
    with open(path) as f:
        readme = f.read()
    if BEGIN not in readme or END not in readme:
        sys.exit("level_table: README.md has no level table markers")
    head, rest = readme.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    with open(path, "w") as f:
        f.write(head + BEGIN + "\n" + text + "\n" + END + tail)


def png(path, width, height, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * width * 3:(y + 1) * width * 3]) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def plot(campaign, figures, path):
    colours = [(90, 170, 90), (70, 130, 200), (220, 150, 50), (200, 70, 70), (140, 90, 180)]
    order = [n for chapter in campaign["chapters"] for n in chapter["levels"]]
    chapter_of = {n: i for i, chapter in enumerate(campaign["chapters"]) for n in chapter["levels"]}
    bar, gap, margin = 10, 3, 20
    width = margin * 2 + len(order) * (bar + gap)
    height = 200
    pixels = bytearray([255] * (width * height * 3))

    def put(x, y, c):
        if 0 <= x < width and 0 <= y < height:
            pixels[(y * width + x) * 3:(y * width + x) * 3 + 3] = bytes(c)

    top = max(math.log10(max(f["searchSize"], 1)) for f in figures.values()) or 1
    base = height - margin
    for x in range(margin - 4, width - margin + 4):
        put(x, base, (0, 0, 0))
    for decade in range(0, int(top) + 1):  # a faint line per power of ten of the search size
        y = base - int((height - 2 * margin) * decade / top)
        for x in range(margin - 4, width - margin + 4, 2):
            put(x, y, (200, 200, 200))
    for i, n in enumerate(order):
        f = figures[n]
        h = int((height - 2 * margin) * math.log10(max(f["searchSize"], 1)) / top)
        x0 = margin + i * (bar + gap)
        for x in range(x0, x0 + bar):
            for y in range(base - h, base):
                put(x, y, colours[chapter_of[n] % len(colours)])
        # a black dot above the bar: the fewer winning deployments, the higher it stands
        lift = 4 + int(10 / max(f["count"], 1))
        for dx in range(3, 7):
            for dy in range(3):
                put(x0 + dx, base - h - lift - dy, (0, 0, 0))
    png(path, width, height, pixels)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", default=os.path.join(ROOT, "build", "gridguard"))
    args = parser.parse_args()
    with open(os.path.join(ROOT, "content", "campaign.json")) as f:
        campaign = json.load(f)
    figures = solver_figures(args.bin)
    write_readme(table(campaign, figures))
    plot(campaign, figures, os.path.join(ROOT, "docs", "difficulty.png"))


if __name__ == "__main__":
    main()
