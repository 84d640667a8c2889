#pragma once
// The pictures of the map drawn by the program itself on magenta, the transparent colour of
// every map picture: the Moon, the three crewed spacecraft and the weather symbols; and the
// 32-bit pixel rows of a bitmap for the shading and the Moon's phase.
#include "framework/draw/bitmap.h"

#include <cstdint>
#include <vector>

// Pixels 0x00RRGGBB, rows top down.
struct MapPixels {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t& At(std::int32_t x, std::int32_t y) { return pixels[std::size_t(y) * width + x]; }
};

// The bitmap's pixels; empty for an empty bitmap.
MapPixels ReadMapPixels(const Bitmap& bitmap);
// A bitmap of the pixels; empty when there are none.
Bitmap WriteMapPixels(const MapPixels& pixels);

// The Moon: a grey disk of 44 by 44 pixels.
Bitmap MakeMoonPicture();
// Craft 0 the station, 1 the shuttle, 2 the Soyuz: 24 by 24 pixels.
Bitmap MakeSpacecraftPicture(int craft);
// The picture of a weather symbol: sky codes 1..23 by day, 24..46 by night, wind codes 49..66
// by direction sector (58 variable), 67..84 their strong-wind variants; 32 by 32 pixels.
Bitmap GetWeatherIconBitmap(std::int32_t symbol);
