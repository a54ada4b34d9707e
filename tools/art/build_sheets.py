#!/usr/bin/env python3
"""Builds the sprite sheets: every Assets/Art/src/*.sprites becomes Assets/Art/<name>.png, its atlas
Assets/Art/<name>.json and, when the source has clips, Assets/Art/<name>.anim.json.

    python3 tools/art/build_sheets.py             rebuild what changed
    python3 tools/art/build_sheets.py --check     exit 1 if a committed output differs from its source
    python3 tools/art/build_sheets.py --preview /tmp/art --scale 8   enlarged copies on a checkerboard

Run from anywhere; paths default to the repository's. The format is described in sheet_source.py and
docs/art-pipeline.md.
"""
import argparse
import glob
import json
import math
import os
import struct
import sys
import zlib

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pngio  # noqa: E402
import sheet_source  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SRC = os.path.join(ROOT, "Assets", "Art", "src")
OUT = os.path.join(ROOT, "Assets", "Art")


def _next_pow2(n):
    p = 1
    while p < n:
        p *= 2
    return p


def pack(sheet):
    """Places frames in rows in source order, so a clip's frames sit side by side.
    Returns (width, height, {frame name: (x, y)}) with x, y the frame's top-left texel."""
    pad = sheet.padding
    cells = [(f, f.width + 2 * pad, f.height + 2 * pad) for f in sheet.frames]
    area = sum(w * h for _, w, h in cells)
    width = max(max(w for _, w, _ in cells), _next_pow2(int(math.ceil(math.sqrt(area)))))
    places, x, y, shelf = {}, 0, 0, 0
    for frame, w, h in cells:
        if x + w > width:
            x, y, shelf = 0, y + shelf, 0
        places[frame.name] = (x + pad, y + pad)
        x, shelf = x + w, max(shelf, h)
    return width, y + shelf, places


def render(sheet):
    """Returns (width, height, pixels, places) of the packed sheet image."""
    width, height, places = pack(sheet)
    pixels = [sheet_source.TRANSPARENT] * (width * height)
    pad = sheet.padding if sheet.extrude else 0
    for frame in sheet.frames:
        fx, fy = places[frame.name]
        src = sheet_source.frame_pixels(sheet, frame)
        for y in range(-pad, frame.height + pad):
            sy = min(max(y, 0), frame.height - 1)
            for x in range(-pad, frame.width + pad):
                sx = min(max(x, 0), frame.width - 1)
                pixels[(fy + y) * width + fx + x] = src[sy * frame.width + sx]
    return width, height, pixels, places


def _num(v):
    """Numbers as the atlas shows them: whole values without a fraction, others to 4 places."""
    v = round(float(v), 4)
    return str(int(v)) if v == int(v) else repr(v)


def atlas_text(sheet, places):
    lines = ["{", '  "texture": %s,' % json.dumps(sheet.name + ".png"),
             '  "pixelsPerUnit": %s,' % _num(sheet.ppu), '  "sprites": {']
    entries = []
    for f in sheet.frames:
        x, y = places[f.name]
        pivot = f.pivot or sheet.pivot
        parts = ['"rect": [%d, %d, %d, %d]' % (x, y, f.width, f.height),
                 '"pivot": [%s, %s]' % (_num(pivot[0]), _num(pivot[1]))]
        if f.ppu is not None and f.ppu != sheet.ppu:
            parts.append('"pixelsPerUnit": %s' % _num(f.ppu))
        if f.border:
            parts.append('"border": [%d, %d, %d, %d]' % f.border)
        entries.append("    %s: { %s }" % (json.dumps(f.name), ", ".join(parts)))
    lines.append(",\n".join(entries))
    lines += ["  }", "}"]
    return "\n".join(lines) + "\n"


def anim_text(sheet):
    if not sheet.clips:
        return None
    clips = []
    for c in sheet.clips:
        frames = ",\n".join('      { "sprite": %s, "duration": %s }' % (json.dumps(n), _num(d))
                            for n, d in c.frames)
        clips.append('    %s: { "loop": %s, "frames": [\n%s\n    ] }'
                     % (json.dumps(c.name), "true" if c.loop else "false", frames))
    return '{\n  "clips": {\n' + ",\n".join(clips) + "\n  }\n}\n"


def build(path):
    """Everything one source produces: {file name: ("png", (w, h, pixels)) | ("text", str) | None}.
    None means the file must not exist."""
    sheet = sheet_source.parse(path)
    width, height, pixels, places = render(sheet)
    return {
        sheet.name + ".png": ("png", (width, height, pixels)),
        sheet.name + ".json": ("text", atlas_text(sheet, places)),
        sheet.name + ".anim.json": ("text", anim_text(sheet)) if sheet.clips else None,
    }


def _matches(path, kind, value):
    """True when the file at path holds exactly this output (PNGs compare by pixels, not bytes,
    so another zlib build does not make a committed sheet look stale)."""
    if value is None:
        return not os.path.exists(path)
    if not os.path.exists(path):
        return False
    with open(path, "rb") as f:
        data = f.read()
    if kind == "text":
        return data == value.encode("utf-8")
    try:
        return pngio.decode(data) == (value[0], value[1], value[2])
    except (ValueError, zlib.error, struct.error, IndexError):
        return False


def preview(name, image, directory, scale):
    width, height, pixels = image
    out = []
    for y in range(height * scale):
        for x in range(width * scale):
            r, g, b, a = pixels[(y // scale) * width + x // scale]
            checker = 200 if ((x // 4) + (y // 4)) % 2 else 160  # shows transparency
            out.append(tuple((c * a + checker * (255 - a)) // 255 for c in (r, g, b)) + (255,))
    os.makedirs(directory, exist_ok=True)
    with open(os.path.join(directory, name), "wb") as f:
        f.write(pngio.encode(width * scale, height * scale, out))


def main(argv=None):
    parser = argparse.ArgumentParser(description="Build sprite sheets from text pixel art.")
    parser.add_argument("--check", action="store_true", help="verify committed outputs, write nothing")
    parser.add_argument("--src", default=SRC, help="folder of *.sprites sources")
    parser.add_argument("--out", default=OUT, help="folder for the sheets")
    parser.add_argument("--preview", metavar="DIR", help="also write enlarged sheets here")
    parser.add_argument("--scale", type=int, default=8, help="preview enlargement (default 8)")
    args = parser.parse_args(argv)

    sources = sorted(glob.glob(os.path.join(args.src, "*.sprites")))
    if not sources:
        print("build_sheets: no *.sprites sources in %s" % args.src, file=sys.stderr)
        return 1
    stale, errors = [], 0
    for source in sources:
        try:
            outputs = build(source)
        except sheet_source.SourceError as e:
            print("build_sheets: error: %s" % e, file=sys.stderr)
            errors += 1
            continue
        for name, output in sorted(outputs.items()):
            path = os.path.join(args.out, name)
            kind, value = output if output else (None, None)
            if _matches(path, kind, value):
                continue
            stale.append(path)
            if args.check:
                continue
            if value is None:
                os.remove(path)
            else:
                os.makedirs(args.out, exist_ok=True)
                with open(path, "wb") as f:
                    f.write(pngio.encode(*value) if kind == "png" else value.encode("utf-8"))
            print("build_sheets: %s %s" % ("removed" if value is None else "wrote", os.path.relpath(path)))
        if args.preview:
            preview(os.path.basename(source).replace(".sprites", ".png"),
                    outputs[sheet_source.Sheet(source).name + ".png"][1], args.preview, args.scale)
    if errors:
        return 1
    if args.check and stale:
        for path in stale:
            print("build_sheets: out of date: %s (run python3 tools/art/build_sheets.py)"
                  % os.path.relpath(path), file=sys.stderr)
        return 1
    if args.check:
        print("build_sheets: %d sheets up to date" % len(sources))
    return 0


if __name__ == "__main__":
    sys.exit(main())
