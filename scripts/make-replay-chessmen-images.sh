#!/bin/sh
# Draws the 26 board images of the published replay pages into resources/HTML/gif: the empty
# light and dark squares ("w.gif", "b.gif") and each piece on both square colours
# ("wkw.gif" = white king on a light square). Glyphs from DejaVu Sans (Debian fonts-dejavu-core,
# free licence), drawn by ImageMagick's convert.
set -e
out="${1:-resources/HTML/gif}"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
mkdir -p "$out"
light='#F0D9B5'
dark='#B58863'
square() { # colour letter -> colour value
    if [ "$1" = w ]; then echo "$light"; else echo "$dark"; fi
}
for sq in w b; do
    convert -size 40x40 "xc:$(square $sq)" "$out/$sq.gif"
done
glyph() { # piece letter -> solid glyph
    case "$1" in k) echo '♚' ;; q) echo '♛' ;; r) echo '♜' ;; b) echo '♝' ;; n) echo '♞' ;; p) echo '♟' ;; esac
}
for side in w b; do
    if [ $side = w ]; then fill=white; stroke=black; else fill=black; stroke=black; fi
    for piece in k q r b n p; do
        for sq in w b; do
            convert -size 40x40 "xc:$(square $sq)" -font "$font" -pointsize 34 -gravity center \
                -fill "$fill" -stroke "$stroke" -strokewidth 1 -annotate +0+1 "$(glyph $piece)" \
                "$out/$side$piece$sq.gif"
        done
    done
done
