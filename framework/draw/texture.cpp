/*
 * Holds a background as up to three owned parts and answers with one colour for it whichever part
 * is set. The Change methods empty all three before setting one. GetColor with a device may add a
 * colour beside a bitmap as a cache, so a set colour does not rule out a bitmap. Det3DColors
 * therefore looks at the bitmap first and samples it afresh.
 */
#include "framework/draw/texture.h"

#include "framework/draw/gradient.h"

Texture::Texture() = default;

Texture::Texture(const Color& color) : color(std::make_unique<Color>(color)) {}

Texture::Texture(const RectGradient& gradient) : gradient(gradient.Clone()) {}

Texture::Texture(const Bitmap& bitmap) : bitmap(std::make_unique<Bitmap>(bitmap)) {}

Texture::Texture(const Texture& other) {
    *this = other;
}

Texture& Texture::operator=(const Texture& other) {
    if (this == &other)
        return *this;
    color = other.color ? std::make_unique<Color>(*other.color) : nullptr;
    gradient.reset(other.gradient ? other.gradient->Clone() : nullptr);
    bitmap = other.bitmap ? std::make_unique<Bitmap>(*other.bitmap) : nullptr;
    centered = other.centered;
    return *this;
}

// Defined here because destroying the gradient pointer needs the full RectGradient type, which the
// header only declares.
Texture::~Texture() = default;

// Also drops a face colour cached by GetColor, so a new bitmap is never answered with the old
// one's colour. The centred flag is kept.
void Texture::Clear() {
    color.reset();
    gradient.reset();
    bitmap.reset();
}

void Texture::ChangeColor(const Color& newColor) {
    Clear();
    color = std::make_unique<Color>(newColor);
}

void Texture::ChangeGradient(const RectGradient& newGradient) {
    Clear();
    gradient.reset(newGradient.Clone());
}

void Texture::ChangeBitmap(const Bitmap& newBitmap) {
    Clear();
    bitmap = std::make_unique<Bitmap>(newBitmap);
}

// Cannot sample a bitmap: a bitmap texture gives the default colour until the overload with a
// device has cached its face colour.
Color Texture::GetColor() const {
    if (gradient)
        return gradient->GetAverageColor();
    if (color)
        return *color;
    return Color();
}

Color Texture::GetColor(OutputDevice* device) {
    if (color)
        return *color;
    if (gradient)
        return gradient->GetAverageColor();
    if (bitmap) {
        // Kept in the colour member, so later calls return above without sampling. From here on
        // IsColor and IsBMP are both true, and copies take the cached colour along.
        color = std::make_unique<Color>(GetBMPFaceColor(device));
        return *color;
    }
    return Color();
}

Bitmap Texture::GetBitmap() const {
    return bitmap ? *bitmap : Bitmap();
}

void Texture::Det3DColors(OutputDevice* device, Color& base, Color& light, Color& dark) const {
    if (bitmap)
        base = GetBMPFaceColor(device);
    else if (color)
        base = *color;
    else if (gradient)
        base = gradient->GetAverageColor();
    else
        base = Color(0ul);
    // Fractions are cut off: a channel of 100 gives 140 in the light colour and 55 in the dark
    // one.
    auto scaled = [&](double f) {
        return Color(unsigned(base.GetRed() * f), unsigned(base.GetGreen() * f),
                     unsigned(base.GetBlue() * f));
    };
    light = scaled(1.4);
    dark = scaled(0.55);
}

// Samples the pixels at x = 0, w/5, 2(w/5), ... and y likewise; a bitmap narrower or lower
// than 5 pixels is sampled at every pixel of that side.
Color Texture::GetBMPFaceColor(OutputDevice* device) const {
    Size size = bitmap->GetSize();
    plat::HBITMAP pixels =
        bitmap->GetPGdiplusBitmap() ? bitmap->GetPGdiplusBitmap() : bitmap->GetHBitmap();
    // Past this check both loops run at least once, so the division by samples at the end never
    // meets zero.
    if (size.Width() <= 0 || size.Height() <= 0 || pixels == nullptr)
        return Color(0ul);
    // Whole-number division can give more than five columns: a width of 10 steps by 2 and reads 5,
    // 12 steps by 2 and reads 6, and 9 steps by 1 and reads all 9. The minimum of 1 keeps the loop
    // advancing on narrow bitmaps.
    int stepX = std::max(size.Width() / 5, 1);
    int stepY = std::max(size.Height() / 5, 1);
    unsigned long long red = 0, green = 0, blue = 0, samples = 0;
    for (int y = 0; y < size.Height(); y += stepY) {
        for (int x = 0; x < size.Width(); x += stepX) {
            Color c(static_cast<unsigned long>(plat::GetBitmapPixel(pixels, x, y)));
            red += c.GetRed();
            green += c.GetGreen();
            blue += c.GetBlue();
            ++samples;
        }
    }
    return Color(unsigned(red / samples), unsigned(green / samples), unsigned(blue / samples));
}
