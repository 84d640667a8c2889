#include "app/onlinedialogs/admin/rankinfodialog.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/items/pageitems.h"
#include "app/online/memberrank.h"
#include "app/online/models/rankrequirements.h"
#include "app/online/ratings/ratingcategory.h"
#include "framework/draw/font.h"

#include <memory>

namespace {

constexpr std::int32_t kRankLabelText = 1973;
constexpr std::int32_t kNextRankText = 3270;
constexpr std::int32_t kMissingDataLabelText = 3269;
constexpr std::int32_t kLowerBoundText = 3271;
constexpr std::int32_t kUpperBoundText = 3272;
constexpr std::int32_t kRatingNotMetText = 3263;
constexpr std::int32_t kRatedLabelText = 1885;
constexpr std::int32_t kExtraNoteText = 3268;
constexpr std::int32_t kConductLowText = 3266;
constexpr std::int32_t kConductCheckText = 3267;
constexpr std::int32_t kLastNumberText = 3385;
// From this rank code on no further rank is earned by play.
constexpr std::int32_t kHighestEarnedRank = 6;
constexpr std::uint32_t kMinutesGroup = 0x30;
constexpr std::uint32_t kConductGroup = 0x60000;
constexpr std::uint32_t kConductLowBit = 0x40000;
constexpr int kRankRowFontHeight = 15;
constexpr std::int32_t kRankRowWidth = 320;

// A rating category with its two requirement bits.
struct RankCategory {
    std::uint32_t word;
    std::uint32_t lowBit;
    std::uint32_t highBit;
};
constexpr RankCategory kRankCategories[] = {{1, 64, 128}, {2, 256, 512}, {4, 1024, 2048}};

SString RankName(std::int32_t code) {
    return MemberRank(code, 0).GetFullName();
}

SString Labelled(std::int32_t text) {
    return GetPlainMessageText(text) + ": ";
}

} // namespace

RankInfoDialog::RankInfoDialog(const RankRequirements& requirements)
    : VariableHierarchy(SString("RankInfo"), kTitleText) {
    SetCompactStyle();
    AddLine(Labelled(kRankLabelText), RankName(requirements.rank), kHeading);
    if (requirements.rank < kHighestEarnedRank)
        AddRequirements(requirements);
    else
        AddLine(SString(), GetPlainMessageText(kConductCheckText), kDetail);
}

void RankInfoDialog::AddRequirements(const RankRequirements& requirements) {
    const std::uint32_t flags = requirements.flags;
    AddLine(Labelled(kNextRankText), RankName(requirements.rank + 1), kHeading);
    if (flags & RankRequirements::kDataMissing)
        AddLine(Labelled(kMissingDataLabelText), requirements.GetMissingDataText(), kDetail);
    if (flags & kMinutesGroup)
        AddLine(SString(), requirements.GetGamesText(), kDetail);
    if (requirements.hasRatings)
        AddRatingLines(requirements);
    if (flags & kConductGroup)
        AddLine(SString(),
                GetPlainMessageText((flags & kConductLowBit) ? kConductLowText : kConductCheckText),
                kDetail);
    AddLine(Labelled(kLastNumberText), SString(requirements.tail), kDetail);
}

void RankInfoDialog::AddRatingLines(const RankRequirements& requirements) {
    const std::uint32_t flags = requirements.flags;
    bool written = false;
    for (const RankCategory& category : kRankCategories) {
        const bool low = (flags & category.lowBit) != 0;
        const bool high = (flags & category.highBit) != 0;
        if (low == high)
            continue;
        SString text = GetPlainMessageText(low ? kLowerBoundText : kUpperBoundText);
        text += " = ";
        text += low ? requirements.GetLower(category.word) : requirements.GetUpper(category.word);
        AddLine(GetRatingCategoryName(category.word), text, kDetail);
        written = true;
        break;
    }
    if (!requirements.RatingsAccepted() && (flags & kMinutesGroup) == 0)
        AddLine(SString(), GetPlainMessageText(kRatingNotMetText), kDetail);
    else if (!written)
        AddLine(GetPlainMessageText(kRatedLabelText), requirements.GetRatingText(), kDetail);
    if (flags & RankRequirements::kExtraCondition)
        AddLine(SString(), GetPlainMessageText(kExtraNoteText), kDetail);
}

void RankInfoDialog::AddLine(const SString& label, const SString& text, int kind) {
    lines_.push_back({label, text, kind});
    auto row = std::make_unique<TextItem>(label, text, 0);
    if (kind == kHeading) {
        row->font = std::make_unique<Font>(SString("Sans"), kRankRowFontHeight);
        row->font->ChangeWeight(700);
    }
    row->minWidth = kRankRowWidth;
    Add(std::move(row));
}

void ShowRankInfo(const RankRequirements& requirements) {
    RankInfoDialog dialog(requirements);
    dialog.ResetToDefaults();
    dialog.RunDialog();
}
