#!/usr/bin/env python3
"""Rewrites PNG files in place with every row stored unfiltered, recompressed at zlib level 9.

PNG encoders pick a filter per row (often Paeth) that makes the data compress better; undoing it
is a per-byte step for the decoder. For the launcher's flat artwork unfiltered rows compress as
well or better, and decoding them takes about half the instructions: the window icon is decoded
before the first window can show, the covers before the menu. The pixels and every other chunk
stay exactly as they were.

Usage: unfilter-png.py file.png...   (8-bit, non-interlaced PNGs, as render.sh makes them)
"""
import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
BYTES_PER_PIXEL = {0: 1, 2: 3, 4: 2, 6: 4}  # by colour type: grey, RGB, grey+alpha, RGBA


def chunks(data):
    pos = len(SIGNATURE)
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos : pos + 4])
        yield data[pos + 4 : pos + 8], data[pos + 8 : pos + 8 + length]
        pos += 12 + length


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def unfiltered_rows(filtered, width, height, bpp):
    """The rows' raw bytes, each behind filter type 0."""
    stride = width * bpp
    previous = bytearray(stride)
    out = bytearray()
    pos = 0
    for _ in range(height):
        kind = filtered[pos]
        row = bytearray(filtered[pos + 1 : pos + 1 + stride])
        pos += 1 + stride
        for x in range(stride):
            left = row[x - bpp] if x >= bpp else 0
            up = previous[x]
            up_left = previous[x - bpp] if x >= bpp else 0
            if kind == 1:
                row[x] = (row[x] + left) & 0xFF
            elif kind == 2:
                row[x] = (row[x] + up) & 0xFF
            elif kind == 3:
                row[x] = (row[x] + ((left + up) >> 1)) & 0xFF
            elif kind == 4:
                estimate = left + up - up_left
                by_left, by_up = abs(estimate - left), abs(estimate - up)
                by_up_left = abs(estimate - up_left)
                if by_left <= by_up and by_left <= by_up_left:
                    row[x] = (row[x] + left) & 0xFF
                elif by_up <= by_up_left:
                    row[x] = (row[x] + up) & 0xFF
                else:
                    row[x] = (row[x] + up_left) & 0xFF
            elif kind != 0:
                raise ValueError(f"unknown row filter {kind}")
        out += b"\0" + row
        previous = row
    return bytes(out)


def rewrite(path):
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(SIGNATURE):
        raise ValueError(f"{path}: not a PNG file")
    header = next(body for kind, body in chunks(data) if kind == b"IHDR")
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", header)
    if depth != 8 or interlace != 0 or colour not in BYTES_PER_PIXEL:
        raise ValueError(f"{path}: only 8-bit non-interlaced grey or RGB(A) PNGs are handled")
    compressed = b"".join(body for kind, body in chunks(data) if kind == b"IDAT")
    rows = unfiltered_rows(zlib.decompress(compressed), width, height, BYTES_PER_PIXEL[colour])

    # The image data takes the place of the first IDAT chunk; all other chunks keep their order.
    out = bytearray(SIGNATURE)
    for kind, body in chunks(data):
        if kind != b"IDAT":
            out += chunk(kind, body)
        elif compressed is not None:
            out += chunk(b"IDAT", zlib.compress(rows, 9))
            compressed = None
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    for name in sys.argv[1:]:
        rewrite(name)
