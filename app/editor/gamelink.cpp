#include "app/editor/gamelink.h"

#include "app/chess/rzgame.h"
#include "app/editor/cbuffer.h"

namespace {
constexpr int kGameLinkType = 26;
} // namespace

GameLink::GameLink(CBuffer& reader, int versionWord)
    : AHyperLink(kGameLinkType, DisplayText), version(versionWord) {
    reader.ReadBytes(referenceBytes);
    if (reference.Decode(referenceBytes) == 0)
        reference.game.reset();
    if (version >= 700)
        reader.ReadString(displayText);
    SetReadStatus(reader);
}

GameLink::GameLink(const GameHeader& header)
    : AHyperLink(kGameLinkType, DisplayText), version(700) {
    reference.SetFromHeader(header);
    reference.ownerFlags = kReferenceHeader;
    reference.Encode(referenceBytes);
    displayText = reference.HeaderText();
    status = kStatusReady;
}

SpecialGameLink::SpecialGameLink(const GameHeader& header, int number)
    : GameLink(header), gameNumber(number) {}

const GameHeader* GameLink::GetReferenceHeader() const {
    if (reference.ownerFlags != kReferenceHeader || !reference.game)
        return nullptr;
    return &reference.game->header;
}

void GameLink::Store(CBuffer& writer) const {
    StoreCompanionData(writer);
    writer.WriteString(displayText);
}

void GameLink::StoreCompanionData(CBuffer& writer) const {
    writer.WriteBytes(referenceBytes.data(), referenceBytes.size());
}
