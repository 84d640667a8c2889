#pragma once
// The two questions of the game window's opening-book commands: BookImportRangeDialog, which
// range of a database's games Edit > Book > Import Games adds to the book (1 to the number of
// games, preset to the caller's range), and LineToBookDialog, the confirmation before the
// current line is copied into the book. Both are settings models shown as the program's modal
// options dialog over the active frame.
#include "app/dialogs/options/variablehierarchy.h"

#include <cstdint>
#include <memory>

class Database;

class BookImportRangeDialog {
public:
    static constexpr const char* kGamesName = "V_BOOK_GAMES";
    // Catalog texts: the caption (the command's own), the range's label.
    static constexpr std::int32_t kTitleText = 1572;
    static constexpr std::int32_t kGamesText = 421;

    // Over the number of games and the caller's range (changed only on OK; not owned).
    BookImportRangeDialog(int gameCount, int& first, int& last);
    // Shows the dialog; on OK the range takes the fields and the answer is true. False at
    // once for a database without games. A range with an end outside 1 .. count keeps the
    // dialog open.
    bool Run();
    // The settings model, built by Run before the dialog shows.
    VariableHierarchy* GetModel() const { return model.get(); }

private:
    int gameCount;
    int& first;
    int& last;
    std::unique_ptr<VariableHierarchy> model;
};

class LineToBookDialog {
public:
    // Catalog texts: the caption and the explanation (the copy command's own).
    static constexpr std::int32_t kTitleText = 2263;
    static constexpr std::int32_t kExplanationText = 2264;

    // Shows the confirmation; true on OK.
    bool Run();
    // The settings model, built by Run before the dialog shows.
    VariableHierarchy* GetModel() const { return model.get(); }

private:
    std::unique_ptr<VariableHierarchy> model;
};

// The game window's range question: BookImportRangeDialog over the database's games.
bool AskBookImportRange(Database& database, int& first, int& last);
// The game window's line-to-book question: LineToBookDialog.
bool AskLineToBook();
