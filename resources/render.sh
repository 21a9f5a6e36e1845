#!/bin/sh
# Regenerates every PNG under resources/ from its hand-written SVG source.
# Needs rsvg-convert (librsvg2-bin) and ImageMagick's convert.
#
#   covers/src/volumeN.svg -> covers/volumeN.png        (colour: volume installed)
#                          -> covers/volumeN-grey.png   (washed grey: not installed)
#   banner.svg             -> banner.png
#   steps/src/stepN.svg    -> steps/stepN.png
#   icon/orvane.svg        -> icon/orvane-16.png ... orvane-256.png (the window icon's sizes:
#                             PNG, so that showing a window needs no SVG renderer)
# Every PNG is then stored with unfiltered rows (unfilter-png.py, needs python3): the same pixels,
# decoded in about half the time.
set -eu
cd "$(dirname "$0")"

command -v rsvg-convert >/dev/null || { echo "render.sh: rsvg-convert is missing (apt-get install librsvg2-bin)" >&2; exit 1; }
command -v convert >/dev/null || { echo "render.sh: ImageMagick convert is missing" >&2; exit 1; }

svg() { # source width height output
    rsvg-convert -w "$2" -h "$3" "$1" -o "$4"
}

grey() { # colour-png grey-png
    # Greyscale, then lift the blacks and soften the whites so a cover
    # that is not installed reads as faded next to the colour ones.
    convert "$1" -colorspace Gray +level 28%,94% -strip "$2"
}

# Volume 1 is a little larger than the rest.
svg covers/src/volume1.svg 98 150 covers/volume1.png
for n in 2 3 4 5; do
    svg "covers/src/volume$n.svg" 97 147 "covers/volume$n.png"
done
for n in 1 2 3 4 5; do
    grey "covers/volume$n.png" "covers/volume$n-grey.png"
done

svg banner.svg 306 101 banner.png

for n in 1 2 3; do
    svg "steps/src/step$n.svg" 128 128 "steps/step$n.png"
done

for size in 16 32 48 256; do
    svg icon/orvane.svg "$size" "$size" "icon/orvane-$size.png"
done

python3 unfilter-png.py covers/*.png banner.png steps/*.png icon/*.png

echo "render.sh: all pictures regenerated"
