"""Reads sprite sheet sources: pixel art as text, one character per pixel.

    # comment lines start with '#'; "  # ..." after a line is a comment too
    pixelsPerUnit 16          optional, default 16
    pivot bottom              default pivot of frames: bottom (0.5, 0), center, or "x,y" fractions
    padding 1                 transparent texels around each frame in the sheet
    extrude yes               fill the padding with the frame's edge texels (tiles: no seams)
    palette common            load src/common.palette (entries "c #rrggbb[aa]")
    colors                    sheet-local entries, same form, may override the palette
      x #ff00ff
    end
    frame idle_0 pivot=0.5,0 ppu=16 border=4,4,4,4
      ..kk..
      .kssk.
    end
    anim Idle loop 0.2        clip name, loop|once, default frame duration in seconds
      idle_0 idle_1:0.4       sprite names, each optionally ":duration"
    end
    compose wall_on_sky       a frame painted from other frames, bottom layer first (frame options too)
      layer world:sky offset=0,8          a frame of this sheet, or SHEET:FRAME of a source beside it
      layer wall tint=#808cbf73           texels times the tint, laid over what is under them
    end

Layers of a composed frame are plain frames of one size; an offset (texels, right and down) reads a
layer from that far in, wrapping round as tiles repeat.

'.' is always transparent. Errors raise SourceError naming the file and line.
"""
import os
import re

DEFAULT_PPU = 16
PIVOTS = {
    "bottom": (0.5, 0.0), "center": (0.5, 0.5), "centre": (0.5, 0.5), "top": (0.5, 1.0),
    "left": (0.0, 0.5), "right": (1.0, 0.5), "bottom-left": (0.0, 0.0), "bottom-right": (1.0, 0.0),
    "top-left": (0.0, 1.0), "top-right": (1.0, 1.0),
}
NAME = re.compile(r"^[A-Za-z_][A-Za-z0-9_\-]*$")
TRANSPARENT = (0, 0, 0, 0)
# "pivot center  # why" : a '#' after a space and followed by a space (or nothing) starts a comment;
# colours (#rrggbb) never match, and '#' is never a pixel.
TRAILING_COMMENT = re.compile(r"\s+#(\s.*)?$")


class SourceError(Exception):
    pass


class Frame:
    def __init__(self, name, line):
        self.name, self.line = name, line
        self.rows = []
        self.pivot = None   # None: the sheet's default
        self.ppu = None     # None: the sheet's value
        self.border = None  # optional 9-slice border (left, bottom, right, top) in texels
        self.layers = None  # a composed frame: [Layer], bottom first
        self.pixels = None  # a composed frame's RGBA texels once painted
        self.size = (0, 0)  # a composed frame's size once painted

    @property
    def width(self):
        return len(self.rows[0]) if self.rows else self.size[0]

    @property
    def height(self):
        return len(self.rows) if self.rows else self.size[1]


class Layer:
    def __init__(self, sheet, frame, tint, offset, line):
        self.sheet, self.frame, self.tint, self.offset, self.line = sheet, frame, tint, offset, line


class Clip:
    def __init__(self, name, loop, duration, line):
        self.name, self.loop, self.duration, self.line = name, loop, duration, line
        self.frames = []  # (sprite name, duration)


class Sheet:
    def __init__(self, path):
        self.path = path
        self.name = os.path.splitext(os.path.basename(path))[0]
        self.ppu = DEFAULT_PPU
        self.pivot = PIVOTS["bottom"]
        self.padding = 1
        self.extrude = False
        self.colors = {".": TRANSPARENT}
        self.frames = []
        self.clips = []


def parse_color(text):
    if text == "transparent":
        return TRANSPARENT
    m = re.fullmatch(r"#([0-9a-fA-F]{6})([0-9a-fA-F]{2})?", text)
    if not m:
        raise ValueError("colour must be #rrggbb, #rrggbbaa or transparent, not '%s'" % text)
    v = m.group(1) + (m.group(2) or "ff")
    return tuple(int(v[i:i + 2], 16) for i in range(0, 8, 2))


def parse_pivot(text):
    if text in PIVOTS:
        return PIVOTS[text]
    parts = text.split(",")
    try:
        if len(parts) == 2:
            return (float(parts[0]), float(parts[1]))
    except ValueError:
        pass
    raise ValueError("pivot must be one of %s or 'x,y' fractions, not '%s'" % (", ".join(sorted(PIVOTS)), text))


def _number(text, what, positive=True):
    try:
        v = float(text)
    except ValueError:
        raise ValueError("%s must be a number, not '%s'" % (what, text))
    if positive and v <= 0:
        raise ValueError("%s must be positive, not '%s'" % (what, text))
    return v


def _add_color_entry(colors, tokens):
    if len(tokens) < 2:
        raise ValueError("a colour entry is 'CHAR #rrggbb'")
    char = tokens[0]
    if len(char) != 1 or char in "#." or char.isspace():
        raise ValueError("palette key must be one character other than '#' and '.', not '%s'" % char)
    colors[char] = parse_color(tokens[1])


def load_palette(path):
    """Reads a .palette file into {char: rgba}; raises SourceError."""
    colors = {}
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
    except OSError as e:
        raise SourceError("%s: cannot read palette (%s)" % (path, e.strerror))
    for number, raw in enumerate(lines, 1):
        line = raw.strip()
        if not line or line.startswith("#"):  # '#' is never a palette key, so this is a comment
            continue
        try:
            _add_color_entry(colors, line.split())
        except ValueError as e:
            raise SourceError("%s:%d: %s" % (path, number, e))
    return colors


def parse(path, text=None, compose=True):
    """Parses the source at `path` (or `text` with `path` for messages) into a Sheet. `compose`: paint
    its composed frames (a sheet read for another's layers is read without)."""
    if text is None:
        try:
            with open(path, encoding="utf-8") as f:
                text = f.read()
        except OSError as e:
            raise SourceError("%s: cannot read (%s)" % (path, e.strerror))
    sheet = Sheet(path)
    lines = text.splitlines()
    block, current = None, None  # block: "colors", "frame", "anim"
    names = set()

    def fail(number, message):
        raise SourceError("%s:%d: %s" % (path, number, message))

    for number, raw in enumerate(lines, 1):
        line = TRAILING_COMMENT.sub("", raw).strip()
        if not line or line.startswith("#"):
            continue
        tokens = line.split()
        if line == "end":
            if block is None:
                fail(number, "'end' without an open block")
            if block == "frame" and not current.rows:
                fail(number, "frame '%s' has no pixel rows" % current.name)
            if block == "compose" and not current.layers:
                fail(number, "composed frame '%s' has no layers" % current.name)
            if block == "anim" and not current.frames:
                fail(number, "clip '%s' lists no frames" % current.name)
            block, current = None, None
            continue
        try:
            if block == "colors":
                _add_color_entry(sheet.colors, tokens)
            elif block == "frame":
                if len(tokens) != 1:
                    fail(number, "pixel rows hold no spaces (frame '%s')" % current.name)
                if current.rows and len(line) != current.width:
                    fail(number, "row is %d pixels wide, frame '%s' started at %d"
                         % (len(line), current.name, current.width))
                for x, char in enumerate(line):
                    if char not in sheet.colors:
                        fail(number, "'%s' (column %d) is not in the palette" % (char, x + 1))
                current.rows.append(line)
            elif block == "compose":
                if tokens[0] != "layer" or len(tokens) < 2:
                    fail(number, "a composed frame holds 'layer FRAME [tint=#rrggbb[aa]] [offset=x,y]' lines")
                other, _, name = tokens[1].rpartition(":")
                if not NAME.match(name) or (other and not NAME.match(other)):
                    fail(number, "bad layer frame '%s' (FRAME or SHEET:FRAME)" % tokens[1])
                tint, offset = (255, 255, 255, 255), (0, 0)
                for option in tokens[2:]:
                    key, _, value = option.partition("=")
                    if key == "tint":
                        tint = parse_color(value)
                    elif key == "offset":
                        parts = value.split(",")
                        if len(parts) != 2 or not all(re.fullmatch(r"-?\d+", p) for p in parts):
                            fail(number, "offset must be 'x,y' whole texels")
                        offset = (int(parts[0]), int(parts[1]))
                    else:
                        fail(number, "unknown layer option '%s' (tint=, offset=)" % option)
                current.layers.append(Layer(other or None, name, tint, offset, number))
            elif block == "anim":
                for token in tokens:
                    name, _, duration = token.partition(":")
                    current.frames.append((name, _number(duration, "frame duration") if duration
                                           else current.duration))
            else:
                keyword, args = tokens[0], tokens[1:]
                if keyword == "pixelsPerUnit" and len(args) == 1:
                    sheet.ppu = _number(args[0], "pixelsPerUnit")
                elif keyword == "pivot" and len(args) == 1:
                    sheet.pivot = parse_pivot(args[0])
                elif keyword == "padding" and len(args) == 1 and args[0].isdigit():
                    sheet.padding = int(args[0])
                elif keyword == "extrude" and len(args) == 1 and args[0] in ("yes", "no"):
                    sheet.extrude = args[0] == "yes"
                elif keyword == "palette" and len(args) == 1:
                    palette = os.path.join(os.path.dirname(path), args[0] + ".palette")
                    try:
                        sheet.colors.update(load_palette(palette))
                    except SourceError as e:
                        fail(number, "palette '%s': %s" % (args[0], e))
                elif keyword == "colors" and not args:
                    block = "colors"
                elif keyword in ("frame", "compose") and args:
                    if not NAME.match(args[0]):
                        fail(number, "bad frame name '%s'" % args[0])
                    if args[0] in names:
                        fail(number, "frame '%s' is defined twice" % args[0])
                    names.add(args[0])
                    current, block = Frame(args[0], number), keyword
                    if keyword == "compose":
                        current.layers = []
                    for option in args[1:]:
                        key, _, value = option.partition("=")
                        if key == "pivot":
                            current.pivot = parse_pivot(value)
                        elif key == "ppu":
                            current.ppu = _number(value, "ppu")
                        elif key == "border":
                            parts = value.split(",")
                            if len(parts) != 4 or not all(p.isdigit() for p in parts):
                                fail(number, "border must be 'left,bottom,right,top' texels")
                            current.border = tuple(int(p) for p in parts)
                        else:
                            fail(number, "unknown frame option '%s' (pivot=, ppu=, border=)" % option)
                    sheet.frames.append(current)
                elif keyword == "anim" and len(args) in (2, 3) and args[1] in ("loop", "once"):
                    if any(c.name == args[0] for c in sheet.clips):
                        fail(number, "clip '%s' is defined twice" % args[0])
                    duration = _number(args[2], "frame duration") if len(args) == 3 else 0.1
                    current, block = Clip(args[0], args[1] == "loop", duration, number), "anim"
                    sheet.clips.append(current)
                else:
                    fail(number, "unknown line '%s'" % line)
        except ValueError as e:
            fail(number, str(e))
    if block is not None:
        raise SourceError("%s: block opened at line %d has no 'end'" % (path, current.line))
    if not sheet.frames:
        raise SourceError("%s: no frames" % path)
    for clip in sheet.clips:
        for name, _ in clip.frames:
            if name not in names:
                raise SourceError("%s:%d: clip '%s' names unknown sprite '%s'" % (path, clip.line, clip.name, name))
    for frame in sheet.frames:
        if frame.layers and compose:
            _paint(sheet, frame, fail)
    for frame in sheet.frames:
        if frame.border and (frame.border[0] + frame.border[2] > frame.width
                             or frame.border[1] + frame.border[3] > frame.height):
            raise SourceError("%s:%d: border of '%s' is larger than the frame" % (path, frame.line, frame.name))
    return sheet


def frame_pixels(sheet, frame):
    """The frame's RGBA pixels, row by row from the top."""
    if frame.pixels is not None:
        return frame.pixels
    return [sheet.colors[c] for row in frame.rows for c in row]


def _over(under, texel, tint):
    """`texel` times `tint` laid over `under` (straight alpha), rounded once at the end."""
    a = texel[3] * tint[3] / (255.0 * 255.0)
    keep = under[3] / 255.0 * (1 - a)
    out_a = a + keep
    if out_a <= 0:
        return TRANSPARENT
    rgb = tuple(int((texel[c] * tint[c] / 255.0 * a + under[c] * keep) / out_a + 0.5) for c in range(3))
    return rgb + (int(out_a * 255 + 0.5),)


def _paint(sheet, frame, fail):
    """Paints a composed frame from its layers, which are plain frames of one size."""
    others = {}
    for layer in frame.layers:
        if layer.sheet and layer.sheet != sheet.name:
            if layer.sheet not in others:
                path = os.path.join(os.path.dirname(sheet.path), layer.sheet + ".sprites")
                if not os.path.exists(path):
                    fail(layer.line, "layer sheet '%s' has no source %s" % (layer.sheet, path))
                others[layer.sheet] = parse(path, compose=False)
            source = others[layer.sheet]
        else:
            source = sheet
        found = next((f for f in source.frames if f.name == layer.frame), None)
        if found is None or found.layers is not None:
            fail(layer.line, "layer '%s' is not a plain frame of sheet '%s'" % (layer.frame, source.name))
        if layer is frame.layers[0]:
            frame.size = (found.width, found.height)
            frame.pixels = [TRANSPARENT] * (found.width * found.height)
        elif (found.width, found.height) != frame.size:
            fail(layer.line, "layer '%s' is %dx%d, the composed frame '%s' %dx%d"
                 % (layer.frame, found.width, found.height, frame.name, frame.size[0], frame.size[1]))
        texels = frame_pixels(source, found)
        w, h = frame.size
        ox, oy = layer.offset
        for y in range(h):
            for x in range(w):
                i = y * w + x
                frame.pixels[i] = _over(frame.pixels[i], texels[((y + oy) % h) * w + (x + ox) % w], layer.tint)
