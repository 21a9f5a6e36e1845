# shellcheck shell=bash
# Shared by the scripts and the tests: cleanup on exit, a temporary work folder, stopping a
# started process, running a command as another user, and holding a folder to a file list.
# Sourced, not run: sourcing only defines functions and notes where the source tree is; a script
# calls what it needs.

# Registers a command (a function or program and its arguments, never a string to evaluate) to
# run when the script exits, for any reason. The commands run newest first, each whatever the
# others did; the script's exit status is kept. The first registration installs the EXIT trap,
# and makes an interrupt or a TERM end the script through it.
on_exit() {
    (($#)) || return 1
    if [[ -z "${ON_EXIT_WORDS+set}" ]]; then
        ON_EXIT_WORDS=()
        ON_EXIT_STARTS=()
        trap run_on_exit EXIT
        trap 'exit 130' INT
        trap 'exit 143' TERM
    fi
    # Each registration is its word count followed by its words.
    ON_EXIT_STARTS+=("${#ON_EXIT_WORDS[@]}")
    ON_EXIT_WORDS+=("$#" "$@")
}

run_on_exit() {
    local status=$? i start count
    trap - EXIT
    for ((i = ${#ON_EXIT_STARTS[@]} - 1; i >= 0; --i)); do
        start=${ON_EXIT_STARTS[i]}
        count=${ON_EXIT_WORDS[start]}
        "${ON_EXIT_WORDS[@]:start+1:count}" || true
    done
    exit "$status"
}

# Makes a temporary folder, removed on exit after everything registered later, and sets WORKDIR
# to it. Also marks the moment the run began, for the timings `note` prints.
make_workdir() {
    WORKDIR=$(mktemp -d)
    on_exit rm -rf "$WORKDIR"
    RUN_STARTED=${RUN_STARTED:-$EPOCHREALTIME}
}

# Ends a background process this shell started, if it still runs, and collects it.
stop_process() { # <pid> [signal]
    [[ -n "$1" ]] || return 0
    kill -"${2:-TERM}" "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

# Runs a command as `user` with HOME and XDG_RUNTIME_DIR set to `home`. For another user than the
# one running the script that is through setpriv, with the user's own group and no others.
run_as_user() { # <user> <home> <command...>
    local user=$1 home=$2
    shift 2
    if [[ "$user" == "$(id -un)" ]]; then
        env HOME="$home" XDG_RUNTIME_DIR="$home" "$@"
    else
        setpriv --reuid="$user" --regid="$(id -gn "$user")" --clear-groups \
            env HOME="$home" XDG_RUNTIME_DIR="$home" "$@"
    fi
}

# The source tree this library belongs to, found once as it is sourced, whatever folder the script
# goes to after.
ORVANE_SOURCE_TREE=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# The paths of a file list (one a line, folders ending in /; # comments and blank lines are not
# paths), sorted bytewise. The line @volumes stands for the story volumes that ship: the install
# lays out the source tree's volumes/ whole beside the program, so the line names every folder and
# file under it, and a list never has to name a volume's files itself.
list_entries() { # <list file>...
    local list line
    # File by file: a list's last line is a line even without its line end.
    for list in "$@"; do
        while IFS= read -r line || [[ -n "$line" ]]; do
            case "$line" in
            '#'* | '') ;;
            @volumes)
                [[ -d "$ORVANE_SOURCE_TREE/volumes" ]] ||
                    { echo "list_entries: there is no $ORVANE_SOURCE_TREE/volumes for @volumes" >&2; exit 1; }
                folder_entries "$ORVANE_SOURCE_TREE/volumes"
                ;;
            *) printf '%s\n' "$line" ;;
            esac
        done <"$list"
    done | LC_ALL=C sort
}

# What a folder holds, as a file list names it: every path below it, folders ending in /, sorted
# bytewise. With --top only what is directly in it.
folder_entries() { # [--top] <folder>
    local depth=()
    if [[ "$1" == --top ]]; then
        depth=(-maxdepth 1)
        shift
    fi
    (cd "$1" && find . -mindepth 1 "${depth[@]}" \( -type d -printf '%P/\n' -o -printf '%P\n' \) |
        LC_ALL=C sort)
}

# Compares two sorted path lists; prints how the second differs from the first and returns 1
# when they are not the same.
same_entries() { # <expected paths> <actual paths>
    [[ "$1" == "$2" ]] && return 0
    diff <(printf '%s\n' "$1") <(printf '%s\n' "$2") >&2 || true
    return 1
}

# Holds a folder to file lists: returns 1, after printing the differences (< expected,
# > actual), unless it holds exactly the paths the lists name together.
check_folder_list() { # [--top] <folder> <list file>...
    local only_top=()
    if [[ "$1" == --top ]]; then
        only_top=(--top)
        shift
    fi
    local folder=$1
    shift
    same_entries "$(list_entries "$@")" "$(folder_entries "${only_top[@]}" "$folder")"
}
