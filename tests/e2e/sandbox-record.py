"""The Flatpak sandbox test's side of the sandboxed stand-in browser (sandbox-browser.c) and of the
document portal.

  wanted <start page> <other volume's page>
      prints the files the browser is to read beside the start page, relative to its folder: the
      pictures and pages the start page names (at least one of each), and the other volume's page.
  shared <record> <launcher folder> <app ID> <own|handed>
      the record must hold exactly one start that took a URL of the launcher folder as the
      document portal shares it (/run/user/UID/doc/ID/<folder's name>/ambertides/start.html,
      percent-encoded), taken as said (its own start, or handed to the instance already running
      by a start that then ended), every wanted file read with the bytes it has outside, and
      nothing written. The portal must hold that document for the launcher folder itself, granted
      to the app to read and no more. Prints the document's ID.
  ordinary <record> <URL>
      exactly one start, its own, with that URL; and the sandbox must not have let it read the
      page (else the test's sandbox is no sandbox).
  add <folder> <app ID>
      shares the folder with the app as the launcher does, by hand; prints the document's ID.
"""
import os
import re
import sys
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
check_browser_record = __import__("check-browser-record")


def fnv1a64(path):
    value = 14695981039346656037
    with open(path, "rb") as data:
        for byte in data.read():
            value = ((value ^ byte) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return f"{value:016x}"


def wanted(start_page, other_page):
    neighbours = check_browser_record.Neighbours()
    with open(start_page, encoding="utf-8") as page:
        neighbours.feed(page.read())
    if not neighbours.pictures or not neighbours.pages:
        raise SystemExit(f"{start_page} names no picture or no other page")
    other = os.path.relpath(other_page, os.path.dirname(start_page))
    return [urllib.parse.unquote(address) for address in neighbours.pictures + neighbours.pages] + [other]


def takes(record_path):
    """The record's entries: each a list of its lines, the first the start or passed line."""
    with open(record_path, encoding="utf-8") as record:
        lines = record.read().splitlines()
    entries, entry = [], []
    for line in lines:
        if line == "end":
            entries.append(entry)
            entry = []
        else:
            entry.append(line)
    if entry:
        raise SystemExit(f"the record ends inside an entry: {entry}")
    return entries


def portal_bus():
    import gi

    gi.require_version("Gio", "2.0")
    from gi.repository import Gio, GLib

    return Gio, GLib, Gio.bus_get_sync(Gio.BusType.SESSION)


def portal_call(method, arguments, fds=None):
    Gio, GLib, bus = portal_bus()
    fd_list = Gio.UnixFDList.new_from_array(fds) if fds else None
    reply, _ = bus.call_with_unix_fd_list_sync(
        "org.freedesktop.portal.Documents", "/org/freedesktop/portal/documents",
        "org.freedesktop.portal.Documents", method, arguments, None, Gio.DBusCallFlags.NONE,
        5000, fd_list)
    return reply.unpack()


def shared(record_path, launcher, app_id, how):
    entries = [[line.split("\t") for line in entry] for entry in takes(record_path)]
    expected = [["start", how]] + ([["passed"]] if how == "handed" else [])
    got = [entry[0][:-1] for entry in entries if entry]
    if got != expected:
        return f"expected the starts {expected}, recorded {got}: {entries}"
    entry = entries[0]
    url = entry[0][-1]
    name = urllib.parse.quote(os.path.basename(launcher))
    match = re.fullmatch(rf"file:///run/user/{os.getuid()}/doc/([0-9a-f]+)/{re.escape(name)}"
                         r"/ambertides/start\.html", url)
    if not match:
        return f"the browser got {url!r}, not the start page in the launcher folder as shared"
    if how == "handed" and entries[1][0] != ["passed", url]:
        return f"the start that handed it over passed {entries[1][0]!r}"
    document = match.group(1)
    inside = f"/run/user/{os.getuid()}/doc/{document}/{os.path.basename(launcher)}/ambertides"
    problems = []
    files = ["start.html"] + wanted(os.path.join(launcher, "ambertides/start.html"),
                                    os.path.join(launcher, "copperorchard/start.html"))
    reads = {line[1]: line for line in entry[1:] if line[0] in ("read", "unread")}
    for relative in files:
        path = os.path.join(inside, relative)
        outside = os.path.join(launcher, "ambertides", relative)
        want = ["read", path, str(os.path.getsize(outside)), fnv1a64(outside)]
        if reads.get(path) != want:
            problems.append(f"{relative}: {reads.get(path, 'not tried')} (expected {want})")
    writes = [line for line in entry[1:] if line[0] in ("wrote", "unwritten")]
    if len(writes) != 2 or any(line[0] == "wrote" for line in writes):
        problems.append(f"the browser wrote, or did not try both writes: {writes}")
    _, GLib, _ = portal_bus()
    path, apps = portal_call("Info", GLib.Variant("(s)", (document,)))
    path = bytes(path).rstrip(b"\0").decode("utf-8")
    if path != launcher:
        problems.append(f"the portal's document {document} is {path!r}, not the launcher folder")
    if apps != {app_id: ["read"]}:
        problems.append(f"the portal's document {document} grants {apps}, expected read to {app_id}")
    if problems:
        return "the sandboxed browser did not get the launcher folder:\n  " + "\n  ".join(problems)
    print(document)
    return None


def ordinary(record_path, url):
    entries = [[line.split("\t") for line in entry] for entry in takes(record_path)]
    if len(entries) != 1 or not entries[0] or entries[0][0] != ["start", "own", url]:
        return f"expected one start of its own with {url!r}, recorded {entries}"
    if entries[0][1][0] != "unread":
        return f"the sandbox let the browser read the launcher folder: {entries[0][1]!r}"
    return None


def add(folder, app_id):
    _, GLib, _ = portal_bus()
    descriptor = os.open(folder, os.O_PATH | os.O_DIRECTORY | os.O_CLOEXEC)
    documents, _ = portal_call("AddFull", GLib.Variant("(ahusas)", ([0], 1 | 2 | 8, app_id, ["read"])),
                               [descriptor])
    print(documents[0])


def main(command, arguments):
    if command == "wanted":
        print("\n".join(wanted(*arguments)))
        return None
    if command == "add":
        return add(*arguments)
    return {"shared": shared, "ordinary": ordinary}[command](*arguments)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    problem = main(sys.argv[1], sys.argv[2:])
    if problem:
        print(problem, file=sys.stderr)
        sys.exit(1)
