"""Prints, one a line, the entries of the browser list the wizard shows, as the accessibility bus
(AT-SPI) tells them to a screen reader: the items of the one combo box on the wizard's shown step.
Waits up to 20 s for the step. Usage: atspi-browser-list.py <installer caption>"""
import sys
import time

import pyatspi

APPLICATION = "orvanemenu"


def children(node):
    try:
        return [node[index] for index in range(node.childCount)]
    except Exception:
        return []


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def descendants(node, shown_only):
    for child in children(node):
        if child is None or (shown_only and not showing(child)):
            continue
        yield child
        yield from descendants(child, shown_only)


def browser_list(caption):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        if app is None or app.name != APPLICATION:
            continue
        for window in children(app):
            if window is None or window.name != caption or not showing(window):
                continue
            combos = [node for node in descendants(window, True)
                      if node.getRole() == pyatspi.ROLE_COMBO_BOX]
            if len(combos) != 1:
                return None
            # The items are in the combo box's list, which shows only while it is open.
            items = [node.name for node in descendants(combos[0], False)
                     if node.getRole() in (pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_MENU_ITEM)]
            return items or None
    return None


def main(caption):
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        pyatspi.Registry.getDesktop(0).clear_cache()
        try:
            items = browser_list(caption)
        except Exception:  # the tree changes while the step changes
            items = None
        if items:
            print("\n".join(items))
            return None
        time.sleep(0.2)
    return "no browser list on the wizard's shown step within 20 s"


if __name__ == "__main__":
    problem = main(sys.argv[1])
    if problem:
        print(f"FAIL: {problem}", file=sys.stderr)
        sys.exit(1)
