#pragma once
// Nations: the table of the 254 nation numbers with their three-letter codes, catalog symbols
// and message numbers, the value type Nation, the ties between nations and the interface
// languages, and the sorted lists that nation choosers show.
#include "framework/base/sstring.h"

#include <array>
#include <cstdint>

class Color;
class CRectangle;
class OutputDevice;

// One row of the nation table.
struct NationRow {
    const char* code;        // three characters; "---" for row 0
    const char* symbol;      // the countries catalog symbol ("M_NAT_..."), or null
    std::int32_t message;    // the message number of the nation's name, or -1
    const char* englishName; // the name of a row without message number, else null
};

// The number of nations; valid nation numbers are 0 to 253, and 0 means no nation.
inline constexpr int NationCount = 254;
// The number of interface language slots.
inline constexpr int LanguageSlotCount = 18;

// The table of all nations, indexed by nation number.
extern const std::array<NationRow, NationCount> NationTable;

// The message number of the nation's name, or -1 (no number, or a number outside the table).
std::int32_t NationMessageNumber(std::int32_t nation);
// The nation whose row carries the message number and a catalog symbol; 0 when none.
std::int32_t NationFromMessageNumber(std::int32_t number);
// The nation whose symbol equals the text exactly ("M_NAT_" included); 0 when none.
std::int32_t NationFromSymbol(const SString& symbol);
// The nation whose name in any available language equals the text; 0 when none. The
// countries catalogs stay loaded for later calls; an empty text frees them and answers 0.
std::int32_t NationFromAnyLanguageText(const SString& text);
// The nation's name in the interface language without "~" and "&" (numbers outside the table
// are taken as 0); the English name for the historical nations.
SString GetNationText(std::int32_t nation);
// The menu-and-control form of the name of the nation held in the third 32-bit word of the
// record.
SString NationUiText(const std::int32_t* record);
// The first nation whose GetNationText equals the text; 0 when none.
std::int32_t NationFromText(const SString& text);
// The nation whose country name (in the interface language, or its English name) equals the
// text, ignoring ASCII case; 0 when none or for an empty text.
std::int32_t NationFromCountryName(const SString& text);
// False for the five historical nations.
bool IsCurrentNation(std::int32_t nation);
// The first language slot of the nation; 17 when none (nation 0 gives 7).
int LanguageFromNation(std::int32_t nation);
// The nation of the language slot; 0 for a slot outside 0 to 17.
std::int32_t NationOfLanguage(int slot);

// The codes of the first min(capacity, 254) nations into out, sorted ascending.
void SortedNationCodes(SString* out, int capacity, int& count);
// The names of the first min(capacity, 254) nations (without the historical ones when
// currentOnly is set) into out, sorted ascending.
void SortedNationTexts(SString* out, int capacity, int& count, bool currentOnly);
// The index of the nation's code among all sorted codes; 254 when not found.
int PositionInSortedCodes(std::int32_t nation);
// The nation whose code stands at the position of the sorted codes (a negative position
// counts as 0); 254 for a position of 254 or more.
std::int32_t NationAtSortedPosition(int position);

// A nation number as a value.
class Nation {
public:
    // The nation number (0: no nation).
    explicit Nation(std::int32_t nation = 0) : nation_(nation) {}
    // The nation number.
    std::int32_t GetNation() const { return nation_; }
    // The row's code; a number outside the table first becomes 0, so "---" answers.
    SString GetName();
    // Sets the number from a code or one of the code aliases; 0 when unknown.
    void FromName(const SString& code);
    // GetNationText of the number; a number above 253 first becomes 0.
    SString GetText();
    // The names of the current nations (the historical ones left out), sorted, at most
    // capacity of them; the number written.
    static int ListNames(SString* out, int capacity);
    // Erases the rectangle with the background colour and draws the small flag centred in it,
    // clipped to it; nothing for nation 0. (Defined with the flag pictures, where drawing is.)
    void DrawFlag(OutputDevice& device, const CRectangle& rect, const Color& background) const;

private:
    std::int32_t nation_;
};
