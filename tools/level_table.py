#!/usr/bin/env python3
"""Writes the campaign's level table into README.md, the levels' ideas into docs/levels.md and
the difficulty plot docs/difficulty.png.

Every figure comes from the solver (`gridguard solve --all --json`, and the level measures from
`gridguard measure --all --json`); the chapter names and each
level's idea come from content/campaign.json. The ideas name the heroes' strike order, which
solves a level: they stay out of the README, on a page of their own behind a warning. Run after
changing a level:

    python3 tools/level_table.py [--bin build/gridguard] [--no-plot]

The plot needs matplotlib (Debian: python3-matplotlib, `tools/deps.sh python3-matplotlib`).
"""
import argparse
import json
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
IDEAS = os.path.join(ROOT, "docs", "levels.md")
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


def measure_figures(binary):
    """The level measures (`gridguard measure --all --json`): filler, untouched rows and columns."""
    out = subprocess.run([binary, "measure", "--all", "--json", "--content", os.path.join(ROOT, "content")],
                         capture_output=True, text=True)
    if out.returncode not in (0, 1):
        sys.exit("level_table: measuring failed: " + out.stderr.strip())
    return {entry["level"]: entry for entry in json.loads(out.stdout)}


def level_heroes(number):
    with open(os.path.join(ROOT, "content", "levels", "%d.json" % number)) as f:
        rows = json.load(f)
    codes = [code for row in rows for code in row if 1 <= code <= 1000]
    return [NAMES.get(i, str(i)) + (" ×%d" % codes.count(i) if codes.count(i) > 1 else "") for i in sorted(set(codes))]


def chapter_title(chapter):
    return "**%s** (levels %d to %d)" % (chapter["name"], chapter["levels"][0], chapter["levels"][-1])


def table(campaign, figures, measures):
    lines = []
    for chapter in campaign["chapters"]:
        lines += ["", chapter_title(chapter), ""]
        lines.append("| level | heroes | winning deployments | search size | filler | untouched rows, columns |")
        lines.append("|---|---|---|---|---|---|")
        for n in chapter["levels"]:
            f = figures.get(n)
            if f is None:
                sys.exit("level_table: the solver did not report level %d" % n)
            count = ("" if f.get("countExact", True) else "at least ") + str(f.get("count", "?"))
            m = measures.get(n, {})
            untouched = "%d, %d" % (len(m.get("untouchedRows", [])), len(m.get("untouchedColumns", []))) if m else "?"
            lines.append("| %d | %s | %s | %s | %s | %s |" % (n, ", ".join(level_heroes(n)), count, f.get("searchSize", "?"),
                                                             len(m.get("filler", [])) if m else "?", untouched))
    return "\n".join(lines[1:])


def ideas_page(campaign):
    lines = ["# The levels' ideas (spoilers)", "",
             "> **Spoiler warning.** Each line below says how its level is solved: which heroes strike in",
             "> which order. Play the levels first. The figures without spoilers are in the",
             "> [README's level table](../README.md#levels-table).", "",
             "Written by `tools/level_table.py` from `content/campaign.json`; edit the ideas there."]
    for chapter in campaign["chapters"]:
        lines += ["", chapter_title(chapter), "", "| level | idea |", "|---|---|"]
        for n in chapter["levels"]:
            lines.append("| %d | %s |" % (n, campaign["ideas"].get(str(n), "")))
    return "\n".join(lines) + "\n"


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


def plot(campaign, figures, path):
    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
        from matplotlib.patches import Patch
    except ImportError:
        sys.exit("level_table: the plot needs matplotlib (Debian: python3-matplotlib; tools/deps.sh python3-matplotlib)")
    colours = ["#5aaa5a", "#4682c8", "#dc9632", "#c84646", "#8c5ab4"]
    chapters = campaign["chapters"]
    order = [n for chapter in chapters for n in chapter["levels"]]
    chapter_of = {n: i for i, chapter in enumerate(chapters) for n in chapter["levels"]}
    fig, (ax, wins) = plt.subplots(2, 1, sharex=True, figsize=(10, 5.2), dpi=100,
                                   gridspec_kw={"height_ratios": [3, 1.3]})
    bar_colours = [colours[chapter_of[n] % len(colours)] for n in order]
    ax.bar(range(len(order)), [max(figures[n]["searchSize"], 1) for n in order], color=bar_colours, width=0.8)
    ax.set_yscale("log")
    ax.set_ylabel("search size\n(log scale)")
    wins.bar(range(len(order)), [figures[n]["count"] for n in order], color=bar_colours, width=0.8)
    wins.set_ylabel("winning\ndeployments")
    wins.yaxis.get_major_locator().set_params(integer=True)
    wins.set_xticks(range(len(order)))
    wins.set_xticklabels([str(n) if n == 1 or n % 4 == 0 else "" for n in order])
    wins.set_xlim(-0.7, len(order) - 0.3)
    wins.set_xlabel("level")
    for a in (ax, wins):
        a.grid(axis="y", which="major", color="#dddddd")
        a.set_axisbelow(True)
    handles = [Patch(color=colours[i % len(colours)], label=re.sub(r"^Chapter (\d+): ", r"\1: ", c["name"]))
               for i, c in enumerate(chapters)]
    ax.legend(handles=handles, loc="upper left", fontsize=8, title="chapter", title_fontsize=8, framealpha=0.9)
    ax.set_title("Difficulty over the campaign: the solver's search size and the winning deployments per level\n"
                 "(a larger search and fewer winning deployments make a harder level)", fontsize=10)
    fig.tight_layout()
    fig.savefig(path, metadata={"Software": None})
    plt.close(fig)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", default=os.path.join(ROOT, "build", "gridguard"))
    parser.add_argument("--no-plot", action="store_true", help="leave docs/difficulty.png as it is")
    args = parser.parse_args()
    with open(os.path.join(ROOT, "content", "campaign.json")) as f:
        campaign = json.load(f)
    figures = solver_figures(args.bin)
    write_readme(table(campaign, figures, measure_figures(args.bin)))
    with open(IDEAS, "w") as f:
        f.write(ideas_page(campaign))
    if not args.no_plot:
        plot(campaign, figures, os.path.join(ROOT, "docs", "difficulty.png"))


if __name__ == "__main__":
    main()
