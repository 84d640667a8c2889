#pragma once
// EngineResults: the results of every engine title over a whole test suite, collected from the
// result records of its positions, ordered for the results dialog, and the tab-separated report
// of times per position and engine that the results dialog copies for a spreadsheet.
#include "app/autoplay/testresultrecord.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>
#include <vector>

// One position's time of one engine.
struct SingleResult {
    std::int32_t position = 0; // the game number; 0 when collected for the dialog
    std::int32_t time = 0;     // hundredths of a second
};

// One game of a test suite as the results read it.
struct TestSuitePosition {
    std::int32_t number = 0; // the game number, from 1
    bool isGame = true;      // the record is a game (not a deleted or text record)
    bool usable = true;      // the game loads with at least one move and has a text block
    SString whiteShort;      // the players' short names
    SString blackShort;
    SString tournament; // the tournament's name without year
    SString record;     // the result record (text after the game)
};

class EngineResults {
public:
    // One engine title's results over the suite.
    struct EngineItem {
        SString name;
        std::int32_t totalTime = 0;  // every entry's time; unsolved ones with their limit
        std::int32_t solvedTime = 0; // the times of the solved entries
        std::int32_t depthSum = 0;   // the depths of the solved entries
        std::int32_t positions = 0;
        std::int32_t solved = 0;
        std::vector<SingleResult> results;

        // The time at the position, or kNoEntry.
        std::int32_t TimeAt(std::int32_t position) const;
    };
    // TimeAt's answer for a position without an entry.
    static constexpr std::int32_t kNoEntry = -2;

    // Collects the records of the usable game positions (with or without the game numbers in
    // the single results) and sorts the items: more solved first, then the smaller total time;
    // equal items keep the order of their first appearance.
    void Collect(const std::vector<TestSuitePosition>& positions, bool withNumbers);
    const std::vector<EngineItem>& GetItems() const { return items; }
    // The dialog's two lines per engine: the name, then "--" and the summary.
    std::vector<SString> DialogLines() const;

    // The spreadsheet report: the header row, a row per game position, the total time and the
    // total solved rows; a tab after every cell, rows ended by "\r\n".
    static SString BuildReport(const std::vector<TestSuitePosition>& positions);
    // A row title: White's short name with " - " and Black's when both exist, else the
    // tournament, else "Pos " and the number.
    static SString RowTitle(const TestSuitePosition& position);
    // A time cell: (hundredths + 50) / 100 seconds as a duration with seconds in the country's
    // form, its hours not reduced to a clock.
    static SString TimeCell(std::int32_t hundredths);

private:
    void Add(const TestResultEntry& entry, std::int32_t position);
    void Sort();

    std::vector<EngineItem> items;
};
