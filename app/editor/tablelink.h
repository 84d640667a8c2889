#pragma once
// A link to a tournament's cross table: the tournament's number in the database's tournament
// library.
#include "app/editor/hyperlink.h"

#include <cstdint>

class TableLink : public AHyperLink {
public:
    // Reads the tournament number. The link stays not loaded (status 5) until its tournament
    // is found in the database that holds the text.
    explicit TableLink(CBuffer& reader);
    // A link to the tournament of the number, showing the text.
    TableLink(std::int32_t tournamentNumber, const SString& text);
    // The tournament's name given at construction; interface text 1041 for a link read.
    SString GetText() const override;
    // A link call of the tournament's cross table when the database names the tournament.
    void WriteHtml(HtmlOutput& out, HtmlGenerator& generator) override;

    // The tournament number.
    std::int32_t GetTournamentNumber() const { return tournamentNumber; }
    // The tournament number.
    void Store(CBuffer& writer) const override;

private:
    std::int32_t tournamentNumber;
    SString text;
};
