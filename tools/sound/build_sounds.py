#!/usr/bin/env python3
"""Builds the game's sounds: every Assets/Audio/src/<name>.sfx.json (a sound effect's parameters) and
<name>.music (a note list) becomes Assets/Audio/<name>.wav, 16-bit mono at 22050 Hz.

    python3 tools/sound/build_sounds.py           rebuild what changed
    python3 tools/sound/build_sounds.py --check   exit 1 if a committed WAV differs from its source

The formats are described in synth.py, music.py and docs/art-pipeline.md.
"""
import argparse
import glob
import json
import os
import sys
import wave

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import music  # noqa: E402
import synth  # noqa: E402
import wavio  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SRC = os.path.join(ROOT, "Assets", "Audio", "src")
OUT = os.path.join(ROOT, "Assets", "Audio")


def output_name(source):
    base = os.path.basename(source)
    return base[:-len(".sfx.json")] + ".wav" if base.endswith(".sfx.json") else base[:-len(".music")] + ".wav"


def render(source):
    """Samples of one source; raises synth.SynthError or music.MusicError naming the file."""
    try:
        with open(source, encoding="utf-8") as f:
            text = f.read()
    except OSError as e:
        raise synth.SynthError("%s: cannot read (%s)" % (source, e.strerror))
    if source.endswith(".music"):
        return music.render_music(source, text)
    try:
        params = json.loads(text)
    except json.JSONDecodeError as e:
        raise synth.SynthError("%s:%d: not valid JSON (%s)" % (source, e.lineno, e.msg))
    try:
        return synth.render_effect(params)
    except synth.SynthError as e:
        raise synth.SynthError("%s: %s" % (source, e))


def matches(path, pcm_samples):
    """True when the WAV at path holds these samples. One step of difference is allowed, since the
    platform's sine may round the last bit differently; anything more means the source changed."""
    if not os.path.exists(path):
        return False
    try:
        with open(path, "rb") as f:
            channels, width, rate, samples = wavio.decode(f.read())
    except (wave.Error, EOFError, OSError):
        return False
    if (channels, width, rate) != (1, 2, synth.RATE) or len(samples) != len(pcm_samples):
        return False
    return all(abs(a - b) <= 1 for a, b in zip(samples, pcm_samples))


def main(argv=None):
    parser = argparse.ArgumentParser(description="Build WAV sounds and music loops from their sources.")
    parser.add_argument("--check", action="store_true", help="verify committed WAVs, write nothing")
    parser.add_argument("--src", default=SRC, help="folder of *.sfx.json and *.music sources")
    parser.add_argument("--out", default=OUT, help="folder for the WAV files")
    args = parser.parse_args(argv)

    sources = sorted(glob.glob(os.path.join(args.src, "*.sfx.json")) + glob.glob(os.path.join(args.src, "*.music")))
    if not sources:
        print("build_sounds: no *.sfx.json or *.music sources in %s" % args.src, file=sys.stderr)
        return 1
    names, stale, errors = {}, [], 0
    for source in sources:
        name = output_name(source)
        if name in names:
            print("build_sounds: error: %s and %s both make %s" % (names[name], source, name), file=sys.stderr)
            errors += 1
            continue
        names[name] = source
        try:
            samples = render(source)
        except (synth.SynthError, music.MusicError) as e:
            print("build_sounds: error: %s" % e, file=sys.stderr)
            errors += 1
            continue
        peak = max((abs(s) for s in samples), default=0.0)
        if peak > 1.0:
            print("build_sounds: warning: %s peaks at %.2f and is clipped; lower its volume" % (source, peak),
                  file=sys.stderr)
        data = wavio.encode(samples)
        path = os.path.join(args.out, name)
        _, _, _, pcm = wavio.decode(data)
        if matches(path, pcm):
            continue
        stale.append(path)
        if not args.check:
            os.makedirs(args.out, exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
            print("build_sounds: wrote %s (%.2f s)" % (os.path.relpath(path), len(samples) / synth.RATE))
    if errors:
        return 1
    if args.check:
        for path in stale:
            print("build_sounds: out of date: %s (run python3 tools/sound/build_sounds.py)"
                  % os.path.relpath(path), file=sys.stderr)
        if stale:
            return 1
        print("build_sounds: %d sounds up to date" % len(sources))
    return 0


if __name__ == "__main__":
    sys.exit(main())
