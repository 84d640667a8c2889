#include "app/engines/thinkresult64.h"

#include "app/chess/movelist.h"

#include <memory>

namespace ChessEngine64 {

void ThinkResult64::TakeSearchDepth(const EngSearchDepthInfo* record) {
    if (record == nullptr)
        return;
    depth.depth = record->depth;
    depth.depth2 = record->depth2;
    depth.selDepth = record->selDepth;
}

void ThinkResult64::TakeNodeCount(const EngNodeCountInfo* record) {
    if (record == nullptr)
        return;
    nodes.nodes = record->nodes;
    nodes.nps = record->nps;
    nodes.tbHits = record->tbHits;
    nodes.moreHits = record->moreHits;
}

void ThinkResult64::TakeMainline(const EngMainlineInfo* record) {
    if (record == nullptr)
        return;
    mainline.AssignFrom(*record);
    ToWhiteView(mainline);
    Deepen(record->depth);
    Count(record->nodes);
}

void ThinkResult64::TakeMultiline(const EngMultilineInfo* record) {
    if (record == nullptr)
        return;
    multiline.AssignFrom(*record);
    for (int i = 0; i < multiline.Count(); ++i)
        ToWhiteView(multiline.Line(i));
    Deepen(record->depth);
    Count(record->nodes);
}

void ThinkResult64::TakeSearchMove(const EngSearchMoveInfo* record) {
    if (record == nullptr)
        return;
    searchMove = static_cast<const EngMove&>(*record);
    searchMoveNumber = record->number;
    searchMoveCount = record->count;
}

void ThinkResult64::TakeHashStat(const EngHashStatInfo* record) {
    if (record != nullptr)
        hashUsage = record->value;
}

bool ThinkResult64::GetCurrentMove(Move& move, std::int32_t& number, std::int32_t& count) const {
    number = searchMoveNumber != 0 ? searchMoveNumber : -1;
    count = searchMoveCount != 0 ? searchMoveCount : -1;
    if (number > 0 && count <= 0) {
        const std::unique_ptr<MoveList> legalMoves(GetRootPosition().NewMoveList(true, true));
        count = legalMoves->GetCount();
    }
    return ConvertEngineMove(GetRootPosition(), searchMove, false, move);
}

const EngTLineInfo<EngLine>* ThinkResult64::MainSource() const {
    if (multiline.Count() > 0 && !multiline.Line(0).line.moves.empty())
        return &multiline.Line(0);
    if (!mainline.line.moves.empty())
        return &mainline;
    return nullptr;
}

bool ThinkResult64::HasBestMove() const {
    const EngTLineInfo<EngLine>* source = MainSource();
    return source != nullptr && IsValidEngineMove(source->line.First());
}

bool ThinkResult64::GetBestMove(Move& move) const {
    const EngTLineInfo<EngLine>* source = MainSource();
    move = Move();
    return source != nullptr &&
           ConvertEngineMove(GetRootPosition(), source->line.First(), false, move);
}

bool ThinkResult64::SetBestAndPonderFromResult() {
    bestMove = Move();
    ponderMove = Move();
    const EngTLineInfo<EngLine>* source = MainSource();
    if (source == nullptr)
        return false;
    const EvaluatedVariation line = ToEvaluatedVariation(*source, false);
    if (!line.moves.empty())
        bestMove = line.moves[0];
    if (line.moves.size() >= 2)
        ponderMove = line.moves[1];
    return !line.moves.empty();
}

bool ThinkResult64::GetLines(EvaluatedVariationVector& list) const {
    list.Tidy();
    for (int i = 0; i < multiline.Count(); ++i)
        list.Add(ToEvaluatedVariation(multiline.Line(i), false));
    RemoveEmptyLines(list);
    return multiline.Count() == 0 || list.GetCount() > 0;
}

bool ThinkResult64::SetSingleMove(const EngMove& move, std::int32_t value, int mode) {
    mainline.line.Clear();
    mainline.line.moves.push_back(move);
    if (mode == 0) {
        EngEval eval;
        eval.InitFromScore(value);
        mainline.SetEval(eval);
        mainline.depth.depth = 0;
    } else if (mode == 1) {
        EngEval eval;
        eval.value = value;
        eval.flags = kEvalBook;
        mainline.SetEval(eval);
        mainline.depth.depth = 0;
    }
    return !mainline.line.moves.empty();
}

bool ThinkResult64::HasLineData() const {
    return !mainline.line.moves.empty() || multiline.Count() > 0;
}

bool ThinkResult64::GetMainLine(EvaluatedVariation& line) {
    const EngTLineInfo<EngLine>* source = MainSource();
    line = source != nullptr ? ToEvaluatedVariation(*source, false) : EvaluatedVariation();
    ponderMove = line.moves.size() >= 2 ? line.moves[1] : Move();
    return source == nullptr || !line.moves.empty();
}

bool ThinkResult64::GetScore(EvalScore& score) const {
    const EngTLineInfo<EngLine>* source = MainSource();
    score =
        source != nullptr ? EvalScoreFromEngEval(source->eval, source->depth.depth) : EvalScore();
    return true;
}

bool ThinkResult64::GetStats(SearchStatistics& stats) const {
    bool any = false;
    if (depth.depth != 0) {
        stats.depth = static_cast<std::int16_t>(depth.depth);
        stats.selectiveDepth = static_cast<std::int16_t>(depth.selDepth);
        any = true;
    }
    if (nodes.nodes != 0) {
        stats.nodes = nodes.nodes;
        any = true;
    }
    if (nodes.tbHits != 0 || nodes.moreHits != 0) {
        stats.tablebaseHits = static_cast<std::int32_t>(nodes.tbHits);
        stats.secondaryHits = static_cast<std::int32_t>(nodes.moreHits);
        any = true;
    }
    return any;
}

void ThinkResult64::ToWhiteView(EngTLineInfo<EngLine>& line) const {
    if (!GetRootPosition().IsBlackToMove())
        return;
    line.eval.value = -line.eval.value;
    line.score = -line.score;
}

void ThinkResult64::Deepen(const EngSearchDepthInfo& other) {
    if (depth < other)
        TakeSearchDepth(&other);
}

void ThinkResult64::Count(const EngNodeCountInfo& other) {
    if (nodes < other)
        TakeNodeCount(&other);
}

} // namespace ChessEngine64
