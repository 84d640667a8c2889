#!/bin/sh
# Draws the pictures of the about boxes and the tip of the day with ImageMagick: the program's
# logo (bitmaps/1404.bmp, the framework's about box; bitmaps/5127.bmp, the product's) and the
# light of the tip's heading band (bitmaps/1314.bmp). Run from the repository's top folder.
set -e
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
for id in 1404 5127; do
    convert -size 220x64 xc:'#f4ecd8' -font "$font" -pointsize 30 -fill '#6b4423' \
        -gravity center -annotate 0 Ardenix -type TrueColor BMP3:resources/bitmaps/$id.bmp
done
convert -size 40x40 xc:white -fill '#f5c542' -stroke '#8a6d1c' -strokewidth 2 \
    -draw 'circle 20,17 20,5' -fill '#8a6d1c' -draw 'rectangle 15,30 25,36' \
    -type TrueColor BMP3:resources/bitmaps/1314.bmp
