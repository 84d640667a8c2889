#pragma once
// The pictures of the texture library: BMP files made by scripts/make-textures.py at build
// time, found by their resource numbers.

// One picture: its resource number and the bytes of its BMP file.
struct TextureImage {
    int id;
    const unsigned char* data;
    unsigned size;
};

extern const TextureImage kTextureImages[];
extern const int kTextureImageCount;
