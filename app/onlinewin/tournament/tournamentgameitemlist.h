#pragma once
// TournamentGameItemList: the games of one round of a server tournament as list rows, one
// TournamentGameItem per pairing: board, White, Black and the result text.
#include "app/core/lists/listitem.h"
#include "app/toolkit/lists/itemlist.h"
#include "common/pointerlist.h"

#include <cstdint>
#include <vector>

class ServerTournament;

class TournamentGameItem : public ListItem {
public:
    TournamentGameItem(std::int32_t round, std::int32_t pairing);
    std::int32_t round;
    std::int32_t pairing;
};

class TournamentGameItemList : public ItemList {
public:
    enum Column { BoardColumn, WhiteColumn, BlackColumn, ResultColumn, kColumns };

    TournamentGameItemList();
    ~TournamentGameItemList() override;

    // One row per pairing of the round; none without a tournament.
    void Fill(const ServerTournament* tournament, std::int32_t round);
    const TournamentGameItem* GetEntry(int row) const;
    int GetCount() const { return static_cast<int>(items_.size()); }
    // "1-0", "1/2", "0-1", "+:-", "=:=", "-:+", or empty while unplayed; "*" while playing.
    static SString ResultText(std::int32_t result, bool forfeit, bool started);

    MinListItem* GetItem(int row) override;
    RZListBase* GetItems() override { return &rows_; }
    SString GetColumnTitle(int column) override;
    int GetDefaultColumnWidth(int column) override;
    SString GetCellText(int row, int column) override;

private:
    const ServerTournament* tournament_ = nullptr;
    std::vector<TournamentGameItem> items_;
    PointerList<ListItem> rows_{16, false};
};
