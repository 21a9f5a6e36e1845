"""Drives a first run and a launch through the accessibility bus alone, as assistive technology
does: each control found by its role and name, "Next >" pressed by its action, the browser path
set through the editable-text interface, volume 1's cover pressed. On every step it checks that
each control a person can operate has a name. Knows nothing of the program but what AT-SPI tells.
Usage: atspi-first-run.py <installer caption> <menu caption> <browser path> <wizard's steps>"""
import sys

import pyatspi

# The shared module beside it is not left compiled in the source tree.
sys.dont_write_bytecode = True
from atspitree import fail, note, shown_nodes, states, wait_for, windows


def find(root, role, name):
    for node in shown_nodes(root):
        if node.getRole() == role and node.name == name:
            return node
    return None


def action_names(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(index) for index in range(action.nActions)]


def press(node, what):
    names = action_names(node)
    if "Press" not in names:
        fail(f"{what} has no press action (actions: {names})")
    if not node.queryAction().doAction(names.index("Press")):
        fail(f"pressing {what} was refused")
    note(f"pressed {what}")


# The parts of a control a reader does not reach on its own: a combo box's list and its text field
# speak through the combo box.
def inside_combo(node):
    parent = node.parent
    return parent is not None and parent.getRole() == pyatspi.ROLE_COMBO_BOX


def expect_named(root, where):
    """Every control on the screen a person can operate, and every picture, has a name."""
    unnamed = []
    for node in shown_nodes(root):
        operable = states(node).contains(pyatspi.STATE_FOCUSABLE) or "Press" in action_names(node)
        picture = node.getRole() == pyatspi.ROLE_IMAGE
        if (operable or picture) and not inside_combo(node) and not node.name:
            unnamed.append(node.getRoleName())
    if unnamed:
        fail(f"{where}: controls without a name: {unnamed}")
    note(f"{where}: every control and picture is named")


def step(wizard, role, name, where):
    """Waits for the step whose control `name` shows, and checks the step's names."""
    control = wait_for(f"{where}'s {name!r}", lambda: find(wizard, role, name), 10)
    expect_named(wizard, where)
    return control


def press_next(wizard, where):
    """Presses the shown "Next >" and returns it."""
    button = wait_for(f"{where}'s shown \"Next >\"",
                      lambda: find(wizard, pyatspi.ROLE_PUSH_BUTTON, "Next >"), 10)
    press(button, f"\"Next >\" on the {where}")
    return button


def press_later_steps(wizard, steps, pressed):
    """The steps after the resolution step, known here by their number alone: each shows a "Next >"
    of its own, in its own step's frame, and names every control. `pressed` is the resolution
    step's "Next >"."""
    for number in range(4, steps + 1):
        where = f"step {number}"
        before = pressed.parent.getIndexInParent()

        def next_of_this_step():
            for node in shown_nodes(wizard):
                if (node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.name == "Next >"
                        and node.parent.getIndexInParent() != before):
                    return node
            return None

        pressed = wait_for(f"{where}'s shown \"Next >\"", next_of_this_step, 10)
        expect_named(wizard, where)
        press(pressed, f"\"Next >\" on the {where}")


def main(installer_caption, menu_caption, browser, steps):
    wizard = wait_for("the wizard", lambda: next(iter(windows(installer_caption)), None), 90)
    note("wizard found")

    step(wizard, pyatspi.ROLE_COMBO_BOX, "Platform", "platform step")
    press_next(wizard, "platform step")

    step(wizard, pyatspi.ROLE_COMBO_BOX, "Browser", "browser step")
    location = find(wizard, pyatspi.ROLE_TEXT, "Browser location")
    if location is None:
        fail("no text box named \"Browser location\"")
    location.queryEditableText().setTextContents(browser)
    typed = location.queryText().getText(0, -1)
    if typed != browser:
        fail(f"the browser location reads {typed!r} after setting {browser!r}")
    note("browser location set")
    press_next(wizard, "browser step")

    resolution = step(wizard, pyatspi.ROLE_TEXT, "Current screen resolution", "resolution step")
    # Qt marks only the boxes of several lines; the instructions box shows the mark is given.
    instructions = find(wizard, pyatspi.ROLE_TEXT, "Additional instructions")
    if instructions is None:
        fail("no text box named \"Additional instructions\"")
    if states(resolution).contains(pyatspi.STATE_MULTI_LINE):
        fail("the resolution box is a text box of several lines")
    if not states(instructions).contains(pyatspi.STATE_MULTI_LINE):
        fail("the instructions box is not marked as a text box of several lines")
    note(f"resolution reads {resolution.queryText().getText(0, -1)!r} on one line")
    pressed = press_next(wizard, "resolution step")
    press_later_steps(wizard, int(steps), pressed)

    # The console bears the same caption as the menu: the menu is the window with the covers.
    def menu_and_cover():
        for menu in windows(menu_caption):
            cover = find(menu, pyatspi.ROLE_PUSH_BUTTON, "Amber Tides, installed")
            if cover is not None:
                return menu, cover
        return None

    menu, cover = wait_for("the menu with volume 1's cover", menu_and_cover, 60)
    expect_named(menu, "menu")
    if find(menu, pyatspi.ROLE_PUSH_BUTTON, "Amber Tides, not installed") is not None:
        fail("the hidden grey cover of volume 1 is reported as showing")
    press(cover, "volume 1's cover")


if __name__ == "__main__":
    main(*sys.argv[1:5])
