// Fuzz target of the search reply record: the input (zero-filled to the record's size) is read
// as a reply, merged into the results of both engine forms with either side to move, and every
// answer of the results is asked.
#include "app/engines/evaluatedvariationvector.h"
#include "app/engines/searchreplyrecord.h"
#include "app/engines/thinkresult32.h"
#include "app/engines/thinkresult64.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

void AskEverything(ChessEngine64::ThinkResult& result) {
    using namespace ChessEngine64;
    Move move;
    result.HasBestMove();
    result.GetBestMove(move);
    result.PreparePonderMove();
    result.SetBestAndPonderFromResult();
    EvaluatedVariation line;
    result.GetMainLine(line);
    EvalScore score;
    result.GetScore(score);
    std::int32_t number = 0;
    std::int32_t count = 0;
    result.GetScoreBound(number);
    result.GetSearchTime(number);
    result.GetCurrentMove(move, number, count);
    SearchStatistics stats;
    result.GetStats(stats);
    SearchSummary summary;
    result.GetSummary(summary);
    EvaluatedVariationVector lines;
    result.GetLines(lines);
    result.SelectLine(number & 0x7F);
    result.GetMainLine(line);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ChessEngine64;
    std::vector<std::uint8_t> bytes(SearchReplyRecord::kSize, 0);
    std::copy_n(data, std::min(size, bytes.size()), bytes.begin());
    SearchReplyRecord reply;
    if (!reply.Read(bytes.data(), bytes.size()))
        return 0;
    for (const bool blackToMove : {false, true}) {
        ThinkResult32 runner;
        ThinkResult64 hosted;
        if (blackToMove) {
            runner.DoMove(Move(4 * 8 + 1, 4 * 8 + 3, 0));
            hosted.DoMove(Move(4 * 8 + 1, 4 * 8 + 3, 0));
        }
        runner.MergeReply(reply);
        runner.Update(reply, true);
        AskEverything(runner);
        hosted.Update(reply, true);
        AskEverything(hosted);
    }
    return 0;
}
