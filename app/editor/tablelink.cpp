/*
 * Ties a text to a tournament by number alone. The name given at construction is not stored, so a
 * link read back has none and GetText falls back to the base class. WriteHtml ignores that name
 * too and loads the tournament through the owner's database.
 */
#include "app/editor/tablelink.h"

#include "app/chess/rztournament.h"
#include "app/editor/cbuffer.h"
#include "app/editor/editorlinkmanager.h"
#include "app/editor/htmllink.h"
#include "app/editor/htmloutput.h"
#include "app/editor/textlinkdatabase.h"

namespace {
constexpr int kTableLinkType = 4;
} // namespace

TableLink::TableLink(CBuffer& reader)
    : AHyperLink(kTableLinkType, DisplayText), tournamentNumber(reader.ReadLong()) {
    SetReadStatus(reader);
}

TableLink::TableLink(std::int32_t number, const SString& name)
    : AHyperLink(kTableLinkType, DisplayText), tournamentNumber(number),
      text(name.Len() > 0 ? name : SString("???")) {
    status = kStatusReady;
}

SString TableLink::GetText() const {
    return text.Len() > 0 ? text : AHyperLink::GetText();
}

void TableLink::WriteHtml(HtmlOutput& out, HtmlGenerator&) {
    TextLinkDatabase* database = owner != nullptr ? owner->GetDatabase() : nullptr;
    RZTournament tournament;
    // Without an owner, a database or the tournament, nothing is written.
    if (database == nullptr || !database->LoadTournament(tournamentNumber, tournament))
        return;
    // The shift drops the low nine bits of Date: 1024000 gives 2000.
    out.Write(HtmlTableLink(tournament.GetTitle(), tournament.Place,
                            static_cast<int>(tournament.Date >> 9))
                  .WriteAnchor());
}

void TableLink::Store(CBuffer& writer) const {
    writer.WriteLong(tournamentNumber);
}
