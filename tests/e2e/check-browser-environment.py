"""Checks the environment the stand-in browser (orvane_recorder) was started with against the one
the program was started with (/proc/PID/environ, read while it ran): the browser gets the
player's environment back exactly, whatever the program set for its own Qt while it started (a
platform plug-in, its own plug-ins, another Qt's theme or style set aside), and nothing pointing
into the launcher folder. The named variables, the player's pointers at another Qt, must have
been given to the program, so that the check is not passed by their absence. The recorder writes
each start's entries, each ending in a NUL, and an empty entry after them.
Usage: check-browser-environment.py <recorded environment> <program's environment>
           <launcher folder> [variable...]"""
import sys


def entries(data):
    """The NAME=VALUE entries of one environment block, as a dictionary."""
    result = {}
    for entry in data:
        name, _, value = entry.partition(b"=")
        result[name.decode("utf-8", "replace")] = value
    return result


def main(recorded_path, program_path, launcher, names):
    with open(recorded_path, "rb") as recorded:
        fields = recorded.read().split(b"\0")
    # Each start ends in an empty entry, and the file in the NUL after it.
    if fields[-2:] != [b"", b""]:
        return f"the recorded environment does not end with an empty entry: {fields[-3:]!r}"
    starts = b"\0".join(fields[:-2]).split(b"\0\0")
    if len(starts) != 1:
        return f"expected the environment of one start, recorded {len(starts)}"
    browser = entries(starts[0].split(b"\0") if starts[0] else [])
    with open(program_path, "rb") as given:
        program = entries([entry for entry in given.read().split(b"\0") if entry])

    problems = []
    for name in names:
        if name not in program:
            problems.append(f"the program was not given {name}: the run does not test it")
    folder = launcher.encode("utf-8")
    for name in sorted(set(program) | set(browser)):
        if name not in browser:
            problems.append(f"{name}={program[name]!r} was given to the program, not to the browser")
        elif name not in program:
            into = " (into the launcher folder)" if folder in browser[name] else ""
            problems.append(f"{name}={browser[name]!r}{into} reached the browser, but was not given "
                            "to the program")
        elif browser[name] != program[name]:
            problems.append(f"{name} was {program[name]!r} for the program, {browser[name]!r} for "
                            "the browser")
    if problems:
        return "the browser's environment is not the one the program was given:\n  " + \
            "\n  ".join(problems)
    print(f"the browser got the program's environment back ({len(browser)} variables)")
    return None


if __name__ == "__main__":
    if len(sys.argv) < 4:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    problem = main(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:])
    if problem:
        print(problem, file=sys.stderr)
        sys.exit(1)
