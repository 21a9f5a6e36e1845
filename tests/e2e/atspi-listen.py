"""Listens on the accessibility bus, as a screen reader does, and writes one line per text
insertion: the name of the text box, a tab, and the inserted text with line breaks shown as \\n.
Also a line for each object that gains the focus: "focus", a tab, its name. Runs until it is
killed. Usage: atspi-listen.py <output file>"""
import sys

import pyatspi


def main(path):
    out = open(path, "w", encoding="utf-8", buffering=1)

    def inserted(event):
        text = str(event.any_data)
        # Qt's text boxes break lines with the Unicode paragraph separator.
        for brk in ("\r", "\n", "\u2029", "\u2028"):
            text = text.replace(brk, "\\n")
        out.write(f"{event.source.name}\t{text}\n")

    def focused(event):
        if event.detail1:
            out.write(f"focus\t{event.source.name}\n")

    pyatspi.Registry.registerEventListener(inserted, "object:text-changed:insert")
    pyatspi.Registry.registerEventListener(focused, "object:state-changed:focused")
    # Ready: the caller may start the program.
    out.write("listening\n")
    pyatspi.Registry.start()


if __name__ == "__main__":
    main(sys.argv[1])
