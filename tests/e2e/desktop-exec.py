"""Prints the command a desktop runs for a menu entry, as a desktop reads its Exec key: the
string escapes undone, the value split into arguments by the entry format's quoting (double quotes,
inside which a backslash takes ", `, $ and \\ literally), %k replaced by the entry's location and
%% by %. Each argument ends in a NUL. Usage: desktop-exec.py <entry file> <entry location>"""
import sys

STRING_ESCAPES = {"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}


def exec_value(path):
    group = None
    with open(path, encoding="utf-8") as entry:
        for line in entry:
            line = line.rstrip("\n")
            if line.startswith("["):
                group = line
            elif group == "[Desktop Entry]" and line.startswith("Exec="):
                return line[len("Exec="):]
    raise ValueError(f"{path} has no Exec key in its [Desktop Entry] group")


def undo_string_escapes(value):
    text, i = [], 0
    while i < len(value):
        if value[i] == "\\" and i + 1 < len(value) and value[i + 1] in STRING_ESCAPES:
            text.append(STRING_ESCAPES[value[i + 1]])
            i += 2
        else:
            text.append(value[i])
            i += 1
    return "".join(text)


def split_command(command, location):
    arguments, current, quoted, started, i = [], [], False, False, 0
    while i < len(command):
        c = command[i]
        if quoted:
            if c == "\\" and i + 1 < len(command) and command[i + 1] in '"`$\\':
                current.append(command[i + 1])
                i += 1
            elif c == '"':
                quoted = False
            else:
                current.append(c)
        elif c == '"':
            quoted = started = True
        elif c == " ":
            if started:
                arguments.append("".join(current))
            current, started = [], False
        elif c == "%" and i + 1 < len(command):
            code = command[i + 1]
            i += 1
            if code == "%":
                current.append("%")
                started = True
            elif code == "k":
                current.append(location)
                started = True
            elif code not in "fFuUick":
                raise ValueError(f"unknown field code %{code}")
        else:
            current.append(c)
            started = True
        i += 1
    if quoted:
        raise ValueError(f"unterminated quote in {command!r}")
    if started:
        arguments.append("".join(current))
    return arguments


if __name__ == "__main__":
    for argument in split_command(undo_string_escapes(exec_value(sys.argv[1])), sys.argv[2]):
        sys.stdout.write(argument + "\0")
