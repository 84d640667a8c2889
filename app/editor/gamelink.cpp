/*
 * A game link holds its target twice, as raw reference bytes and as the reference decoded from
 * them. Searching, activating and page writing use the decoded form, mostly through
 * GetReferenceHeader, while storing writes the raw bytes back, so the two must be kept in step.
 */
#include "app/editor/gamelink.h"

#include "app/chess/rzgame.h"

#include "app/editor/cbuffer.h"
#include "app/editor/editorlinkmanager.h"
#include "app/editor/htmlgenerator.h"
#include "app/editor/htmllink.h"
#include "app/editor/htmloutput.h"
#include "app/editor/textlinkdatabase.h"
#include <algorithm>

namespace {
constexpr int kGameLinkType = 26;
} // namespace

GameLink::GameLink(CBuffer& reader, int versionWord)
    : AHyperLink(kGameLinkType, DisplayText), version(versionWord) {
    reader.ReadBytes(referenceBytes);
    // A failed decode drops the game, so GetReferenceHeader returns null, but the raw bytes stay
    // and are stored unchanged.
    if (reference.Decode(referenceBytes) == 0)
        reference.game.reset();
    if (version >= 700)
        reader.ReadString(displayText);
    SetReadStatus(reader);
}

GameLink::GameLink(const GameHeader& header)
    : AHyperLink(kGameLinkType, DisplayText), version(700) {
    reference.SetFromHeader(header);
    // Set before Encode, and needed by GetReferenceHeader, which returns null without it.
    reference.ownerFlags = kReferenceHeader;
    reference.Encode(referenceBytes);
    displayText = header.whitePlayer.GetName(1) + " - " + header.blackPlayer.GetName(1) + "  " +
                  header.GetResultValue().GetResultText();
    status = kStatusReady;
}

int GameLink::FindTarget() {
    const GameHeader* header = GetReferenceHeader();
    if (header == nullptr)
        return -1;
    TextLinkDatabase* database = owner != nullptr ? owner->GetDatabase() : nullptr;
    if (database == nullptr)
        return 0;
    GameHeader wanted = *header;
    // A positive result is the game's number; a negative search result becomes 0, which keeps -1
    // for a link without a usable header.
    return std::max(database->FindByHeader(wanted, false), 0);
}

void GameLink::Activate() {
    const GameHeader* header = GetReferenceHeader();
    if (header == nullptr || owner == nullptr) {
        AHyperLink::Activate();
        return;
    }
    SetVisited();
    HtmlGameLink link(*header, reference.ownerValue);
    link.OpenInDatabase(*owner);
}

void GameLink::CollectForHtml(HtmlGenerator& generator, const TextFragment&, std::size_t) {
    generator.RegisterLinkedGame(FindTarget());
}

void GameLink::WriteHtml(HtmlOutput& out, HtmlGenerator& generator) {
    const GameHeader* header = GetReferenceHeader();
    if (generator.GetOptions().publishGames) {
        // When games are published, a link with no header or no game found writes nothing; there
        // is no fall back to an anchor.
        const int number = header != nullptr ? FindTarget() : -1;
        if (number > 0)
            generator.WriteFramePage(out, number);
        return;
    }
    if (header != nullptr)
        out.Write(HtmlGameLink(*header, reference.ownerValue).WriteAnchor());
    else if (reference.game)
        out.Write(HtmlGameLink(reference, reference.ownerValue).WriteAnchor());
}

SpecialGameLink::SpecialGameLink(const GameHeader& header, int number)
    : GameLink(header), gameNumber(number) {}

const GameHeader* GameLink::GetReferenceHeader() const {
    // The flags must equal kReferenceHeader exactly; the same flag combined with others also gives
    // null.
    if (reference.ownerFlags != kReferenceHeader || !reference.game)
        return nullptr;
    return &reference.game->header;
}

// The order matches the constructor's reading from version 700 on; the text is written for older
// links too.
void GameLink::Store(CBuffer& writer) const {
    StoreCompanionData(writer);
    writer.WriteString(displayText);
}

void GameLink::StoreCompanionData(CBuffer& writer) const {
    writer.WriteBytes(referenceBytes.data(), referenceBytes.size());
}
