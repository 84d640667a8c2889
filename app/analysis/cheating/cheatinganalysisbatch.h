#pragma once
// The engine-assistance batch over a selection of games: each game is loaded into the game
// kernel, analysed, reported per player in the summary and in the protocol lines, and appended
// to the target database. The database window's list operations call RunCheatingAnalysisBatch
// with the selected game numbers.
#include "framework/base/sstring.h"

#include <functional>
#include <vector>

class CheatingAnalysisSettings;
class CheatingPlayerSummary;
class Database;
namespace GameDocument {
class MiniGameKernel;
}
class RZFileDatabase;
struct CheatingGameResult;

// The selected games of a batch, one after the other.
class CheatingGameIterator {
public:
    virtual ~CheatingGameIterator() = default;
    virtual bool AtEnd() const = 0;
    virtual void Step() = 0;
    // The game number the iterator stands on.
    virtual int NextGameNumber() const = 0;
    // The position of that game in the selection, from 1.
    virtual int CurrentIndex() const = 0;
    // About how many games the selection holds.
    virtual int ApproximateCount() const = 0;
};

// An iterator over a list of game numbers.
class GameNumberListIterator : public CheatingGameIterator {
public:
    explicit GameNumberListIterator(std::vector<int> numbers) : numbers(std::move(numbers)) {}
    bool AtEnd() const override { return index >= numbers.size(); }
    void Step() override { ++index; }
    int NextGameNumber() const override { return AtEnd() ? 0 : numbers[index]; }
    int CurrentIndex() const override { return static_cast<int>(index) + 1; }
    int ApproximateCount() const override { return static_cast<int>(numbers.size()); }

private:
    std::vector<int> numbers;
    std::size_t index = 0;
};

// Where the batch writes its protocol lines.
using CheatingOutput = std::function<void(const SString& line)>;

// Shows a text in the active frame's message bar; the program's frames install it (nothing
// shows without one).
using CheatingMessageBar = std::function<void(const SString& text)>;
void SetCheatingMessageBar(CheatingMessageBar bar);

// The path of the book the batch opens for the kernel: the recent book of the kernel's
// variant, else the chess settings' current book; empty without either.
SString GetCheatingBookPath(const GameDocument::MiniGameKernel& kernel);

// Analyses the kernel's game with the settings into the result and refreshes the kernel's
// views; false when the analysis was cancelled.
bool AnalyseGameForCheating(CheatingAnalysisSettings& analyser, CheatingGameResult& result,
                            GameDocument::MiniGameKernel& kernel);

// The batch: "Cheating Analysis" in the message bar and the kernel's book (GetCheatingBookPath)
// handed to the settings' engine for the run, then two heading lines, then per loadable game
// "Analysing Game #i of about n, ...", the report's line for each player and a blank line; each
// analysed game is appended to the target. False without a kernel or target, or when an analysis
// was cancelled.
bool RunCheatingAnalysis(Database& source, RZFileDatabase* target, CheatingGameIterator& games,
                         GameDocument::MiniGameKernel* kernel, CheatingAnalysisSettings& analyser,
                         CheatingPlayerSummary& report, const CheatingOutput& output);

// The database window's entry: the batch over the selected game numbers of the source, with
// the settings as they are (their engine loaded when configured), lines added to the log.
bool RunCheatingAnalysisBatch(Database& source, const std::vector<int>& gameNumbers,
                              RZFileDatabase& target, GameDocument::MiniGameKernel& kernel,
                              CheatingAnalysisSettings& settings, std::vector<SString>& log);
