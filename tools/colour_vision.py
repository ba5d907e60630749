#!/usr/bin/python3
"""Shows a screenshot as a player with red-green colour blindness sees it.

    tools/colour_vision.py IN.png OUT_PREFIX

writes OUT_PREFIX-deuteranopia.png, OUT_PREFIX-protanopia.png and OUT_PREFIX-strip.png (the
picture as it is, then the two, side by side): each pixel, taken to
linear light, passes through the Machado, Oliveira and Fernandes (2009) simulation matrix
for full (severity 1.0) deuteranopia or protanopia and is brought back to sRGB.
Needs Debian's python3-pil and python3-numpy (run with /usr/bin/python3).
"""
import sys

import numpy as np
from PIL import Image

MATRICES = {
    "deuteranopia": np.array([[0.367322, 0.860646, -0.227968],
                              [0.280085, 0.672501, 0.047413],
                              [-0.011820, 0.042940, 0.968881]]),
    "protanopia": np.array([[0.152286, 1.052583, -0.204868],
                            [0.114503, 0.786281, 0.099216],
                            [-0.003882, -0.048116, 1.051998]]),
}


def to_linear(c):
    return np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)


def to_srgb(c):
    c = np.clip(c, 0.0, 1.0)
    return np.where(c <= 0.0031308, c * 12.92, 1.055 * np.power(c, 1 / 2.4) - 0.055)


def simulate(rgb, matrix):
    linear = to_linear(rgb.astype(np.float64) / 255.0)
    seen = linear @ matrix.T
    return np.round(to_srgb(seen) * 255.0).astype(np.uint8)


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    try:
        image = Image.open(argv[1]).convert("RGB")
    except OSError as e:
        sys.stderr.write(f"{argv[1]}: cannot read the picture: {e}\n")
        return 1
    rgb = np.asarray(image)
    seen = [image]
    for name, matrix in MATRICES.items():
        out = f"{argv[2]}-{name}.png"
        seen.append(Image.fromarray(simulate(rgb, matrix), "RGB"))
        seen[-1].save(out)
        print(out)
    strip = Image.new("RGB", (image.width * len(seen), image.height))
    for i, picture in enumerate(seen):
        strip.paste(picture, (i * image.width, 0))
    strip.save(f"{argv[2]}-strip.png")
    print(f"{argv[2]}-strip.png")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
