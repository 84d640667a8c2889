/*
 * Loads the flag file through the base class and rewrites it when it holds fewer than two bits per
 * game.
 */
#include "app/chess/rzgflags.h"

#include "framework/base/direntry.h"

int RzgFlags::Load(const DirEntry& file) {
    const int result = FlagContainer::Load(file);
    if (bitsPerRecord_ >= kBitsPerGame)
        return result;
    FlagContainer converted(kBitsPerGame);
    // One word at one bit per game gives 32 items, however many games exist.
    const std::uint64_t items = std::uint64_t(words_.size()) * 32 / bitsPerRecord_;
    for (std::uint64_t i = 0; i < items; ++i) {
        const auto item = static_cast<std::uint32_t>(i);
        converted.SetBit(item, 0, TestBit(item, 0));
        converted.SetBit(item, 1, true);
    }
    FlagContainer::operator=(converted);
    Save(file);
    return result;
}
