#pragma once
// SimultanTournament: the table of a simultaneous exhibition: one master plays every guest the
// same number of games; one row per guest with the result, or with several games the match
// statistics from the master's side. It paints itself in its own layout: per guest the
// master, the guest and the result, the ratings in brackets, then the number of games.
#include "app/tables/tournament.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class SimultanTournament : public Tournament {
public:
    // The master is the player of the standing at the index.
    SimultanTournament(int masterIndex, int gamesPerGuest, CTourManager& manager,
                       const TableStyle& style);

    void Compute() override;
    bool HasTable() const override { return true; }
    std::int32_t WriteTextTable(std::string* buffer, bool tabbed) override;
    int GetKindFlags() const override { return KindSimul; }
    void WriteHtmlTable(CHtmlTextFile& html) override;
    // With a device the widths of the master's name and of the widest guest's name, each with
    // the room of a flag; both 0 without a device or without games per guest.
    int MeasureLayout(TableLayout& layout, const TableMeasure* device = nullptr) override;
    // The master's name column is as wide as the master's name, the guests' as the widest
    // guest's name.
    int NameColumnWidth(int playerId, const TableLayout& layout) const override;
    std::pair<int, int> DrawTable(TableDevice& device, bool visibleOnly) override;
    // The first game of the guest whose result lies under the point; -1 elsewhere.
    std::int32_t HitTestCell(const TableMeasure& device, int x, int y) override;
    // The games of the guest whose result lies under the point, in stored order; none
    // elsewhere.
    std::vector<std::int32_t> GamesAt(const TableMeasure& device, int x, int y) override;

    int GetMasterId() const { return masterId; }
    // The guest's result from the master's side: with one game its result text ("*" first
    // when the master had Black), otherwise "1.5 - 0.5    +1/-0/=1    75.00%".
    std::string GuestResult(int guestId) const;
    // The master's and the guest's points in their games.
    std::string GuestPoints(int guestId) const;

private:
    struct Score {
        int wins = 0;
        int draws = 0;
        int losses = 0;
    };
    Score MasterScore(int guestId) const;
    // A painted row: its guest, where its result stands and how wide it is.
    struct GuestRow {
        int guest = -1;
        int y = 0;
        int resultX = 0;
        int resultWidth = 0;
    };
    // The painting's rows, one per guest in the standings' order, with the places of the
    // names and results.
    std::vector<GuestRow> LayOutRows(const TableMeasure& device, const TableLayout& layout) const;
    // The first game of the guest; null without one.
    const TourGame* FirstGameOf(int guestId) const;

    int masterId;
    int gamesPerGuest;
    bool guestsRated = false;
    std::int16_t masterWidth = 0;
    std::int16_t guestWidth = 0;
};
