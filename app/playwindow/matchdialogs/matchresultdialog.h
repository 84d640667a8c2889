#pragma once
// MatchResultDialog: the table of a finished engine match, one line a game (its number, White,
// Black and the result), under the score of engine A.
#include "app/dialogs/rzdialog.h"

#include <vector>

class EngineMatch;
struct MatchGameResult;

class MatchResultDialog : public RZDialog {
public:
    // Controls of the description.
    static constexpr int kScore = 1001;
    static constexpr int kTable = 1002;
    // The caption.
    static constexpr const char* kCaption = "Engine match result";

    // The dialog over the parent on the match (not owned).
    MatchResultDialog(plat::CWnd* parent, const EngineMatch& match);
    // The score line and the table.
    plat::BOOL OnInitDialog() override;

    // The score line: engine A, " - ", engine B, ": " and the score text.
    static SString ScoreLine(const EngineMatch& match);
    // The table's lines: "<n>. <White> - <Black>  <result>".
    static std::vector<SString> TableLines(const std::vector<MatchGameResult>& games);

private:
    const EngineMatch& match;
};

// Shows the table of the match over the program's main window.
void ShowMatchResult(const EngineMatch& match);
