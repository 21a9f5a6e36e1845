#!/usr/bin/env bash
# Checks a self-contained Linux launcher folder (scripts/release.sh makes one) the way the dynamic
# loader will use it on a player's desktop. The program and each plug-in find each library they
# need through their own RUNPATH inside the folder or on the desktop baseline
# (cmake/linux-baseline.txt). A library in lib/ finds each of its own needs on the baseline,
# through a RUNPATH of its own, or loaded already: named by the program or plug-in that loads it,
# which the loader maps before it looks at any library's needs (the folder's libraries carry no
# RUNPATH: cmake/gather-linux-folder.cmake). The program's RUNPATH is $ORIGIN/lib and nothing
# carries an RPATH, which would come before a player's LD_LIBRARY_PATH; every library in lib/ is
# loaded by the program or a plug-in; and HarfBuzz and FreeType are both in the folder or neither
# is.
# Prints each fault and exits 1; prints the newest glibc and C++ runtime (GLIBCXX) symbol versions
# the folder needs: the oldest systems it runs on are those that have both.
#
#   scripts/check-linux-folder.sh <folder>
# shellcheck disable=SC2016 # $ORIGIN is the loader's own, matched as it is written
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
(($# == 1)) || {
    echo "usage: $0 <folder>" >&2
    exit 2
}
folder=$(cd "$1" && pwd)
faults=0
fault() {
    echo "FAIL: $*" >&2
    faults=$((faults + 1))
}

baseline=" $(sed -e '/^#/d' -e '/^[[:space:]]*$/d' -e 's/[[:space:]].*//' "$top/cmake/linux-baseline.txt" |
    paste -sd ' ') "
[[ -x "$folder/orvanemenu" ]] || fault "there is no program orvanemenu"

# Every ELF file, known by its first bytes.
elf_files=()
while IFS= read -r -d '' file; do
    magic=""
    LC_ALL=C IFS= read -r -n 4 magic <"$file" 2>/dev/null || true
    [[ "$magic" == $'\x7fELF' ]] && elf_files+=("$file")
done < <(find "$folder" -type f -print0 | sort -z)
((${#elf_files[@]})) || fault "the folder holds no program or library"

# Each file's dynamic section, kept by its path in the folder: its RUNPATH and the libraries it
# needs, in order.
declare -A runpath_of needed_of
# The folder where the loader finds <library> for <file>, through the file's RUNPATH; nothing if
# it does not.
found_through_runpath() { # <file> <library>
    local file=$1 library=$2 entry entries
    IFS=: read -r -a entries <<<"${runpath_of[$file]}"
    for entry in "${entries[@]+"${entries[@]}"}"; do
        if [[ "$entry" == '$ORIGIN'* && -f "${file%/*}${entry#'$ORIGIN'}/$library" ]]; then
            realpath -m "${file%/*}${entry#'$ORIGIN'}/$library"
            return
        fi
    done
}
# One readelf a file: given a single file, readelf prints no "File:" header, so the output of one
# readelf for many files cannot be split by file soundly.
readable_files=()
for file in "${elf_files[@]+"${elf_files[@]}"}"; do
    name=${file#"$folder"/}
    dynamic=$(readelf -d --wide "$file" 2>&1) || {
        fault "readelf cannot read $name: $dynamic"
        continue
    }
    runpath="" rpath="" needed=""
    while IFS= read -r line; do
        case "$line" in
        *"(RPATH)"*) rpath=yes ;;
        *"(RUNPATH)"*) runpath=${line##*\[} runpath=${runpath%]} ;;
        *"(NEEDED)"*) library=${line##*\[} needed+="${library%]} " ;;
        esac
    done <<<"$dynamic"
    [[ -z "$rpath" ]] || fault "$name has an RPATH, which would override LD_LIBRARY_PATH; it needs a RUNPATH"
    [[ "$name" != orvanemenu || "$runpath" == '$ORIGIN/lib' ]] ||
        fault "the program's RUNPATH is \"$runpath\", expected \$ORIGIN/lib"
    IFS=: read -r -a entries <<<"$runpath"
    for entry in "${entries[@]+"${entries[@]}"}"; do
        [[ "$entry" == '$ORIGIN'* ]] || fault "$name's RUNPATH names $entry, outside the folder"
    done
    runpath_of[$file]=$runpath
    needed_of[$file]=$needed
    readable_files+=("$file")
done

# From the program and each plug-in (every ELF file outside lib/), what the loader loads: the
# file's own needs, found through its RUNPATH; then, breadth first, each loaded library's needs,
# found through its own RUNPATH or among those the program or plug-in named and found.
loaded_anywhere=" "
reported=" "
for root in "${readable_files[@]+"${readable_files[@]}"}"; do
    [[ "$root" != "$folder"/lib/* ]] || continue
    root_name=${root#"$folder"/}
    declare -A named=()
    queue=()
    for library in ${needed_of[$root]}; do
        [[ "$baseline" == *" $library "* ]] && continue
        found=$(found_through_runpath "$root" "$library")
        if [[ -n "$found" ]]; then
            named[$library]=$found
            queue+=("$found")
        else
            fault "$root_name needs $library, which is neither found in the folder through its RUNPATH nor on the baseline"
        fi
    done
    declare -A visited=()
    while ((${#queue[@]})); do
        file=${queue[0]}
        queue=("${queue[@]:1}")
        [[ -z "${visited[$file]:-}" ]] || continue
        visited[$file]=yes
        loaded_anywhere+="$file "
        # A library outside the folder's readable ELF files (one readelf could not read) has no
        # entry; its fault is reported already.
        [[ -n "${needed_of[$file]+set}" ]] || continue
        for library in ${needed_of[$file]}; do
            [[ "$baseline" == *" $library "* ]] && continue
            found=$(found_through_runpath "$file" "$library")
            [[ -n "$found" ]] || found=${named[$library]:-}
            if [[ -n "$found" ]]; then
                queue+=("$found")
            elif [[ "$reported" != *" ${file#"$folder"/}>$library "* ]]; then
                reported+="${file#"$folder"/}>$library "
                fault "${file#"$folder"/} needs $library, which is neither found in the folder through its RUNPATH, nor named by $root_name that loads it, nor on the baseline"
            fi
        done
    done
    unset named visited
done
newest_glibc="" newest_glibcxx=""
if ((${#elf_files[@]})); then
    versions=$(readelf -V --wide "${elf_files[@]}")
    newest_glibc=$(grep -o 'GLIBC_[0-9][0-9.]*' <<<"$versions" | sort -uV | tail -n 1 || true)
    newest_glibcxx=$(grep -o 'GLIBCXX_[0-9][0-9.]*' <<<"$versions" | sort -uV | tail -n 1 || true)
fi

# HarfBuzz and FreeType call each other (a FreeType built with HarfBuzz, as some distributions
# build it, shapes through it): one in the folder and the other from the system would bind the
# system's library to the folder's, of another version.
for pair in "libharfbuzz.so.0 libfreetype.so.6" "libfreetype.so.6 libharfbuzz.so.0"; do
    read -r one other <<<"$pair"
    [[ ! -e "$folder/lib/$one" || -e "$folder/lib/$other" ]] ||
        fault "the folder carries lib/$one without lib/$other: the two must come from one place"
done

# A library that nothing loads is dead weight, or a sign that what the folder was made from changed.
for library in "$folder"/lib/*; do
    [[ -e "$library" ]] || continue
    [[ "$loaded_anywhere" == *" $(realpath -m "$library") "* ]] ||
        fault "lib/${library##*/} is needed by nothing"
done
echo "newest glibc symbol version needed: ${newest_glibc:-none}"
echo "newest C++ runtime symbol version needed: ${newest_glibcxx:-none}"
((faults == 0)) || exit 1
