/*
 * Maps chess variants and opening-book kinds to the fixed texts used for them, and maps extensions
 * and game-file names back to numbers. One table row per variant feeds most lookups, while
 * settings groups and dialog filters keep their own lists. Extension queries go through one
 * private matcher that tells "rtg" (0) from no match (-1); the public functions then fold or shift
 * that number as their callers need.
 */
#include "app/db/database/variantbookkinds.h"

#include "app/core/texts/messagecatalog.h"

#include <array>
#include <cctype>
#include <cstring>
#include <string>

namespace {

// One row per variant 0 to 5.
struct VariantBookTexts {
    const char* bookSuffix;
    const char* fileSuffix;
    const char* folderName;
    const char* pgnName;
    int displayMessage; // 0: none
};

// The row index is the variant number and the lookups rely on it, so rows must not be reordered.
// The suffix and name columns are compared with lowered input, so bookSuffix and pgnName must stay
// in lower case or they would stop matching.
constexpr std::array<VariantBookTexts, 6> kVariantBookRows{{
    {"", "", "", "", 0},
    {"-g", "-Giveaway", "Giveaway Chess", "giveaway", 3081},
    {"-960", "-960", "Chess 960", "chess 960", 3082},
    {"-ouk", "-Ouk", "Ouk Chatrang", "ouk chatrang", 3114},
    {"-t", "-Twin", "Twin Chess", "twins", 3119},
    {"", "", "", "illegal", 0},
}};
constexpr int kVariantBookIllegal = 5;
// The plain message of the rule-less (set-up) variant's name.
constexpr int kVariantBookIllegalMessage = 3611;
constexpr int kVariantBookRtgKind = 4;
constexpr int kFirstVariantBookKind = 13;

// Gives null for a number outside 0 to 5, which the callers turn into an empty text.
const VariantBookTexts* VariantBookRow(int variant) {
    return variant >= 0 && variant < int(kVariantBookRows.size())
               ? &kVariantBookRows[std::size_t(variant)]
               : nullptr;
}

std::string VariantBookLowered(const SString& text) {
    std::string out(text.GetStr(), text.Len());
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes above 127 have where char is signed.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The variant 0 to 4 of a book extension, -1 when it is none.
int VariantOfBookExtensionOrNone(const SString& extension) {
    const std::string lower = VariantBookLowered(extension);
    for (int variant = 0; variant <= 4; ++variant) {
        // The whole text must match, so "RTG-960" gives 2 while "rtg-9" gives -1.
        if (lower == std::string("rtg") + kVariantBookRows[std::size_t(variant)].bookSuffix)
            return variant;
    }
    return -1;
}

// Appends the kind's group to the prefix; a kind without a group leaves the prefix alone.
SString VariantBookGroupName(const char* prefix, int kind) {
    static constexpr std::array<const char*, 5> kRtgGroups{
        {"RTG", "RTG-G", "RTG-960", "RTG-Ouk", "RTG-T"}};
    std::string name = prefix;
    if (kind == 1)
        name += "RZG";
    else if (kind == 3)
        name += "PGN";
    else if (kind == kVariantBookRtgKind)
        name += kRtgGroups[0];
    else if (kind >= kFirstVariantBookKind && kind <= kFirstVariantBookKind + 3)
        name += kRtgGroups[std::size_t(kind - kFirstVariantBookKind + 1)];
    return SString(name.c_str());
}

} // namespace

bool IsRtgBookKind(int kind) {
    return kind == kVariantBookRtgKind ||
           (kind >= kFirstVariantBookKind && kind <= kFirstVariantBookKind + 3);
}

bool IsRtgExtension(const SString& extension) {
    return VariantOfBookExtensionOrNone(extension) >= 0;
}

SString GetVariantBookSuffix(int variant) {
    const VariantBookTexts* row = variant >= 1 && variant <= 4 ? VariantBookRow(variant) : nullptr;
    return row != nullptr ? SString(row->bookSuffix) : SString();
}

SString GetSuffixOfBookExtension(const SString& extension) {
    return GetVariantBookSuffix(GetVariantOfBookExtension(extension));
}

int GetVariantOfBookExtension(const SString& extension) {
    const int variant = VariantOfBookExtensionOrNone(extension);
    // Folds "no match" into 0, so callers can't tell it from plain "rtg" here; IsRtgExtension
    // makes that distinction.
    return variant < 0 ? 0 : variant;
}

int GetBookKindOfExtension(const SString& extension) {
    const int variant = VariantOfBookExtensionOrNone(extension);
    if (variant < 0)
        return 0;
    // The variant forms are numbered in a row from 13, so "rtg-t" (variant 4) becomes 13 + 4 - 1 =
    // 16. Plain "rtg" stands apart as 4.
    return variant == 0 ? kVariantBookRtgKind : kFirstVariantBookKind + variant - 1;
}

int GetBookKindOfExtensionOrRtg(const SString& extension) {
    const int kind = GetBookKindOfExtension(extension);
    return kind == 0 ? kVariantBookRtgKind : kind;
}

SString GetVariantFileSuffix(int variant) {
    const VariantBookTexts* row = VariantBookRow(variant);
    return row != nullptr ? SString(row->fileSuffix) : SString();
}

SString GetVariantName(int variant) {
    const VariantBookTexts* row = VariantBookRow(variant);
    return row != nullptr ? SString(row->folderName) : SString();
}

SString GetVariantPgnName(int variant) {
    const VariantBookTexts* row = VariantBookRow(variant);
    return row != nullptr ? SString(row->pgnName) : SString();
}

int ParseVariantPgnName(const SString& text) {
    const std::string lower = VariantBookLowered(text);
    // Starts at 1 because 0 is the answer for an unknown name. Variant 5 is included here, unlike
    // in the extension lookup.
    for (int variant = 1; variant <= kVariantBookIllegal; ++variant) {
        if (lower == kVariantBookRows[std::size_t(variant)].pgnName)
            return variant;
    }
    return 0;
}

SString GetVariantDisplayName(int variant) {
    // Handled ahead of the table because this name comes from the plain message lookup and its row
    // holds message 0, which would give an empty text.
    if (variant == kVariantBookIllegal)
        return GetPlainMessageText(kVariantBookIllegalMessage);
    const VariantBookTexts* row = VariantBookRow(variant);
    return row != nullptr && row->displayMessage != 0 ? GetMessageText(row->displayMessage)
                                                      : SString();
}

SString GetBookProtocolGroup(int kind) {
    return VariantBookGroupName("Protocol", kind);
}

SString GetBookDescriptionGroup(int kind) {
    return VariantBookGroupName("Descr", kind);
}

// These patterns repeat the extensions of the table by hand, so a new variant form has to be added
// to all three filters as well.
SString GetRtgFilter() {
    return SString("*.rtg;*.rtg-g;*.rtg-960;*.rtg-ouk;*.rtg-t");
}

SString GetAllBookFilter() {
    return SString("*.rzh;*.rzv;*.rzz;*.rtg;*.pgn;*.cip;*.rzf;*.rtg-g;*.rtg-960;*.rtg-ouk;*.rtg-t");
}

// Differs from the full list by leaving out "*.rzv" and "*.rzz".
SString GetOpenBookFilter() {
    return SString("*.rzh;*.rtg;*.pgn;*.cip;*.rzf;*.rtg-g;*.rtg-960;*.rtg-ouk;*.rtg-t");
}
