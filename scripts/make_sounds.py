#!/usr/bin/env python3
"""Writes the game's small generated sounds (16-bit mono WAV) under assets/Resources/Sounds.

Everything is synthesised here from sine, square and noise voices with simple
envelopes, so the repository ships no recorded audio. Run from anywhere:
    python3 scripts/make_sounds.py
The output is deterministic (fixed noise seed), so re-running changes no file.
"""
import math
import os
import random
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Resources", "Sounds")


def envelope(i, n, attack=0.01, release=0.2, rate=RATE):
    t = i / rate
    total = n / rate
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (total - t) / release) if release > 0 else 1.0
    return max(0.0, min(a, r))


def tone(freq_at, seconds, voice="sine", volume=0.5, attack=0.01, release=0.1, rate=RATE):
    n = int(seconds * rate)
    out = []
    phase = 0.0
    for i in range(n):
        f = freq_at(i / rate)
        phase += 2 * math.pi * f / rate
        if voice == "square":
            s = 1.0 if math.sin(phase) >= 0 else -1.0
        elif voice == "triangle":
            s = 2 / math.pi * math.asin(math.sin(phase))
        else:
            s = math.sin(phase)
        out.append(s * volume * envelope(i, n, attack, release, rate))
    return out


def noise(seconds, volume=0.5, release=0.3, rng=None, lowpass=0.0, rate=RATE):
    n = int(seconds * rate)
    out = []
    last = 0.0
    for i in range(n):
        s = rng.uniform(-1, 1)
        last = lowpass * last + (1 - lowpass) * s
        decay = (1 - i / n) ** 2
        out.append(last * volume * decay * envelope(i, n, 0.002, release, rate))
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def concat(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def write(name, samples, rate=RATE, bits=16):
    """A mono WAV under OUT: 16-bit signed, or 8-bit unsigned for the small clips."""
    path = os.path.join(OUT, name + ".wav")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(bits // 8)
        w.setframerate(rate)
        if bits == 8:
            frames = bytes(int(round(max(-1.0, min(1.0, s)) * 127)) + 128 for s in samples)
        else:
            frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples)
        w.writeframes(frames)


def note(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12)


def melody(notes, beat, voice, volume):
    return concat(*[tone(lambda t, f=note(n): f, beat, voice, volume, 0.005, beat * 0.5) for n in notes])


def main():
    rng = random.Random(20261229)
    # Effects.
    write("click", tone(lambda t: 1800, 0.04, "square", 0.3, 0.001, 0.03))
    write("BUTTON_Light_Switch_03_stereo", mix(tone(lambda t: 2200, 0.03, "square", 0.25, 0.001, 0.02),
                                              noise(0.03, 0.2, 0.02, rng)))
    write("Ding2", mix(tone(lambda t: note(15), 0.6, "sine", 0.4, 0.002, 0.5),
                       tone(lambda t: note(27), 0.6, "sine", 0.15, 0.002, 0.4)))
    write("coin", concat(tone(lambda t: note(14), 0.06, "square", 0.25, 0.002, 0.02),
                         tone(lambda t: note(19), 0.18, "square", 0.25, 0.002, 0.15)))
    write("jump", tone(lambda t: 300 + 900 * t / 0.2, 0.2, "square", 0.25, 0.005, 0.08))
    write("powerup", tone(lambda t: 400 * 2 ** (t / 0.1), 0.45, "triangle", 0.4, 0.005, 0.1))
    write("hit", mix(noise(0.12, 0.6, 0.1, rng, 0.6), tone(lambda t: 120 - 300 * t, 0.12, "sine", 0.5, 0.001, 0.1)))
    write("hurt", tone(lambda t: 500 - 1200 * t, 0.3, "square", 0.3, 0.002, 0.15))
    write("explosion", noise(0.8, 0.8, 0.6, rng, 0.85))
    write("laugh", concat(*[tone(lambda t, b=b: b * (1 + 0.05 * math.sin(2 * math.pi * 30 * t)), 0.11,
                                 "triangle", 0.4, 0.01, 0.05) + [0.0] * int(0.04 * RATE)
                            for b in (520, 480, 440, 400)]))
    write("laser", tone(lambda t: 1500 * 0.2 ** (t / 0.25), 0.25, "square", 0.25, 0.001, 0.1))
    # Music: two short loops.
    menu = melody([0, 4, 7, 12, 7, 4, 0, -5] * 2, 0.2, "triangle", 0.3)
    bass = melody([-24, -24, -17, -17] * 2, 0.8, "sine", 0.25)
    write("Music/Menu", mix(menu, bass))
    game = melody([0, 3, 7, 10, 12, 10, 7, 3, 5, 8, 12, 8] * 2, 0.125, "square", 0.15)
    drums = concat(*[noise(0.125, 0.25, 0.05, rng, 0.3) for _ in range(24)])
    write("Music/Game", mix(game, drums, melody([-24, -19, -17, -19] * 2, 0.375, "sine", 0.3)))


if __name__ == "__main__":
    main()
