#pragma once
// A link to a text of the same database, named by the text's title and its tournament (title,
// place and year), with an optional display text.
#include "app/editor/hyperlink.h"

#include <cstdint>

class TextLink : public AHyperLink, public RZ7Link {
public:
    // Reads the stored fields: text title, tournament title, tournament place, tournament
    // year, and from version 700 on the display text.
    TextLink(CBuffer& reader, int version);
    // A version-700 link to the text of the title in the tournament, without display text.
    TextLink(const SString& title, const SString& tournamentTitle, const SString& place,
             std::uint16_t year);

    // The text's title.
    const SString& GetTitle() const { return title; }
    // The tournament's title.
    const SString& GetTournamentTitle() const { return tournamentTitle; }
    // The tournament's place.
    const SString& GetTournamentPlace() const { return tournamentPlace; }
    // The tournament's year.
    std::uint16_t GetTournamentYear() const { return tournamentYear; }
    // The display text (empty for a version-600 link).
    const SString& GetDisplayText() const { return displayText; }
    // The display text; when it is empty, the title with " (" tournament title, place ")"
    // when either tournament field is set, else the title alone.
    SString GetText() const override;
    // The number of the owner database's text of the title in the tournament; -1 when none.
    int FindText() override;
    // Opens the text through an HTML text link.
    void Activate() override;
    // A link call of the text.
    void WriteHtml(HtmlOutput& out, HtmlGenerator& generator) override;

    // Type 25 layout: the four fields, then the display text.
    void Store(CBuffer& writer) const override;
    // True when read from a type-25 record (version 700 or later).
    bool IsNewFormat() const override { return version >= 700; }

protected:
    std::uint16_t GetCompanionType() const override { return 5; }
    // The type-5 layout: the four fields without the display text.
    void StoreCompanionData(CBuffer& writer) const override;

private:
    SString title;
    SString tournamentTitle;
    SString tournamentPlace;
    std::uint16_t tournamentYear = 0;
    SString displayText;
    int version;
};
