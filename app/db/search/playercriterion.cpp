#include "app/db/search/playercriterion.h"

#include "app/chess/gameheader.h"
#include "app/chess/rzplayer.h"
#include "app/core/data/rzstream.h"
#include "app/db/search/masktext.h"
#include "app/db/search/wildcardmatch.h"

#include <string>
#include <string_view>

namespace {

// The placeholder name of a colour without a name in the full stream form.
constexpr const char* kNoNameText = "RZ7Player";
// Result codes of a game header.
constexpr int kBlackWon = 0;
constexpr int kWhiteWon = 2;

std::string_view TextView(const SString& text) {
    return std::string_view(text.GetStr(), text.Len());
}

// The last name with its first character raised when it is a letter a to z.
SString CapitalisedName(const SString& name) {
    std::string text(TextView(name));
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return SString(text.c_str());
}

// The pattern's last name must occur in the player's last name; a non-empty first-name
// pattern must begin the player's first name.
bool NameCheck(const SString& last, const std::optional<SString>& first, const RZPlayer& player) {
    const std::string_view pattern = TextView(last).substr(0, kMaxWildcardPattern);
    if (WildcardMatch(TextView(player.LastName), pattern) == 0)
        return false;
    if (!first || first->Len() == 0)
        return true;
    return player.FirstName.Len() != 0 && TextView(player.FirstName).starts_with(TextView(*first));
}

// One colour's verdict for a header player: true without a name for the colour; otherwise the
// player must fit the name and, with winnerOnly, the game must have ended with the result that
// names that player the winner.
bool ColourHolds(bool named, bool fits, bool winnerOnly, int result, int winningResult) {
    if (!named)
        return true;
    return fits && (!winnerOnly || result == winningResult);
}

void WriteColour(RZStream& stream, const std::optional<SString>& last,
                 const std::optional<SString>& first, std::uint16_t flags, bool compact) {
    const bool named = last.has_value();
    const SString lastText = named ? *last : SString(compact ? "" : kNoNameText);
    const SString firstText =
        named ? first.value_or(SString()) : SString(compact ? "" : kNoNameText);
    const std::uint16_t stored = named ? flags : PlayerCriterion::kNoNameFlags;
    if (compact)
        stream.WriteString(lastText);
    else
        WriteText64(stream, lastText);
    stream.WriteShortBE(static_cast<std::int16_t>(stored));
    if (compact)
        stream.WriteString(firstText);
    else
        WriteText64(stream, firstText);
    stream.WriteShortBE(static_cast<std::int16_t>(stored));
}

} // namespace

void PlayerCriterion::Set(const SString& whiteLastName, const SString& whiteFirstName,
                          const SString& blackLastName, const SString& blackFirstName, bool ignore,
                          bool winner) {
    Clear();
    if (whiteLastName.Len() != 0) {
        whiteLast = CapitalisedName(whiteLastName);
        whiteFirst = whiteFirstName;
    }
    if (blackLastName.Len() != 0) {
        blackLast = CapitalisedName(blackLastName);
        blackFirst = blackFirstName;
    }
    ignoreColours = ignore ? 1 : 0;
    winnerOnly = winner ? 1 : 0;
}

void PlayerCriterion::Clear() {
    whiteLast.reset();
    whiteFirst.reset();
    blackLast.reset();
    blackFirst.reset();
    ignoreColours = 1;
    winnerOnly = 0;
}

bool PlayerCriterion::IsSet() const {
    return whiteLast.has_value() || blackLast.has_value();
}

int PlayerCriterion::CountNames() const {
    return (whiteLast ? 1 : 0) + (blackLast ? 1 : 0);
}

bool PlayerCriterion::MakePlayer(int colour, RZPlayer& out) const {
    const std::optional<SString>& last = colour == 0 ? whiteLast : blackLast;
    const std::optional<SString>& first = colour == 0 ? whiteFirst : blackFirst;
    if (!last)
        return false;
    out = RZPlayer(*last, first.value_or(SString()));
    return true;
}

PlayerCriterion::NameChecks PlayerCriterion::CheckPlayer(const RZPlayer& player) const {
    NameChecks checks;
    checks.white = whiteLast && NameCheck(*whiteLast, whiteFirst, player);
    checks.black = blackLast && NameCheck(*blackLast, blackFirst, player);
    return checks;
}

bool PlayerCriterion::Match(const GameHeader& header) const {
    return MatchChecks(CheckPlayer(header.whitePlayer), CheckPlayer(header.blackPlayer),
                       header.GetResult());
}

bool PlayerCriterion::MatchChecks(NameChecks whitePlayer, NameChecks blackPlayer,
                                  int result) const {
    const bool winner = winnerOnly != 0;
    const bool white = whiteLast.has_value();
    const bool black = blackLast.has_value();
    if (ColourHolds(white, whitePlayer.white, winner, result, kWhiteWon) &&
        ColourHolds(black, blackPlayer.black, winner, result, kBlackWon))
        return true;
    if (ignoreColours == 0)
        return false;
    return ColourHolds(white, blackPlayer.white, winner, result, kBlackWon) &&
           ColourHolds(black, whitePlayer.black, winner, result, kWhiteWon);
}

std::uint16_t PlayerCriterion::GetFlags() const {
    return static_cast<std::uint16_t>((ignoreColours ? kIgnoreColoursFlag : 0) |
                                      (winnerOnly ? kWinnerOnlyFlag : 0));
}

void PlayerCriterion::SetFlags(std::uint16_t flags) {
    ignoreColours = (flags & kIgnoreColoursFlag) ? 1 : 0;
    winnerOnly = (flags & kWinnerOnlyFlag) ? 1 : 0;
}

// Player block, for White then Black:
//   compact: string last name, u16 flags, string first name, u16 flags
//   full:    text64 last name, u16 flags, text64 first name, u16 flags
// A colour without a name stores empty strings (compact) or "RZ7Player" (full) and the flags
// word 0x7FFF twice.
void PlayerCriterion::Write(RZStream& stream, std::int32_t /*version*/, bool compact) const {
    WriteColour(stream, whiteLast, whiteFirst, GetFlags(), compact);
    WriteColour(stream, blackLast, blackFirst, GetFlags(), compact);
}

bool PlayerCriterion::Read(RZStream& stream, std::int32_t /*version*/, bool compact) {
    const auto readName = [&stream, compact](SString& name) {
        if (compact)
            return ReadMaskString(stream, name);
        name = ReadText64(stream);
        return true;
    };
    for (int colour = 0; colour < 2; ++colour) {
        SString last;
        SString first;
        if (!readName(last))
            return false;
        stream.ReadUShortBE();
        if (!readName(first))
            return false;
        const std::uint16_t flags = stream.ReadUShortBE();
        if (flags == kNoNameFlags)
            continue;
        (colour == 0 ? whiteLast : blackLast) = last;
        (colour == 0 ? whiteFirst : blackFirst) = first;
        SetFlags(flags);
    }
    return true;
}

// Old single-name block: text64 name, u16; then kind - 1 further text64 + u16 entries.
void PlayerCriterion::ReadSingleName(RZStream& stream, int kind) {
    whiteLast = ReadText64(stream);
    whiteFirst = SString();
    stream.ReadUShortBE();
    for (int i = 1; i < kind; ++i) {
        ReadText64(stream);
        stream.ReadUShortBE();
    }
}
