#!/usr/bin/env python3
"""Synthesises every sound the app plays into resources/sounds/NAME.ogg.

Index
  1. Output format and helpers (buffers, envelopes, filters, writing)
  2. Effects, one function per sound name
  3. The background music loop
  4. Levelling and the command line

Python 3 standard library and oggenc (Debian's vorbis-tools). Every random choice
comes from generators seeded with fixed numbers and the encoder's stream serial is
fixed, so a run reproduces the committed files bit for bit. Each sound is made as
16-bit PCM and encoded as Ogg Vorbis (quality OGG_QUALITY): about a tenth of the
size, which the browser build needs.
Run from anywhere:  python3 tools/media/gen_sounds.py [--only NAME ...]
Encode WAV files made elsewhere the same way:  python3 tools/media/gen_sounds.py --encode FILE.wav ...
"""

import argparse
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

# ---------------------------------------------------------------------------
# 1. Output format and helpers
# ---------------------------------------------------------------------------

RATE = 22050            # samples per second, mono, 16-bit PCM before encoding
OGG_QUALITY = 3         # oggenc's quality scale (-1 to 10); 3 is about 40 kbit/s for these sounds
EFFECT_RMS = 0.10       # every effect is levelled to this RMS (-20 dBFS)
MUSIC_RMS = 0.05        # the music sits 6 dB under the effects
TWO_PI = 2.0 * math.pi

OUT_DIR = os.path.normpath(
    os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "sounds"))


def samples(seconds):
    return int(round(seconds * RATE))


def zeros(seconds):
    return [0.0] * samples(seconds)


def mix_into(dst, src, at_sample, gain=1.0, wrap=False):
    """Adds src into dst from at_sample on; with wrap the overhang re-enters at the start."""
    n = len(dst)
    for i, v in enumerate(src):
        j = at_sample + i
        if wrap:
            j %= n
        elif j < 0 or j >= n:
            continue
        dst[j] += v * gain


def fade(buf, fade_in=0.004, fade_out=0.03):
    """Short raised-cosine fades at both ends so that no file starts or stops with a click."""
    n_in = min(len(buf), samples(fade_in))
    n_out = min(len(buf), samples(fade_out))
    for i in range(n_in):
        buf[i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_in)
    for i in range(n_out):
        buf[len(buf) - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_out)
    return buf


def lowpass(buf, cutoff, passes=1):
    """One-pole low-pass, applied in place `passes` times."""
    a = 1.0 - math.exp(-TWO_PI * cutoff / RATE)
    for _ in range(passes):
        y = 0.0
        for i, x in enumerate(buf):
            y += a * (x - y)
            buf[i] = y
    return buf


def highpass(buf, cutoff):
    """One-pole high-pass: the input less its low-passed copy."""
    a = 1.0 - math.exp(-TWO_PI * cutoff / RATE)
    y = 0.0
    for i, x in enumerate(buf):
        y += a * (x - y)
        buf[i] = x - y
    return buf


class Bandpass:
    """Resonant band-pass biquad (constant peak gain); the centre may move per sample."""

    def __init__(self, q):
        self.q = q
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0
        self.freq = -1.0

    def _coefficients(self, freq):
        w = TWO_PI * freq / RATE
        alpha = math.sin(w) / (2.0 * self.q)
        a0 = 1.0 + alpha
        self.b0 = alpha / a0
        self.b2 = -alpha / a0
        self.a1 = -2.0 * math.cos(w) / a0
        self.a2 = (1.0 - alpha) / a0
        self.freq = freq

    def step(self, x, freq):
        if abs(freq - self.freq) > 0.5:
            self._coefficients(freq)
        y = self.b0 * x + self.b2 * self.x2 - self.a1 * self.y1 - self.a2 * self.y2
        self.x2, self.x1 = self.x1, x
        self.y2, self.y1 = self.y1, y
        return y


def noise(rng, seconds):
    return [rng.uniform(-1.0, 1.0) for _ in range(samples(seconds))]


def decay_tone(freq, seconds, tau, amp=1.0, attack=0.002, phase=0.0):
    """A sine that starts with a short attack and decays exponentially with time constant tau."""
    out = []
    n_att = max(1, samples(attack))
    w = TWO_PI * freq / RATE
    for i in range(samples(seconds)):
        env = math.exp(-i / (tau * RATE))
        if i < n_att:
            env *= i / n_att
        out.append(amp * env * math.sin(w * i + phase))
    return out


def partials_tone(freq, seconds, partials, attack=0.003, release=0.05):
    """Additive tone: partials is a list of (ratio, amplitude, decay tau in seconds)."""
    n = samples(seconds)
    n_att = max(1, samples(attack))
    n_rel = max(1, samples(release))
    out = [0.0] * n
    for ratio, amp, tau in partials:
        f = freq * ratio
        if f >= RATE * 0.45:
            continue
        w = TWO_PI * f / RATE
        k = 1.0 / (tau * RATE)
        for i in range(n):
            out[i] += amp * math.exp(-i * k) * math.sin(w * i)
    for i in range(min(n_att, n)):
        out[i] *= i / n_att
    for i in range(min(n_rel, n)):
        out[n - 1 - i] *= i / n_rel
    return out


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def soft_limit(x, knee=0.7):
    a = abs(x)
    if a <= knee:
        return x
    y = knee + (1.0 - knee) * math.tanh((a - knee) / (1.0 - knee))
    return math.copysign(y, x)


def rms(buf):
    return math.sqrt(sum(v * v for v in buf) / max(1, len(buf)))


def level(buf, target_rms):
    """Scales to the target RMS, then bends any peak above 0.7 softly under full scale."""
    r = rms(buf)
    if r <= 0.0:
        return buf
    g = target_rms / r
    return [soft_limit(v * g) for v in buf]


def encode_ogg(wav_path, ogg_path):
    """Encodes a WAV file as Ogg Vorbis with oggenc, the same way every time."""
    if shutil.which("oggenc") is None:
        sys.exit("gen_sounds.py: oggenc is missing; install Debian's vorbis-tools")
    subprocess.run(["oggenc", "-Q", "-q", str(OGG_QUALITY), "--serial", "1", "-o", ogg_path, wav_path],
                   check=True)
    return ogg_path


def write_sound(name, buf):
    """Writes NAME.ogg: the buffer as 16-bit PCM in a temporary WAV file, then encoded."""
    with tempfile.TemporaryDirectory() as tmp:
        wav = write_wav(os.path.join(tmp, name + ".wav"), buf)
        return encode_ogg(wav, os.path.join(OUT_DIR, name + ".ogg"))


def write_wav(path, buf):
    frames = bytearray()
    for v in buf:
        s = int(round(max(-1.0, min(1.0, v)) * 32767.0))
        frames += struct.pack("<h", s)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))
    return path


# ---------------------------------------------------------------------------
# 2. Effects
# ---------------------------------------------------------------------------

def click(rng, body_hz, tick_hz, seconds):
    """A soft, rounded UI click: a tiny noise tick over a quickly damped body tone."""
    buf = zeros(seconds)
    tick = lowpass(noise(rng, 0.006), 5000.0)
    for i in range(len(tick)):
        tick[i] *= 1.0 - i / len(tick)
    mix_into(buf, tick, 0, 0.35)
    mix_into(buf, decay_tone(tick_hz, seconds, 0.006, 0.5), 0)
    mix_into(buf, decay_tone(body_hz, seconds, 0.018, 0.8), 0)
    return lowpass(buf, 6000.0)


def sfx_button_click(rng):
    return click(rng, 620.0, 1900.0, 0.07)


def sfx_keypad_tap(rng):
    return click(rng, 440.0, 1400.0, 0.08)


def sfx_slider_release(rng):
    # A short soft blip, played at the new effect volume so the player hears the level.
    buf = zeros(0.16)
    mix_into(buf, partials_tone(midi_hz(76), 0.16, [(1, 1.0, 0.05), (2, 0.25, 0.02), (3, 0.1, 0.01)]), 0)
    return buf


def sfx_taxi(rng):
    """Cab horn: two short honks of a two-reed horn (a major third), slightly bent in pitch."""
    buf = zeros(0.62)
    for start, length in ((0.0, 0.17), (0.24, 0.32)):
        n = samples(length)
        ph1 = ph2 = 0.0
        honk = []
        for i in range(n):
            t = i / RATE
            bend = 1.0 - 0.025 * math.exp(-t / 0.02)
            f1, f2 = 392.0 * bend, 494.0 * bend
            ph1 += TWO_PI * f1 / RATE
            ph2 += TWO_PI * f2 / RATE
            # band-limited reed: first five odd-and-even harmonics with falling weight
            v = 0.0
            for h, a in ((1, 1.0), (2, 0.55), (3, 0.4), (4, 0.22), (5, 0.15)):
                v += a * (math.sin(h * ph1) + 0.85 * math.sin(h * ph2))
            env = min(1.0, i / samples(0.012)) * min(1.0, (n - i) / samples(0.03))
            honk.append(v * env)
        mix_into(buf, lowpass(honk, 2600.0), samples(start))
    return buf


def bell(freq, seconds, tau):
    # Inharmonic partials of a small struck bell.
    return partials_tone(freq, seconds, [
        (1.0, 1.0, tau), (2.0, 0.45, tau * 0.6), (2.76, 0.35, tau * 0.45),
        (5.40, 0.18, tau * 0.25), (8.93, 0.08, tau * 0.15)], attack=0.001, release=0.04)


def sfx_bus(rng):
    """Bus stop bell: ding-ding."""
    buf = zeros(0.9)
    mix_into(buf, bell(1320.0, 0.9, 0.30), 0)
    mix_into(buf, bell(1320.0, 0.9 - 0.22, 0.28), samples(0.22), 0.9)
    return lowpass(buf, 7000.0)


def sfx_underground(rng):
    """A train passing in a tunnel: swept band of noise over a low rumble."""
    seconds = 0.95
    n = samples(seconds)
    src = noise(rng, seconds)
    bp = Bandpass(2.2)
    rumble = lowpass(noise(rng, seconds), 120.0, passes=2)
    out = []
    for i in range(n):
        t = i / n
        freq = 350.0 + 1900.0 * math.sin(math.pi * t) ** 2
        env = math.sin(math.pi * min(1.0, t * 1.15)) ** 1.5
        v = bp.step(src[i], freq) * 1.0 + rumble[i] * 6.0
        out.append(v * env)
    return lowpass(out, 5000.0)


def sfx_black_ticket(rng):
    """A dark thud: a falling low body, a muffled knock of noise and a short low tail."""
    seconds = 0.8
    n = samples(seconds)
    out = [0.0] * n
    ph = 0.0
    for i in range(n):
        t = i / RATE
        f = 48.0 + 52.0 * math.exp(-t / 0.05)
        ph += TWO_PI * f / RATE
        env = math.exp(-t / 0.18) * min(1.0, i / samples(0.003))
        out[i] = math.sin(ph) * env + 0.3 * math.sin(2.0 * ph) * env * math.exp(-t / 0.06)
    knock = lowpass(noise(rng, 0.05), 600.0, passes=2)
    for i in range(len(knock)):
        knock[i] *= math.exp(-i / samples(0.012))
    mix_into(out, knock, 0, 3.0)
    return lowpass(out, 1500.0)


def sfx_heli(rng):
    """Rotor chop: low noise pulsed at the blade rate, with a faint turbine whine."""
    seconds = 0.95
    n = samples(seconds)
    wash = lowpass(noise(rng, seconds), 700.0, passes=2)
    body = lowpass(noise(rng, seconds), 180.0, passes=2)
    blade_hz = 13.0
    out = []
    for i in range(n):
        t = i / RATE
        phase = (t * blade_hz) % 1.0
        chop = math.exp(-phase / 0.16)
        whine = 0.04 * math.sin(TWO_PI * 1150.0 * t) * (0.6 + 0.4 * math.sin(TWO_PI * 3.0 * t))
        swell = math.sin(math.pi * min(1.0, (i / n) * 1.05)) ** 0.7
        out.append((wash[i] * 2.2 * chop + body[i] * 5.0 * (0.4 + chop) + whine) * swell)
    return out


def knock(rng):
    seconds = 0.2
    buf = zeros(seconds)
    mix_into(buf, decay_tone(190.0, seconds, 0.035, 1.0, attack=0.001), 0)
    mix_into(buf, decay_tone(430.0, seconds, 0.015, 0.5, attack=0.001), 0)
    mix_into(buf, decay_tone(910.0, seconds, 0.006, 0.25, attack=0.0005), 0)
    tap = lowpass(noise(rng, 0.01), 3000.0)
    for i in range(len(tap)):
        tap[i] *= 1.0 - i / len(tap)
    mix_into(buf, tap, 0, 0.6)
    return buf


def sfx_double(rng):
    """A double knock on a wooden door."""
    buf = zeros(0.5)
    mix_into(buf, knock(rng), 0)
    mix_into(buf, knock(rng), samples(0.17), 0.95)
    return lowpass(buf, 4500.0)


def brass(note, seconds, amp=1.0):
    """A soft muted-brass note: harmonics whose brightness opens after the attack."""
    f = midi_hz(note)
    n = samples(seconds)
    out = [0.0] * n
    w = TWO_PI * f / RATE
    n_att = samples(0.03)
    n_rel = samples(0.08)
    ph = 0.0
    for i in range(n):
        t = i / RATE
        bright = 1.0 - math.exp(-t / 0.04)
        ph += w * (1.0 + 0.004 * math.sin(TWO_PI * 5.5 * t) * min(1.0, t / 0.2))
        v = 0.0
        for h in range(1, 8):
            if f * h > RATE * 0.45:
                break
            v += (bright ** (h - 1)) * math.sin(h * ph) / h
        env = min(1.0, i / n_att) * min(1.0, (n - i) / n_rel)
        out[i] = amp * v * env
    return out


def sfx_fanfare(rng):
    """Reached checkpoint: a quick rising call that opens into a held major chord."""
    buf = zeros(0.95)
    for k, (note, start) in enumerate(((67, 0.0), (72, 0.11), (76, 0.22))):
        mix_into(buf, brass(note, 0.16, 0.8), samples(start))
    for note in (72, 76, 79, 84):
        mix_into(buf, brass(note, 0.62, 0.45), samples(0.33))
    return lowpass(buf, 5000.0)


def sfx_login(rng):
    """Code accepted: two soft chime notes upward."""
    buf = zeros(0.6)
    chime = [(1, 1.0, 0.25), (2, 0.3, 0.12), (3, 0.12, 0.06), (4.2, 0.05, 0.03)]
    mix_into(buf, partials_tone(midi_hz(76), 0.6, chime), 0)
    mix_into(buf, partials_tone(midi_hz(83), 0.6 - 0.12, chime), samples(0.12), 0.9)
    return buf


def sfx_ortung(rng):
    """Location fix: a sonar ping with two fainter echoes."""
    buf = zeros(0.95)
    ping = partials_tone(1180.0, 0.5, [(1, 1.0, 0.14), (2.01, 0.15, 0.05)], attack=0.004)
    for delay, gain in ((0.0, 1.0), (0.28, 0.35), (0.56, 0.12)):
        mix_into(buf, ping, samples(delay), gain)
    return lowpass(buf, 6000.0)


def typewriter(rng, seconds, rate_per_s, key_hz, with_bell):
    """Console typing: irregular key strikes, each a click, a bar clack and a little body."""
    buf = zeros(seconds)
    t = 0.02
    end = seconds - (0.45 if with_bell else 0.15)
    while t < end:
        strike = zeros(0.06)
        tick = lowpass(noise(rng, 0.004), 3500.0)
        mix_into(strike, tick, 0, 0.6)
        mix_into(strike, decay_tone(key_hz * rng.uniform(0.92, 1.08), 0.06, 0.008, 0.7, attack=0.0005), 0)
        mix_into(strike, decay_tone(key_hz * 0.21, 0.06, 0.015, 0.6, attack=0.001), samples(0.004))
        mix_into(buf, strike, samples(t), rng.uniform(0.65, 1.0))
        gap = rng.expovariate(rate_per_s)
        t += min(0.3, max(0.045, gap))
    if with_bell:
        mix_into(buf, bell(2100.0, 0.4, 0.12), samples(seconds - 0.42), 0.5)
    highpass(buf, 180.0)
    return lowpass(buf, 5000.0, passes=2)


def sfx_analyse(rng):
    # Longer than a second on purpose: it runs while the console types and is cut on a tap.
    return typewriter(rng, 3.0, 11.0, 2600.0, with_bell=False)


def sfx_oldwendle(rng):
    return typewriter(rng, 3.0, 9.0, 2200.0, with_bell=True)


def sfx_monument(rng):
    """Landmark inspection: a camera shutter (two mechanical clicks) and a short wind-on."""
    buf = zeros(0.6)
    for at, hz in ((0.0, 2400.0), (0.07, 1700.0)):
        c = zeros(0.05)
        mix_into(c, noise(rng, 0.006), 0, 0.8)
        mix_into(c, decay_tone(hz, 0.05, 0.006, 0.8, attack=0.0005), 0)
        mix_into(c, decay_tone(hz * 0.3, 0.05, 0.012, 0.5, attack=0.001), 0)
        mix_into(buf, c, samples(at), 0.5)
    whirr_len = 0.3
    n = samples(whirr_len)
    src = noise(rng, whirr_len)
    bp = Bandpass(6.0)
    whirr = []
    for i in range(n):
        t = i / RATE
        teeth = 0.5 + 0.5 * math.sin(TWO_PI * 60.0 * t)
        env = math.sin(math.pi * i / n)
        whirr.append(bp.step(src[i], 900.0 + 300.0 * i / n) * teeth * env)
    mix_into(buf, whirr, samples(0.2), 3.0)
    return lowpass(buf, 7000.0)


def sfx_paper(rng):
    """Paper rustle: bursts of crackling noise in the paper's band, as the page spins in."""
    seconds = 0.85
    n = samples(seconds)
    src = noise(rng, seconds)
    bp = Bandpass(0.9)
    out = []
    crackle = 0.0
    for i in range(n):
        t = i / n
        if rng.random() < 0.004:
            crackle = rng.uniform(0.5, 1.0)
        crackle *= 0.9975
        swell = math.sin(math.pi * t) ** 0.8
        freq = 2600.0 + 1800.0 * math.sin(TWO_PI * 3.0 * t) ** 2
        out.append(bp.step(src[i], freq) * (0.25 + crackle) * swell)
    return highpass(out, 600.0)


def epiano(note, seconds, vel=1.0, tau=1.3, release=0.12):
    """An electric-piano-like voice: a 1:1 FM tine whose brightness falls after the strike."""
    f = midi_hz(note)
    n = samples(seconds)
    out = [0.0] * n
    w = TWO_PI * f / RATE
    wb = TWO_PI * f * 7.0 / RATE
    n_att = samples(0.004)
    n_rel = max(1, samples(release))
    kdec = 1.0 / (tau * RATE)
    for i in range(n):
        t = i / RATE
        index = 0.25 + 1.1 * vel * math.exp(-t / 0.22)
        v = math.sin(w * i + index * math.sin(w * i))
        if f * 7.0 < RATE * 0.45:
            v += 0.06 * vel * math.exp(-t / 0.04) * math.sin(wb * i)
        env = math.exp(-i * kdec)
        if i < n_att:
            env *= i / n_att
        if i > n - n_rel:
            env *= (n - i) / n_rel
        out[i] = vel * v * env * (1.0 + 0.08 * math.sin(TWO_PI * 4.6 * t))
    return out


def sfx_win(rng):
    """Newspaper headline sting: a rising three-note figure landing on a bright added-ninth chord."""
    buf = zeros(0.95)
    for note, start in ((60, 0.0), (64, 0.08), (67, 0.16)):
        mix_into(buf, brass(note, 0.12, 0.6), samples(start))
    for note in (60, 67, 71, 74, 76):
        mix_into(buf, epiano(note, 0.7, 0.85, tau=0.6), samples(0.25), 0.5)
    for note in (48, 55):
        mix_into(buf, brass(note, 0.6, 0.5), samples(0.25))
    return lowpass(buf, 5500.0)


EFFECTS = {
    "Button_Click": sfx_button_click,
    "Keypad_Tap": sfx_keypad_tap,
    "Slider_Release": sfx_slider_release,
    "Nyxor_LoginSuc": sfx_login,
    "Taxi_Assigned": sfx_taxi,
    "Bus_Assigned": sfx_bus,
    "Underground_Assigned": sfx_underground,
    "Blackticket_Assigned": sfx_black_ticket,
    "Heli_Assigned": sfx_heli,
    "Doppelzug_Assigned": sfx_double,
    "Nyxor_Belohnung": sfx_fanfare,
    "Ortung": sfx_ortung,
    "Analyse": sfx_analyse,
    "OldWendle": sfx_oldwendle,
    "Monument": sfx_monument,
    "Paper": sfx_paper,
    "Win": sfx_win,
}

# ---------------------------------------------------------------------------
# 3. The background music loop
# ---------------------------------------------------------------------------

BPM = 72
BEAT = 60 * RATE // BPM          # 18375 samples: a whole number, so bars join exactly
BEATS_PER_BAR = 4

# (bass root as MIDI note, chord tones above the root for the walking line, e-piano voicing)
CHORDS = {
    "Cm9":    (36, [3, 7, 10, 12], [58, 62, 63, 67]),
    "Fm9":    (41, [3, 7, 10, 12], [56, 60, 63, 67]),
    "Dm7b5":  (38, [3, 6, 10, 12], [56, 60, 62, 65]),
    "G7b9":   (43, [4, 7, 10, -5], [53, 56, 59, 63]),
    "Abmaj9": (44, [4, 7, 11, -5], [55, 60, 63, 70]),
    "Bb13":   (46, [4, 7, 10, -5], [56, 62, 67]),
    "Ebmaj9": (39, [4, 7, 11, 12], [55, 58, 62, 65]),
    "Ab13":   (44, [4, 7, 10, -5], [54, 58, 60, 65]),
}

FORM = ["Cm9", "Cm9", "Fm9", "Fm9", "Dm7b5", "G7b9", "Cm9", "Cm9",
        "Abmaj9", "Abmaj9", "Fm9", "Bb13", "Ebmaj9", "Ab13", "Dm7b5", "G7b9",
        "Cm9", "Ab13", "Dm7b5", "G7b9"]

# A sparse e-piano line for the middle of the form: (bar, beat, MIDI note, length in beats).
MELODY = [
    (8, 0.0, 75, 1.5), (8, 1.67, 74, 0.33), (8, 2.0, 72, 2.0),
    (9, 1.0, 70, 0.67), (9, 1.67, 72, 0.33), (9, 2.0, 67, 2.0),
    (10, 0.0, 68, 1.0), (10, 1.0, 72, 1.0), (10, 2.0, 75, 2.0),
    (11, 0.0, 74, 3.0), (11, 3.0, 72, 1.0),
    (12, 0.0, 70, 3.0),
    (14, 0.67, 72, 0.33), (14, 1.0, 71, 1.0), (14, 2.0, 68, 1.0), (14, 3.0, 65, 1.0),
    (15, 0.0, 67, 3.5),
]


def place_near(pitch_class, near, low=31, high=55):
    """The note of that pitch class nearest to `near`, kept within the bass's comfortable range."""
    best = None
    for octave in range(1, 6):
        n = pitch_class + 12 * octave
        if low <= n <= high and (best is None or abs(n - near) < abs(best - near)):
            best = n
    return best


def walking_line(rng):
    """Quarter notes: the root on one, two chord tones heading for the next root, a half step into it."""
    notes = []
    first = root = CHORDS[FORM[0]][0]
    for bar, name in enumerate(FORM):
        _, tones, _ = CHORDS[name]
        third, fifth, seventh = tones[0], tones[1], tones[2]
        next_pc = CHORDS[FORM[(bar + 1) % len(FORM)]][0] % 12
        shapes = [[third, fifth], [2, third], [fifth, seventh],
                  [seventh - 12, fifth - 12], [-1 if seventh == 11 else -2, fifth - 12]]
        best = None
        for middle in shapes:
            line = [root] + [root + iv for iv in middle]
            if not all(28 <= n <= 55 for n in line):
                continue
            # the loop closes on the very first note
            target = first if bar + 1 == len(FORM) else place_near(next_pc, line[-1])
            score = abs(line[-1] - target) + rng.uniform(0.0, 4.0)
            if best is None or score < best[0]:
                best = (score, line, target)
        _, line, next_root = best
        approach = next_root + (1 if line[-1] > next_root else -1)
        if approach == line[-1]:
            approach = next_root + (-1 if line[-1] > next_root else 1)
        notes.extend(line + [approach])
        root = next_root
    return notes


def bass_note(note, seconds, vel):
    f = midi_hz(note)
    parts = [(1, 1.0, 0.9), (2, 0.45, 0.5), (3, 0.22, 0.3), (4, 0.1, 0.2), (5, 0.05, 0.12)]
    tone = partials_tone(f, seconds, parts, attack=0.006, release=0.07)
    return [v * vel for v in tone]


def brush(rng, kind):
    """One brush stroke: 'slap' on two and four, 'sweep' on one and three, 'tick' for the ride."""
    if kind == "slap":
        length, attack, tau, gain = 0.22, 0.003, 0.07, 0.9
    elif kind == "sweep":
        length, attack, tau, gain = 0.45, 0.09, 0.12, 0.45
    else:
        length, attack, tau, gain = 0.1, 0.002, 0.025, 0.35
    src = highpass(noise(rng, length), 2500.0)
    n = len(src)
    n_att = max(1, samples(attack))
    for i in range(n):
        env = math.exp(-max(0, i - n_att) / (tau * RATE))
        if i < n_att:
            env = i / n_att
        src[i] *= env * gain
    return lowpass(src, 9000.0)


def comb_reverb(buf, mix):
    """A small room: four feedback combs and one all-pass, run twice round the loop so it wraps."""
    n = len(buf)
    wet = [0.0] * n
    for delay_s, fb in ((0.0297, 0.78), (0.0371, 0.76), (0.0411, 0.74), (0.0437, 0.72)):
        d = samples(delay_s)
        line = [0.0] * d
        idx = 0
        lp = 0.0
        for lap in range(2):
            for i in range(n):
                out = line[idx]
                lp += 0.45 * (out - lp)
                line[idx] = buf[i] + lp * fb
                idx = (idx + 1) % d
                if lap == 1:
                    wet[i] += out * 0.25
    d = samples(0.005)
    line = [0.0] * d
    idx = 0
    g = 0.6
    result = [0.0] * n
    for lap in range(2):
        for i in range(n):
            delayed = line[idx]
            x = wet[i]
            y = -g * x + delayed
            line[idx] = x + g * y
            idx = (idx + 1) % d
            if lap == 1:
                result[i] = buf[i] + mix * y
    return result


def looped_lowpass(buf, cutoff):
    """One-pole low-pass whose state is warmed up on the loop's end, so the join stays smooth."""
    a = 1.0 - math.exp(-TWO_PI * cutoff / RATE)
    y = 0.0
    for x in buf:
        y += a * (x - y)
    out = [0.0] * len(buf)
    for i, x in enumerate(buf):
        y += a * (x - y)
        out[i] = y
    return out


def music_background():
    rng = random.Random(1947)
    total = BEAT * BEATS_PER_BAR * len(FORM)
    bass = [0.0] * total
    keys = [0.0] * total
    drums = [0.0] * total

    # walking bass
    for k, note in enumerate(walking_line(rng)):
        at = k * BEAT + int(rng.uniform(-0.006, 0.006) * RATE)
        vel = (1.0 if k % 4 == 0 else 0.85) * rng.uniform(0.9, 1.0)
        mix_into(bass, bass_note(note, 0.92 * BEAT / RATE, vel), at, wrap=True)

    # brushes: swung ride pattern with a sweep on one and three and a slap on two and four
    swing = 2.0 / 3.0
    for bar in range(len(FORM)):
        for beat in range(BEATS_PER_BAR):
            at = (bar * BEATS_PER_BAR + beat) * BEAT
            kind = "slap" if beat % 2 == 1 else "sweep"
            mix_into(drums, brush(rng, kind), at, rng.uniform(0.85, 1.0), wrap=True)
            if beat % 2 == 1:
                mix_into(drums, brush(rng, "tick"), at + int(swing * BEAT), rng.uniform(0.6, 0.9), wrap=True)
    # a faint continuous stir between strokes
    stir = looped_lowpass(highpass(noise(rng, total / RATE), 3000.0), 8000.0)
    for i in range(total):
        phase = (i % BEAT) / BEAT
        drums[i] += stir[i] * 0.05 * (0.5 + 0.5 * math.sin(TWO_PI * phase))

    # e-piano comping: on one, sometimes pushed to the swung "and" of four before the bar
    for bar, name in enumerate(FORM):
        voicing = CHORDS[name][2]
        pattern = rng.choice(([(0.0, 2.2)], [(0.0, 1.5), (2.67, 1.2)], [(-0.33, 2.3)], [(0.0, 1.0), (1.67, 2.0)]))
        for beat_pos, length_beats in pattern:
            at = int((bar * BEATS_PER_BAR + beat_pos) * BEAT)
            vel = rng.uniform(0.55, 0.75)
            for v, note in enumerate(voicing):
                roll = int(v * rng.uniform(0.004, 0.012) * RATE)
                tone = epiano(note, length_beats * BEAT / RATE, vel, tau=1.1)
                mix_into(keys, tone, at + roll, 0.5, wrap=True)

    for bar, beat_pos, note, length_beats in MELODY:
        at = int((bar * BEATS_PER_BAR + beat_pos) * BEAT)
        mix_into(keys, epiano(note, length_beats * BEAT / RATE + 0.2, 0.8, tau=0.9, release=0.2), at, 0.55,
                 wrap=True)

    keys = comb_reverb(keys, 0.35)
    drums = comb_reverb(drums, 0.2)
    bass = looped_lowpass(bass, 900.0)
    # stem levels: bass and keys near equal, the brushes about 13 dB under them
    mix = [bass[i] * 0.5 + keys[i] * 0.8 + drums[i] * 1.0 for i in range(total)]
    mix = looped_lowpass(mix, 5500.0)      # muted: the top end rolled off like an old record
    return mix


# ---------------------------------------------------------------------------
# 4. Levelling and the command line
# ---------------------------------------------------------------------------

def render_effect(name):
    # One generator per sound, seeded from its name, so regenerating one never changes another.
    seed = sum((i + 1) * ord(c) for i, c in enumerate(name))
    rng = random.Random(seed)
    buf = EFFECTS[name](rng)
    buf = fade(buf, 0.003, 0.03)
    return level(buf, EFFECT_RMS)


def render_music():
    buf = music_background()
    # No fades: the loop is seamless, its overhang already wrapped to the start.
    return level(buf, MUSIC_RMS)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--only", nargs="*", metavar="NAME", help="render only these sound names")
    parser.add_argument("--encode", nargs="+", metavar="FILE.wav",
                        help="encode these WAV files as NAME.ogg in resources/sounds instead of rendering")
    args = parser.parse_args(argv)
    if args.encode:
        for wav in args.encode:
            name = os.path.splitext(os.path.basename(wav))[0]
            print(os.path.relpath(encode_ogg(wav, os.path.join(OUT_DIR, name + ".ogg"))))
        return 0
    names = ["Background"] + list(EFFECTS)
    if args.only:
        unknown = [n for n in args.only if n not in names]
        if unknown:
            print("unknown sound name(s): %s; known: %s" % (", ".join(unknown), ", ".join(names)),
                  file=sys.stderr)
            return 2
        names = args.only
    os.makedirs(OUT_DIR, exist_ok=True)
    for name in names:
        buf = render_music() if name == "Background" else render_effect(name)
        path = write_sound(name, buf)
        peak = max(abs(v) for v in buf)
        print("%-22s %6.2f s  rms %.3f  peak %.3f  %s" % (name, len(buf) / RATE, rms(buf), peak,
                                                         os.path.relpath(path)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
