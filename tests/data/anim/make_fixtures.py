#!/usr/bin/env python3
"""Writes the tiny pictures and sounds the animation tests load (run from this folder)."""
import struct
import zlib


def png(path, width, height, rgb):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    row = b"\x00" + bytes(rgb) * width
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr)
                + chunk(b"IDAT", zlib.compress(row * height)) + chunk(b"IEND", b""))


def wav(path, samples=64):
    data = b"\x80" * samples
    fmt = struct.pack("<HHIIHH", 1, 1, 22050, 22050, 1, 8)
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
                + b"fmt " + struct.pack("<I", len(fmt)) + fmt
                + b"data" + struct.pack("<I", len(data)) + data)


PICTURES = {
    "f1": (10, 20), "f2": (12, 8), "f3": (6, 6), "f4": (4, 14),
    "head_a": (20, 10), "head_b": (16, 16), "body": (30, 40),
}
for i, (name, size) in enumerate(sorted(PICTURES.items())):
    png(f"animpic/{name}.png", *size, ((40 * i) % 256, 90, 200))
for name in ("punch", "punch2", "glass_squeak"):
    wav(f"{name}.wav")
