#pragma once
// TrainingSheetPrinter: the training questions of a database selection printed as a worksheet:
// every question with its diagram, then the hints, then the solutions, each part starting on a
// new page and numbered from the start number again.
#include "app/printing/diagramprinter.h"
#include "app/printing/gameprinter.h"

#include <memory>

class Database;
class GameCursor;
class PrintManager;
class SortedLONGArr;
class TrainingItem;

class TrainingSheetPrinter {
public:
    // Bit of the training flags set while the last selected game prints.
    static constexpr std::int32_t kLastGame = 1;
    // The catalog title of the job.
    static constexpr std::int32_t kTrainingJobMessage = 1382;

    // Lays out for the manager (not owned; it must outlive the printer).
    explicit TrainingSheetPrinter(PrintManager& manager);

    // The job: questions, hints (only when a question has hint text) and solutions of the
    // selected games, each pass from a new page; only page `page` when it is above 0. Games
    // that cannot be loaded are skipped. The printout is titled with the database's title.
    // Answers 0, or -1 when the printer dialog or the question before replacing a file was
    // answered Cancel or No.
    int PrintTrainingSheets(Database& database, const SortedLONGArr& selection, int page);

    // Walk the cursor's line from its ply with the variations at each ply (not at the first ply
    // of a variation being walked), printing each entry; PrintQuestions answers whether any
    // question has hint text.
    bool PrintQuestions(std::int32_t flags, GameCursor& cursor, Point& point, int& breaks);
    bool PrintHints(std::int32_t flags, GameCursor& cursor, Point& point, int& breaks);
    bool PrintSolutions(std::int32_t flags, GameCursor& cursor, Point& point, int& breaks);
    // One entry each, the cursor standing before the move that carries it.
    bool PrintQuestion(std::int32_t flags, GameCursor& cursor, Point& point, int& breaks);
    bool PrintHint(std::int32_t flags, GameCursor& cursor, Point& point, int& breaks);
    bool PrintSolution(std::int32_t flags, GameCursor& cursor, Point& point, int& breaks);

    // A text of the entry's table (1 question, 3 and 4 the hints) in the first language that
    // holds one.
    static SString EntryText(const TrainingItem& item, int table);
    // The question with, for a multiple-choice item, one line per answer "A - text", ....
    static SString QuestionText(const TrainingItem& item);
    // The first hint, "\n \n" and the second hint; either alone when the other is empty.
    static SString HintText(const TrainingItem& item);
    // A copy of the entry the move at the cursor's ply carries (also one read from storage,
    // held as its payload); null when none.
    static std::unique_ptr<TrainingItem> EntryAt(GameCursor& cursor);

private:
    using EntryPrint = bool (TrainingSheetPrinter::*)(std::int32_t, GameCursor&, Point&, int&);
    bool Walk(EntryPrint print, std::int32_t flags, GameCursor& cursor, Point& point, int& breaks,
              bool inVariation);
    void Pass(Database& database, const SortedLONGArr& selection, EntryPrint walk, int spacing,
              bool& anyHints, bool& cancelled);
    void Heading(TrainingItem& item, Point& point, int& breaks);
    void LayoutText(GameCursor& cursor, const SString& comment, Point& point, int& breaks);
    void Space(std::int32_t flags, int lines, Point& point, int& breaks);
    void NextColumn(Point& point, int& breaks);
    bool Continues() const;

    PrintManager& manager_;
    GamePrinter games_;
    DiagramPrinter diagrams_;
};
