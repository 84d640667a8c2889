#pragma once
// The block a drag of games or a copy to the clipboard carries under the program's games
// format: a fixed block whose first 32-bit word (little-endian) counts the games it names.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class GamesTransferBlock {
public:
    // Size of the whole block in bytes, and the most games it carries.
    static constexpr std::size_t kSize = 80084;
    static constexpr std::uint32_t kMaxGames = 20000;

    // An empty block (count 0).
    GamesTransferBlock() = default;

    // True when the block carries no game.
    bool IsEmpty() const { return GetCount() == 0; }
    // The number of games the block carries.
    std::uint32_t GetCount() const;
    // Stores the game count (at most kMaxGames).
    void SetCount(std::uint32_t count);
    // Copies the whole block into the handle's memory, allocating a block of kSize bytes when
    // the handle holds none; a null handle does nothing. A second render reuses the memory.
    void RenderToGlobal(std::unique_ptr<std::vector<std::uint8_t>>* handle) const;
    // The bytes of the block.
    const std::array<std::uint8_t, kSize>& GetBytes() const { return bytes; }

private:
    std::array<std::uint8_t, kSize> bytes{};
};
