#!/usr/bin/env python3
"""Rebuilds the save-file fuzzer's seeds (Tests/Fixtures/Saves/corpus) from the
reference files: every reference as an "ok-" seed, plus hand-broken "bad-" seeds
the reader must refuse."""
import os
import shutil

here = os.path.dirname(os.path.abspath(__file__))
saves = os.path.join(here, "..", "..", "Tests", "Fixtures", "Saves")
ref = os.path.join(saves, "reference")
out = os.path.join(saves, "corpus")
os.makedirs(out, exist_ok=True)

for name in sorted(os.listdir(ref)):
    if name.endswith(".dat"):
        shutil.copy(os.path.join(ref, name), os.path.join(out, "ok-" + name))
for name in sorted(os.listdir(os.path.join(ref, "forms"))):
    shutil.copy(os.path.join(ref, "forms", name), os.path.join(out, "ok-typeless-" + name))

good = open(os.path.join(ref, "int-9.dat"), "rb").read()
scene = open(os.path.join(ref, "scene-Floor12.dat"), "rb").read()
hero = open(os.path.join(ref, "record-HeroData.dat"), "rb").read()
header = good[:17]
seeds = {
    "bad-truncated-int.dat": good[:40],
    "bad-trailing.dat": good + b"\x00\x00",
    "bad-huge-string.dat": good[:22] + b"\xff\xff\xff\xff\x0f" + good[27:],
    "bad-wrong-class.dat": good.replace(b"System.Int32", b"System.Int64"),
    # The scene's member names library 9, which no record declares.
    "bad-undeclared-library.dat": scene[:116] + b"\x09" + scene[117:],
    "bad-string-root.dat": header + b"\x06\x01\x00\x00\x00\x03abc\x0b",
    "bad-many-libraries.dat": header
    + b"".join(b"\x0c" + bytes([i, 0, 0, 0]) + b"\x01L" for i in range(2, 12))
    + scene[89:],
    "bad-truncated-hero.dat": hero[:200],
    # gold typed as a float.
    "bad-mistyped-hero.dat": hero[:138] + b"\x0b" + hero[139:],
    # The position refers to object 7, which never comes.
    "bad-dangling-reference.dat": hero[:177] + b"\x07" + hero[178:],
    # A bare primitive root: the float 12.5.
    "ok-primitive-root.dat": header + b"\x08\x0b\x00\x00\x48\x41\x0b",
}
for name, data in seeds.items():
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)
