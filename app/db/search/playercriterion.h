#pragma once
// The player names of a game search: a last-name pattern and a first-name prefix per colour,
// optionally also accepted with the colours exchanged or only for the winner.
#include "framework/base/sstring.h"

#include <cstdint>
#include <optional>

class GameHeader;
class RZPlayer;
class RZStream;

class PlayerCriterion {
public:
    // Flag bits of GetFlags and SetFlags.
    static constexpr std::uint16_t kIgnoreColoursFlag = 1;
    static constexpr std::uint16_t kWinnerOnlyFlag = 2;
    // The flags word the stream stores for a colour without a name.
    static constexpr std::uint16_t kNoNameFlags = 0x7FFF;

    // No names; colours may be exchanged, any result.
    PlayerCriterion() = default;

    // Resets the record and keeps, with its first name, every colour given a non-empty last
    // name; a lower-case ASCII letter at the start of that last name is capitalised.
    void Set(const SString& whiteLast, const SString& whiteFirst, const SString& blackLast,
             const SString& blackFirst, bool ignoreColours, bool winnerOnly);
    // Drops the names; ignoreColours 1, winnerOnly 0.
    void Clear();
    // True when a white or black last name is present.
    bool IsSet() const;
    // The number of colours with a name: 0, 1 or 2.
    int CountNames() const;
    // Fills out with the names of colour 0 (white) or 1 (black); false, out untouched, when
    // the colour has no name.
    bool MakePlayer(int colour, RZPlayer& out) const;
    // Which of the two colours' name patterns one player satisfies.
    struct NameChecks {
        bool white = false; // the player's names fit the white name
        bool black = false; // the player's names fit the black name
    };
    // The name checks of one player (a colour without a name is never fitted).
    NameChecks CheckPlayer(const RZPlayer& player) const;
    // True when the header's players satisfy the names and flags.
    bool Match(const GameHeader& header) const;
    // The same verdict from the name checks of the header's white and black player and the
    // game's result code, so that a search can keep the checks per library player.
    bool MatchChecks(NameChecks whitePlayer, NameChecks blackPlayer, int result) const;
    // Bit 0 ignoreColours, bit 1 winnerOnly.
    std::uint16_t GetFlags() const;
    // Sets both flags from the 2-bit word.
    void SetFlags(std::uint16_t flags);

    // Writes the player block of the mask stream (compact: strings; full: 64-byte texts).
    void Write(RZStream& stream, std::int32_t version, bool compact) const;
    // Reads the player block written by Write; last names are taken as stored. False when a
    // name's stored length is out of range.
    bool Read(RZStream& stream, std::int32_t version, bool compact);
    // Reads the old single-name block (kinds 1 to 3): the name becomes White's last name.
    void ReadSingleName(RZStream& stream, int kind);

    std::optional<SString> whiteLast;  // White's last-name pattern; unset when not searched
    std::optional<SString> whiteFirst; // prefix for White's first name (present with whiteLast)
    std::optional<SString> blackLast;  // pattern for Black's last name
    std::optional<SString> blackFirst; // prefix for Black's first name
    std::uint8_t ignoreColours = 1;    // also accept the names with colours exchanged
    std::uint8_t winnerOnly = 0;       // a named player must have won with that colour
};
