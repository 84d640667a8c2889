/*
 * Stores a game as variant, header, body and an empty closing block, reads that form back in the
 * same order, and keeps its game number in step when the database is renumbered.
 */
#include "app/chess/rzgame.h"

#include "app/chess/headerrecord.h"
#include "app/core/data/databuffer.h"

namespace {

constexpr int kTypeOther = 0;
constexpr int kTypeGame = 1;
constexpr int kTypeSetupGame = 2;
constexpr int kTypeText = 18;
constexpr std::uint8_t kNoResult = 3;

} // namespace

RZGame::RZGame() {
    header.record.kindWord = HeaderRecord::KindGame;
    header.SetResultInfo(kNoResult, 0, 0);
}

RZGame::~RZGame() {
    body.mainLine.Truncate(0, true);
    body.Free();
}

int RZGame::GetItemType() const {
    switch (header.record.Kind()) {
    case HeaderRecord::KindGame:
        // The set-up flag matters only for headers of the game kind.
        return (body.flags & GameBody::kSetupFlag) ? kTypeSetupGame : kTypeGame;
    case HeaderRecord::KindText:
        return kTypeText;
    default:
        return kTypeOther;
    }
}

void RZGame::Write(DataBuffer& buffer) const {
    buffer.WriteInt(body.GetVariant());
    header.Write(buffer);
    body.Write(buffer);
    buffer.BeginBlock();
    buffer.EndBlock();
}

bool RZGame::Read(DataBuffer& buffer) {
    if (buffer.Available() < 4)
        return false;
    const std::int32_t variant = buffer.ReadInt();
    // The body needs the variant that was read ahead of the header. If the body fails, the header
    // has already been read into this game.
    if (!header.Read(buffer) || !body.Read(buffer, variant))
        return false;
    // The closing block's length word must be there: a game cut short is no game.
    if (buffer.Available() < 4)
        return false;
    buffer.EnterBlock();
    buffer.LeaveBlock();
    return true;
}

void RZGame::RemapGameNumber(const std::int32_t* table, int count) {
    if (header.gameNumber == 0 || table == nullptr)
        return;
    for (int i = 0; i < count; ++i) {
        // The index is the new zero-based place, the value the old one: with table {4, 2}, game 3
        // matches table[1] + 1 and becomes game 2.
        if (table[i] + 1 == header.gameNumber) {
            header.gameNumber = i + 1;
            return;
        }
    }
    header.gameNumber = -1;
}
