#pragma once
// TournamentGameItemList: the games of one round of a server tournament as list rows, one
// TournamentGameItem per pairing: board, status (0 waiting, 1 playing, 2 finished game, 3
// decided match, 4 nothing to play), White, Black and the score of the pairing.
#include "app/core/lists/listitem.h"
#include "app/toolkit/lists/itemlist.h"
#include "common/pointerlist.h"

#include <cstdint>
#include <vector>

class ServerTournament;
struct TournamentPairing;

class TournamentGameItem : public ListItem {
public:
    // What the pairing's status column shows.
    enum Status : std::int32_t {
        StatusWaiting = 0,
        StatusPlaying = 1,
        StatusGameFinished = 2,
        StatusMatchDecided = 3,
        StatusNone = 4
    };

    TournamentGameItem(std::int32_t round, std::int32_t pairing);
    // The names of the pairing's first game; empty without a pairing.
    SString WhiteName(const ServerTournament& tournament) const;
    SString BlackName(const ServerTournament& tournament) const;
    // The first and the latest game of the pairing; none when missing.
    const TournamentPairing* GetPairing(const ServerTournament& tournament) const;
    const TournamentPairing* GetCurrentPairing(const ServerTournament& tournament) const;
    // The latest game is under way or finished on the server.
    bool IsInProgress(const ServerTournament& tournament) const;
    // The pairing (the match of a match kind) is finished.
    bool IsDecided(const ServerTournament& tournament) const;
    std::int32_t GetStatus(const ServerTournament& tournament) const;
    SString StatusText(const ServerTournament& tournament) const;
    // "?-?" before any game; a first-to-N match's wins "w-b"; a single forfeit "+:-", "=:=" or
    // "-:+"; otherwise the points with "½", and the number of games when more than one.
    SString ScoreText(const ServerTournament& tournament) const;

    std::int32_t round;
    std::int32_t pairing;
};

class TournamentGameItemList : public ItemList {
public:
    enum Column {
        BoardColumn,
        StatusColumn,
        WhiteColumn,
        BlackColumn,
        ScoreColumn,
        kColumns,
        // The score column shows the result of a pairing of one game.
        ResultColumn = ScoreColumn
    };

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
