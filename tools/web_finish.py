#!/usr/bin/env python3
"""Finishes a browser build folder (build-web/ after emscripten linked the game): draws the
app icons from the game's logo, names the build by a hash of every file the page loads,
writes the service worker for that build (web/sw.js with the file list and the hash filled
in), and puts a brotli and a gzip copy beside each file worth compressing (NAME.br,
NAME.gz), which tools/web_serve.py sends to browsers that accept them. The build runs it
after each link; the browser test runs it on a copy it changed, as a rebuilt game.

    tools/web_finish.py FOLDER

Needs rsvg-convert (Debian's librsvg2-bin) for the icons and brotli (Debian's brotli)."""
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LOGO = os.path.join(ROOT, "content", "art", "ui", "logo.svg")
WORKER = os.path.join(ROOT, "web", "sw.js")
BACKGROUND = "#2a1b2d"

# Every file the page loads, the page first. The service worker stores exactly these.
PAGE_FILES = ["index.html", "shell.js", "manifest.webmanifest", "gridguard.js", "gridguard.wasm", "gridguard.data"]
# name, pixel size, the logo's square (x, y, side in its 600 x 300 units), corner radius:
# the plain icon is the shield and swords on a rounded square; the maskable one keeps them
# inside the middle 80 % circle that a launcher's mask may leave.
ICONS = [
    ("icon-192.png", 192, (130, -20, 340), 0.16),
    ("icon-512.png", 512, (130, -20, 340), 0.16),
    ("icon-maskable-512.png", 512, (70, -80, 460), 0.0),
]


def fail(message):
    print("web_finish: " + message, file=sys.stderr)
    sys.exit(1)


def icon_svg(logo, square, radius):
    x, y, side = square
    body = logo[logo.index("<svg"):]
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{side}" height="{side}" viewBox="{x} {y} {side} {side}">'
            f'<rect x="{x}" y="{y}" width="{side}" height="{side}" rx="{side * radius}" fill="{BACKGROUND}"/>'
            f'{body}</svg>\n')


def up_to_date(target, sources):
    try:
        made = os.path.getmtime(target)
    except OSError:
        return False
    return all(os.path.getmtime(s) <= made for s in sources)


def draw_icons(folder):
    converter = shutil.which("rsvg-convert")
    if not converter:
        fail("rsvg-convert not found (apt-get install librsvg2-bin); it draws the app icons")
    with open(LOGO, encoding="utf-8") as f:
        logo = f.read()
    for name, size, square, radius in ICONS:
        target = os.path.join(folder, name)
        if up_to_date(target, [LOGO, __file__]):
            continue
        svg = icon_svg(logo, square, radius)
        subprocess.run([converter, "-w", str(size), "-h", str(size), "-o", target], input=svg.encode(), check=True)


def build_hash(folder, files):
    digest = hashlib.sha256()
    for name in files:
        with open(os.path.join(folder, name), "rb") as f:
            data = f.read()
        digest.update(f"{name}\0{len(data)}\0".encode())
        digest.update(data)
    return digest.hexdigest()[:16]


def write_worker(folder, files, build):
    with open(WORKER, encoding="utf-8") as f:
        text = f.read()
    for marker in ("@BUILD@", "@FILES@"):
        if marker not in text:
            fail(f"{WORKER} lacks its marker {marker}")
    text = text.replace("@BUILD@", build).replace("@FILES@", json.dumps(files))
    target = os.path.join(folder, "sw.js")
    try:
        with open(target, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(target + ".part", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(target + ".part", target)


# Pictures are compressed already; everything else is sent compressed.
COMPRESSED_ALREADY = (".png",)


def precompress(folder, files):
    brotli = shutil.which("brotli")
    if not brotli:
        fail("brotli not found (apt-get install brotli); it compresses the page's files")
    for name in files:
        if name.endswith(COMPRESSED_ALREADY):
            continue
        source = os.path.join(folder, name)
        if not up_to_date(source + ".gz", [source]):
            with open(source, "rb") as f:
                data = f.read()
            with open(source + ".gz.part", "wb") as f:
                # mtime 0: the same file gives the same bytes.
                with gzip.GzipFile(fileobj=f, mode="wb", compresslevel=9, mtime=0, filename="") as z:
                    z.write(data)
            os.replace(source + ".gz.part", source + ".gz")
        if not up_to_date(source + ".br", [source]):
            subprocess.run([brotli, "-f", "-q", "11", "-o", source + ".br.part", source], check=True)
            os.replace(source + ".br.part", source + ".br")


def main():
    if len(sys.argv) != 2:
        fail("usage: tools/web_finish.py FOLDER")
    folder = sys.argv[1]
    missing = [n for n in PAGE_FILES if not os.path.isfile(os.path.join(folder, n))]
    if missing:
        fail(f"{folder} lacks {', '.join(missing)} (is it a browser build?)")
    draw_icons(folder)
    files = PAGE_FILES + [name for name, _, _, _ in ICONS]
    build = build_hash(folder, files)
    write_worker(folder, files, build)
    precompress(folder, files + ["sw.js"])
    print(f"web_finish: build {build}, {len(files)} files for the service worker")


if __name__ == "__main__":
    main()
