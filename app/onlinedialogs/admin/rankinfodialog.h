#pragma once
// RankInfoDialog: the member's rank, the next rank and what he still lacks to reach it, as the
// server's rank information (message 153) tells; one text row a line, the rank names bold.
#include "app/dialogs/options/variablehierarchy.h"

#include <vector>

class RankRequirements;

class RankInfoDialog : public VariableHierarchy {
public:
    static constexpr std::int32_t kTitleText = 3074;
    // Kinds of rows: a rank name and a detail.
    static constexpr int kHeading = 1;
    static constexpr int kDetail = 2;

    struct Line {
        SString label;
        SString text;
        int kind;
    };

    explicit RankInfoDialog(const RankRequirements& requirements);

    // The rows as shown, in order (for the tests and the readers of the window).
    const std::vector<Line>& GetLines() const { return lines_; }

private:
    void AddLine(const SString& label, const SString& text, int kind);
    // What the member lacks below the highest ranks one earns.
    void AddRequirements(const RankRequirements& requirements);
    void AddRatingLines(const RankRequirements& requirements);

    std::vector<Line> lines_;
};

// Shows the rank information; it is only read, nothing is stored.
void ShowRankInfo(const RankRequirements& requirements);
