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

    // The tournament number.
    std::int32_t GetTournamentNumber() const { return tournamentNumber; }
    // The tournament number.
    void Store(CBuffer& writer) const override;

private:
    std::int32_t tournamentNumber;
};
