"""Tests of the sprite sheet builder: python3 -m unittest discover -s tools/art -p 'test_*.py'"""
import json
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import build_sheets  # noqa: E402
import pngio  # noqa: E402
import sheet_source  # noqa: E402

SOURCE = """# two frames and a clip
pixelsPerUnit 32
pivot center  # frames default to the centre
colors
  r #ff0000  # red
  g #00ff0080
end
frame a pivot=bottom
rg
gr
r.
end
frame b ppu=8 border=1,0,1,0
rrr
end
anim Blink loop 0.25
  a b:0.5
end
"""


class SheetBuildTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.src = os.path.join(self.dir.name, "src")
        self.out = os.path.join(self.dir.name, "out")
        os.makedirs(self.src)

    def tearDown(self):
        self.dir.cleanup()

    def write(self, name, text):
        path = os.path.join(self.src, name)
        with open(path, "w") as f:
            f.write(text)
        return path

    def run_tool(self, *extra):
        return build_sheets.main(["--src", self.src, "--out", self.out] + list(extra))

    def read_png(self, name):
        with open(os.path.join(self.out, name), "rb") as f:
            return pngio.decode(f.read())

    def test_atlas_and_pixels_follow_the_source(self):
        self.write("s.sprites", SOURCE)
        self.assertEqual(self.run_tool(), 0)
        with open(os.path.join(self.out, "s.json")) as f:
            atlas = json.load(f)
        self.assertEqual(atlas["texture"], "s.png")
        self.assertEqual(atlas["pixelsPerUnit"], 32)
        a, b = atlas["sprites"]["a"], atlas["sprites"]["b"]
        self.assertEqual(a["pivot"], [0.5, 0])       # per-frame pivot beats the sheet's
        self.assertEqual(b["pivot"], [0.5, 0.5])     # the sheet's default
        self.assertEqual(b["pixelsPerUnit"], 8)
        self.assertNotIn("pixelsPerUnit", a)
        self.assertEqual(b["border"], [1, 0, 1, 0])
        self.assertEqual(a["rect"][2:], [2, 3])
        self.assertEqual(b["rect"][2:], [3, 1])
        w, h, pixels = self.read_png("s.png")
        x, y = a["rect"][:2]
        self.assertEqual(pixels[y * w + x], (255, 0, 0, 255))
        self.assertEqual(pixels[y * w + x + 1], (0, 255, 0, 128))
        self.assertEqual(pixels[(y + 2) * w + x + 1], (0, 0, 0, 0))
        bx, by = b["rect"][:2]
        self.assertEqual([pixels[by * w + bx + i] for i in range(3)], [(255, 0, 0, 255)] * 3)
        # sprites never overlap and keep a transparent gap (padding 1, no extrude)
        self.assertTrue(a["rect"][0] >= 1 and a["rect"][1] >= 1)
        self.assertEqual(pixels[(y - 1) * w + x], (0, 0, 0, 0))
        with open(os.path.join(self.out, "s.anim.json")) as f:
            clips = json.load(f)["clips"]
        self.assertEqual(clips, {"Blink": {"loop": True, "frames": [
            {"sprite": "a", "duration": 0.25}, {"sprite": "b", "duration": 0.5}]}})

    def test_extrude_copies_edge_texels_into_the_padding(self):
        self.write("t.sprites", "colors\n  r #ff0000\n  b #0000ff\nend\npadding 2\nextrude yes\nframe t\nrb\nbr\nend\n")
        self.assertEqual(self.run_tool(), 0)
        w, _, pixels = self.read_png("t.png")
        red, blue = (255, 0, 0, 255), (0, 0, 255, 255)
        self.assertEqual([pixels[2 * w + x] for x in range(6)], [red, red, red, blue, blue, blue])
        self.assertEqual([pixels[y * w + 2] for y in range(6)], [red, red, red, blue, blue, blue])

    def test_composed_frame_lays_tinted_layers_over_each_other(self):
        # The bottom layer comes from another sheet beside this one and is moved one texel down
        # with wrap-around; the top one is tinted and half see-through.
        self.write("base.sprites", "colors\n  a #204060\n  b #ffffff\nend\nframe sky\nab\naa\nend\n")
        path = self.write("w.sprites", "colors\n  r #ff0000\n  h #ff000080\nend\n"
                          "frame brick\nr.\nhr\nend\n"
                          "compose wall pivot=center\n  layer base:sky offset=0,1\n  layer brick tint=#8080ff80\nend\n")
        self.assertEqual(self.run_tool(), 0)
        with open(os.path.join(self.out, "w.json")) as f:
            wall = json.load(f)["sprites"]["wall"]
        self.assertEqual(wall["rect"][2:], [2, 2])
        self.assertEqual(wall["pivot"], [0.5, 0.5])
        w, _, pixels = self.read_png("w.png")
        x, y = wall["rect"][:2]
        texels = [pixels[(y + j) * w + x + i] for j in range(2) for i in range(2)]
        a = 128 / 255  # brick alpha 255 times the tint's 128
        red = round(255 * 128 / 255 * a + 0x20 * (1 - a)), round(0x40 * (1 - a)), round(0x60 * (1 - a))
        self.assertEqual(texels[0], red + (255,))               # sky row 1 moved up: 'a' under red
        self.assertEqual(texels[1], (0x20, 0x40, 0x60, 255))    # nothing over the sky
        half = 128 / 255 * 128 / 255
        self.assertEqual(texels[2][:3], (round(128 * half + 0x20 * (1 - half)), round(0x40 * (1 - half)),
                                         round(0x60 * (1 - half))))  # a half-alpha texel, tinted again
        over_white = round(128 * a + 255 * (1 - a)), round(255 * (1 - a)), round(255 * (1 - a)), 255
        self.assertEqual(texels[3], over_white)                 # sky row 0 moved down: 'b' under red
        self.assertEqual(self.run_tool("--check"), 0)
        # the composed frame follows its layers' sources
        self.write("base.sprites", "colors\n  a #204060\n  b #000000\nend\nframe sky\nab\naa\nend\n")
        self.assertEqual(self.run_tool("--check"), 1)
        self.assertEqual(self.run_tool(), 0)
        self.assertTrue(os.path.exists(path))

    def test_building_twice_gives_the_same_bytes_and_check_passes(self):
        self.write("s.sprites", SOURCE)
        self.run_tool()
        first = {n: open(os.path.join(self.out, n), "rb").read() for n in os.listdir(self.out)}
        self.run_tool()
        second = {n: open(os.path.join(self.out, n), "rb").read() for n in os.listdir(self.out)}
        self.assertEqual(first, second)
        self.assertEqual(self.run_tool("--check"), 0)

    def test_check_finds_stale_missing_and_leftover_outputs(self):
        path = self.write("s.sprites", SOURCE)
        self.run_tool()
        png = os.path.join(self.out, "s.png")
        w, h, pixels = self.read_png("s.png")
        pixels[w + 1] = (1, 2, 3, 255)
        with open(png, "wb") as f:
            f.write(pngio.encode(w, h, pixels))
        self.assertEqual(self.run_tool("--check"), 1)
        self.assertEqual(self.run_tool(), 0)
        self.assertEqual(self.run_tool("--check"), 0)
        os.remove(os.path.join(self.out, "s.json"))
        self.assertEqual(self.run_tool("--check"), 1)
        self.run_tool()
        # dropping the clips makes the old animation file a leftover that the build removes
        with open(path, "w") as f:
            f.write(SOURCE.split("anim Blink")[0])
        self.assertEqual(self.run_tool("--check"), 1)
        self.assertEqual(self.run_tool(), 0)
        self.assertFalse(os.path.exists(os.path.join(self.out, "s.anim.json")))

    def test_broken_sources_name_the_file_and_line(self):
        cases = [
            ("unknown colour", "frame a\nrz\nend\n", ":2:", "not in the palette"),
            ("ragged rows", "colors\n  r #ff0000\nend\nframe a\nrr\nr\nend\n", ":6:", "1 pixels wide"),
            ("duplicate frame", "frame a\n.\nend\nframe a\n.\nend\n", ":4:", "defined twice"),
            ("unknown sprite in clip", "frame a\n.\nend\nanim X loop\n  a nope\nend\n", ":4:", "'nope'"),
            ("no end", "frame a\n.\n", "line 1", "no 'end'"),
            ("bad pivot", "frame a pivot=middle\n.\nend\n", ":1:", "pivot must be"),
            ("bad colour", "colors\n  r #ff00\nend\n", ":2:", "#rrggbb"),
            ("empty frame", "frame a\nend\n", ":2:", "no pixel rows"),
            ("no frames", "pivot center\n", "s.sprites", "no frames"),
            ("unknown line", "frames a\n", ":1:", "unknown line"),
            ("missing palette", "palette nowhere\n", "nowhere.palette", "cannot read palette"),
            ("border too big", "frame a border=1,0,1,0\n.\nend\n", ":1:", "larger than the frame"),
            ("compose without layers", "compose c\nend\n", ":2:", "has no layers"),
            ("compose pixel row", "frame a\n.\nend\ncompose c\n..\nend\n", ":5:", "'layer FRAME"),
            ("unknown layer", "frame a\n.\nend\ncompose c\n  layer b\nend\n", ":5:", "not a plain frame"),
            ("layer sizes differ", "frame a\n.\nend\nframe b\n..\nend\ncompose c\n  layer a\n  layer b\nend\n",
             ":9:", "is 2x1"),
            ("composed layer", "frame a\n.\nend\ncompose c\n  layer a\nend\ncompose d\n  layer c\nend\n",
             ":8:", "not a plain frame"),
            ("missing layer sheet", "compose c\n  layer nowhere:a\nend\n", ":2:", "no source"),
            ("bad offset", "frame a\n.\nend\ncompose c\n  layer a offset=1.5,0\nend\n", ":5:", "whole texels"),
        ]
        for label, text, where, what in cases:
            with self.subTest(label):
                path = self.write("s.sprites", text)
                with self.assertRaises(sheet_source.SourceError) as caught:
                    sheet_source.parse(path)
                self.assertIn(path, str(caught.exception))
                self.assertIn(where, str(caught.exception))
                self.assertIn(what, str(caught.exception))
        self.assertEqual(self.run_tool(), 1)  # the tool reports instead of crashing

    def test_png_reader_undoes_every_row_filter(self):
        # A 2x2 RGB image, rows filtered with Sub and Paeth, as other tools write them.
        import struct
        import zlib
        raw = bytes([1, 10, 20, 30, 5, 5, 5, 4, 1, 1, 1, 0, 0, 0])
        ihdr = struct.pack(">IIBBBBB", 2, 2, 8, 2, 0, 0, 0)
        data = pngio.SIGNATURE + pngio._chunk(b"IHDR", ihdr) + pngio._chunk(b"IDAT", zlib.compress(raw)) \
            + pngio._chunk(b"IEND", b"")
        self.assertEqual(pngio.decode(data), (2, 2, [(10, 20, 30, 255), (15, 25, 35, 255),
                                                     (11, 21, 31, 255), (15, 25, 35, 255)]))


class CommittedArtTest(unittest.TestCase):
    def test_committed_sheets_match_their_sources(self):
        self.assertEqual(build_sheets.main(["--check"]), 0)

    def test_game_sheets_have_the_sprites_the_game_uses(self):
        wanted = {
            "hero": ["idle_0", "run_0", "run_5", "jump_0", "fall_0"],
            "tiles": ["ground_top", "ground_fill", "wall", "ground_left", "ground_right", "ground_top_left",
                      "ground_top_right", "platform", "platform_left", "platform_right", "background"],
            "coin": ["coin_0", "coin_3"],
            "ui": ["button_normal", "button_focused", "button_pressed", "panel"],
            "fx": ["spark", "dot", "hit_0", "dust_0"],
        }
        for sheet, names in wanted.items():
            with self.subTest(sheet):
                with open(os.path.join(build_sheets.OUT, sheet + ".json")) as f:
                    sprites = json.load(f)["sprites"]
                for name in names:
                    self.assertIn(name, sprites)
        with open(os.path.join(build_sheets.OUT, "hero.json")) as f:
            idle = json.load(f)["sprites"]["idle_0"]
        self.assertEqual(idle["rect"][2:], [16, 24])
        self.assertEqual(idle["pivot"], [0.5, 0])


if __name__ == "__main__":
    unittest.main()
