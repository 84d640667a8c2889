/*
 * Turns an engine's output into calls on the driver. The thread begun by Start repeats Work, which
 * reads one chunk; each line cut from it goes through ParseLine to the info or best-move parser or
 * straight to the driver. A line is parsed under the driver's record lock, so what it reports is
 * not mixed with other work done under that lock. When Work answers false, the loop ends and the
 * driver is told that the output has ended; Stop asks for this end and joins the thread.
 */
#include "app/engines/uciworker.h"

#include "app/engines/ucidriver.h"
#include "app/engines/uciprocesshandles.h"
#include "app/engines/ucitrace.h"
#include "platform/system/process.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <mutex>

namespace ChessEngineUCI {

namespace {

// A line shorter than the word compares unequal, since substr stops at the line's end.
bool LineStartsWith(std::string_view line, std::string_view word) {
    return line.substr(0, word.size()) == word;
}

std::string_view SkipLeadingSpaces(std::string_view text) {
    const std::size_t at = text.find_first_not_of(' ');
    return at == std::string_view::npos ? std::string_view() : text.substr(at);
}

// The decimal number at the start of the text (optional sign), saturated to 64 bits; the
// fallback when no digit is there.
std::int64_t LeadingNumber(std::string_view text, std::int64_t fallback) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
        return fallback;
    constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        const int digit = text[i] - '0';
        // The test comes before the multiplication, so nothing overflows: once the value is at the
        // maximum, further digits leave it there. A negative number saturates at minus that
        // maximum.
        value = value > (kMost - digit) / 10 ? kMost : value * 10 + digit;
    }
    return negative ? -value : value;
}

std::int32_t LeadingInt(std::string_view text, std::int32_t fallback) {
    const std::int64_t value = LeadingNumber(text, fallback);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The number right after the first occurrence of key, or the fallback.
std::int64_t NumberAfterKey(std::string_view text, std::string_view key, std::int64_t fallback) {
    // The number must follow the key directly, because LeadingNumber skips no spaces; the callers'
    // keys therefore end in a space.
    const std::size_t at = text.find(key);
    return at == std::string_view::npos ? fallback
                                        : LeadingNumber(text.substr(at + key.size()), fallback);
}

std::int32_t IntAfterKey(std::string_view text, std::string_view key, std::int32_t fallback) {
    const std::size_t at = text.find(key);
    return at == std::string_view::npos ? fallback
                                        : LeadingInt(text.substr(at + key.size()), fallback);
}

// At most limit characters of the word at the position (up to a space or line end).
std::string_view WordAt(std::string_view text, std::size_t at, std::size_t limit) {
    if (at >= text.size())
        return {};
    const std::string_view rest = text.substr(at);
    const std::size_t end = rest.find_first_of(" \r\n");
    // Without a space or line end, end is npos and the limit alone cuts the word.
    return rest.substr(0, std::min(limit, end));
}

std::uint32_t HitCount(std::int64_t value) {
    return static_cast<std::uint32_t>(
        std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::uint32_t>::max()));
}

enum class InfoLineText { kNone, kPv, kCurrLine, kSample, kRefutation };

// Most output read after the engine's exit: what a pipe holds, so that a process the engine
// left behind cannot keep the reading going by writing on.
constexpr long kDrainAfterExitBytes = 65536;

} // namespace

UCIWorker::UCIWorker(UCIDriver& owner) : driver(owner) {}

UCIWorker::~UCIWorker() {
    Stop();
}

void UCIWorker::Start() {
    // Stop must come before a second Start: assigning to a thread that is still joinable ends the
    // program. OnOutputEnded runs on this thread, also when Stop ended the loop.
    thread = std::thread([this] {
        while (Work()) {
        }
        driver.OnOutputEnded();
    });
}

void UCIWorker::Stop() {
    // The request must come before the join, or the loop would have no reason to end. The joinable
    // test lets Stop run twice, as when the destructor follows an explicit call, or without Start.
    // The reading thread itself must not call it, as it would join itself.
    reader.RequestClose();
    if (thread.joinable())
        thread.join();
}

bool UCIWorker::Work() {
    const long n = ReadAndParse(driver.timeouts.readSlice);
    if (reader.IsClosing())
        return false;
    // Zero or an error ends the loop. A time-out says nothing about the engine by itself, so the
    // process is asked next.
    if (n != plat::kReadTimedOut)
        return n > 0;
    if (driver.process->IsAlive())
        return true;
    // The engine has exited, yet its output is still open: something it started holds it.
    // What the engine wrote before it exited is taken, then its output counts as ended.
    long drained = 0;
    // A wait of 0 takes only what is already in the pipe. The limit is tested after a chunk has
    // been parsed, so the total can pass it by a little.
    for (long part = ReadAndParse(0); part > 0 && drained < kDrainAfterExitBytes;
         part = ReadAndParse(0))
        drained += part;
    driver.OnExitWithOutputOpen();
    return false;
}

long UCIWorker::ReadAndParse(int timeoutMs) {
    char chunk[4096];
    const long n = driver.process->ReadSome(chunk, sizeof chunk, timeoutMs);
    if (n > 0)
        reader.Append(chunk, static_cast<std::size_t>(n),
                      [this](const char* line, std::size_t length) {
                          TraceEngineLine(driver.process->GetProcessId(), '<', {line, length});
                          ParseLine({line, length});
                      });
    return n;
}

void UCIWorker::ParseLine(std::string_view line) {
    // Held for the whole line. The mutex is recursive, so a driver method called from here may
    // take it again on this thread.
    std::lock_guard<std::recursive_mutex> hold(driver.recordLock);
    if (LineStartsWith(line, "info")) {
        // The rest keeps its leading space, so that keys such as " depth " also match the first
        // word: "info depth 12" is parsed as " depth 12".
        if (line.size() > 4 && line[4] == ' ')
            ParseInfoLine(line.substr(4));
    } else if (LineStartsWith(line, "bestmove")) {
        ParseBestMoveLine(line);
    } else if (LineStartsWith(line, "id name ")) {
        driver.OnIdName(line.substr(8));
    } else if (LineStartsWith(line, "id author ")) {
        driver.OnIdAuthor(line.substr(10));
    } else if (LineStartsWith(line, "id nation ")) {
        driver.OnIdNation(line.substr(10));
    } else if (LineStartsWith(line, "option name ")) {
        if (!line.empty() && line.back() == '\n')
            line.remove_suffix(1);
        driver.DeclareOption(std::string(line));
    } else if (LineStartsWith(line, "uciok")) {
        driver.SetMark(driver.uciOkSeen);
    } else if (LineStartsWith(line, "uci3ok")) {
        driver.SetMark(driver.uci3OkSeen);
    } else if (LineStartsWith(line, "readyok")) {
        driver.ReportReady();
    } else if (LineStartsWith(line, "rzr3ok")) {
        driver.SetMark(driver.rzr3OkSeen);
    }
}

void UCIWorker::ParseInfoLine(std::string_view rest) {
    // Free text takes the rest of the line. Returning here keeps words in it such as "depth" or
    // "score" from being read as search data.
    if (LineStartsWith(rest, " string")) {
        std::string_view text = SkipLeadingSpaces(rest.substr(7));
        while (!text.empty() && text.back() == '\n')
            text.remove_suffix(1);
        driver.OnInfoString(text);
        return;
    }
    std::int32_t depth = 0;
    std::int32_t selDepth = 0;
    if (rest.find("depth") != std::string_view::npos) {
        // The space before the key keeps it from matching inside "seldepth".
        depth = IntAfterKey(rest, " depth ", 0);
        selDepth = IntAfterKey(rest, " seldepth ", 0);
    }
    std::uint64_t nodes = 0;
    std::int64_t nps = 0;
    std::uint32_t tbHits = 0;
    std::uint32_t otherHits = 0;
    // Speed and table hits are read only when a node count is present. The letter before "bhits "
    // tells the counters apart: " nodes 5000 nps 250000 tbhits 12" finds 't' and sets tbHits to
    // 12, while "sbhits" goes to otherHits. The first such word in the line decides.
    if (const std::size_t at = rest.find("nodes "); at != std::string_view::npos) {
        nodes = static_cast<std::uint64_t>(
            std::max<std::int64_t>(0, LeadingNumber(rest.substr(at + 6), 0)));
        nps = NumberAfterKey(rest, "nps ", 0);
        if (const std::size_t hits = rest.find("bhits ");
            hits != std::string_view::npos && hits > 0) {
            const std::uint32_t count = HitCount(LeadingNumber(rest.substr(hits + 6), 0));
            const char kind = rest[hits - 1];
            if (kind == 't')
                tbHits = count;
            else if (kind == 's' || kind == 'b')
                otherHits = count;
        }
    }
    std::string_view moveText;
    std::int32_t moveNumber = -1;
    if (rest.find("currmove") != std::string_view::npos) {
        // The space in the key keeps it from matching "currmovenumber"; the number stays -1 when
        // the engine gives none.
        if (const std::size_t at = rest.find("currmove "); at != std::string_view::npos)
            moveText = WordAt(rest, at + 9, 6);
        moveNumber = IntAfterKey(rest, "currmovenumber ", -1);
    }
    std::int32_t value = 1;
    std::int32_t kind = 0;
    std::int32_t bound = 0;
    if (const std::size_t at = rest.find("score "); at != std::string_view::npos) {
        const std::string_view score = rest.substr(at + 6);
        struct ScoreWord {
            std::string_view word;
            std::int32_t kind;
            std::size_t skip;
        };
        // The table's order decides, not the order in the text. "score cp -35" gives kind 1 and
        // value -35, "score mate 3" gives kind 2 and value 3. The length test keeps substr from
        // throwing when the line stops right after the word; the value then stays 1.
        for (const ScoreWord& w : {ScoreWord{"cp", 1, 3}, ScoreWord{"mate", 2, 5},
                                   ScoreWord{"move", 3, 5}, ScoreWord{"book", 4, 5}}) {
            if (const std::size_t p = score.find(w.word); p != std::string_view::npos) {
                kind = w.kind;
                if (p + w.skip <= score.size())
                    value = LeadingInt(score.substr(p + w.skip), value);
                break;
            }
        }
        if (score.find("bound ") != std::string_view::npos) {
            if (score.find(" upperbound ") != std::string_view::npos)
                bound = 1;
            else if (score.find(" lowerbound ") != std::string_view::npos)
                bound = 2;
        }
    }
    InfoLineText which = InfoLineText::kNone;
    std::string_view text;
    std::int32_t lineNumber = 0;
    bool lineTextDropped = false;
    // One line yields at most one kind of text, and a pv wins over the others. The leading space
    // keeps "multipv " from matching; without a multipv number the line number is 0.
    if (const std::size_t at = rest.find(" pv "); at != std::string_view::npos) {
        which = InfoLineText::kPv;
        text = SkipLeadingSpaces(rest.substr(at + 4));
        lineNumber = IntAfterKey(rest, "multipv ", 0);
    } else if (const std::size_t cl = rest.find(" currline "); cl != std::string_view::npos) {
        // "currline <processor> <moves>": only the first processor's line is shown.
        text = SkipLeadingSpaces(rest.substr(cl + 10));
        if (!text.empty() && std::isdigit(static_cast<unsigned char>(text[0]))) {
            const std::size_t digitsEnd = text.find_first_not_of("0123456789");
            // "currline 1 e2e4 e7e5" leaves "e2e4 e7e5", while "currline 2 d2d4" is dropped. Text
            // that starts with no digit is taken whole.
            if (LeadingNumber(text, 0) == 1)
                text = digitsEnd == std::string_view::npos
                           ? std::string_view()
                           : SkipLeadingSpaces(text.substr(digitsEnd));
            else
                lineTextDropped = true;
        }
        if (!lineTextDropped)
            which = InfoLineText::kCurrLine;
    } else if (const std::size_t sa = rest.find(" sample "); sa != std::string_view::npos) {
        which = InfoLineText::kSample;
        text = SkipLeadingSpaces(rest.substr(sa + 8));
    } else if (const std::size_t re = rest.find(" refutation "); re != std::string_view::npos) {
        which = InfoLineText::kRefutation;
        text = SkipLeadingSpaces(rest.substr(re + 12));
    }
    // A dropped currline leaves kNone, so its depth still counts. A sample hands its depth over
    // with its text instead.
    if (depth != 0 && (which == InfoLineText::kNone || which == InfoLineText::kPv))
        driver.OnDepth(depth, selDepth);
    if (!moveText.empty())
        driver.OnCurrMove(moveText, moveNumber);
    if (nodes != 0 || tbHits != 0)
        driver.OnNodes(nodes, nps, tbHits, otherHits);
    switch (which) {
    case InfoLineText::kPv:
        driver.OnPv(text, value, kind, bound, lineNumber);
        break;
    case InfoLineText::kCurrLine:
        driver.OnCurrLine(text);
        break;
    case InfoLineText::kSample:
        driver.OnSample(text, depth);
        break;
    case InfoLineText::kRefutation:
        driver.OnRefutation(text, value, kind, bound);
        break;
    case InfoLineText::kNone:
        break;
    }
}

void UCIWorker::ParseBestMoveLine(std::string_view line) {
    // "bestmove e2e4 ponder e7e5" gives "e2e4" from position 9 and "e7e5" from behind "ponder ".
    if (line.size() > 8 && line[8] == ' ') {
        const std::string_view best = WordAt(line, 9, 6);
        std::string_view ponder;
        if (const std::size_t at = line.find("ponder ", 9); at != std::string_view::npos)
            ponder = WordAt(line, at + 7, 6);
        if (!ponder.empty())
            driver.OnBestMoveWithPonder(best, ponder);
        else if (!best.empty())
            driver.OnBestMove(best);
    }
    // The search ends even when the line names no move; a move is handed over first, so the driver
    // has it by then.
    driver.FinishSearch(UCIDriver::SearchEnd::kBestMove);
}

} // namespace ChessEngineUCI
