#!/usr/bin/env python3
"""Lays out the files the browser build packs into gridguard.data, made light for the
download: content/ without what only the desktop's tools read (the solution scripts), the
sounds as Ogg Vorbis instead of WAV (the game plays both; SDL_mixer for the browser decodes
Vorbis with stb_vorbis), and the two DejaVu fonts cut down to the characters the game can
show (its texts are English; names a player types may use Latin letters with accents).

    tools/web_content.py OUT [FONT_DIR]

Writes OUT/content/... and OUT/fonts/DejaVuSans.ttf, DejaVuSans-Bold.ttf. A file already
made from an unchanged source is kept, and OUT/stamp is touched only when something
changed, so the link (which packs the folder) reruns only then.
Needs oggenc (Debian's vorbis-tools) and pyftsubset (Debian's fonttools)."""
import os
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")
# Folders under content/ that the game itself never reads.
LEFT_OUT = {"solutions"}
FONTS = ["DejaVuSans.ttf", "DejaVuSans-Bold.ttf"]
# Printable ASCII (every text the game writes), Latin-1 and Latin Extended-A (names a player
# types), the punctuation of General Punctuation (dashes, quotes, the ellipsis), the euro and
# trade mark signs, arrows, and the replacement character for anything else.
UNICODES = "U+0020-007E,U+00A0-017F,U+2010-2027,U+2030-203A,U+20AC,U+2122,U+2190-2193,U+FFFD"
# Vorbis quality 0 (about 27 kbit/s for the game's 22050 Hz mono clips): the synthesised
# sounds keep their character, at an eighth of the WAV's size.
VORBIS_QUALITY = "0"


def fail(message):
    print("web_content: " + message, file=sys.stderr)
    sys.exit(1)


def tool(name, package):
    path = shutil.which(name)
    if not path:
        fail(f"{name} not found (apt-get install {package})")
    return path


def fresh(target, source):
    try:
        return os.path.getmtime(target) >= max(os.path.getmtime(source), os.path.getmtime(__file__))
    except OSError:
        return False


def made(target, command):
    """Runs `command`, which writes target + '.part', then puts the result in place."""
    os.makedirs(os.path.dirname(target), exist_ok=True)
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    os.replace(target + ".part", target)


def main():
    if len(sys.argv) not in (2, 3):
        fail("usage: tools/web_content.py OUT [FONT_DIR]")
    out = os.path.normpath(sys.argv[1])
    font_dir = sys.argv[2] if len(sys.argv) == 3 else "/usr/share/fonts/truetype/dejavu"
    oggenc = pyftsubset = None
    wanted = set()
    changed = False

    for folder, dirs, files in os.walk(CONTENT):
        rel = os.path.relpath(folder, CONTENT)
        if rel == ".":
            dirs[:] = sorted(d for d in dirs if d not in LEFT_OUT)
        for name in sorted(files):
            source = os.path.join(folder, name)
            stem, ext = os.path.splitext(name)
            if ext.lower() == ".wav":
                target = os.path.normpath(os.path.join(out, "content", rel, stem + ".ogg"))
                wanted.add(target)
                if fresh(target, source):
                    continue
                oggenc = oggenc or tool("oggenc", "vorbis-tools")
                made(target, [oggenc, "-Q", "-q", VORBIS_QUALITY, source, "-o", target + ".part"])
            else:
                target = os.path.normpath(os.path.join(out, "content", rel, name))
                wanted.add(target)
                if fresh(target, source):
                    continue
                os.makedirs(os.path.dirname(target), exist_ok=True)
                shutil.copyfile(source, target + ".part")
                os.replace(target + ".part", target)
            changed = True

    for name in FONTS:
        source = os.path.join(font_dir, name)
        if not os.path.isfile(source):
            fail(f"font {source} not found (apt-get install fonts-dejavu-core)")
        target = os.path.join(out, "fonts", name)
        wanted.add(target)
        if fresh(target, source):
            continue
        pyftsubset = pyftsubset or tool("pyftsubset", "fonttools")
        made(target, [pyftsubset, source, "--unicodes=" + UNICODES, "--layout-features=*", "--drop-tables+=FFTM",
                      "--output-file=" + target + ".part"])
        changed = True

    # A file removed from content/ leaves the pack too.
    for folder, _, files in os.walk(out):
        for name in files:
            path = os.path.normpath(os.path.join(folder, name))
            if path != os.path.join(out, "stamp") and path not in wanted:
                os.remove(path)
                changed = True

    stamp = os.path.join(out, "stamp")
    if changed or not os.path.exists(stamp):
        with open(stamp, "w") as f:
            f.write("made by tools/web_content.py\n")


if __name__ == "__main__":
    main()
