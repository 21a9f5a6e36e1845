#!/bin/sh
# Regenerates every PNG under resources/ from its hand-written SVG source, at the pictures' own
# size and at twice that size for screens with a device-pixel ratio of 2 (Qt's "@2x" naming: the
# windows load name@2x.png in place of name.png there).
# Needs rsvg-convert and ImageMagick's convert; scripts/deps.sh installs them.
#
#   covers/src/NAME.svg    -> covers/NAME.png           (colour: volume installed)
#                          -> covers/NAME-grey.png      (washed grey: not installed)
#   banner.svg             -> banner.png
#   steps/src/NAME.svg     -> steps/NAME.png
#   each of these also as ...@2x.png
#   icon/orvane.svg        -> icon/orvane-16.png ... orvane-256.png (the window icon's sizes:
#                             PNG, so that showing a window needs no SVG renderer; 64 and 96 are
#                             the 2x sizes of 32 and 48)
#                          -> icon/orvane.ico (16, 32, 48 and 256: the Windows program's icon)
#   setup-sidebar.svg      -> setup-sidebar.bmp (the Windows setup program's finish page: NSIS
#                             takes a 24-bit BMP only)
# Every PNG is then stored with unfiltered rows (unfilter-png.py, needs python3): the same pixels,
# decoded in about half the time.
set -eu
cd "$(dirname "$0")"

if ! command -v rsvg-convert >/dev/null || ! command -v convert >/dev/null; then
    ../scripts/deps.sh run librsvg2-bin imagemagick
fi

svg() { # source width height output
    rsvg-convert -w "$2" -h "$3" "$1" -o "$4"
}

zoomed() { # source scale output: at the size the SVG gives itself, times scale
    rsvg-convert -z "$2" "$1" -o "$3"
}

grey() { # colour-png grey-png
    # Greyscale, then lift the blacks and soften the whites so a cover
    # that is not installed reads as faded next to the colour ones.
    convert "$1" -colorspace Gray +level 28%,94% -strip "$2"
}

# A picture at its size (scale 1) and twice its size (scale 2, name@2x.png).
for scale in 1 2; do
    suffix=""
    [ "$scale" = 1 ] || suffix="@${scale}x"

    # Every cover and step picture there is, each at the size its SVG gives (volume 1's cover is
    # a little larger than the rest).
    for source in covers/src/*.svg; do
        name=$(basename "$source" .svg)
        zoomed "$source" "$scale" "covers/$name$suffix.png"
        grey "covers/$name$suffix.png" "covers/$name-grey$suffix.png"
    done

    svg banner.svg $((306 * scale)) $((101 * scale)) "banner$suffix.png"

    for source in steps/src/*.svg; do
        zoomed "$source" "$scale" "steps/$(basename "$source" .svg)$suffix.png"
    done
done

for size in 16 32 48 64 96 256; do
    svg icon/orvane.svg "$size" "$size" "icon/orvane-$size.png"
done

python3 unfilter-png.py covers/*.png banner.png steps/*.png icon/*.png

# The Windows program's icon resource: the shell's sizes in one file.
convert icon/orvane-16.png icon/orvane-32.png icon/orvane-48.png icon/orvane-256.png icon/orvane.ico

# The setup program's sidebar, flattened onto its own night blue.
svg setup-sidebar.svg 164 314 setup-sidebar.png
convert setup-sidebar.png -background '#151e46' -flatten -type TrueColor BMP3:setup-sidebar.bmp
rm setup-sidebar.png

echo "render.sh: all pictures regenerated"
