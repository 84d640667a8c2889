/*
 * Turns the text record of engine results on one test position into entries and back, merges a new
 * result into it and words the totals of a suite run. An update parses the old text, changes or
 * adds one entry and writes the whole record anew, so "BEST" marks are dropped on reading and
 * worked out again on writing. Times stay whole hundredths of a second throughout, so a time goes
 * through text and back without rounding. The functions share no state; the parser holds the place
 * in the text, and its last token kind tells the entry loop whether to go on.
 */
#include "app/autoplay/testresultrecord.h"

#include "app/core/texts/incfileparser.h"
#include "app/core/texts/messagecatalog.h"

#include <cstdio>
#include <cstdlib>

namespace TestResultRecord {
namespace {

// Catalog texts of the summary.
constexpr std::int32_t kMsgSolved = 244;
constexpr std::int32_t kMsgOf = 50050;
constexpr std::int32_t kMsgAverage = 50049;

// The comma is what makes ParseResultRecord go on to the next entry; with another separator it
// would stop after the first.
constexpr const char* kEntrySeparator = ",\n";
constexpr const char* kBestMark = "     BEST";

// A number token as hundredths, from its digits rather than through a double, so that
// "12.05" gives exactly 1205: the whole part × 100 plus the first two fraction digits.
std::int32_t HundredthsOf(const SString& token) {
    const char* text = token.GetStr();
    long long whole = 0;
    while (*text >= '0' && *text <= '9') {
        whole = whole * 10 + (*text - '0');
        // Keeps the result inside 32 bits: 20000000 × 100 + 99 is 2000000099, still below
        // 2147483647. Larger whole parts all give the same 2000000000.
        if (whole > 20000000)
            return 2000000000;
        ++text;
    }
    int fraction = 0;
    if (*text == '.') {
        ++text;
        // Both rounds run even when digits are missing, so a single digit counts as tenths: "2.5"
        // gives 5, then 50, and 250 in all. A third digit is ignored: "1.499" gives 149.
        for (int digit = 0; digit < 2; ++digit) {
            fraction *= 10;
            if (*text >= '0' && *text <= '9')
                fraction += *text++ - '0';
        }
    }
    return static_cast<std::int32_t>(whole * 100 + fraction);
}

bool IsNumber(std::int32_t kind) {
    return kind == IncFileParser::TokenInteger || kind == IncFileParser::TokenReal;
}

// Reads the rest of one entry after its quoted name; the parser stands on the token after it.
TestResultEntry ReadEntry(IncFileParser& parser, const SString& name) {
    TestResultEntry entry;
    entry.name = name;
    SString token;
    std::int32_t kind = parser.NextToken(token);
    // A number straight after the name means solved, a ">" means unsolved. For "12.05s / 10
    // BEST," the tokens are 12.05, the seconds sign, the slash, 10, the mark and the comma, on
    // which the parser is left.
    if (IsNumber(kind)) {
        entry.unsolved = false;
        entry.time = HundredthsOf(token);
        kind = parser.NextToken(token);
        if (kind == kSymbolSeconds) {
            kind = parser.NextToken(token);
            if (kind == kSymbolSlash) {
                if (IsNumber(parser.NextToken(token)))
                    entry.depth = static_cast<std::int16_t>(std::atoi(token.GetStr()));
                kind = parser.NextToken(token);
            }
            // The mark is skipped and not kept in the entry, because BestEntry decides it again
            // from the times.
            if (kind == kSymbolBest)
                parser.NextToken(token);
        }
    } else if (kind == kSymbolUnsolved) {
        // A whole number is enough here: UpdateResultRecord stores the limit as seconds × 100,
        // which FormatHundredths writes without a fraction.
        if (parser.NextToken(token) == IncFileParser::TokenInteger)
            entry.time = HundredthsOf(token);
        if (parser.NextToken(token) == kSymbolSeconds)
            parser.NextToken(token);
    }
    return entry;
}

} // namespace

SString FormatHundredths(std::int32_t hundredths) {
    // Widened first, because the smallest 32-bit value has no positive counterpart in 32 bits. The
    // sign is printed on its own, so -50 becomes "-0.50s" although its whole part is 0.
    const long long value = hundredths;
    const long long magnitude = value < 0 ? -value : value;
    char text[32];
    if (magnitude % 100 != 0)
        std::snprintf(text, sizeof text, "%s%lld.%02llds", value < 0 ? "-" : "", magnitude / 100,
                      magnitude % 100);
    else
        std::snprintf(text, sizeof text, "%s%llds", value < 0 ? "-" : "", magnitude / 100);
    return SString(text);
}

TestResultEntries ParseResultRecord(const SString& text) {
    IncFileParser parser(text, false);
    parser.DefineSymbol(SString(","), kSymbolComma);
    parser.DefineSymbol(SString("/"), kSymbolSlash);
    parser.DefineSymbol(SString(">"), kSymbolUnsolved);
    parser.DefineSymbol(SString("BEST"), kSymbolBest);
    parser.DefineSymbol(SString("s"), kSymbolSeconds);
    TestResultEntries entries;
    SString token;
    // The condition looks at the last token read, also after "continue": a stray comma before a
    // name is passed over, while any other token in place of a name ends the reading. Entries
    // beyond the limit are still read to their end but not kept.
    do {
        if (parser.NextToken(token) != IncFileParser::TokenQuoted)
            continue;
        TestResultEntry entry = ReadEntry(parser, token);
        if (entries.size() < kMaxEntries)
            entries.push_back(entry);
    } while (parser.GetLastKind() == kSymbolComma);
    return entries;
}

int BestEntry(const TestResultEntries& entries, std::int32_t testTimeSeconds) {
    if (entries.size() < 2)
        return -1;
    // One second of grace above the limit: with 10 seconds, times up to 1099 hundredths take part.
    // The sum is done in 64 bits so that a large limit cannot overflow.
    const long long limit = (static_cast<long long>(testTimeSeconds) + 1) * 100;
    int fastest = -1;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].time >= limit)
            continue;
        // Strictly less, so of two equal times the earlier entry stays ahead.
        if (fastest < 0 || entries[i].time < entries[static_cast<std::size_t>(fastest)].time)
            fastest = static_cast<int>(i);
    }
    // Unsolved entries take part in the comparison with their stored time; when one of them comes
    // out fastest, no entry is marked.
    if (fastest >= 0 && entries[static_cast<std::size_t>(fastest)].unsolved)
        return -1;
    return fastest;
}

SString FormatResultRecord(const TestResultEntries& entries, std::int32_t testTimeSeconds) {
    const int best = BestEntry(entries, testTimeSeconds);
    SString text;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TestResultEntry& entry = entries[i];
        if (i > 0)
            text += kEntrySeparator;
        text += "'";
        text += entry.name;
        text += "' ";
        text += entry.unsolved ? "  >" : "  ";
        text += FormatHundredths(entry.time);
        // The depth is left out when it is 0, which reads back as 0, the default of a new entry.
        if (!entry.unsolved && entry.depth != 0) {
            text += " / ";
            text += static_cast<int>(entry.depth);
        }
        if (static_cast<int>(i) == best)
            text += kBestMark;
    }
    if (!entries.empty())
        text += "\n";
    return text;
}

SString MakeEntryName(const SString& title) {
    SString name(title);
    // The record puts names between apostrophes, so one inside a name would end it early when the
    // text is read back.
    name.ReplaceAllChars('\'', '`');
    return name;
}

SString UpdateResultRecord(const SString& record, const TestResultEntry& entry,
                           std::int32_t testTimeSeconds, bool replaceResults, bool& solvedByAny) {
    TestResultEntries entries;
    if (!replaceResults)
        entries = ParseResultRecord(record);
    TestResultEntry* target = nullptr;
    // Names are compared exactly as given, so the caller's name must already have the form
    // MakeEntryName gives; otherwise the engine's old entry is not found.
    for (TestResultEntry& held : entries)
        if (held.name == entry.name) {
            target = &held;
            break;
        }
    if (target == nullptr && entries.size() < kMaxEntries) {
        TestResultEntry added;
        added.name = entry.name;
        entries.push_back(added);
        // The pointer stays valid because nothing is added to the vector after this.
        target = &entries.back();
    }
    if (target != nullptr) {
        target->unsolved = entry.unsolved;
        if (entry.unsolved) {
            target->time = testTimeSeconds * 100;
        } else {
            target->time = entry.time;
            target->depth = entry.depth;
        }
    }
    // Counted over the entries held, so a new engine that found a full record does not count here.
    solvedByAny = false;
    for (const TestResultEntry& held : entries)
        solvedByAny = solvedByAny || !held.unsolved;
    if (replaceResults)
        solvedByAny = !entry.unsolved;
    return FormatResultRecord(entries, testTimeSeconds);
}

SString FormatSummary(std::int32_t positions, std::int32_t solved, std::int32_t solvedTimeSum,
                      std::int32_t depthSum) {
    if (positions <= 0)
        return SString();
    // The share in tenths of a per cent, truncated as the real quotient would be.
    const long long tenths = static_cast<long long>(solved) * 1000 / positions;
    char number[64];
    std::snprintf(number, sizeof number, " = %lld.%lld%%.", tenths / 10, tenths % 10);
    SString text = GetPlainMessageText(kMsgSolved) + ": " + SString(solved) + " " +
                   GetPlainMessageText(kMsgOf) + " " + SString(positions) + SString(number);
    // Guards the divisions by the solved count. The depth average keeps two places by the same
    // method: 150 over 12 gives 1250, shown as "12.50".
    if (solved > 0) {
        const long long depth = static_cast<long long>(depthSum) * 100 / solved;
        std::snprintf(number, sizeof number, " / %lld.%02lld", depth / 100, depth % 100);
        text += " ";
        text += GetPlainMessageText(kMsgAverage);
        text += " = ";
        text += FormatHundredths(solvedTimeSum / solved);
        text += SString(number);
    }
    return text;
}

} // namespace TestResultRecord
