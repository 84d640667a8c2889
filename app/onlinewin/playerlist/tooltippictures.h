#pragma once
// The pictures of the player lists' tool tips: the world map on which a player's place is
// marked, the picture shown while a photo is asked for and the one of a player without photo.
// They are drawn by the program at the size the tips reserve for them.
#include "framework/draw/bitmap.h"

// The picture numbers the tips use.
constexpr unsigned kWorldMapPicture = 25102;
constexpr unsigned kPhotoPendingPicture = 25103;
constexpr unsigned kNoPhotoPicture = 25104;

// The picture of the number (one of the three above); an empty bitmap for another number.
Bitmap MakeToolTipPicture(unsigned number);
