"""Sound effect synthesis from a parameter dictionary (standard library only).

Parameters (all optional except where noted), times in seconds:
    waveform   "square" | "triangle" | "sine" | "noise" | "saw"     default "square"
    frequency  start pitch in Hz                                      default 440
    sweep      {"to": Hz, "curve": "linear" | "exp", "time": s}       pitch glide (default over the whole sound)
    duty       square wave duty cycle 0..1                            default 0.5
    envelope   {"attack", "decay", "sustain" (level 0..1), "release"} default 0.005, 0.05, 0.7, 0.05
    duration   how long the sound is held before its release          default 0.2
    volume     peak level 0..1                                        default 0.5
    vibrato    {"rate": Hz, "depth": semitones, "delay": s}
    arpeggio   {"steps": [semitones...], "interval": s, "loop": bool} pitch steps on top of the sweep
    lowpass    cutoff in Hz (one-pole), softens noise and squares
    seed       noise seed (int)                                        default 1
    layers     list of parameter dictionaries mixed together; the outer keys are their defaults

Everything is computed from the parameters alone, so a sound renders to the same samples every time.
"""
import math

RATE = 22050
WAVEFORMS = ("square", "triangle", "sine", "noise", "saw")
KNOWN = {"waveform", "frequency", "sweep", "duty", "envelope", "duration", "volume", "vibrato",
         "arpeggio", "lowpass", "seed", "layers", "comment"}


class SynthError(Exception):
    pass


class Noise:
    """A small linear congruential generator: the same seed gives the same hiss everywhere."""

    def __init__(self, seed):
        self.state = (int(seed) * 2654435761 + 1) & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return (self.state >> 8) / float(1 << 23) - 1.0


def _num(params, key, default, low=None, high=None):
    value = params.get(key, default)
    if isinstance(value, bool) or not isinstance(value, (int, float)):
        raise SynthError("'%s' must be a number" % key)
    if (low is not None and value < low) or (high is not None and value > high):
        raise SynthError("'%s' = %s is outside %s..%s" % (key, value, low, high))
    return float(value)


def _table(params, key):
    value = params.get(key, {})
    if not isinstance(value, dict):
        raise SynthError("'%s' must be an object" % key)
    return value


def envelope_level(t, held, attack, decay, sustain, release):
    """ADSR level at time t for a note held `held` seconds; the release starts from wherever it is."""
    def held_level(u):
        if u < attack:
            return u / attack
        if u < attack + decay:
            return 1.0 - (1.0 - sustain) * (u - attack) / decay
        return sustain
    if t < held:
        return held_level(t)
    if release <= 0 or t >= held + release:
        return 0.0
    return held_level(held) * (1.0 - (t - held) / release)


class Voice:
    """One tone: an oscillator with pitch controls and an envelope, rendered sample by sample."""

    def __init__(self, params):
        unknown = set(params) - KNOWN
        if unknown:
            raise SynthError("unknown parameter(s): %s" % ", ".join(sorted(unknown)))
        self.waveform = params.get("waveform", "square")
        if self.waveform not in WAVEFORMS:
            raise SynthError("waveform must be one of %s, not '%s'" % (", ".join(WAVEFORMS), self.waveform))
        self.frequency = _num(params, "frequency", 440, 1, RATE / 2)
        self.duty = _num(params, "duty", 0.5, 0.01, 0.99)
        self.duration = _num(params, "duration", 0.2, 0, 60)
        self.volume = _num(params, "volume", 0.5, 0, 1)
        env = _table(params, "envelope")
        self.attack = _num(env, "attack", 0.005, 0, 10)
        self.decay = _num(env, "decay", 0.05, 0, 10)
        self.sustain = _num(env, "sustain", 0.7, 0, 1)
        self.release = _num(env, "release", 0.05, 0, 10)
        self.attack, self.decay = max(self.attack, 1e-4), max(self.decay, 1e-4)
        sweep = _table(params, "sweep")
        self.sweep_to = _num(sweep, "to", self.frequency, 1, RATE / 2)
        self.sweep_curve = sweep.get("curve", "exp")
        if self.sweep_curve not in ("exp", "linear"):
            raise SynthError("sweep curve must be 'exp' or 'linear'")
        self.sweep_time = _num(sweep, "time", self.duration + self.release, 0)
        vib = _table(params, "vibrato")
        self.vib_rate = _num(vib, "rate", 0, 0, 100)
        self.vib_depth = _num(vib, "depth", 0, 0, 24)
        self.vib_delay = _num(vib, "delay", 0, 0)
        arp = _table(params, "arpeggio")
        self.arp_steps = arp.get("steps", [])
        if not isinstance(self.arp_steps, list) or not all(
                isinstance(s, (int, float)) and not isinstance(s, bool) for s in self.arp_steps):
            raise SynthError("arpeggio steps must be a list of semitone numbers")
        self.arp_interval = _num(arp, "interval", 0.05, 0.001)
        self.arp_loop = bool(arp.get("loop", False))
        self.lowpass = params.get("lowpass")
        if self.lowpass is not None:
            self.lowpass = _num(params, "lowpass", 0, 10, RATE / 2)
        self.seed = params.get("seed", 1)
        if not isinstance(self.seed, int) or isinstance(self.seed, bool):
            raise SynthError("'seed' must be a whole number")

    @property
    def length(self):
        return self.duration + self.release

    def pitch(self, t):
        if self.sweep_time > 0 and self.sweep_to != self.frequency:
            u = min(t / self.sweep_time, 1.0)
            if self.sweep_curve == "exp":
                f = self.frequency * (self.sweep_to / self.frequency) ** u
            else:
                f = self.frequency + (self.sweep_to - self.frequency) * u
        else:
            f = self.frequency
        semis = 0.0
        if self.arp_steps:
            i = int(t / self.arp_interval)
            i = i % len(self.arp_steps) if self.arp_loop else min(i, len(self.arp_steps) - 1)
            semis += self.arp_steps[i]
        if self.vib_depth and t >= self.vib_delay:
            semis += self.vib_depth * math.sin(2 * math.pi * self.vib_rate * (t - self.vib_delay))
        return f * 2.0 ** (semis / 12.0)

    def render(self):
        n = int(round(self.length * RATE))
        out, phase, noise = [0.0] * n, 0.0, Noise(self.seed)
        held, last_noise = 0.0, 0.0
        alpha = 1.0 - math.exp(-2 * math.pi * self.lowpass / RATE) if self.lowpass else 1.0
        smooth = 0.0
        for i in range(n):
            t = i / RATE
            step = self.pitch(t) / RATE
            if self.waveform == "square":
                v = 1.0 if phase < self.duty else -1.0
            elif self.waveform == "triangle":
                v = 4.0 * phase - 1.0 if phase < 0.5 else 3.0 - 4.0 * phase
            elif self.waveform == "saw":
                v = 2.0 * phase - 1.0
            elif self.waveform == "sine":
                v = math.sin(2 * math.pi * phase)
            else:  # noise: a new random level each cycle, so pitch sets its brightness
                if phase + step >= 1.0 or i == 0:
                    last_noise = noise.next()
                v = last_noise
            phase = (phase + step) % 1.0
            smooth += alpha * (v - smooth)
            held = envelope_level(t, self.duration, self.attack, self.decay, self.sustain, self.release)
            out[i] = smooth * held * self.volume
        return out


def render_effect(params):
    """Samples in -1..1 for a sound effect description (see the module notes)."""
    if not isinstance(params, dict):
        raise SynthError("a sound is a JSON object")
    layers = params.get("layers")
    if layers is None:
        return Voice(params).render()
    if not isinstance(layers, list) or not layers:
        raise SynthError("'layers' must be a non-empty list of objects")
    base = {k: v for k, v in params.items() if k != "layers"}
    mixed = []
    for index, layer in enumerate(layers):
        if not isinstance(layer, dict):
            raise SynthError("layer %d must be an object" % index)
        try:
            samples = Voice(dict(base, **layer)).render()
        except SynthError as e:
            raise SynthError("layer %d: %s" % (index, e))
        if len(samples) > len(mixed):
            mixed += [0.0] * (len(samples) - len(mixed))
        for i, s in enumerate(samples):
            mixed[i] += s
    return mixed
