"""Checks that the focus a listener heard (atspi-listen.py's "focus" lines) reached the named
controls in the given order; other focus changes may come between them.
Usage: heard-in-order.py <listener output> <name>..."""
import sys


def main(path, expected):
    with open(path, encoding="utf-8") as lines:
        heard = [line.rstrip("\n").split("\t", 1)[1] for line in lines if line.startswith("focus\t")]
    position = 0
    for name in heard:
        if position < len(expected) and name == expected[position]:
            position += 1
    if position < len(expected):
        print(f"after {expected[:position]} the focus never reached {expected[position]!r}; "
              f"heard: {heard}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2:]))
