#!/usr/bin/env bash
# Checks a self-contained Linux launcher folder (scripts/release.sh makes one) the way the dynamic
# loader will use it on a player's desktop: every ELF file in it (the program, the libraries in
# lib/, the plug-ins) finds each library it needs either through its own RUNPATH inside the folder
# or on the desktop baseline (cmake/linux-baseline.txt); the program's RUNPATH is $ORIGIN/lib and
# nothing carries an RPATH, which would come before a player's LD_LIBRARY_PATH; every library
# in lib/ is needed by something; and HarfBuzz and FreeType are both in the folder or neither is.
# Prints each fault and exits 1; prints the newest glibc and C++ runtime (GLIBCXX) symbol versions
# the folder needs: the oldest systems it runs on are those that have both.
#
#   scripts/check-linux-folder.sh <folder>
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

# Each file's dynamic section: whether it has an RPATH, its RUNPATH, and the libraries it needs.
check_file() { # <file> <runpath> <rpath?> <needed...>
    local file=$1 runpath=$2 rpath=$3 name=${1#"$folder"/} library entry dir found
    shift 3
    [[ -z "$rpath" ]] || fault "$name has an RPATH, which would override LD_LIBRARY_PATH; it needs a RUNPATH"
    [[ "$name" != orvanemenu || "$runpath" == '$ORIGIN/lib' ]] ||
        fault "the program's RUNPATH is \"$runpath\", expected \$ORIGIN/lib"
    # The folders the loader searches for this file's own needs, with $ORIGIN as its folder.
    local dirs=()
    IFS=: read -r -a entries <<<"$runpath"
    for entry in "${entries[@]+"${entries[@]}"}"; do
        if [[ "$entry" == '$ORIGIN'* ]]; then
            dirs+=("${file%/*}${entry#'$ORIGIN'}")
        else
            fault "$name's RUNPATH names $entry, outside the folder"
        fi
    done
    for library in "$@"; do
        [[ "$baseline" == *" $library "* ]] && continue
        found=""
        for dir in "${dirs[@]+"${dirs[@]}"}"; do
            [[ -f "$dir/$library" ]] && found=yes && break
        done
        if [[ -n "$found" ]]; then
            needed_anywhere+="$library "
        else
            fault "$name needs $library, which is neither found in the folder through its RUNPATH nor on the baseline"
        fi
    done
}
needed_anywhere=" "
# One readelf a file: given a single file, readelf prints no "File:" header, so the output of one
# readelf for many files cannot be split by file soundly.
for file in "${elf_files[@]+"${elf_files[@]}"}"; do
    dynamic=$(readelf -d --wide "$file" 2>&1) || {
        fault "readelf cannot read ${file#"$folder"/}: $dynamic"
        continue
    }
    runpath="" rpath="" needed=()
    while IFS= read -r line; do
        case "$line" in
        *"(RPATH)"*) rpath=yes ;;
        *"(RUNPATH)"*) runpath=${line##*\[} runpath=${runpath%]} ;;
        *"(NEEDED)"*) library=${line##*\[} needed+=("${library%]}") ;;
        esac
    done <<<"$dynamic"
    check_file "$file" "$runpath" "$rpath" "${needed[@]+"${needed[@]}"}"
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
    [[ "$needed_anywhere" == *" ${library##*/} "* ]] || fault "lib/${library##*/} is needed by nothing"
done
echo "newest glibc symbol version needed: ${newest_glibc:-none}"
echo "newest C++ runtime symbol version needed: ${newest_glibcxx:-none}"
((faults == 0)) || exit 1
