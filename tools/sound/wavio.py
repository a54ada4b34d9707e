"""16-bit mono WAV files at the synthesiser's rate, through the standard wave module."""
import io
import struct
import wave

from synth import RATE


def to_pcm(samples):
    """Clamps -1..1 floats to 16-bit little-endian PCM bytes."""
    return b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in samples)


def encode(samples):
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(to_pcm(samples))
    return buffer.getvalue()


def decode(data):
    """Returns (channels, sample width, rate, list of int samples)."""
    with wave.open(io.BytesIO(data), "rb") as w:
        frames = w.readframes(w.getnframes())
        channels, width, rate = w.getnchannels(), w.getsampwidth(), w.getframerate()
    if width != 2:
        return channels, width, rate, []
    return channels, width, rate, list(struct.unpack("<%dh" % (len(frames) // 2), frames))
