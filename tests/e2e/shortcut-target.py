#!/usr/bin/env python3
"""Prints what a Windows shortcut (.lnk, the Shell Link format) starts, one field a line:
target=, arguments=, working-directory=, icon=, show= (the window's show command).

The target is the link's local base path; a field the link lacks prints empty. Exits 1 with a
message when the file is not a shortcut.

Usage: shortcut-target.py <file.lnk>
"""
import struct
import sys

HEADER_SIZE = 0x4C
LINK_CLSID = bytes.fromhex("0114020000000000c000000000000046")
HAS_ID_LIST, HAS_LINK_INFO, IS_UNICODE = 0x1, 0x2, 0x80
# The optional strings, in the order they follow the link info, each behind its flag.
STRINGS = [(0x4, "name"), (0x8, "relative-path"), (0x10, "working-directory"),
           (0x20, "arguments"), (0x40, "icon")]


def c_string(data, offset):
    return data[offset:data.index(b"\0", offset)].decode("cp1252")


def main(path):
    data = open(path, "rb").read()
    if len(data) < HEADER_SIZE or struct.unpack_from("<I", data)[0] != HEADER_SIZE \
            or data[4:20] != LINK_CLSID:
        sys.exit(f"{path}: not a Windows shortcut")
    flags, = struct.unpack_from("<I", data, 0x14)
    show, = struct.unpack_from("<I", data, 0x3C)
    at = HEADER_SIZE
    if flags & HAS_ID_LIST:
        at += 2 + struct.unpack_from("<H", data, at)[0]
    fields = {"target": ""}
    if flags & HAS_LINK_INFO:
        size, header_size, _, _, base_offset = struct.unpack_from("<5I", data, at)
        if header_size >= 0x24:
            unicode_offset, = struct.unpack_from("<I", data, at + 0x1C)
            end = at + unicode_offset
            while data[end:end + 2] != b"\0\0":
                end += 2
            fields["target"] = data[at + unicode_offset:end].decode("utf-16-le")
        elif base_offset:
            fields["target"] = c_string(data, at + base_offset)
        at += size
    for flag, name in STRINGS:
        if flags & flag:
            count, = struct.unpack_from("<H", data, at)
            at += 2
            width = 2 if flags & IS_UNICODE else 1
            raw = data[at:at + count * width]
            # Some writers count the string's terminating NUL too.
            fields[name] = raw.decode("utf-16-le" if width == 2 else "cp1252").rstrip("\0")
            at += count * width
    for name in ("target", "arguments", "working-directory", "icon"):
        print(f"{name}={fields.get(name, '')}")
    print(f"show={show}")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: shortcut-target.py <file.lnk>")
    main(sys.argv[1])
