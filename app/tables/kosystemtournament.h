#pragma once
// KoSystemTournament: a knockout tournament as its matches round by round: who met whom, the
// points each scored in the match and who went on. The same bracket walk writes the text
// list of matches and the HTML table whose columns are the rounds, and paints the bracket.
#include "app/tables/tournament.h"

#include <cstdint>
#include <vector>

class KoSystemTournament : public Tournament {
public:
    KoSystemTournament(CTourManager& manager, const TableStyle& style);

    void Compute() override;
    bool HasTable() const override { return true; }
    std::int32_t WriteTextTable(std::string* buffer, bool tabbed) override;
    int GetKindFlags() const override { return KindKnockout; }
    void WriteHtmlTable(CHtmlTextFile& html) override;
    // The first row below the header and, with a device, each round's column width: the
    // widest name of its games with the room of a flag.
    int MeasureLayout(TableLayout& layout, const TableMeasure* device = nullptr) override;
    // The bracket from the final at the left to the first round at the right: each match's
    // two players with their points, lines leading to the match the winner played next.
    std::pair<int, int> DrawTable(TableDevice& device, bool visibleOnly) override;
    // The games of the match under the point, in stored order; none elsewhere.
    std::vector<std::int32_t> GamesAt(const TableMeasure& device, int x, int y) override;
    std::int32_t HitTestCell(const TableMeasure& device, int x, int y) override;

    // One match of the bracket: the two players' ids (-1 for none) and their points.
    struct Match {
        int first = -1;
        int second = -1;
        double firstPoints = 0.0;
        double secondPoints = 0.0;
    };
    // The rounds' matches from the final (index 0) down to round 1. A round's matches stand in
    // the order of the list of players of the round after it; a place without a match holds
    // an empty match. The final lists up to `finalAttempts` matches.
    std::vector<std::vector<Match>> WalkBracket(int finalAttempts) const;
    // The bracket slots of the HTML table: 2^rounds doubled up to the player count.
    int HtmlBracketSize() const;

private:
    // A painted match: its round, players and points, where it stands and how wide it is;
    // `entry` is the place (from 0) of its first player in its round's list, and `anchorY`
    // the line between its two names the match of the next round links to.
    struct PlacedMatch {
        int round = 0;
        Match match;
        int x = 0;
        int y = 0;
        int width = 0;
        int anchorY = 0;
        int entry = 0;
    };
    // The painting's matches round by round, from the final on; the size of the bracket.
    std::vector<PlacedMatch> LayOutBracket(const TableMeasure& device, const TableLayout& layout,
                                           int& right, int& bracketHeight) const;
    // The first match of the round involving the player (any player when -1) among the
    // games not used yet; marks the round's games of both players as used.
    Match TakeMatch(int round, int player, std::vector<bool>& used) const;

    int rounds = 0;
    std::vector<std::int16_t> columnWidths;
};
