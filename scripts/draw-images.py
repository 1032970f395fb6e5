#!/usr/bin/env python3
"""Draws the program's own lamp pictures and icon as 32x32 ICO files in image/,
and the icon for the desktop (scalable SVG, 48 and 256 pixel PNG) in
packaging/icons/."""
import math
import struct
import sys
import zlib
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


# The program icon on a 32-unit grid: (left, top, right, bottom, colour), each
# drawn over the ones before it. One drawing for the ICO, the SVG and the PNGs.
PROGRAM_ICON = [
    (3, 3, 29, 29, (40, 20, 20)),
    (4, 4, 28, 28, (128, 64, 64)),
    (4, 9, 28, 13, (255, 140, 0)),
    (4, 19, 28, 23, (255, 140, 0)),
]


def program_icon_at(size, samples=4):
    """pixels(x, y) of the program icon at size x size, edges smoothed."""
    def colour_at(u, v):
        found = None
        for left, top, right, bottom, colour in PROGRAM_ICON:
            if left <= u < right and top <= v < bottom:
                found = colour
        return found

    def pixels(x, y):
        hits = []
        for i in range(samples):
            for j in range(samples):
                u = (x + (i + 0.5) / samples) * 32 / size
                v = (y + (j + 0.5) / samples) * 32 / size
                colour = colour_at(u, v)
                if colour:
                    hits.append(colour)
        if not hits:
            return (0, 0, 0, 0)
        alpha = len(hits) / samples ** 2
        rgb = tuple(round(sum(c[k] for c in hits) / len(hits)) for k in range(3))
        return rgb + (round(255 * alpha),)
    return pixels


def program_icon(x, y):
    return program_icon_at(SIZE)(x, y)


def png(size, pixels):
    """An 8-bit RGBA PNG, written without time stamps so that it reproduces."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\x00" + b"".join(bytes(pixels(x, y)) for x in range(size)) for y in range(size))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def svg():
    rects = "\n".join(
        f'  <rect x="{left}" y="{top}" width="{right - left}" height="{bottom - top}" fill="#{r:02x}{g:02x}{b:02x}"/>'
        for left, top, right, bottom, (r, g, b) in PROGRAM_ICON)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">\n'
            f"{rects}\n</svg>\n")


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "image")
    out.mkdir(parents=True, exist_ok=True)
    (out / "OnLamp.ico").write_bytes(ico(lamp((230, 20, 20), (90, 0, 0))))
    (out / "OffLamp.ico").write_bytes(ico(lamp((70, 60, 60), (30, 30, 30))))
    (out / "Program.ico").write_bytes(ico(program_icon))
    icons = out.parent / "packaging" / "icons"
    icons.mkdir(parents=True, exist_ok=True)
    (icons / "org.kx4host.kx4host.svg").write_text(svg())
    for size in (48, 256):
        (icons / f"org.kx4host.kx4host-{size}.png").write_bytes(png(size, program_icon_at(size)))


main()
