#include "app/onlinedialogs/ratings/ratingdialogfont.h"

#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"

#include <cstring>

namespace {

constexpr int kPixelsPerInch = 96;
constexpr int kPointsPerInch = 72;

} // namespace

SString RatingFontFaceName(RatingFontFace face) {
    const FrameParams* frame = GetFrameSettings();
    switch (face) {
    case RatingFontFace::Serif:
        return frame && frame->timesFace.Len() > 0 ? frame->timesFace : SString("Times New Roman");
    case RatingFontFace::Fixed:
        return frame && frame->Courier.Len() > 0 ? frame->Courier : SString("Courier New");
    case RatingFontFace::SansSerif:
    default:
        return frame && frame->sansSerifFace.Len() > 0 ? frame->sansSerifFace : SString("Arial");
    }
}

void MakeRatingDialogFont(plat::CFont& font, RatingFontFace face, int points, int weight) {
    plat::LOGFONT description;
    description.lfHeight = -(points * kPixelsPerInch / kPointsPerInch);
    description.lfWeight = weight;
    std::strncpy(description.lfFaceName, RatingFontFaceName(face).GetStr(), plat::LF_FACESIZE - 1);
    font.CreateFontIndirect(&description);
}
