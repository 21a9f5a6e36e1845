"""Checks what the stand-in browser (orvane_recorder) recorded: exactly one start with exactly one
argument, a file URL that names the expected page, which exists, and beside which the page's own
pictures and linked pages exist too, found where the URL's folder says (at least one of each, so
that a page without neighbours does not pass unseen). A start's record is its argument count, its
arguments and whether it leads a session of its own, each ending in a NUL.
Usage: check-browser-record.py <record> <page>"""
import html.parser
import os
import sys
import urllib.parse


class Neighbours(html.parser.HTMLParser):
    """The relative addresses of a page's pictures and of the pages it links to, in-page anchors
    left out."""

    def __init__(self):
        super().__init__()
        self.pictures, self.pages = [], []

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "img" and attrs.get("src"):
            self.pictures.append(attrs["src"])
        elif tag == "a" and attrs.get("href") and not attrs["href"].startswith("#"):
            self.pages.append(attrs["href"])


def missing_neighbours(url, path):
    """What the page at `path` names beside itself that is not found through `url`."""
    neighbours = Neighbours()
    with open(path, encoding="utf-8") as page:
        neighbours.feed(page.read())
    if not neighbours.pictures or not neighbours.pages:
        return [f"the page names no picture or no other page: {neighbours.pictures + neighbours.pages}"]
    missing = []
    for address in neighbours.pictures + neighbours.pages:
        target = urllib.parse.urlsplit(urllib.parse.urljoin(url, address))
        if target.scheme != "file" or not os.path.isfile(urllib.parse.unquote(target.path)):
            missing.append(address)
    return missing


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
    missing = missing_neighbours(url, path)
    if missing:
        return f"beside the page at {url!r} these are not found: {missing}"
    print(url)
    return None


if __name__ == "__main__":
    problem = main(sys.argv[1], sys.argv[2])
    if problem:
        print(problem, file=sys.stderr)
        sys.exit(1)
