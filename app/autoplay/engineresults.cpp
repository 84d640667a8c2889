/*
 * Folds the result records of a test suite into one running total per engine name and turns the
 * totals into dialog lines or a tab-separated table. Collect parses each usable record and hands
 * its entries to Add, then Sort ranks the items. DialogLines shows what the last Collect left,
 * while BuildReport collects into an instance of its own, with game numbers, so that TimeAt can
 * find single cells.
 */
#include "app/autoplay/engineresults.h"

#include "framework/base/datetime.h"
#include "framework/base/international.h"

#include <utility>

namespace {

constexpr const char* kTab = "\t";
constexpr const char* kRowEnd = "\r\n";

} // namespace

// A linear search in which the first match wins. It needs results collected with numbers, since
// otherwise each one is stored under position 0.
std::int32_t EngineResults::EngineItem::TimeAt(std::int32_t position) const {
    for (const SingleResult& result : results)
        if (result.position == position)
            return result.time;
    return kNoEntry;
}

void EngineResults::Add(const TestResultEntry& entry, std::int32_t position) {
    EngineItem* item = nullptr;
    for (EngineItem& held : items)
        if (held.name == entry.name) {
            item = &held;
            break;
        }
    if (item == nullptr) {
        EngineItem added;
        added.name = entry.name;
        items.push_back(added);
        // Taken after push_back, which may move the items in memory; nothing is added to the
        // vector while the pointer is in use.
        item = &items.back();
    }
    // An unsolved entry counts only here and in positions. A solved 500 at depth 9 and an unsolved
    // 6000 give totalTime 6500, solvedTime 500, depthSum 9, positions 2 and solved 1.
    item->totalTime += entry.time;
    item->positions += 1;
    if (!entry.unsolved) {
        item->solved += 1;
        item->solvedTime += entry.time;
        item->depthSum += entry.depth;
    }
    item->results.push_back(SingleResult{position, entry.time});
}

void EngineResults::Sort() {
    // An exchange sort that swaps neighbours only on a strict difference keeps equal items in
    // the order in which they first appeared.
    auto before = [](const EngineItem& a, const EngineItem& b) {
        if (a.solved != b.solved)
            return a.solved > b.solved;
        return a.totalTime < b.totalTime;
    };
    // Each pass carries the lowest-ranked remaining item to the end, so size() passes suffice.
    // Writing i + 1 < size() avoids the unsigned wrap of size() - 1 on an empty list.
    for (std::size_t pass = 0; pass < items.size(); ++pass)
        for (std::size_t i = 0; i + 1 < items.size(); ++i)
            if (before(items[i + 1], items[i]))
                std::swap(items[i], items[i + 1]);
}

void EngineResults::Collect(const std::vector<TestSuitePosition>& positions, bool withNumbers) {
    items.clear();
    for (const TestSuitePosition& position : positions) {
        if (!position.isGame || !position.usable)
            continue;
        for (const TestResultEntry& entry : TestResultRecord::ParseResultRecord(position.record))
            Add(entry, withNumbers ? position.number : 0);
    }
    Sort();
}

std::vector<SString> EngineResults::DialogLines() const {
    std::vector<SString> lines;
    for (const EngineItem& item : items) {
        lines.push_back(item.name);
        lines.push_back(SString("--") + TestResultRecord::FormatSummary(item.positions, item.solved,
                                                                        item.solvedTime,
                                                                        item.depthSum));
    }
    return lines;
}

SString EngineResults::RowTitle(const TestSuitePosition& position) {
    SString title = position.whiteShort;
    // White's name alone is a title; Black's alone leaves it empty here, so the tournament is
    // tried next.
    if (!!position.whiteShort && !!position.blackShort) {
        title += " - ";
        title += position.blackShort;
    }
    if (!title)
        title = position.tournament;
    if (!title)
        title = SString("Pos ") + SString(position.number);
    return title;
}

SString EngineResults::TimeCell(std::int32_t hundredths) {
    // Rounds to the nearest second: 1249 becomes 12 and 1250 becomes 13.
    const long seconds = (static_cast<long>(hundredths) + 50) / 100;
    // A duration, not a time of day: a total past 24 hours keeps its hours.
    return International().GetDuration(Time::Sec100ToTime(seconds * 100), 1, 0);
}

SString EngineResults::BuildReport(const std::vector<TestSuitePosition>& positions) {
    EngineResults results;
    results.Collect(positions, true);
    SString text("(Paste it into Excel)");
    text += kTab;
    for (const EngineItem& item : results.items) {
        text += item.name;
        text += kTab;
    }
    text += kRowEnd;
    for (const TestSuitePosition& position : positions) {
        // Unlike Collect, this does not test usable: an unusable game still gets its row, with
        // "n/a" cells unless another position shares its number.
        if (!position.isGame)
            continue;
        text += RowTitle(position);
        text += kTab;
        for (const EngineItem& item : results.items) {
            const std::int32_t time = item.TimeAt(position.number);
            text += time == kNoEntry ? SString("n/a") : TimeCell(time);
            text += kTab;
        }
        text += kRowEnd;
    }
    text += "Total time: ";
    text += kTab;
    for (const EngineItem& item : results.items) {
        text += TimeCell(item.totalTime);
        text += kTab;
    }
    text += kRowEnd;
    text += "Total solved: ";
    text += kTab;
    for (const EngineItem& item : results.items) {
        text += SString(item.solved);
        text += kTab;
    }
    text += kRowEnd;
    return text;
}
