#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets into corpus/<target>/.

The examples restate those of the unit tests (reply lines, data files,
program rows); the first bytes of each input choose the case as the target's
comment says. Run it again after adding examples; libFuzzer grows the corpus
in its own working folder, never here.
"""
import struct
from pathlib import Path

HERE = Path(__file__).resolve().parent

REPLIES = [
    b"VER KX4S2AU V1.04 AX:2,1\r",
    b"VER KX4S1A  V1.04 AX:1,0\r",
    b"VER KX4S1AU V1.04 AX:1,1\r",
    b"POS FFFFFFFF,00000010\r",
    b"POS 7FFFFFFF,80000000\r",
    b"POS FFFFFC18,000003E8\r",
    b"POS 0000000G,00000001\r",
    b"SPD 00001000,-0000100\r",
    b"IDC X07\rIDC Y12\rIDC Z01\r",
    b"INR X0000, 0A05\rINR Y08FF, 7F3F\rINR Y8000, 0000\r",
    b"INR X00FF, 0000\rINR X007F, FFFF\rINR Y0000, 3FFE\r",
    b"ERD X408C\rERD Y2000\rERD X0000\rERD Y0000\r",
    b"ERD XZZ00\rERD Z0100\r",
    b"IXR X5,FFFFFFFF\rIXS XE4,2000\rIHS XE6,000A\rIHR X72,00000001\r",
    b"POS 00000005,00000007\n\rSPD 00000001,00000002\r\n",
    b"X" * 60 + b"\rPOS 00000001,00000002\r",
]

DATA_FILE = b"""# KX4S2AU-V2.10 Data File   11-Dec-26  09:05\r
#\r
# Contorl Parameter\r
\r
# X axis\r
# MODE\r
0/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 1/ 0/ 0\r
# HOME SEARCH\r
0/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 0\r
# PARAMETER\r
10/ 400/ 400/ 50/ 10/ 100/ 1000/ 8000/ 10/ 100/ 1000/ 20/ 1000/ 100/ 8388607/ -8388608/ 100/ 1000/ 1000\r
\r
# Y axis\r
# MODE\r
1/ 0/ 1/ 0/ 0/ 0/ 0/ 0/ 1/ 0/ 0\r
# HOME SEARCH\r
1/ 1/ 0/ 2/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 0\r
# PARAMETER\r
10/ 400/ 400/ 50/ 10/ 100/ 1000/ 8000/ 10/ 100/ 1000/ 20/ 1000/ 12.5/ 8388607/ -8388608/ 100/ 1000/ 1\r
\r
# PROGRAM\r
00/ X/ ABS/ 1000/ 1/ 0/ 0/ 0/  Y/ INC/ -500/ 2/ 0/ 0\r
01/ X/ IJP/ 3-5/ / / / /  Y/ TIM/ 1,500/ / / \r
02/ X/ END/ / / / / /  Y/ END/ / / / \r
"""

DATA_FILES = [
    (1, DATA_FILE),
    (0, DATA_FILE.replace(b"KX4S2AU", b"KX4S1A")),
    (1, DATA_FILE.replace(b"1000/ 1000\r", b"1,000.5/ 99999999999\r")),
    (1, DATA_FILE.replace(b"01/ X/ IJP", b"64/ X/ IJP").replace(b"ABS/ 1000", b"ABS/ a")),
    (0xFF, DATA_FILE.replace(b"10/ 400", b"x/ 1e999")),
    (1, b"# KX4S2AU\n# PROGRAM\n" + b"05/ X/ OUT/ 0-1/ / / / / Y/ REP/ 3\n" * 70),
]

# (choice, numerator, denominator, register value, cells)
PROGRAM = [
    (1, 1000, 1000, 0x010003E8, b"ABS\t1000\t1\t0\t0\t0"),
    (1, 1000, 1000, 0x017FFFFF, b"INC\t-8388608\t4\t3\t1\t1"),
    (3, 1000, 1000, 0x00800000, b"INC\t-500\t2\t0\t0"),
    (0, 1000, 1, 0x01000001, b"ABS\t12.345\t1\t1\t1"),
    (0, 3, 7, 0x00000064, b"ABS\t1,000.5\t3\t2\t0"),
    (1, 1000, 1000, 0xF1000000, b"HOM\t\t\t\t1\t1"),
    (1, 1000, 1000, 0xC2030005, b"IJP\t3-5"),
    (1, 1000, 1000, 0xC38A0000, b"OUT\t10-1"),
    (1, 1000, 1000, 0xC40001F4, b"OTP\t0-500"),
    (1, 1000, 1000, 0xC500003F, b"JMP\t63"),
    (1, 1000, 1000, 0xC6FF0000, b"REP\t255"),
    (1, 1000, 1000, 0xC80005DC, b"TIM\t1,500"),
    (1, 1000, 1000, 0xDF000000, b"END"),
    (1, 1000, 1000, 0xC0000000, b"NOP"),
    (1, 1000, 1000, 0xC7000000, b"RPE"),
    (5, 0, 0xFFFF, 0x01FFFFFF, b"ABS\t1e308\t1\t0\t0\t0"),
    (1, 1000, 1000, 0x12345678, b"IJP\t-"),
    (1, 1000, 1000, 0xFFFFFFFF, b""),
]


def write(folder, inputs):
    out = HERE / "corpus" / folder
    out.mkdir(parents=True, exist_ok=True)
    for old in out.glob("seed-*"):
        old.unlink()
    for number, data in enumerate(inputs):
        (out / f"seed-{number:02d}").write_bytes(data)


def main():
    # Reply path: model byte (3 models x all-at-once or 1 to 16 bytes a time), scale byte.
    write("reply_path", [bytes([(i % 3) + 3 * (i % 17), i % 8]) + r for i, r in enumerate(REPLIES)])
    write("data_file", [bytes([choice]) + data for choice, data in DATA_FILES])
    write("program", [struct.pack("<BHHI", c, n, d, v) + cells for c, n, d, v, cells in PROGRAM])


if __name__ == "__main__":
    main()
