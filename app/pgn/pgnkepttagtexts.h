#pragma once
// Tag values that the header's fields cannot give back as written: a Round of "1993", "257",
// "08" or "0.9", an ECO of "E04b". Their text is kept in the items of the header extension,
// which the native database stores with the header, together with the fields it was kept for;
// the writer gives it back in place of the text the fields make while they are unchanged. The
// PlyCount tag of a game read is marked in the extension's long word with the value read, so
// that the writer writes it back (and no PlyCount where the game had none), and so is the form
// of a Date written as a year alone ("1957") or with a month or day of one digit ("1957.3.9").
// An Event, Date or EventDate that the reader filled from another tag is marked too: the
// writer leaves it unknown while it still holds what was filled in.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class GameHeader;

// The tag texts kept in the header extension's items.
class PgnKeptTagTexts {
public:
    // The item code of each kept tag (the code byte of its extension item).
    static constexpr int kRoundCode = 1;
    static constexpr int kEcoCode = 2;
    // Longest text an item keeps.
    static constexpr std::size_t kLongestText = 8;

    // Keeps the Round value when the round and sub-round fields give back another text.
    static void KeepRound(GameHeader& header, std::string_view value);
    // Keeps the ECO value when the ECO word gives back another text.
    static void KeepEco(GameHeader& header, std::string_view value);
    // The Round tag's text: the kept text, else the round and sub-round ("?" for round 0).
    static std::string RoundText(const GameHeader& header);
    // The ECO tag's text: the kept text, else the word's text; empty without an ECO word.
    static std::string EcoText(const GameHeader& header);
    // Marks that the game was read with a PlyCount tag of the value (-1: without one) and a
    // main line of the plies. A value other than the plies is kept while both fit 11 bits.
    static void KeepPlyCount(GameHeader& header, std::int64_t value, int plies);
    // The PlyCount tag's text for a main line of the plies: the value read while the main
    // line has the plies it was read with, else the plies; empty when the game was read
    // without the tag, unless always.
    static std::string PlyCountText(const GameHeader& header, int plies, bool always);
    // Marks the tags the reader filled in: the event title from the site, the event date from
    // the game's year, the game date from the event's year.
    static void MarkFilledTags(GameHeader& header, bool titleFromPlace, bool eventDateFromDate,
                               bool dateFromEventDate);
    // Whether the event title is the site filled in by the reader (and still equal to it).
    static bool IsTitleFromPlace(const GameHeader& header);
    // Whether the event date is the game's year filled in by the reader (and still that).
    static bool IsEventDateFromDate(const GameHeader& header);
    // Whether the game date is the event's year filled in by the reader (and still that).
    static bool IsDateFromEventDate(const GameHeader& header);
    // Marks the team of a side whose name the reader filled from its country, or whose country
    // it found from its name (the extension's first extra word).
    static void MarkFilledTeam(GameHeader& header, bool white, bool nameFromCountry,
                               bool countryFromName);
    // Whether the side's team name is its country's name filled in by the reader.
    static bool IsTeamNameFromCountry(const GameHeader& header, bool white);
    // Whether the side's team country was found by the reader from the team's name.
    static bool IsTeamCountryFromName(const GameHeader& header, bool white);
    // Marks the form of the Date value read.
    static void KeepDateForm(GameHeader& header, std::string_view value);
    // The Date tag's text of the packed date in the form read (PgnDateToText's otherwise).
    static std::string DateText(const GameHeader& header, std::int32_t date);
};
