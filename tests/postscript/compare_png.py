#!/usr/bin/env python3
"""Compares two 8-bit RGB PNG images pixel by pixel, with a small tolerance.

Usage: compare_png.py expected.png actual.png [max differing fraction]
Exits 0 when the sizes agree and few enough pixels differ noticeably.
Only the standard library is used, so the tests need no image package.
"""
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, color, _, _, interlace = header
    if depth != 8 or color != 2 or interlace != 0:
        raise ValueError(path + ": only 8-bit RGB without interlace is read")
    return width, height, unfilter(zlib.decompress(idat), width, height)


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def unfilter(raw, width, height):
    stride, bpp = width * 3, 3
    rows, prev, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = line[i - bpp] if i >= bpp else 0
            up = prev[i]
            upleft = prev[i - bpp] if i >= bpp else 0
            add = (0, left, up, (left + up) // 2, paeth(left, up, upleft))[kind]
            line[i] = (line[i] + add) & 0xFF
        rows.append(line)
        prev = line
    return rows


def main():
    expected, actual = read_png(sys.argv[1]), read_png(sys.argv[2])
    limit = float(sys.argv[3]) if len(sys.argv) > 3 else 0.005
    if expected[:2] != actual[:2]:
        print("size differs: %dx%d against %dx%d" % (expected[:2] + actual[:2]))
        return 1
    width, height = expected[:2]
    differing = 0
    for row_e, row_a in zip(expected[2], actual[2]):
        for x in range(width):
            if max(abs(row_e[3 * x + k] - row_a[3 * x + k]) for k in range(3)) > 64:
                differing += 1
    fraction = differing / float(width * height)
    print("differing pixels: %d of %d" % (differing, width * height))
    return 0 if fraction <= limit else 1


if __name__ == "__main__":
    sys.exit(main())
