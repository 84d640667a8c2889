#include "app/chess/setupclocktag.h"

#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"

#include <string>
#include <string_view>

namespace {

constexpr std::string_view kFenTag = "FEN";

// The FEN text of the start position with the given clock.
std::string FenWithClock(SetupPosition& setup, std::uint16_t clock) {
    const std::uint16_t own = setup.halfMoveClock;
    setup.halfMoveClock = clock;
    std::string fen = setup.ToFen(kFenPieceLetters).GetStr();
    setup.halfMoveClock = own;
    return fen;
}

// Whether the FEN text names the start position, its clock aside; clock gets the text's.
bool NamesStartPosition(const std::string& fen, SetupPosition& setup, std::uint16_t& clock) {
    if (fen.empty())
        return false;
    SetupPosition named(SString(fen.c_str()), kFenPieceLetters);
    clock = named.halfMoveClock;
    named.halfMoveClock = setup.halfMoveClock;
    const bool same = std::string(named.ToFen(kFenPieceLetters).GetStr()) ==
                      setup.ToFen(kFenPieceLetters).GetStr();
    named.Free();
    return same;
}

// The first FEN tag among the texts (named in any case); null when none.
HeaderTagTexts::Tag* FenTagOf(HeaderTagTexts& texts) {
    const std::string* value = texts.ValueOf(kFenTag);
    for (HeaderTagTexts::Tag& tag : texts.tags)
        if (&tag.value == value)
            return &tag;
    return nullptr;
}

bool IsSetUpStart(const SetupPosition& setup) {
    return setup.isStandardStart == 0 && setup.position != nullptr;
}

} // namespace

void SetupClockTag::Keep(RZGame& game) {
    SetupPosition& setup = game.body.setup;
    if (!IsSetUpStart(setup) || setup.halfMoveClock == 0)
        return;
    HeaderTagTexts::Tag* tag = FenTagOf(game.header.tagTexts);
    // A FEN tag kept as read that gives the clock back stays as it was written.
    std::uint16_t clock = 0;
    if (tag != nullptr && tag->kind != HeaderTagTexts::Kind::kFromFields &&
        NamesStartPosition(tag->value, setup, clock) && clock == setup.halfMoveClock)
        return;
    if (tag == nullptr) {
        tag = &game.header.tagTexts.tags.emplace_back();
        tag->name.assign(kFenTag);
    }
    tag->value = FenWithClock(setup, setup.halfMoveClock);
    tag->kind = HeaderTagTexts::Kind::kKept;
    tag->fieldsCheck = HeaderTagTexts::Check(FenWithClock(setup, 0));
}

void SetupClockTag::Take(RZGame& game) {
    SetupPosition& setup = game.body.setup;
    const std::string* fen = game.header.tagTexts.ValueOf(kFenTag);
    std::uint16_t clock = 0;
    if (fen != nullptr && IsSetUpStart(setup) && NamesStartPosition(*fen, setup, clock))
        setup.halfMoveClock = clock;
}
