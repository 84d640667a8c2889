/*
 * Reads the current design's fields through `Design()` and clamps them on the way out, so an
 * out-of-range stored number never reaches the callers of these getters. The setters store values
 * as given, which leaves the clamping here as the only range check. The other methods derive file
 * names, folders and the board's size from the design name, and replace the current design when it
 * is unusable.
 */
#include "app/boards/boarddx/d3designsettings.h"

#include <algorithm>
#include <string>

namespace {

// The ranges a damaged store is clamped to when a value is read.
constexpr std::int32_t kSmallestSquareSize = 20;
constexpr std::int32_t kLargestSquareSize = 220;
constexpr std::int32_t kLargestFieldOfView = 20;
constexpr std::int32_t kLargestKnightAngle = 90;

// Matches substrings, so "turk" also catches a longer name that contains it; case matters.
bool NamesAny(const std::string& name, std::initializer_list<const char*> parts) {
    return std::any_of(parts.begin(), parts.end(),
                       [&](const char* part) { return name.find(part) != std::string::npos; });
}

} // namespace

std::int32_t D3DesignSettings::GetAnimationTime() const {
    // A stored 0 reads as 1 and a stored 12 as 9, while the record keeps its own number.
    return std::clamp(Design().AnimationTime, 1, 9);
}

std::int32_t D3DesignSettings::GetSquareSize() const {
    return std::clamp(Design().SquareSize, kSmallestSquareSize, kLargestSquareSize);
}

std::int32_t D3DesignSettings::GetAmbientLight() const {
    return std::clamp(Design().AmbientLight, 0, 255);
}

std::int32_t D3DesignSettings::GetMirrorLight() const {
    return std::clamp(Design().MirrorLight, 0, 255);
}

std::int32_t D3DesignSettings::GetFieldOfView() const {
    return std::clamp(Design().FieldOfView, 0, kLargestFieldOfView);
}

std::int32_t D3DesignSettings::GetWhiteKnightAngle() const {
    return std::clamp(Design().WhiteKnightAngle, -kLargestKnightAngle, kLargestKnightAngle);
}

std::int32_t D3DesignSettings::GetBlackKnightAngle() const {
    return std::clamp(Design().BlackKnightAngle, -kLargestKnightAngle, kLargestKnightAngle);
}

std::int32_t D3DesignSettings::ClampGamma(std::int32_t value) {
    return std::clamp(value, 0, kMaxGamma);
}

SString D3DesignSettings::GetDesignFileName() const {
    SString name = GetDesignName();
    name += ".rz9";
    return name;
}

SString D3DesignSettings::GetMaterialFolder() const {
    return SString(UsesMaterial9Folder() ? "3d/MATERIAL9" : "3d/MATERIAL");
}

SString D3DesignSettings::GetResolutionName(std::int32_t level) {
    switch (level) {
    case 0:
        return SString("low");
    case 1:
        return SString("standard");
    case 2:
        return SString("high");
    default:
        return SString("?");
    }
}

double D3DesignSettings::GetBoardHalfExtent() const {
    const std::string name(GetDesignName().GetStr());
    const bool narrow = name == "wood" || name == "vexmor" || name == "air";
    return double(narrow ? 11.18f : 11.4f);
}

bool D3DesignSettings::IsDesignKnown() const {
    // Searches the set directly because `Design()` would create the missing record and make the
    // answer true.
    return scenery->Designs().count(std::string(GetDesignName().GetStr())) != 0;
}

void D3DesignSettings::SelectFallbackDesign() {
    // With "mia", "symbol" and "wood" this pass picks "wood"; with only "mia" and "symbol" the
    // second pass picks "symbol".
    for (const auto& [name, record] : scenery->Designs())
        if (!NamesAny(name, {"symbol", "turk", "mia"})) {
            scenery->SetCurrent(SString(name.c_str()));
            return;
        }
    for (const auto& [name, record] : scenery->Designs())
        if (!NamesAny(name, {"turk", "mia"})) {
            scenery->SetCurrent(SString(name.c_str()));
            return;
        }
}
