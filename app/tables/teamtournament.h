#pragma once
// TeamTournament: a match between two teams over several boards: one line per board pairing
// with the two players, their ratings and the results of their games; the match score in
// board points from the players' team names. It paints itself in its own layout: each team's
// players in a column of the team's widest name, in the team's colour, the ratings in
// brackets and the results one after the other, then a closing line with both teams and the
// match score.
#include "app/tables/tournament.h"

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

class TeamTournament : public Tournament {
public:
    TeamTournament(CTourManager& manager, const TableStyle& style);

    void Compute() override;
    bool HasTable() const override { return true; }
    std::int32_t WriteTextTable(std::string* buffer, bool tabbed) override;
    int GetKindFlags() const override { return KindTeamMatch; }
    // With a device the width of each team's widest name with the room of a flag; both 0
    // without one.
    int MeasureLayout(TableLayout& layout, const TableMeasure* device = nullptr) override;
    // Each team's names stand in a column as wide as the team's widest name.
    int NameColumnWidth(int playerId, const TableLayout& layout) const override;
    std::pair<int, int> DrawTable(TableDevice& device, bool visibleOnly) override;
    // The game of the result under the point; -1 elsewhere.
    std::int32_t HitTestCell(const TableMeasure& device, int x, int y) override;

    // The members of each team, player ids in the order they joined.
    std::span<const int> GetFirstTeam() const { return Members(firstTeam, firstCount); }
    std::span<const int> GetSecondTeam() const { return Members(secondTeam, secondCount); }
    // The two teams' board points, "2.5 - 1.5", from the team names of the first game's
    // players; empty when either has no team name.
    std::string MatchScoreText() const;

private:
    // A painted board line: the first team's player, the other, and their games in stored
    // order with where each game's result stands and how wide it is.
    struct BoardLine {
        int first = -1;
        int second = -1;
        std::vector<const TourGame*> games;
        std::vector<std::pair<int, int>> resultSpans;
        int y = 0;
        int end = 0;
    };
    // The painting's board lines: per standing as long as it has opponents left, the first
    // game against an opponent with opponents left who has not met it on a line yet; each
    // result placed after the names and ratings.
    std::vector<BoardLine> LayOutBoardLines(const TableMeasure& device,
                                            const TableLayout& layout) const;
    // The font of a player's name: the bold font in its team's colour.
    TableFont TeamFont(int playerId, const TableFont& font) const;
    // The closing line at y: both teams in their colours and the match score; answers its end.
    int DrawMatchScore(TableDevice& device, const TableLayout& layout, int y) const;
    // Without team names: the games link the players board by board, a new board's White to
    // the first team.
    void LinkBoards();
    bool InFirst(int id) const;
    bool InSecond(int id) const;
    // Adds the player to the team, which has room for every player of the manager.
    static void Join(std::vector<int>& team, std::int16_t& count, int id);
    static std::span<const int> Members(const std::vector<int>& team, std::int16_t count) {
        return {team.data(), static_cast<std::size_t>(count)};
    }
    // The board pairings: per standing with opponents left, the first game against an
    // opponent with opponents left.
    std::vector<const TourGame*> Pairings() const;

    // The widest name of the team on the device, with the room of a flag.
    int MeasureTeam(std::span<const int> team, const TableMeasure& device) const;

    // Each team's player ids with room for every player; the counts say how many are members.
    std::vector<int> firstTeam;
    std::vector<int> secondTeam;
    std::int16_t firstCount = 0;
    std::int16_t secondCount = 0;
    // Whether some player of the team has a rating: the team's rating column takes room.
    bool firstRated = false;
    bool secondRated = false;
    std::int16_t firstWidth = 0;
    std::int16_t secondWidth = 0;
};
