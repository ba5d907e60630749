#!/usr/bin/env python3
"""Synthesises Gridguard's sound effects and music loops.

Writes 16-bit mono 22050 Hz WAV files into content/sound/ (or --out DIR).
Only the Python standard library is used, and every random choice comes from
a generator seeded from the clip's name, so a run always produces the same
bytes. Music clips are built on a circular buffer: note tails and echoes that
run past the end wrap round to the start, so the loops repeat without a seam.

    python3 tools/make_sounds.py              # every clip
    python3 tools/make_sounds.py s_hit m_bgm  # only these
    python3 tools/make_sounds.py --list       # names and lengths, no writing
"""
import argparse
import math
import os
import random
import struct
import sys
import wave

RATE = 22050
TAU = 2.0 * math.pi

NOTE_INDEX = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6,
              "G": 7, "G#": 8, "A": 9, "A#": 10, "B": 11}


def hz(note):
    """Frequency of a note name such as "A4", "F#3" or "A#5" (A4 = 440 Hz)."""
    name, octave = note[:-1], int(note[-1])
    semis = NOTE_INDEX[name] + 12 * (octave + 1) - 69
    return 440.0 * 2.0 ** (semis / 12.0)


def seeded(name):
    """A random generator whose seed depends only on the clip name."""
    h = 7
    for ch in name:
        h = (h * 131 + ord(ch)) % 2147483647
    return random.Random(h)


def nsamp(seconds):
    return max(1, int(round(seconds * RATE)))


# ---------------------------------------------------------------- building blocks

def env_adsr(n, a=0.005, d=0.05, s=0.7, r=0.05):
    """Attack/decay/sustain/release envelope over n samples (times in seconds)."""
    na, nd, nr = nsamp(a), nsamp(d), nsamp(r)
    out = []
    for i in range(n):
        if i < na:
            v = i / na
        elif i < na + nd:
            v = 1.0 - (1.0 - s) * (i - na) / nd
        else:
            v = s
        left = n - i
        if left < nr:
            v *= left / nr
        out.append(v)
    return out


def env_exp(n, attack=0.003, decay=0.2):
    """Fast attack, exponential decay with time constant `decay` seconds."""
    na = nsamp(attack)
    k = 1.0 / (decay * RATE)
    return [(i / na) if i < na else math.exp(-(i - na) * k) for i in range(n)]


def osc(freq, seconds, wave_="sine", freq_end=None, vibrato=0.0, vib_rate=5.5, phase=0.0):
    """One oscillator; the pitch glides exponentially to freq_end when given."""
    n = nsamp(seconds)
    out = []
    ph = phase
    ratio = (freq_end / freq) if freq_end else 1.0
    for i in range(n):
        t = i / n
        f = freq * (ratio ** t)
        if vibrato:
            f *= 1.0 + vibrato * math.sin(TAU * vib_rate * i / RATE)
        ph += f / RATE
        p = ph - math.floor(ph)
        if wave_ == "sine":
            v = math.sin(TAU * p)
        elif wave_ == "tri":
            v = 4.0 * abs(p - 0.5) - 1.0
        elif wave_ == "square":
            # a few odd harmonics: bright but without the harsh aliasing of a hard square
            v = (math.sin(TAU * p) + math.sin(3 * TAU * p) / 3 + math.sin(5 * TAU * p) / 5
                 + math.sin(7 * TAU * p) / 7) * 0.9
        elif wave_ == "saw":
            v = sum(math.sin(k * TAU * p) / k for k in range(1, 7)) * 0.6
        else:
            raise ValueError("unknown wave " + wave_)
        out.append(v)
    return out


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(nsamp(seconds))]


def lowpass(sig, cutoff, cutoff_end=None):
    """One-pole low-pass; the cutoff may glide linearly to cutoff_end."""
    out = []
    y = 0.0
    n = len(sig)
    for i, x in enumerate(sig):
        c = cutoff if cutoff_end is None else cutoff + (cutoff_end - cutoff) * i / n
        a = 1.0 - math.exp(-TAU * c / RATE)
        y += a * (x - y)
        out.append(y)
    return out


def highpass(sig, cutoff):
    low = lowpass(sig, cutoff)
    return [x - l for x, l in zip(sig, low)]


def bandpass(sig, lo, hi):
    return lowpass(highpass(sig, lo), hi)


def mul(a, b):
    return [x * y for x, y in zip(a, b)]


def gain(sig, g):
    return [x * g for x in sig]


def pluck(freq, seconds, rng, damping=0.996, bright=0.5):
    """Karplus-Strong plucked string."""
    period = max(2, int(RATE / freq))
    buf = [rng.uniform(-1.0, 1.0) for _ in range(period)]
    # soften the excitation so low `bright` values give a rounder pluck
    for i in range(1, period):
        buf[i] = bright * buf[i] + (1.0 - bright) * buf[i - 1]
    out = []
    idx = 0
    for _ in range(nsamp(seconds)):
        nxt = (idx + 1) % period
        v = buf[idx]
        buf[idx] = damping * 0.5 * (buf[idx] + buf[nxt])
        out.append(v)
        idx = nxt
    return out


def bell(freq, seconds, decay=0.4):
    """A soft bell: a few inharmonic sine partials with their own decays."""
    n = nsamp(seconds)
    parts = [(1.0, 1.0, 1.0), (2.0, 0.45, 0.6), (3.01, 0.25, 0.4), (4.2, 0.12, 0.25)]
    out = [0.0] * n
    for mult, amp, dk in parts:
        f = freq * mult
        if f > RATE * 0.45:
            continue
        k = 1.0 / (decay * dk * RATE)
        for i in range(n):
            out[i] += amp * math.sin(TAU * f * i / RATE) * math.exp(-i * k)
    a = nsamp(0.002)
    for i in range(min(a, n)):
        out[i] *= i / a
    return out


class Track:
    """A mixing buffer. A looping track wraps everything written past its end."""

    def __init__(self, seconds, loop=False):
        self.data = [0.0] * nsamp(seconds)
        self.loop = loop

    def add(self, at, sig, g=1.0):
        n = len(self.data)
        start = int(round(at * RATE))
        for i, v in enumerate(sig):
            j = start + i
            if j >= n:
                if not self.loop:
                    break
                j %= n
            self.data[j] += v * g

    def echo(self, delay, feedback, repeats=3):
        """Feedback echo; on a loop the echoes wrap round as well."""
        n = len(self.data)
        d = int(round(delay * RATE))
        src = list(self.data)
        g = 1.0
        for k in range(1, repeats + 1):
            g *= feedback
            for i, v in enumerate(src):
                j = i + d * k
                if j >= n:
                    if not self.loop:
                        break
                    j %= n
                self.data[j] += v * g

    def finish(self, peak=0.89, soft=True):
        """Normalise to `peak`, with gentle tanh saturation for a rounder top."""
        data = self.data
        if soft:
            m = max(1e-9, max(abs(x) for x in data))
            data = [math.tanh(1.4 * x / m) for x in data]
        m = max(1e-9, max(abs(x) for x in data))
        out = [x * peak / m for x in data]
        if not self.loop:
            # a short fade at the very end avoids a click when a clip is cut
            f = min(len(out), nsamp(0.01))
            for i in range(f):
                out[-1 - i] *= i / f
        return out


# ---------------------------------------------------------------- percussion

def kick(rng):
    body = mul(osc(150, 0.28, "sine", freq_end=45), env_exp(nsamp(0.28), 0.001, 0.08))
    click = mul(lowpass(noise(0.02, rng), 3000), env_exp(nsamp(0.02), 0.0005, 0.004))
    return [b + 0.3 * (click[i] if i < len(click) else 0.0) for i, b in enumerate(body)]


def snare(rng):
    n = nsamp(0.18)
    nz = mul(bandpass(noise(0.18, rng), 1200, 6000), env_exp(n, 0.001, 0.05))
    tone = mul(osc(190, 0.18, "tri", freq_end=150), env_exp(n, 0.001, 0.04))
    return [a * 0.8 + b * 0.5 for a, b in zip(nz, tone)]


def hat(rng, open_=False):
    d = 0.12 if open_ else 0.04
    return mul(highpass(noise(d, rng), 6000), env_exp(nsamp(d), 0.0005, d / 3))


# ---------------------------------------------------------------- effects

def sfx_ui_click(rng):
    t = Track(0.1)
    t.add(0, mul(osc(1400, 0.1, "sine", freq_end=900), env_exp(nsamp(0.1), 0.001, 0.018)))
    t.add(0, mul(highpass(noise(0.01, rng), 3000), env_exp(nsamp(0.01), 0.0003, 0.002)), 0.3)
    return t.finish(0.8)


def s_click(rng):
    t = Track(0.1)
    t.add(0, mul(osc(760, 0.1, "tri", freq_end=620), env_exp(nsamp(0.1), 0.001, 0.025)))
    t.add(0, mul(osc(1520, 0.05, "sine"), env_exp(nsamp(0.05), 0.001, 0.008)), 0.3)
    return t.finish(0.75)


def sfx_ui_popup_open(rng):
    t = Track(0.35)
    n = nsamp(0.22)
    t.add(0, mul(osc(380, 0.22, "sine", freq_end=980), env_adsr(n, 0.01, 0.08, 0.6, 0.08)))
    t.add(0, mul(osc(760, 0.22, "tri", freq_end=1960), env_adsr(n, 0.01, 0.08, 0.5, 0.08)), 0.25)
    t.add(0.14, bell(hz("E6"), 0.2, 0.12), 0.35)
    t.add(0.19, bell(hz("B6"), 0.16, 0.1), 0.25)
    return t.finish(0.7)


def sfx_ui_refuse(rng):
    """A refused action: two short, low, falling buzzes, like a head shaken no."""
    t = Track(0.32)
    for at, f in [(0.0, 330), (0.14, 247)]:
        n = nsamp(0.12)
        s = lowpass(osc(f, 0.12, "square", freq_end=f * 0.9), 1600)
        t.add(at, mul(s, env_adsr(n, 0.004, 0.03, 0.6, 0.04)), 0.55)
        t.add(at, mul(osc(f / 2, 0.12, "sine"), env_adsr(n, 0.004, 0.03, 0.6, 0.04)), 0.4)
    return t.finish(0.7)


def sfx_sword_shield_hit(rng):
    t = Track(0.7)
    n = nsamp(0.7)
    for f, amp, dk in [(523, 1.0, 0.22), (1371, 0.7, 0.14), (2212, 0.5, 0.09), (3163, 0.35, 0.06), (787, 0.5, 0.18)]:
        t.add(0, mul(osc(f, 0.7, "sine", vibrato=0.002, vib_rate=31), env_exp(n, 0.001, dk)), amp)
    t.add(0, mul(bandpass(noise(0.08, rng), 1500, 7000), env_exp(nsamp(0.08), 0.0005, 0.02)), 1.6)
    return t.finish(0.85)


def sfx_ui_victory(rng):
    t = Track(1.5)
    arp = ["C5", "E5", "G5", "C6"]
    for i, nt in enumerate(arp):
        s = mul(osc(hz(nt), 0.22, "square"), env_adsr(nsamp(0.22), 0.005, 0.06, 0.5, 0.08))
        t.add(i * 0.09, lowpass(s, 3500), 0.5)
        t.add(i * 0.09, bell(hz(nt), 0.3, 0.15), 0.35)
    held = 1.5 - 0.4
    for nt, g in [("C5", 0.35), ("E5", 0.3), ("G5", 0.3), ("C6", 0.4), ("C4", 0.35)]:
        s = mul(osc(hz(nt), held, "tri", vibrato=0.004), env_adsr(nsamp(held), 0.01, 0.3, 0.55, 0.45))
        t.add(0.38, s, g)
        t.add(0.38, lowpass(mul(osc(hz(nt), held, "square"), env_exp(nsamp(held), 0.005, 0.25)), 2500), g * 0.35)
    for i, nt in enumerate(["G6", "C7", "E7"]):
        t.add(0.55 + i * 0.12, bell(hz(nt), 0.5, 0.2), 0.18)
    t.echo(0.11, 0.25, 2)
    return t.finish(0.85)


def sfx_ui_campaign(rng):
    # The whole campaign won: a brass-like fanfare (two rising calls, then a held chord with
    # bells), longer and brighter than a single level's victory.
    t = Track(3.0)
    calls = [("G4", 0.0), ("C5", 0.14), ("E5", 0.28), ("G5", 0.42), ("E5", 0.62), ("G5", 0.76), ("C6", 0.9)]
    for nt, at in calls:
        d = 0.18
        s = mul(osc(hz(nt), d, "saw"), env_adsr(nsamp(d), 0.01, 0.05, 0.6, 0.07))
        t.add(at, lowpass(s, 3000), 0.42)
        t.add(at, bell(hz(nt), 0.35, 0.18), 0.25)
    held = 1.85
    for nt, g in [("C4", 0.35), ("G4", 0.3), ("C5", 0.32), ("E5", 0.3), ("G5", 0.28), ("C6", 0.3)]:
        s = mul(osc(hz(nt), held, "tri", vibrato=0.005), env_adsr(nsamp(held), 0.02, 0.4, 0.6, 0.6))
        t.add(1.1, s, g)
        t.add(1.1, lowpass(mul(osc(hz(nt), held, "saw"), env_exp(nsamp(held), 0.01, 0.4)), 2200), g * 0.3)
    for i, nt in enumerate(["C7", "G6", "E7", "C7", "G7"]):
        t.add(1.2 + i * 0.15, bell(hz(nt), 0.6, 0.25), 0.16)
    t.echo(0.13, 0.3, 3)
    return t.finish(0.85)


def sfx_ui_defeat(rng):
    t = Track(1.5)
    steps = [("G4", 0.0, 0.26), ("F#4", 0.28, 0.26), ("F4", 0.56, 0.26), ("E4", 0.84, 0.62)]
    for i, (nt, at, d) in enumerate(steps):
        last = i == len(steps) - 1
        s = osc(hz(nt), d, "saw", freq_end=hz(nt) * (0.94 if last else 1.0), vibrato=0.012 if last else 0.004)
        s = lowpass(mul(s, env_adsr(nsamp(d), 0.02, 0.1, 0.7, 0.2 if last else 0.06)), 1400)
        t.add(at, s, 0.8)
        t.add(at, mul(osc(hz(nt) / 2, d, "sine"), env_adsr(nsamp(d), 0.02, 0.1, 0.6, 0.1)), 0.35)
    # a soft minor chord under the last note
    for nt in ["E3", "G3", "B3"]:
        t.add(0.84, mul(osc(hz(nt), 0.64, "tri"), env_adsr(nsamp(0.64), 0.05, 0.2, 0.5, 0.3)), 0.2)
    return t.finish(0.8)


def s_hit(rng):
    t = Track(0.25)
    n = nsamp(0.25)
    t.add(0, mul(osc(220, 0.25, "sine", freq_end=60), env_exp(n, 0.001, 0.06)))
    t.add(0, mul(lowpass(noise(0.12, rng), 2500), env_exp(nsamp(0.12), 0.0005, 0.03)), 0.8)
    t.add(0, mul(osc(900, 0.04, "square", freq_end=400), env_exp(nsamp(0.04), 0.0005, 0.01)), 0.25)
    return t.finish(0.88)


def s_die(rng):
    t = Track(0.7)
    n = nsamp(0.55)
    s = osc(640, 0.55, "square", freq_end=110, vibrato=0.03, vib_rate=14)
    t.add(0, lowpass(mul(s, env_adsr(n, 0.005, 0.2, 0.6, 0.25)), 2200), 0.6)
    puff = mul(lowpass(noise(0.45, rng), 1800, 500), env_adsr(nsamp(0.45), 0.03, 0.1, 0.5, 0.3))
    t.add(0.2, puff, 0.6)
    return t.finish(0.7)


def s_land(rng):
    t = Track(0.3)
    t.add(0, mul(osc(130, 0.2, "sine", freq_end=48), env_exp(nsamp(0.2), 0.002, 0.06)))
    t.add(0, mul(lowpass(noise(0.3, rng), 1200, 400), env_adsr(nsamp(0.3), 0.005, 0.05, 0.4, 0.2)), 0.5)
    return t.finish(0.8)


def whoosh(rng, seconds, lo, hi, rise=True):
    n = nsamp(seconds)
    s = noise(seconds, rng)
    s = lowpass(highpass(s, lo * 0.5), lo if rise else hi, hi if rise else lo)
    half = n // 2
    e = [(i / half) if i < half else (n - i) / (n - half) for i in range(n)]
    return mul(s, [v * v for v in e])


def s_skill_voruzo(rng):
    """Hammer: a swing, then a heavy slam with a rumbling tail."""
    t = Track(1.0)
    t.add(0, whoosh(rng, 0.3, 400, 2400), 0.8)
    n = nsamp(0.7)
    t.add(0.28, mul(osc(110, 0.7, "sine", freq_end=32), env_exp(n, 0.001, 0.16)), 1.0)
    t.add(0.28, mul(lowpass(noise(0.7, rng), 1600, 200), env_exp(n, 0.001, 0.14)), 0.9)
    t.add(0.28, mul(osc(420, 0.2, "square", freq_end=160), env_exp(nsamp(0.2), 0.0005, 0.04)), 0.25)
    return t.finish(0.9)


def s_skill_daror(rng):
    """Bow: a string twang and the arrow flying off."""
    t = Track(0.6)
    tw = pluck(196, 0.45, rng, damping=0.993, bright=0.8)
    t.add(0, mul(tw, env_exp(len(tw), 0.001, 0.12)), 0.9)
    t.add(0, mul(osc(392, 0.12, "tri", freq_end=330), env_exp(nsamp(0.12), 0.001, 0.03)), 0.4)
    t.add(0.05, whoosh(rng, 0.4, 3000, 900, rise=False), 0.55)
    return t.finish(0.85)


def s_skill_dodid(rng):
    """Spear dash: a fast rising rush that ends in a bright strike."""
    t = Track(0.6)
    t.add(0, whoosh(rng, 0.32, 500, 4500), 1.0)
    t.add(0.26, mul(osc(1800, 0.3, "sine"), env_exp(nsamp(0.3), 0.001, 0.06)), 0.35)
    t.add(0.26, mul(osc(2710, 0.3, "sine"), env_exp(nsamp(0.3), 0.001, 0.04)), 0.25)
    t.add(0.26, mul(lowpass(noise(0.1, rng), 3000), env_exp(nsamp(0.1), 0.0005, 0.02)), 0.6)
    return t.finish(0.85)


def s_skill_viduzozav(rng):
    """Fire: a swelling roar with crackles and a rising fwoom."""
    t = Track(1.2)
    n = nsamp(1.2)
    roar = lowpass(noise(1.2, rng), 500, 1400)
    t.add(0, mul(roar, env_adsr(n, 0.15, 0.3, 0.6, 0.5)), 1.0)
    t.add(0, mul(osc(90, 0.8, "sine", freq_end=240), env_adsr(nsamp(0.8), 0.05, 0.3, 0.5, 0.3)), 0.5)
    crack = [0.0] * n
    for _ in range(45):
        at = rng.randrange(nsamp(0.08), n - nsamp(0.05))
        amp = rng.uniform(0.4, 1.0)
        for k in range(nsamp(0.006)):
            crack[at + k] += amp * rng.uniform(-1, 1) * math.exp(-k / 25.0)
    t.add(0, highpass(crack, 1500), 0.9)
    return t.finish(0.85)


def s_skill_vazuv(rng):
    """Frost: an airy gust under a shower of glassy chimes."""
    t = Track(1.2)
    n = nsamp(1.2)
    t.add(0, mul(bandpass(noise(1.2, rng), 2000, 7000), env_adsr(n, 0.1, 0.3, 0.35, 0.6)), 0.45)
    scale = ["E6", "G6", "A6", "B6", "D7", "E7"]
    at = 0.0
    for i in range(12):
        nt = scale[(i * 3 + rng.randrange(3)) % len(scale)]
        t.add(at, bell(hz(nt), 0.5, 0.12), rng.uniform(0.25, 0.45))
        at += rng.uniform(0.04, 0.08)
    t.add(0, mul(osc(hz("E5"), 1.0, "sine", vibrato=0.003), env_adsr(nsamp(1.0), 0.05, 0.3, 0.3, 0.5)), 0.2)
    t.echo(0.09, 0.3, 3)
    return t.finish(0.8)


def s_skill_tiko(rng):
    """Bomb: a hissing fuse, then a boom."""
    t = Track(1.1)
    fuse = mul(highpass(noise(0.35, rng), 4000), [0.5 + 0.5 * abs(math.sin(i / 90.0)) for i in range(nsamp(0.35))])
    t.add(0, mul(fuse, env_adsr(len(fuse), 0.02, 0.1, 0.8, 0.03)), 0.35)
    n = nsamp(0.75)
    t.add(0.33, mul(lowpass(noise(0.75, rng), 3000, 150), env_exp(n, 0.001, 0.18)), 1.0)
    t.add(0.33, mul(osc(80, 0.75, "sine", freq_end=28), env_exp(n, 0.001, 0.2)), 0.9)
    return t.finish(0.9)


# ---------------------------------------------------------------- music

def play_song(t, bpm, melody, bass, chords, rng, lead="square", lead_gain=0.32, drums=True,
              chord_style="stabs"):
    beat = 60.0 / bpm
    bar = 4 * beat
    for b, notes in enumerate(melody):
        pos = 0.0
        for nt, dur in notes:
            if nt != "-":
                d = dur * beat
                s = osc(hz(nt), d + 0.08, lead, vibrato=0.003)
                s = lowpass(mul(s, env_adsr(len(s), 0.008, 0.08, 0.55, 0.07)), 3200)
                t.add(b * bar + pos * beat, s, lead_gain)
                t.add(b * bar + pos * beat, bell(hz(nt), min(0.6, d + 0.2), 0.12), lead_gain * 0.35)
            pos += dur
    for b, (root, fifth) in enumerate(bass):
        if fifth is None:  # one long root per bar
            s = mul(osc(hz(root), bar, "tri"), env_adsr(nsamp(bar), 0.02, 0.4, 0.6, 0.3))
            t.add(b * bar, s, 0.5)
            continue
        pattern = [(0.0, root, 0.9), (1.5, root, 0.45), (2.0, fifth, 0.9), (3.0, root, 0.45), (3.5, fifth, 0.45)]
        for at, nt, d in pattern:
            s = mul(osc(hz(nt), d * beat, "tri"), env_adsr(nsamp(d * beat), 0.005, 0.1, 0.7, 0.05))
            s2 = mul(osc(hz(nt), d * beat, "sine"), env_adsr(nsamp(d * beat), 0.005, 0.1, 0.7, 0.05))
            t.add(b * bar + at * beat, [a * 0.6 + c * 0.6 for a, c in zip(s, s2)], 0.55)
    for b, chord in enumerate(chords):
        if chord_style == "stabs":
            for k in range(4):
                at = b * bar + (k + 0.5) * beat
                for nt in chord:
                    s = mul(osc(hz(nt), 0.22 * beat * 2, "square"), env_exp(nsamp(0.44 * beat), 0.003, 0.07))
                    t.add(at, lowpass(s, 1800), 0.09)
        else:  # arpeggio of plucks, eighth notes
            order = [0, 1, 2, 1, 0, 1, 2, 1]
            for k in range(8):
                nt = chord[order[k]]
                s = pluck(hz(nt), 0.9, rng, damping=0.995, bright=0.4)
                t.add(b * bar + k * beat / 2, mul(s, env_exp(len(s), 0.002, 0.35)), 0.22)
    if drums:
        bars = len(melody)
        kk, sn = kick(rng), snare(rng)
        for b in range(bars):
            for k in range(4):
                at = b * bar + k * beat
                if k in (0, 2):
                    t.add(at, kk, 0.55)
                else:
                    t.add(at, sn, 0.28)
            for k in range(8):
                t.add(b * bar + k * beat / 2, hat(rng, open_=(k == 7)), 0.12 if k % 2 else 0.07)


def m_bgm(rng):
    """Battle-board theme: a bouncy major tune over a walking bass, 12 bars at 120 bpm."""
    bpm = 120
    melody = [
        [("E5", .5), ("G5", .5), ("C6", 1), ("G5", .5), ("E5", .5), ("D5", .5), ("E5", .5)],
        [("D5", .5), ("G5", .5), ("B5", 1), ("A5", .5), ("G5", .5), ("D5", 1)],
        [("C5", .5), ("E5", .5), ("A5", 1), ("G5", .5), ("E5", .5), ("C5", 1)],
        [("A4", .5), ("C5", .5), ("F5", .5), ("A5", .5), ("G5", 1), ("-", 1)],
        [("E5", .5), ("G5", .5), ("C6", .5), ("D6", .5), ("E6", 1), ("C6", 1)],
        [("D6", .5), ("B5", .5), ("G5", 1), ("A5", .5), ("B5", .5), ("D6", 1)],
        [("C6", .5), ("A5", .5), ("F5", 1), ("A5", .5), ("C6", .5), ("A5", 1)],
        [("B5", .5), ("A5", .5), ("G5", .5), ("F5", .5), ("D5", 1), ("-", 1)],
        [("A4", 1), ("C5", .5), ("E5", .5), ("A5", 1), ("G5", 1)],
        [("F5", 1), ("E5", .5), ("D5", .5), ("C5", 1), ("A4", 1)],
        [("G4", .5), ("C5", .5), ("E5", .5), ("G5", .5), ("C6", 1), ("B5", .5), ("A5", .5)],
        [("G5", 1), ("F5", .5), ("D5", .5), ("B4", 1), ("D5", 1)],
    ]
    prog = ["C", "G", "Am", "F", "C", "G", "F", "G", "Am", "F", "C", "G"]
    triads = {"C": ["C4", "E4", "G4"], "G": ["B3", "D4", "G4"], "Am": ["C4", "E4", "A4"],
              "F": ["C4", "F4", "A4"], "Em": ["B3", "E4", "G4"]}
    roots = {"C": ("C3", "G2"), "G": ("G2", "D3"), "Am": ("A2", "E3"), "F": ("F2", "C3"), "Em": ("E2", "B2")}
    seconds = len(melody) * 4 * 60.0 / bpm
    t = Track(seconds, loop=True)
    play_song(t, bpm, melody, [roots[c] for c in prog], [triads[c] for c in prog], rng)
    t.echo(0.375, 0.18, 2)
    return t.finish(0.72)


def m_lobby(rng):
    """Menu theme: a gentle plucked arpeggio with a soft lead, 8 bars at 96 bpm."""
    bpm = 96
    melody = [
        [("A4", 1.5), ("C5", .5), ("F5", 1), ("E5", 1)],
        [("G4", 1.5), ("C5", .5), ("E5", 1), ("D5", 1)],
        [("F4", 1.5), ("A4", .5), ("D5", 1), ("C5", 1)],
        [("D5", 1.5), ("C5", .5), ("A#4", 1), ("A4", 1)],
        [("C5", 1), ("F5", 1), ("A5", 1.5), ("G5", .5)],
        [("G5", 1), ("E5", 1), ("C5", 1.5), ("D5", .5)],
        [("D5", 1), ("F5", 1), ("D5", 1), ("C5", 1)],
        [("E5", 1.5), ("D5", .5), ("C5", 2)],
    ]
    prog = ["F", "C", "Dm", "Bb", "F", "C", "Bb", "C"]
    triads = {"F": ["F3", "A3", "C4"], "C": ["E3", "G3", "C4"], "Dm": ["D3", "F3", "A3"], "Bb": ["D3", "F3", "A#3"]}
    roots = {"F": "F2", "C": "C2", "Dm": "D2", "Bb": "A#1"}
    seconds = len(melody) * 4 * 60.0 / bpm
    t = Track(seconds, loop=True)
    play_song(t, bpm, melody, [(roots[c], None) for c in prog], [triads[c] for c in prog], rng,
              lead="tri", lead_gain=0.42, drums=False, chord_style="arp")
    beat = 60.0 / bpm
    for b in range(len(melody)):
        for k in range(8):
            s = mul(bandpass(noise(0.05, rng), 4000, 9000), env_exp(nsamp(0.05), 0.002, 0.015))
            t.add((b * 4 + k * 0.5) * beat, s, 0.06 if k % 2 else 0.1)
    t.echo(0.47, 0.22, 3)
    return t.finish(0.7)


CLIPS = {
    # heard in the interface and the battle flow
    "m_bgm": m_bgm,
    "m_lobby": m_lobby,
    "sfx_ui_popup_open": sfx_ui_popup_open,
    "sfx_ui_click": sfx_ui_click,
    "sfx_ui_refuse": sfx_ui_refuse,
    "sfx_sword_shield_hit": sfx_sword_shield_hit,
    "sfx_ui_victory": sfx_ui_victory,
    "sfx_ui_defeat": sfx_ui_defeat,
    "sfx_ui_campaign": sfx_ui_campaign,
    # hero skills, named by the skill data
    "s_skill_voruzo": s_skill_voruzo,
    "s_skill_daror": s_skill_daror,
    "s_skill_dodid": s_skill_dodid,
    "s_skill_viduzozav": s_skill_viduzozav,
    "s_skill_vazuv": s_skill_vazuv,
    "s_skill_tiko": s_skill_tiko,
    # general purpose
    "s_hit": s_hit,
    "s_die": s_die,
    "s_land": s_land,
    "s_click": s_click,
}


def write_wav(path, samples):
    ints = [max(-32767, min(32767, int(round(v * 32767)))) for v in samples]
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(struct.pack("<%dh" % len(ints), *ints))


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description="Synthesise the game's sound clips as WAV files.")
    ap.add_argument("names", nargs="*", help="clips to make (default: all)")
    ap.add_argument("--out", default=os.path.join(here, "..", "content", "sound"), help="output folder")
    ap.add_argument("--list", action="store_true", help="print the clip names and exit")
    args = ap.parse_args(argv)
    if args.list:
        for name in CLIPS:
            print(name)
        return 0
    unknown = [n for n in args.names if n not in CLIPS]
    if unknown:
        print("make_sounds: unknown clip name(s): %s (known: %s)" % (", ".join(unknown), ", ".join(CLIPS)),
              file=sys.stderr)
        return 2
    os.makedirs(args.out, exist_ok=True)
    total = 0
    for name in (args.names or list(CLIPS)):
        samples = CLIPS[name](seeded(name))
        path = os.path.join(args.out, name + ".wav")
        write_wav(path, samples)
        size = os.path.getsize(path)
        total += size
        print("%-22s %6.2f s %8d bytes" % (name, len(samples) / RATE, size))
    print("total %d bytes" % total)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
