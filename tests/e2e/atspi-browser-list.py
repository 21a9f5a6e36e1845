"""Prints, one a line, the entries of the browser list the wizard shows, as the accessibility bus
(AT-SPI) tells them to a screen reader: the items of the one combo box on the wizard's shown step.
Waits up to 20 s for the step. Usage: atspi-browser-list.py <installer caption>"""
import sys

import pyatspi

# The shared module beside it is not left compiled in the source tree.
sys.dont_write_bytecode = True
from atspitree import children, showing, wait_for, windows


def descendants(node, shown_only):
    for child in children(node):
        if child is None or (shown_only and not showing(child)):
            continue
        yield child
        yield from descendants(child, shown_only)


def browser_list(caption):
    for window in windows(caption):
        combos = [node for node in descendants(window, True)
                  if node.getRole() == pyatspi.ROLE_COMBO_BOX]
        if len(combos) != 1:
            return None
        # The items are in the combo box's list, which shows only while it is open.
        items = [node.name for node in descendants(combos[0], False)
                 if node.getRole() in (pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_MENU_ITEM)]
        return items or None
    return None


if __name__ == "__main__":
    print("\n".join(wait_for("the browser list on the wizard's shown step",
                             lambda: browser_list(sys.argv[1]), 20)))
