#pragma once
// TournamentGameItemList: the games of one round of a server tournament as list rows, one
// TournamentGameItem per pairing: board, status (0 waiting, 1 playing, 2 finished game, 3
// decided match, 4 nothing to play; drawn as its picture), White, Black and the score of the
// pairing. Activating a row (a double click) watches the pairing's running game.
#include "app/core/lists/listitem.h"
#include "app/toolkit/lists/itemlist.h"
#include "common/pointerlist.h"

#include <cstdint>
#include <vector>

class Color;
class CRectangle;
class LobbyManager;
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
    // The status column's cell: the background, then the status picture centred, magenta
    // transparent. False for another column or when the picture is missing.
    bool DrawStatus(plat::HDC__* dc, const ServerTournament& tournament, int column,
                    const CRectangle& rect, const Color& background) const;
    // The pictures of the statuses, StatusWaiting to StatusNone.
    static constexpr unsigned kStatusPictures[StatusNone + 1] = {5246, 5247, 5244, 5248, 5245};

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

    // The list of the lobby manager (not owned) that opens the games; none opens nothing.
    explicit TournamentGameItemList(LobbyManager* manager = nullptr);
    ~TournamentGameItemList() override;

    // One row per pairing of the round; none without a tournament.
    void Fill(const ServerTournament* tournament, std::int32_t round);
    const TournamentGameItem* GetEntry(int row) const;
    // The first row whose White or Black is the user (his name from the lobby, id 1 the
    // server); -1 for an unknown user.
    int FindByPlayer(std::int32_t userId) const;
    // Watches the running game of the row's pairing: its two players in the colours of the
    // pairing's latest game, in the round's number.
    void Activate(int row);
    void OnDoubleClick(int row) override { Activate(row); }
    int GetCount() const { return static_cast<int>(items_.size()); }
    // "1-0", "1/2", "0-1", "+:-", "=:=", "-:+", or empty while unplayed; "*" while playing.
    static SString ResultText(std::int32_t result, bool forfeit, bool started);

    MinListItem* GetItem(int row) override;
    RZListBase* GetItems() override { return &rows_; }
    SString GetColumnTitle(int column) override;
    int GetDefaultColumnWidth(int column) override;
    SString GetCellText(int row, int column) override;
    bool HasCustomDrawCells() override { return true; }
    bool IsColumnCustomDrawn(int column) override { return column == StatusColumn; }
    bool DrawCell(plat::HDC__* dc, int row, int column, const CRectangle& rect,
                  const Color& color) override;

private:
    LobbyManager* manager_;
    const ServerTournament* tournament_ = nullptr;
    std::vector<TournamentGameItem> items_;
    PointerList<ListItem> rows_{16, false};
};
