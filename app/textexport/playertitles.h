#pragma once
// A player's chess titles in one 16-bit word: champions, the open and the women's titles,
// honorary grandmaster and VIP; its text form and its two numeric codes.
#include <cstdint>
#include <string>

class PlayerTitles {
public:
    static constexpr std::uint16_t kWorldChampion = 0x80;
    static constexpr std::uint16_t kWomenWorldChampion = 0x40;
    static constexpr std::uint16_t kOpenTitle = 0x30;  // 0x10 FM, 0x20 IM, 0x30 GM
    static constexpr std::uint16_t kWomenTitle = 0x0C; // 0x04 WFM, 0x08 WIM, 0x0C WGM
    static constexpr std::uint16_t kHonoraryGrandmaster = 0x02;
    static constexpr std::uint16_t kVip = 0x01;

    explicit PlayerTitles(std::uint16_t word = 0) : word(word) {}
    // The stored word.
    std::uint16_t GetWord() const { return word; }
    // With apply, replaces the word by the value of the code 0 to 16; other codes, or apply
    // false, leave it unchanged.
    void SetFromCode(int code, bool apply);
    // The titles separated by ", ": "WCH, WWCH, GM, HGM, VIP"; empty for none.
    std::string GetText() const;
    // 0 for exactly FM or WFM, 1 for IM or WIM, 2 for GM or WGM; -1 for any other word.
    std::int32_t GetLevel() const;
    // FM for 0, IM for 1, GM for 2; no title for any other level.
    void SetLevel(std::int32_t level);

private:
    std::uint16_t word;
};
