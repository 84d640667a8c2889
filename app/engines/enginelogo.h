#pragma once
// Engine logos as engine hosting holds them: the bytes of a BMP file, taken from a file beside
// the engine, from the engine library, or drawn from the engine's name. Engine hosting builds
// without any window, so drawing a name goes through a painter that the window side of the
// program installs; without one a name logo stays empty.
#include "framework/base/sstring.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Logo sizes as Engine::GetLogo takes them.
enum EngineLogoSize : int {
    kLogoSmall = 1,
    kLogoLarge = 2,
    kLogoMedium = 3,
};

// The most bytes a logo may have; a larger file or resource gives no logo.
constexpr std::size_t kMaxEngineLogoBytes = 4u << 20;
// The BMP file header: "BM", the 32-bit file size, two reserved words, the pixel offset.
constexpr std::size_t kBmpFileHeaderBytes = 14;

// A logo: the bytes of a BMP file, or nothing.
class EngineLogo {
public:
    EngineLogo() = default;
    // Takes the bytes when they start like a BMP file of at most kMaxEngineLogoBytes whose
    // stated size fits them; otherwise the logo stays empty.
    explicit EngineLogo(std::vector<std::uint8_t> bytes);

    bool IsEmpty() const { return bmp.empty(); }
    const std::vector<std::uint8_t>& Bytes() const { return bmp; }
    bool operator==(const EngineLogo& other) const { return bmp == other.bmp; }

    // The logo of the BMP file at the path; empty when it is missing, too large or no BMP.
    static EngineLogo FromFile(const std::string& path);
    // The logo of a BMP file held in memory whose header states its own size (an engine
    // library's bitmap resource); empty for null or when the stated size is out of bounds.
    static EngineLogo FromResource(const std::uint8_t* data);

private:
    std::vector<std::uint8_t> bmp;
};

// Draws an engine's name into a logo; installed by the window side of the program.
class EngineLogoPainter {
public:
    virtual ~EngineLogoPainter() = default;
    // A width x height logo with the text written into it; empty when the text cannot be
    // made to fit.
    virtual EngineLogo DrawName(const SString& text, int width, int height) = 0;
};

// The painter name logos are drawn with (not owned); null, the default, draws none.
void SetEngineLogoPainter(EngineLogoPainter* painter);
EngineLogoPainter* GetEngineLogoPainter();

// The part of an engine name a name logo shows: the name cut before its first decimal digit
// and the blanks in front of it, unless the digit is its first character.
SString LogoNameText(const SString& name);
