/*
 * Finds a text by its title and its tournament's title, place and year, not by a stored number, so
 * FindText asks the owner's database on each call. Activate and WriteHtml both hand the same four
 * fields to a temporary HtmlTextLink. Store reuses the companion layout and appends the display
 * text, so a change to StoreCompanionData alters both stored forms and must match the reading
 * constructor.
 */
#include "app/editor/textlink.h"

#include "app/chess/rztournament.h"
#include "app/editor/cbuffer.h"
#include "app/editor/editorlinkmanager.h"
#include "app/editor/htmllink.h"
#include "app/editor/htmloutput.h"
#include "app/editor/textlinkdatabase.h"

namespace {
constexpr int kTextLinkType = 25;
} // namespace

TextLink::TextLink(CBuffer& reader, int versionWord)
    : AHyperLink(kTextLinkType, DisplayText), version(versionWord) {
    reader.ReadString(title);
    reader.ReadString(tournamentTitle);
    reader.ReadString(tournamentPlace);
    tournamentYear = reader.ReadWord();
    // Older records end after the year; displayText then stays empty and GetText builds the label
    // from the other fields.
    if (version >= 700)
        reader.ReadString(displayText);
    SetReadStatus(reader);
}

TextLink::TextLink(const SString& textTitle, const SString& tournament, const SString& place,
                   std::uint16_t year)
    : AHyperLink(kTextLinkType, DisplayText), title(textTitle), tournamentTitle(tournament),
      tournamentPlace(place), tournamentYear(year), version(700) {
    status = kStatusReady;
}

SString TextLink::GetText() const {
    if (displayText.Len() > 0)
        return displayText;
    if (tournamentTitle.Len() == 0 && tournamentPlace.Len() == 0)
        return title;
    // "Endgames" in "City Open" at "Bonn" reads "Endgames (City Open Bonn)"; the year is left out.
    SString text = title;
    text += " (";
    text += tournamentTitle;
    text += " ";
    text += tournamentPlace;
    text += ")";
    return text;
}

int TextLink::FindText() {
    TextLinkDatabase* database = owner != nullptr ? owner->GetDatabase() : nullptr;
    if (database == nullptr)
        return -1;
    // The year goes above the low nine bits, which stay 0: 2001 becomes 1024512.
    RZTournament tournament(tournamentTitle, tournamentPlace,
                            static_cast<std::uint32_t>(tournamentYear) << 9);
    const int number = database->FindText(title, tournament);
    // 0 and negative answers both become -1.
    return number > 0 ? number : -1;
}

void TextLink::Activate() {
    SetVisited();
    if (owner == nullptr)
        return;
    HtmlTextLink link(title, tournamentTitle, tournamentPlace, tournamentYear);
    link.OpenInDatabase(*owner);
}

void TextLink::WriteHtml(HtmlOutput& out, HtmlGenerator&) {
    out.Write(HtmlTextLink(title, tournamentTitle, tournamentPlace, tournamentYear).WriteAnchor());
}

void TextLink::Store(CBuffer& writer) const {
    StoreCompanionData(writer);
    writer.WriteString(displayText);
}

void TextLink::StoreCompanionData(CBuffer& writer) const {
    writer.WriteString(title);
    writer.WriteString(tournamentTitle);
    writer.WriteString(tournamentPlace);
    writer.WriteWord(tournamentYear);
}
