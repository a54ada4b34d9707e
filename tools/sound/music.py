"""Music loops from a small note-list text format.

    # comment; "  # ..." after a line is a comment too
    tempo 120                  beats per minute
    volume 0.8                 master level (default 1)
    channel lead square volume=0.3 duty=0.25 attack=0.01 decay=0.1 sustain=0.6 release=0.08 gate=0.9 vibrato=5,0.1
      len 1/2                  default note length in beats for what follows (default 1)
      A4 C5 E5:1 r:1/2         notes (C..B, # or b, octave), ':beats' overrides the length; r is a rest
      [ A4 C5 ]x2              a group repeated N times
    end
    channel beat drums volume=0.5
      k h s h                  drum hits: k kick, s snare, h hat, o open hat (and r)
    end

Instruments are square, triangle, sine, saw, noise (pitched hiss) or drums. Every channel must last the
same number of beats, or a whole fraction of the longest (it then repeats). The result is one seamless
loop: notes still sounding at the end wrap around to the start.
"""
import re

import synth

NOTE = re.compile(r"^([A-Ga-g])([#b]?)(-?\d)$")
SEMITONE = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}
INSTRUMENTS = ("square", "triangle", "sine", "saw", "noise", "drums")
DRUMS = {
    "k": {"waveform": "sine", "frequency": 150, "sweep": {"to": 42, "time": 0.12}, "duration": 0.02,
          "envelope": {"attack": 0.001, "decay": 0.12, "sustain": 0.0, "release": 0.05}, "volume": 1.0},
    "s": {"layers": [
        {"waveform": "noise", "frequency": 6000, "lowpass": 5000, "volume": 0.7, "seed": 7},
        {"waveform": "triangle", "frequency": 190, "sweep": {"to": 120}, "volume": 0.5}],
        "duration": 0.01, "envelope": {"attack": 0.001, "decay": 0.12, "sustain": 0.0, "release": 0.04}},
    "h": {"waveform": "noise", "frequency": 11000, "volume": 0.35, "seed": 3, "duration": 0.01,
          "envelope": {"attack": 0.001, "decay": 0.035, "sustain": 0.0, "release": 0.01}},
    "o": {"waveform": "noise", "frequency": 11000, "volume": 0.3, "seed": 5, "duration": 0.05,
          "envelope": {"attack": 0.001, "decay": 0.15, "sustain": 0.2, "release": 0.1}},
}
OPTIONS = {"volume", "duty", "attack", "decay", "sustain", "release", "gate", "vibrato", "lowpass"}


class MusicError(Exception):
    pass


def note_frequency(token):
    m = NOTE.match(token)
    if not m:
        return None
    name, accidental, octave = m.group(1).lower(), m.group(2), int(m.group(3))
    semis = SEMITONE[name] + (1 if accidental == "#" else -1 if accidental == "b" else 0)
    midi = 12 * (octave + 1) + semis
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def parse_beats(text):
    try:
        if "/" in text:
            a, b = text.split("/")
            value = float(a) / float(b)
        else:
            value = float(text)
    except (ValueError, ZeroDivisionError):
        raise ValueError("'%s' is not a length in beats" % text)
    if value <= 0:
        raise ValueError("length '%s' must be positive" % text)
    return value


class Channel:
    def __init__(self, name, instrument, options, line):
        self.name, self.instrument, self.line = name, instrument, line
        self.options = options
        self.events = []  # (start beat, length in beats, token)
        self.beats = 0.0


def _expand(tokens, fail):
    """Flattens '[ ... ]xN' groups of (line, token) pairs."""
    stack = [[]]
    for number, token in tokens:
        if token == "[":
            stack.append([])
        elif re.fullmatch(r"\]x\d+", token):
            if len(stack) == 1:
                fail(number, "']x' without '['")
            group = stack.pop()
            stack[-1].extend(group * int(token[2:]))
        else:
            stack[-1].append((number, token))
    if len(stack) != 1:
        fail(tokens[-1][0] if tokens else 0, "'[' without ']xN'")
    return stack[0]


def parse(path, text):
    tempo, master, channels = None, 1.0, []
    current, body = None, []

    def fail(number, message):
        raise MusicError("%s:%d: %s" % (path, number, message))

    def close(number):
        length, tokens = 1.0, _expand(body, fail)
        i = 0
        while i < len(tokens):
            n, t = tokens[i]
            i += 1
            if t == "len":
                if i >= len(tokens):
                    fail(n, "'len' needs a length in beats")
                try:
                    length = parse_beats(tokens[i][1])
                except ValueError as e:
                    fail(n, str(e))
                i += 1
                continue
            name, _, beats = t.partition(":")
            try:
                beats = parse_beats(beats) if beats else length
            except ValueError as e:
                fail(n, str(e))
            if name != "r":
                if current.instrument == "drums":
                    if name not in DRUMS:
                        fail(n, "'%s' is not a drum (k, s, h, o, r)" % name)
                elif note_frequency(name) is None:
                    fail(n, "'%s' is not a note like C4, F#3 or Bb5" % name)
                current.events.append((current.beats, beats, name))
            current.beats += beats
        if current.beats <= 0:
            fail(current.line, "channel '%s' has no notes" % current.name)

    for number, raw in enumerate(text.splitlines(), 1):
        line = re.sub(r"\s+#(\s.*)?$", "", raw).strip()  # "C4 D4  # why" ; C#4 is a note
        if not line or line.startswith("#"):
            continue
        tokens = line.split()
        if current is not None:
            if line == "end":
                close(number)
                channels.append(current)
                current, body = None, []
            else:
                body.extend((number, t) for t in tokens)
            continue
        if tokens[0] == "tempo" and len(tokens) == 2:
            try:
                tempo = float(tokens[1])
            except ValueError:
                tempo = -1
            if not 20 <= tempo <= 400:
                fail(number, "tempo must be 20..400 beats per minute")
        elif tokens[0] == "volume" and len(tokens) == 2:
            try:
                master = float(tokens[1])
            except ValueError:
                fail(number, "volume must be a number")
        elif tokens[0] == "channel" and len(tokens) >= 3:
            if tokens[2] not in INSTRUMENTS:
                fail(number, "instrument must be one of %s" % ", ".join(INSTRUMENTS))
            options = {}
            for option in tokens[3:]:
                key, _, value = option.partition("=")
                if key not in OPTIONS:
                    fail(number, "unknown channel option '%s' (%s)" % (key, ", ".join(sorted(OPTIONS))))
                try:
                    options[key] = tuple(float(v) for v in value.split(",")) if key == "vibrato" else float(value)
                except ValueError:
                    fail(number, "option '%s' needs a number" % key)
                if key == "vibrato" and len(options[key]) != 2:
                    fail(number, "vibrato is rate,depth (Hz, semitones)")
            current = Channel(tokens[1], tokens[2], options, number)
        else:
            fail(number, "unknown line '%s'" % line)
    if current is not None:
        raise MusicError("%s: channel '%s' (line %d) has no 'end'" % (path, current.name, current.line))
    if tempo is None:
        raise MusicError("%s: no 'tempo' line" % path)
    if not channels:
        raise MusicError("%s: no channels" % path)
    longest = max(c.beats for c in channels)
    for c in channels:
        repeats = longest / c.beats
        if abs(repeats - round(repeats)) > 1e-6:
            raise MusicError("%s:%d: channel '%s' lasts %g beats, which does not divide the longest (%g)"
                             % (path, c.line, c.name, c.beats, longest))
    return tempo, master, channels, longest


def _note_params(channel, token, seconds):
    if channel.instrument == "drums":
        params = dict(DRUMS[token])
        params["volume"] = channel.options.get("volume", 0.5) * params.get("volume", 1.0)
        if "layers" in params:
            params["layers"] = [dict(l, volume=l["volume"] * params["volume"]) for l in params["layers"]]
            params["volume"] = 1.0
        return params
    o = channel.options
    params = {
        "waveform": channel.instrument, "frequency": note_frequency(token),
        "duration": seconds * o.get("gate", 0.9), "volume": o.get("volume", 0.3),
        "duty": o.get("duty", 0.5),
        "envelope": {"attack": o.get("attack", 0.005), "decay": o.get("decay", 0.08),
                     "sustain": o.get("sustain", 0.6), "release": o.get("release", 0.06)},
    }
    if "vibrato" in o:
        params["vibrato"] = {"rate": o["vibrato"][0], "depth": o["vibrato"][1], "delay": 0.12}
    if "lowpass" in o:
        params["lowpass"] = o["lowpass"]
    if channel.instrument == "noise":
        params["seed"] = 11
    return params


def render_music(path, text):
    """Samples in -1..1 of one loop; its length is exactly the longest channel's."""
    tempo, master, channels, longest = parse(path, text)
    seconds_per_beat = 60.0 / tempo
    total = int(round(longest * seconds_per_beat * synth.RATE))
    mix = [0.0] * total
    cache = {}
    for channel in channels:
        repeats = int(round(longest / channel.beats))
        for r in range(repeats):
            for start, beats, token in channel.events:
                key = (id(channel), token, beats)
                if key not in cache:  # the same note of the same length renders the same samples
                    cache[key] = synth.render_effect(_note_params(channel, token, beats * seconds_per_beat))
                first = int(round((start + r * channel.beats) * seconds_per_beat * synth.RATE))
                for i, s in enumerate(cache[key]):
                    mix[(first + i) % total] += s  # a tail past the end wraps: the loop is seamless
    return [s * master for s in mix]
