#include "app/editor/textlink.h"

#include "app/editor/cbuffer.h"

namespace {
constexpr int kTextLinkType = 25;
} // namespace

TextLink::TextLink(CBuffer& reader, int versionWord)
    : AHyperLink(kTextLinkType, DisplayText), version(versionWord) {
    reader.ReadString(title);
    reader.ReadString(tournamentTitle);
    reader.ReadString(tournamentPlace);
    tournamentYear = reader.ReadWord();
    if (version >= 700)
        reader.ReadString(displayText);
    SetReadStatus(reader);
}

SString TextLink::GetText() const {
    if (displayText.Len() > 0)
        return displayText;
    if (tournamentTitle.Len() == 0 && tournamentPlace.Len() == 0)
        return title;
    SString text = title;
    text += " (";
    text += tournamentTitle;
    text += " ";
    text += tournamentPlace;
    text += ")";
    return text;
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
