"""What the AT-SPI scripts share: the launcher's application and windows on the accessibility bus,
as a screen reader finds them, the tree walked without failing when it changes underneath, and a
wait for something to appear. Imported by the scripts beside it."""
import sys
import time

import pyatspi

APPLICATION = "orvanemenu"


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def note(message):
    print(f"[atspi] {message}", flush=True)


def wait_for(what, find, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        # Asked afresh each time: the client's cache is kept current only by a main loop, which
        # this script does not run.
        pyatspi.Registry.getDesktop(0).clear_cache()
        try:
            found = find()
        except Exception:  # the tree changes under us while windows come and go
            found = None
        if found:
            return found
        time.sleep(0.2)
    fail(f"{what} did not appear within {seconds} s")


def children(node):
    try:
        return [node[index] for index in range(node.childCount)]
    except Exception:
        return []


def states(node):
    return node.getState()


def showing(node):
    return states(node).contains(pyatspi.STATE_SHOWING)


def shown_nodes(node):
    """Every node under `node` that is on the screen, depth first."""
    for child in children(node):
        if child is None or not showing(child):
            continue
        yield child
        yield from shown_nodes(child)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        if app is not None and app.name == APPLICATION:
            return app
    return None


def windows(caption):
    app = application()
    if app is None:
        return []
    return [top for top in children(app) if top is not None and top.name == caption and showing(top)]
