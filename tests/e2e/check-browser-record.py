"""Checks what the stand-in browser (orvane_recorder) recorded: exactly one start with exactly one
argument, a file URL that names the expected page, which exists. A start's record is its argument
count, its arguments and whether it leads a session of its own, each ending in a NUL.
Usage: check-browser-record.py <record> <page>"""
import os
import sys
import urllib.parse


def main(record_path, page):
    with open(record_path, "rb") as record:
        fields = record.read().split(b"\0")
    if fields[-1] != b"":
        return f"the record does not end with a NUL: {fields!r}"
    fields = fields[:-1]
    if len(fields) != 3 or fields[0] != b"1" or fields[2] not in (b"own session", b"shared session"):
        return f"expected one start with one argument, recorded {fields!r}"
    url = fields[1].decode("utf-8")
    parts = urllib.parse.urlsplit(url)
    if parts.scheme != "file" or parts.netloc or parts.query or parts.fragment:
        return f"not a plain file URL: {url!r}"
    if " " in url:
        return f"the URL has an unencoded space: {url!r}"
    path = urllib.parse.unquote(parts.path, errors="strict")
    if path != page:
        return f"the URL {url!r} names {path!r}, expected {page!r}"
    if not os.path.isfile(path):
        return f"the URL {url!r} names no existing file"
    print(url)
    return None


if __name__ == "__main__":
    problem = main(sys.argv[1], sys.argv[2])
    if problem:
        print(problem, file=sys.stderr)
        sys.exit(1)
