#!/usr/bin/env python3
"""Writes the sound demo's clips: six kinds (jump, power-up, game over, laser, coin,
explosion) of 30 short clips each, under assets/Resources/Sounds/Demo/<Kind>/<Kind>NN.wav.

Each clip is synthesised from the voices of make_sounds.py with its own pitch, length,
voice and shape, so every press of a key sounds different. The clips are 8-bit mono at
8 kHz to keep the repository small. Deterministic: each kind draws from a generator of
its own, so re-running changes no file. Run from anywhere:
    python3 scripts/make_demo_sounds.py
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_sounds as ms  # noqa: E402

RATE = 8000
COUNT = 30
VOICES = ("square", "triangle", "sine")
KINDS = ("Jump", "PowerUp", "GameOver", "Laser", "Coin", "Explosion")


def tone(freq_at, seconds, voice, volume, attack=0.004, release=0.05):
    return ms.tone(freq_at, seconds, voice, volume, attack, release, RATE)


def jump(i, rng):
    start = 180 + 14 * i + rng.uniform(0, 20)
    rise = rng.uniform(2.0, 4.5)
    length = rng.uniform(0.12, 0.22)
    voice = VOICES[i % 2]
    return tone(lambda t: start * rise ** (t / length), length, voice, 0.45, 0.003, length * 0.4)


def power_up(i, rng):
    base = -12 + (i % 15)
    steps = rng.choice(((0, 4, 7, 12), (0, 3, 7, 10, 12), (0, 5, 7, 12), (0, 2, 4, 7, 9, 12), (0, 7, 12, 19)))
    beat = rng.uniform(0.045, 0.07)
    voice = VOICES[i % 3]
    wobble = rng.uniform(0, 12)
    notes = [tone(lambda t, f=ms.note(base + s): f * (1 + 0.02 * math.sin(2 * math.pi * wobble * t)), beat, voice,
                  0.4, 0.003, beat * 0.5) for s in steps]
    return ms.concat(*notes)


def game_over(i, rng):
    base = -5 - (i % 12)
    fall = rng.choice(((0, -2, -4, -7), (0, -1, -5, -12), (0, -3, -6, -9), (0, -4, -8)))
    beat = rng.uniform(0.08, 0.11)
    voice = VOICES[(i + 1) % 3]
    vibrato = rng.uniform(4, 9)
    notes = [tone(lambda t, f=ms.note(base + s): f * (1 + 0.03 * math.sin(2 * math.pi * vibrato * t)), beat, voice,
                  0.42, 0.005, beat * 0.6) for s in fall]
    return ms.concat(*notes)


def laser(i, rng):
    start = 900 + 55 * i + rng.uniform(0, 40)
    drop = rng.uniform(0.08, 0.3)
    length = rng.uniform(0.1, 0.18)
    voice = ("square", "triangle")[i % 2]
    return tone(lambda t: start * drop ** (t / length), length, voice, 0.35, 0.001, length * 0.5)


def coin(i, rng):
    first = 10 + (i % 10)
    jump_up = rng.choice((3, 4, 5, 7, 12))
    a = rng.uniform(0.04, 0.07)
    b = rng.uniform(0.1, 0.14)
    voice = ("square", "triangle")[(i // 10) % 2]
    return ms.concat(tone(lambda t: ms.note(first), a, voice, 0.35, 0.002, 0.015),
                     tone(lambda t: ms.note(first + jump_up), b, voice, 0.35, 0.002, b * 0.8))


def explosion(i, rng):
    length = 0.22 + 0.005 * i + rng.uniform(0, 0.05)
    smooth = 0.55 + 0.012 * i
    thump = 40 + 4 * (i % 10)
    return ms.mix(ms.noise(length, 0.8, length * 0.6, rng, smooth, RATE),
                  tone(lambda t: thump * (1 - t), length * 0.7, "sine", 0.4, 0.002, length * 0.5))


MAKERS = {"Jump": jump, "PowerUp": power_up, "GameOver": game_over, "Laser": laser, "Coin": coin,
          "Explosion": explosion}


def clip_path(kind, i):
    """The resource path of a clip, without extension."""
    return "Sounds/Demo/{0}/{0}{1:02d}".format(kind, i)


def main():
    for n, kind in enumerate(KINDS):
        rng = random.Random(20261229 + n)
        for i in range(COUNT):
            ms.write(clip_path(kind, i)[len("Sounds/"):], MAKERS[kind](i, rng), RATE, 8)


if __name__ == "__main__":
    main()
