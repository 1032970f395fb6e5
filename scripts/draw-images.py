#!/usr/bin/env python3
"""Draws the program's own lamp pictures and icon as 32x32 ICO files in image/."""
import math
import struct
import sys
from pathlib import Path

SIZE = 32


def ico(pixels):
    """pixels: function (x, y) -> (r, g, b, a), y from the top."""
    rows = []
    for y in range(SIZE - 1, -1, -1):  # bottom-up bitmap
        for x in range(SIZE):
            r, g, b, a = pixels(x, y)
            rows.append(struct.pack("BBBB", b, g, r, a))
    xor = b"".join(rows)
    and_mask = b"\x00" * (SIZE * SIZE // 8)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, len(xor) + len(and_mask), 0, 0, 0, 0)
    image = header + xor + and_mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 6 + 16)
    return directory + entry + image


def lamp(core, rim):
    def pixels(x, y):
        d = math.hypot(x - 15.5, y - 15.5)
        if d > 13.5:
            return (0, 0, 0, 0)
        if d > 11.5:
            return rim + (255,)
        glow = max(0.0, 1.0 - math.hypot(x - 12, y - 11) / 14)
        return tuple(min(255, int(c + (255 - c) * glow * 0.6)) for c in core) + (255,)
    return pixels


def program_icon(x, y):
    if 3 <= x <= 28 and 3 <= y <= 28:
        if 3 < x < 28 and 3 < y < 28:
            band = 9 <= y <= 12 or 19 <= y <= 22
            return (255, 140, 0, 255) if band else (128, 64, 64, 255)
        return (40, 20, 20, 255)
    return (0, 0, 0, 0)


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "image")
    out.mkdir(parents=True, exist_ok=True)
    (out / "OnLamp.ico").write_bytes(ico(lamp((230, 20, 20), (90, 0, 0))))
    (out / "OffLamp.ico").write_bytes(ico(lamp((70, 60, 60), (30, 30, 30))))
    (out / "Program.ico").write_bytes(ico(program_icon))


main()
