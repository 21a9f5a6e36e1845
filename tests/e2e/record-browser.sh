#!/bin/sh
# Stands in for a browser in the end-to-end tests: appends how it was started to the file named
# by ORVANE_E2E_RECORD (the launcher passes its environment on; the command line is what is under
# test). The record is the argument count and then each argument, every field ending in a NUL, so
# that any argument survives byte for byte and a second start shows as a second record.
[ -n "$ORVANE_E2E_RECORD" ] || exit 2
{
    printf '%s\0' "$#"
    for argument in "$@"; do
        printf '%s\0' "$argument"
    done
} >>"$ORVANE_E2E_RECORD"
