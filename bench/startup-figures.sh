#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Start-up figures of the installed launcher under Xvfb, set beside two minimal Qt programs: an
# empty window (the toolkit's floor) and a window holding one line of green-on-black text in a
# text box of the console's size (the floor for a window that shows text at all). Not a test: it
# prints figures and how they stand against their goals.
#
#   (a) exec until the first window (the launcher's console) is mapped
#   (b) exec until the menu is mapped, less the pauses the start-up sequence makes on purpose
#       (1000 ms per record in the start-up log and 3000 ms before the menu)
#   (c) a click on the first cover until the browser process runs
#   (d) CPU time over 10 s of idling with the menu open, and the resident memory then
#   (a) and (d) are set beside both floors; their goals are ratios to the empty window. (b) and
#   (c) have absolute goals, also shown scaled to the speed of the machine they were set on.
#
# Usage: bench/startup-figures.sh [--release-folder] [build folder]
#   Without a build folder the launcher is built in build-bench/ (Release). With
#   --release-folder, the self-contained release folder is measured beside it in the same run:
#   scripts/release.sh makes the archive in release/ inside the build folder, it is unpacked as a
#   player unpacks it, and both take turns in every measurement; a second table sets (a) and the
#   idle figures of (d) of the two side by side, as ratios to the text window. The figures are
#   medians: of FIRST_RUNS (default 15) starts of each program for (a), which are stopped once
#   their first window is up, and of RUNS (default 3) whole runs for the rest. Other load on the
#   machine shows in the ranges printed beside them, and hardly at all in the CPU time the
#   programs had used by the time their windows were mapped, printed below (a) and (b).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# The private display, a temporary folder and cleanup on exit.
# shellcheck source=../scripts/lib/display.sh
source "$top/scripts/lib/display.sh"
make_workdir
runs=${RUNS:-3}
first_runs=${FIRST_RUNS:-15}

# --- Packages: the launcher's own, Xvfb, and the X11 headers the helpers are built with.
"$top/scripts/deps.sh" run xvfb xauth dbus-daemon libx11-dev libxtst-dev gcc libc6-dev

with_release=""
if [[ "${1:-}" == --release-folder ]]; then
    with_release=yes
    shift
fi

# --- The launcher, installed into a launcher folder with a configuration and a recording browser.
if [[ $# -ge 1 ]]; then
    build=$(cd "$1" && pwd)
else
    build="$top/build-bench"
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANE_BENCHMARKS=OFF >/dev/null
fi
cmake --build "$build" --target orvanemenu orvane_e2e_facts >/dev/null
load_facts "$build"

work=$WORKDIR
bus_pid=""
program_pid=""
watcher=""
started_ns=""
map_line=""
# Run on exit before the display is stopped and the folder removed.
stop_measured() {
    local pid
    for pid in "$program_pid" "$bus_pid"; do
        if [[ -n "$pid" ]]; then
            kill "$pid" 2>/dev/null || true
        fi
    done
    wait "$watcher" 2>/dev/null || true
}

launcher="$work/launcher"
cmake --install "$build" --prefix "$launcher" >/dev/null
# The programs measured, each a launcher folder: the plain install, and the release folder.
measured=(launcher)
declare -A folder_of=([launcher]="$launcher")
if [[ -n "$with_release" ]]; then
    archive=$("$top/scripts/release.sh" "$build/release" 2>"$work/release.log" | tail -n 1) || {
        cat "$work/release.log" >&2
        exit 1
    }
    mkdir "$work/unpacked"
    tar -xJf "$archive" -C "$work/unpacked"
    folder_of[release]="$work/unpacked/$(basename "$archive" .tar.xz)"
    measured+=(release)
fi

helpers="$top/bench/startup"
cc -O2 -Wall -Wextra -o "$work/mapwatch" "$helpers/mapwatch.c" -lX11
cc -O2 -Wall -Wextra -o "$work/xclick" "$helpers/xclick.c" -lXtst -lX11
cc -O2 -Wall -Wextra -static -o "$work/recorder" "$helpers/recorder.c"
for floor in minimalwindow textwindow; do
    # shellcheck disable=SC2046 # pkg-config's flags are meant to split
    c++ -std=c++17 -O2 -fPIC -Wall -Wextra -DMENU_WIDTH="${MENU_SIZE[0]}" \
        -DMENU_HEIGHT="${MENU_SIZE[1]}" -DCONSOLE_WIDTH="${CONSOLE_SIZE[0]}" \
        -DCONSOLE_HEIGHT="${CONSOLE_SIZE[1]}" -o "$work/$floor" "$helpers/$floor.cpp" \
        $(pkg-config --cflags --libs Qt6Widgets)
done

for name in "${measured[@]}"; do
    write_configuration "${folder_of[$name]}/orvanemenu.ini" "$work/recorder"
done

# --- A private display, 1024x768x24, as the end-to-end tests have it.
start_display
on_exit stop_measured
export QT_QPA_PLATFORM=xcb

# A session bus, as every desktop session has. Without one, Qt's accessibility layer spends some
# 10 ms trying to start one the first time a window with child controls is shown: before the map
# for the launcher's console, after it for the childless minimal window.
if [[ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]] && command -v dbus-daemon >/dev/null; then
    bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null)
    DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$bus")
    bus_pid=$(sed -n 2p <<<"$bus")
    export DBUS_SESSION_BUS_ADDRESS
fi

clock_ticks=$(getconf CLK_TCK)

# Waits until the watch output has a line matching the pattern; prints that line. The times come
# from the watcher, so the polling can be slow and stays out of the measured programs' way.
wait_for() {
    local file=$1 pattern=$2 seconds=$3 line
    local deadline=$((SECONDS + seconds))
    while ((SECONDS <= deadline)); do
        line=$(grep -m 1 -E "$pattern" "$file" || true)
        if [[ -n "$line" ]]; then
            echo "$line"
            return 0
        fi
        sleep 0.1
    done
    echo "timed out waiting for '$pattern' in $file" >&2
    cat "$file" >&2
    return 1
}

# CPU time of a process and its threads: the kernel's tick count (utime + stime, in ms), and the
# scheduler's nanosecond sum over the threads for finer resolution.
cpu_ticks_ms() {
    local stat
    stat=$(cat "/proc/$1/stat")
    stat=${stat##*) }
    read -r -a fields <<<"$stat"
    # Fields after the command name start at field 3, so utime (14) and stime (15) are 11 and 12.
    echo $(((fields[11] + fields[12]) * 1000 / clock_ticks))
}
cpu_ns() {
    local total=0 task ns
    for task in /proc/"$1"/task/*/schedstat; do
        read -r ns _ <"$task"
        total=$((total + ns))
    done
    echo "$total"
}
rss_kb() {
    awk '/^VmRSS:/ {print $2}' "/proc/$1/status"
}

# Idles for 10 s after a settling second; appends "cpu-ticks-ms cpu-ns rss-kb" to the file.
measure_idle() {
    local pid=$1 out=$2 ticks0 ns0
    sleep 1
    ticks0=$(cpu_ticks_ms "$pid")
    ns0=$(cpu_ns "$pid")
    sleep 10
    echo "$(($(cpu_ticks_ms "$pid") - ticks0)) $(($(cpu_ns "$pid") - ns0)) $(rss_kb "$pid")" >>"$out"
}

field() { # field <line> <n>: the n-th word of a watch line
    local words
    read -r -a words <<<"$1"
    echo "${words[$2]}"
}

# Starts a program under the watcher and waits for its first window matching the pattern. Sets
# program_pid, watcher, started_ns and map_line (the matching line).
start_watched() {
    local watch=$1 pattern=$2 exec_line
    shift 2
    "$work/mapwatch" "$@" >"$watch" 2>&1 &
    watcher=$!
    exec_line=$(wait_for "$watch" '^exec ' 10)
    program_pid=$(field "$exec_line" 2)
    started_ns=$(field "$exec_line" 1)
    map_line=$(wait_for "$watch" "$pattern" 60)
}

stop_watched() {
    kill "$program_pid" 2>/dev/null || true
    wait "$watcher" || true
    program_pid=""
}

# (a) alone: each program is stopped once its first window is up.
first_window() {
    local name=$1
    shift
    start_watched "$work/$name.watch" '^map ' "$@"
    echo "$(($(field "$map_line" 1) - started_ns)) $(field "$map_line" 4)" >>"$work/$name.a"
    stop_watched
}

# idle_floor <name> <window size> <program>
idle_floor() {
    start_watched "$work/$1.watch" "^map .* $2\\+" "$3"
    measure_idle "$program_pid" "$work/$1.idle"
    stop_watched
}

full_launcher() { # <name>: one of the measured launcher folders
    local name=$1 folder=${folder_of[$1]}
    local watch="$work/$name.watch"
    rm -f "$work/recorder.started" "$folder/orvanemenu.log"
    start_watched "$watch" "^map .* ${MENU_SIZE[0]}x${MENU_SIZE[1]}\\+" "$folder/orvanemenu"
    local exec_ns=$started_ns menu_line=$map_line

    # Each log record is preceded by a break (one or more empty lines); the first line is the
    # date the log was opened.
    local records
    records=$(tr -d '\r' <"$folder/orvanemenu.log" |
        awk 'NR > 1 && $0 == "" && previous != "" {n++} {previous = $0} END {print n + 0}')
    echo "$records" >>"$work/$name.records"
    local paused_ns=$(((records * 1000 + 3000) * 1000000))
    echo "$(($(field "$menu_line" 1) - exec_ns - paused_ns)) $(field "$menu_line" 4)" \
        >>"$work/$name.b"

    measure_idle "$program_pid" "$work/$name.idle"

    # The middle of volume 1's cover.
    local geometry x y click_ns
    geometry=$(field "$menu_line" 3)
    x=$(echo "$geometry" | cut -d+ -f2)
    y=$(echo "$geometry" | cut -d+ -f3)
    click_ns=$("$work/xclick" $((x + MENU_COVER_1[0])) $((y + MENU_COVER_1[1])))
    for _ in $(seq 250); do
        [[ -s "$work/recorder.started" ]] && break
        sleep 0.02
    done
    if [[ ! -s "$work/recorder.started" ]]; then
        echo "the browser was not started after the click" >&2
        return 1
    fi
    local started_ns
    read -r started_ns _ <"$work/recorder.started"
    echo $((started_ns - click_ns)) >>"$work/$name.c"

    # The click starts the menu's countdown, after which the program ends by itself.
    wait_for "$watch" '^exit ' 15 >/dev/null
    wait "$watcher" || true
    program_pid=""
}

# The first start of each reads the libraries from disk; it is not counted.
first_window minimal "$work/minimalwindow"
first_window text "$work/textwindow"
for name in "${measured[@]}"; do
    first_window "$name" "${folder_of[$name]}/orvanemenu"
done
rm -f "$work"/*.a
echo "(a): $first_runs starts of each, taking turns"
for ((i = 1; i <= first_runs; i++)); do
    first_window minimal "$work/minimalwindow"
    first_window text "$work/textwindow"
    for name in "${measured[@]}"; do
        first_window "$name" "${folder_of[$name]}/orvanemenu"
    done
done
for ((i = 1; i <= runs; i++)); do
    echo "Run $i of $runs: both floors idling, then the whole start of ${measured[*]} (about 50 s each)"
    idle_floor minimal "${MENU_SIZE[0]}x${MENU_SIZE[1]}" "$work/minimalwindow"
    idle_floor text "${CONSOLE_SIZE[0]}x${CONSOLE_SIZE[1]}" "$work/textwindow"
    for name in "${measured[@]}"; do
        full_launcher "$name"
    done
done

# --- The table.
median() { # median <file> [column]
    awk -v c="${2:-1}" '{print $c}' "$1" | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'
}
range_ms() { # range_ms <file> [column]: "min-max" in ms
    awk -v c="${2:-1}" '{print $c}' "$1" | sort -n |
        awk '{v[NR] = $1} END {printf "%.1f-%.1f", v[1] / 1e6, v[NR] / 1e6}'
}
ms() { awk -v ns="$1" 'BEGIN {printf "%.1f ms", ns / 1e6}'; }
mb() { awk -v kb="$1" 'BEGIN {printf "%.1f MB", kb / 1024}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
verdict() { awk -v v="$1" -v limit="$2" 'BEGIN {print (v <= limit ? "met" : "MISSED")}'; }

a_launcher=$(median "$work/launcher.a")
a_minimal=$(median "$work/minimal.a")
a_text=$(median "$work/text.a")
a_cpu_launcher=$(median "$work/launcher.a" 2)
a_cpu_minimal=$(median "$work/minimal.a" 2)
a_cpu_text=$(median "$work/text.a" 2)
b=$(median "$work/launcher.b")
b_cpu=$(median "$work/launcher.b" 2)
c=$(median "$work/launcher.c")
cpu_launcher=$(median "$work/launcher.idle" 2)
cpu_minimal=$(median "$work/minimal.idle" 2)
cpu_text=$(median "$work/text.idle" 2)
ticks_launcher=$(median "$work/launcher.idle" 1)
ticks_minimal=$(median "$work/minimal.idle" 1)
ticks_text=$(median "$work/text.idle" 1)
rss_launcher=$(median "$work/launcher.idle" 3)
rss_minimal=$(median "$work/minimal.idle" 3)
rss_text=$(median "$work/text.idle" 3)
records=$(median "$work/launcher.records")

# Columns: the launcher, the empty window and the launcher's ratio to it, the text window and the
# ratio to that; then the goal, the verdict and the launcher's range. Ratio goals are to the
# empty window.
row() { printf '%-38s %9s %9s %5s %9s %5s  %-8s %-7s %s\n' "$@"; }
a_ratio=$(ratio "$a_launcher" "$a_minimal")
rss_ratio=$(ratio "$rss_launcher" "$rss_minimal")
echo
echo "Start-up figures under Xvfb 1024x768x24: medians, launcher's range in ms beside them"
row figure launcher empty ratio text ratio goal verdict range
row "(a) exec to first window mapped" "$(ms "$a_launcher")" "$(ms "$a_minimal")" "$a_ratio" \
    "$(ms "$a_text")" "$(ratio "$a_launcher" "$a_text")" "<= 1.15x" "$(verdict "$a_ratio" 1.15)" \
    "$(range_ms "$work/launcher.a")"
row "    CPU used by then (all threads)" "$(ms "$a_cpu_launcher")" "$(ms "$a_cpu_minimal")" \
    "$(ratio "$a_cpu_launcher" "$a_cpu_minimal")" "$(ms "$a_cpu_text")" \
    "$(ratio "$a_cpu_launcher" "$a_cpu_text")" - - "$(range_ms "$work/launcher.a" 2)"
row "(b) exec to menu, less ${records} s + 3 s" "$(ms "$b")" - - - - "<= 60 ms" \
    "$(verdict "$b" 60000000)" "$(range_ms "$work/launcher.b")"
row "    CPU used by then (all threads)" "$(ms "$b_cpu")" - - - - - - "$(range_ms "$work/launcher.b" 2)"
row "(c) click to browser started" "$(ms "$c")" - - - - "<= 10 ms" "$(verdict "$c" 10000000)" \
    "$(range_ms "$work/launcher.c")"
# The goals of (b) and (c) are absolute, set on a machine where the empty window mapped in
# 18.4 ms. On a slower machine everything takes longer alike, so they are also shown scaled by
# the empty window's time in this run.
reference_ns=18400000
scaled() { awk -v v="$1" -v floor="$a_minimal" -v ref="$reference_ns" 'BEGIN {printf "%.0f", v * ref / floor}'; }
row "    (b) at the goal's machine speed" "$(ms "$(scaled "$b")")" - - - - "<= 60 ms" \
    "$(verdict "$(scaled "$b")" 60000000)" -
row "    (c) at the goal's machine speed" "$(ms "$(scaled "$c")")" - - - - "<= 10 ms" \
    "$(verdict "$(scaled "$c")" 10000000)" -
row "(d) CPU while idle 10 s" "$(ms "$cpu_launcher")" "$(ms "$cpu_minimal")" - "$(ms "$cpu_text")" - \
    "< 10 ms" "$(verdict "$cpu_launcher" 10000000)" "$(range_ms "$work/launcher.idle" 2)"
row "    in clock ticks (utime+stime)" "${ticks_launcher} ms" "${ticks_minimal} ms" - \
    "${ticks_text} ms" - - - -
row "(d) resident memory (VmRSS) while idle" "$(mb "$rss_launcher")" "$(mb "$rss_minimal")" \
    "$rss_ratio" "$(mb "$rss_text")" "$(ratio "$rss_launcher" "$rss_text")" "<= 1.15x" \
    "$(verdict "$rss_ratio" 1.15)" -

[[ -n "$with_release" ]] || exit 0

# --- The plain build and the release folder side by side, against the text window: what the
# release folder adds (its own Qt in lib/, its faces) shows as the gap between the two ratios.
a_release=$(median "$work/release.a")
a_cpu_release=$(median "$work/release.a" 2)
rss_release=$(median "$work/release.idle" 3)
cpu_release=$(median "$work/release.idle" 2)
side() { printf '%-38s %9s %9s %9s %6s %6s %8s  %-11s %s\n' "$@"; }
echo
echo "The plain build beside the release folder, as unpacked, medians; ranges in ms"
side figure build release text build/ release/ release/ "build range" "release range"
side "" "" "" window text text build "" ""
side "(a) exec to first window mapped" "$(ms "$a_launcher")" "$(ms "$a_release")" "$(ms "$a_text")" \
    "$(ratio "$a_launcher" "$a_text")" "$(ratio "$a_release" "$a_text")" \
    "$(ratio "$a_release" "$a_launcher")" "$(range_ms "$work/launcher.a")" "$(range_ms "$work/release.a")"
side "    CPU used by then (all threads)" "$(ms "$a_cpu_launcher")" "$(ms "$a_cpu_release")" \
    "$(ms "$a_cpu_text")" "$(ratio "$a_cpu_launcher" "$a_cpu_text")" \
    "$(ratio "$a_cpu_release" "$a_cpu_text")" "$(ratio "$a_cpu_release" "$a_cpu_launcher")" \
    "$(range_ms "$work/launcher.a" 2)" "$(range_ms "$work/release.a" 2)"
side "(d) resident memory (VmRSS) while idle" "$(mb "$rss_launcher")" "$(mb "$rss_release")" \
    "$(mb "$rss_text")" "$(ratio "$rss_launcher" "$rss_text")" "$(ratio "$rss_release" "$rss_text")" \
    "$(ratio "$rss_release" "$rss_launcher")" - -
side "(d) CPU while idle 10 s" "$(ms "$cpu_launcher")" "$(ms "$cpu_release")" "$(ms "$cpu_text")" \
    - - - "$(range_ms "$work/launcher.idle" 2)" "$(range_ms "$work/release.idle" 2)"
side "(b) exec to menu, less the pauses" "$(ms "$b")" "$(ms "$(median "$work/release.b")")" - - - \
    "$(ratio "$(median "$work/release.b")" "$b")" "$(range_ms "$work/launcher.b")" \
    "$(range_ms "$work/release.b")"
