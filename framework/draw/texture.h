#pragma once
// Texture: a background that is a plain colour, a gradient or a bitmap, owned outright.
#include "framework/draw/bitmap.h"
#include "framework/draw/color.h"

#include <memory>

class OutputDevice;
class RectGradient;

// A plain colour, a gradient or a bitmap (at most one), optionally drawn centred.
class Texture {
public:
    // Nothing set, not centred.
    Texture();
    // A colour texture.
    Texture(const Color& color);
    // A gradient texture holding a clone of the gradient.
    Texture(const RectGradient& gradient);
    // A bitmap texture sharing the bitmap's image.
    Texture(const Bitmap& bitmap);
    // Copies colour, a new clone of the gradient, a shared bitmap and the centred flag.
    Texture(const Texture& other);
    // As the copy constructor; assignment to itself changes nothing.
    Texture& operator=(const Texture& other);
    // Frees colour, gradient and bitmap.
    ~Texture();

    // Sets a colour, dropping what was set.
    void ChangeColor(const Color& color);
    // Sets a clone of the gradient, dropping what was set.
    void ChangeGradient(const RectGradient& gradient);
    // Sets the bitmap, dropping what was set.
    void ChangeBitmap(const Bitmap& bitmap);

    // The gradient's average colour, else the colour, else white.
    Color GetColor() const;
    // The colour, else the gradient's average colour, else the bitmap's face colour on the
    // device (cached), else white.
    Color GetColor(OutputDevice* device);
    // A shared copy of the bitmap, or an empty bitmap.
    Bitmap GetBitmap() const;
    // The gradient, or none.
    RectGradient* GetPGradient() const { return gradient.get(); }
    // Whether a colour is set.
    bool IsColor() const { return color != nullptr; }
    // Whether a gradient is set.
    bool IsGradient() const { return gradient != nullptr; }
    // Whether a bitmap is set.
    bool IsBMP() const { return bitmap != nullptr; }
    // Whether the bitmap is drawn once, centred, instead of tiled.
    bool IsCenteredBMP() const { return centered; }
    // Sets the centred flag.
    void SetIsCenteredBMP(bool on) { centered = on; }
    // The base, light and dark colours of a 3D edge around the texture.
    void Det3DColors(OutputDevice* device, Color& base, Color& light, Color& dark) const;

private:
    // The average of the bitmap's pixels sampled on a 5 x 5 grid.
    Color GetBMPFaceColor(OutputDevice* device) const;
    void Clear();

    std::unique_ptr<Color> color;
    std::unique_ptr<RectGradient> gradient;
    std::unique_ptr<Bitmap> bitmap;
    bool centered = false;
};
