"""Tests of the sound builder: python3 -m unittest discover -s tools/sound -p 'test_*.py'"""
import json
import math
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import build_sounds  # noqa: E402
import music  # noqa: E402
import synth  # noqa: E402
import wavio  # noqa: E402

RATE = synth.RATE


def zero_crossings(samples):
    return sum(1 for a, b in zip(samples, samples[1:]) if a < 0 <= b)


class SynthTest(unittest.TestCase):
    def test_length_is_duration_plus_release(self):
        samples = synth.render_effect({"duration": 0.1, "envelope": {"release": 0.05}})
        self.assertEqual(len(samples), round(0.15 * RATE))

    def test_envelope_shape(self):
        # attack 0.1 to 1, decay 0.1 to 0.5, held until 0.5, released over 0.2
        cases = [(0.0, 0.0), (0.05, 0.5), (0.1, 1.0), (0.15, 0.75), (0.3, 0.5), (0.6, 0.25), (0.7, 0.0)]
        for t, level in cases:
            with self.subTest(t=t):
                self.assertAlmostEqual(synth.envelope_level(t, 0.5, 0.1, 0.1, 0.5, 0.2), level, places=6)
        # released during the attack: starts from the level reached, not from the sustain
        self.assertAlmostEqual(synth.envelope_level(0.075, 0.05, 0.1, 0.1, 0.5, 0.05), 0.25, places=6)

    def test_pitch_follows_frequency_sweep_and_arpeggio(self):
        sine = {"waveform": "sine", "duration": 1.0, "volume": 1,
                "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0}}
        self.assertAlmostEqual(zero_crossings(synth.render_effect(dict(sine, frequency=220))), 220, delta=1)
        rising = synth.render_effect(dict(sine, frequency=200, sweep={"to": 400, "curve": "linear"}))
        self.assertLess(zero_crossings(rising[:RATE // 10]), zero_crossings(rising[-RATE // 10:]) * 0.6)
        voice = synth.Voice(dict(sine, frequency=100, arpeggio={"steps": [0, 12], "interval": 0.25}))
        self.assertAlmostEqual(voice.pitch(0.1), 100)
        self.assertAlmostEqual(voice.pitch(0.9), 200)   # holds the last step without loop
        looping = synth.Voice(dict(sine, frequency=100, arpeggio={"steps": [0, 12], "interval": 0.25, "loop": True}))
        self.assertAlmostEqual(looping.pitch(0.6), 100)

    def test_square_duty_and_volume(self):
        samples = synth.render_effect({"waveform": "square", "frequency": 441, "duty": 0.25, "volume": 0.5,
                                       "duration": 0.5, "envelope": {"attack": 0, "decay": 0, "sustain": 1,
                                                                     "release": 0}})
        high = sum(1 for s in samples if s > 0) / len(samples)
        self.assertAlmostEqual(high, 0.25, delta=0.02)
        self.assertAlmostEqual(max(samples), 0.5, places=6)

    def test_noise_is_the_same_for_a_seed_and_differs_between_seeds(self):
        noise = {"waveform": "noise", "frequency": 8000, "duration": 0.1}
        self.assertEqual(synth.render_effect(dict(noise, seed=4)), synth.render_effect(dict(noise, seed=4)))
        self.assertNotEqual(synth.render_effect(dict(noise, seed=4)), synth.render_effect(dict(noise, seed=5)))

    def test_layers_mix_and_take_outer_defaults(self):
        base = {"waveform": "sine", "frequency": 300, "duration": 0.1}
        one = synth.render_effect(base)
        two = synth.render_effect(dict(base, layers=[{}, {"duration": 0.2}]))
        self.assertEqual(len(two), len(synth.render_effect(dict(base, duration=0.2))))
        self.assertAlmostEqual(two[100], 2 * one[100], places=9)

    def test_bad_parameters_are_reported(self):
        cases = [({"waveform": "buzz"}, "waveform"), ({"frequency": "high"}, "'frequency'"),
                 ({"volume": 2}, "'volume'"), ({"pitch": 3}, "unknown parameter"),
                 ({"sweep": {"to": 100, "curve": "wobbly"}}, "curve"),
                 ({"arpeggio": {"steps": "up"}}, "arpeggio"), ({"layers": []}, "layers"),
                 ({"layers": [{"waveform": "x"}]}, "layer 0"), ({"seed": 1.5}, "seed")]
        for params, message in cases:
            with self.subTest(params=params):
                with self.assertRaises(synth.SynthError) as caught:
                    synth.render_effect(params)
                self.assertIn(message, str(caught.exception))


class MusicTest(unittest.TestCase):
    def test_note_names(self):
        for token, hz in [("A4", 440.0), ("A5", 880.0), ("C4", 261.6256), ("C#4", 277.1826),
                          ("Db4", 277.1826), ("B-1", 15.4339)]:
            with self.subTest(token):
                self.assertAlmostEqual(music.note_frequency(token), hz, places=3)
        self.assertIsNone(music.note_frequency("H4"))

    def test_lengths_groups_and_repeating_channels(self):
        text = ("tempo 120  # two beats a second\nchannel a square\n  len 1/2\n  [ C4 D#4 ]x3 E4:1  # ends long\nend\n"
                "channel b drums\n  k r\nend\n")
        _, _, channels, longest = music.parse("t.music", text)
        self.assertEqual(longest, 4.0)
        self.assertEqual([e[0] for e in channels[0].events], [0, 0.5, 1, 1.5, 2, 2.5, 3])
        self.assertEqual(channels[1].beats, 2.0)     # repeats twice to fill the loop
        samples = music.render_music("t.music", text)
        self.assertEqual(len(samples), 2 * RATE)     # 4 beats at 120 per minute

    def test_tails_wrap_to_the_start_so_the_loop_is_seamless(self):
        # one rest then a long-released note at the very end: its tail must sound at the start
        text = "tempo 60\nchannel a sine release=0.5 gate=1\n  r C5\nend\n"
        samples = music.render_music("t.music", text)
        self.assertEqual(len(samples), 2 * RATE)
        self.assertGreater(max(abs(s) for s in samples[:RATE // 4]), 0.01)
        self.assertEqual(max(abs(s) for s in samples[RATE // 2 + 100:RATE]), 0.0)

    def test_broken_music_names_the_file_and_line(self):
        cases = [
            ("tempo 120\nchannel a square\n  C4 H4\nend\n", "t.music:3:", "not a note"),
            ("tempo 120\nchannel a drums\n  k x\nend\n", "t.music:3:", "not a drum"),
            ("tempo 120\nchannel a square\n  C4:0\nend\n", "t.music:3:", "positive"),
            ("tempo 120\nchannel a square\n  C4 C4 C4\nend\nchannel b square\n  C4 C4\nend\n",
             "t.music:5:", "does not divide"),
            ("tempo 120\nchannel a organ\nend\n", "t.music:2:", "instrument"),
            ("tempo 120\nchannel a square wah=1\n  C4\nend\n", "t.music:2:", "unknown channel option"),
            ("tempo 120\nchannel a square\n  [ C4\nend\n", "t.music:", "without ']xN'"),
            ("channel a square\n  C4\nend\n", "t.music", "no 'tempo'"),
            ("tempo 120\nchannel a square\n  C4\n", "t.music", "no 'end'"),
            ("tempo 1000\n", "t.music:1:", "tempo"),
        ]
        for text, where, what in cases:
            with self.subTest(what=what):
                with self.assertRaises(music.MusicError) as caught:
                    music.parse("t.music", text)
                self.assertIn(where, str(caught.exception))
                self.assertIn(what, str(caught.exception))


class BuildTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.src = os.path.join(self.dir.name, "src")
        self.out = os.path.join(self.dir.name, "out")
        os.makedirs(self.src)

    def tearDown(self):
        self.dir.cleanup()

    def run_tool(self, *extra):
        return build_sounds.main(["--src", self.src, "--out", self.out] + list(extra))

    def test_build_writes_16_bit_mono_and_check_tracks_changes(self):
        path = os.path.join(self.src, "blip.sfx.json")
        with open(path, "w") as f:
            json.dump({"frequency": 660, "duration": 0.05}, f)
        with open(os.path.join(self.src, "tune.music"), "w") as f:
            f.write("tempo 240\nchannel a triangle\n  C4 E4 G4 C5\nend\n")
        self.assertEqual(self.run_tool(), 0)
        with open(os.path.join(self.out, "blip.wav"), "rb") as f:
            channels, width, rate, samples = wavio.decode(f.read())
        self.assertEqual((channels, width, rate, len(samples)), (1, 2, RATE, round(0.1 * RATE)))
        self.assertAlmostEqual(max(samples) / 32767, 0.5, places=3)
        self.assertTrue(os.path.exists(os.path.join(self.out, "tune.wav")))
        self.assertEqual(self.run_tool("--check"), 0)
        with open(path, "w") as f:
            json.dump({"frequency": 661, "duration": 0.05}, f)
        self.assertEqual(self.run_tool("--check"), 1)
        self.assertEqual(self.run_tool(), 0)
        self.assertEqual(self.run_tool("--check"), 0)

    def test_broken_source_fails_the_run_with_its_name(self):
        with open(os.path.join(self.src, "bad.sfx.json"), "w") as f:
            f.write("{ nope")
        with self.assertRaises(synth.SynthError) as caught:
            build_sounds.render(os.path.join(self.src, "bad.sfx.json"))
        self.assertIn("bad.sfx.json:1", str(caught.exception))
        self.assertEqual(self.run_tool(), 1)

    def test_committed_sounds_match_their_sources(self):
        self.assertEqual(build_sounds.main(["--check"]), 0)
        for name, low, high in [("jump", 0.1, 0.5), ("coin", 0.1, 0.6), ("hit", 0.05, 0.5),
                                ("floor_theme", 10, 20)]:
            with self.subTest(name):
                with open(os.path.join(build_sounds.OUT, name + ".wav"), "rb") as f:
                    _, _, _, samples = wavio.decode(f.read())
                self.assertTrue(low <= len(samples) / RATE <= high)
                self.assertLess(max(abs(s) for s in samples), 32767)   # never clipped
                self.assertGreater(math.sqrt(sum(s * s for s in samples) / len(samples)), 500)


if __name__ == "__main__":
    unittest.main()
