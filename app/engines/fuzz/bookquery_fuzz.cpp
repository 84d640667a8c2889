// Fuzz target of the book query of runner engines: the input is the query record an engine
// wrote (size word, type, FEN, capacity), answered in place from a book with moves.
#include "app/engines/enginewrapper.h"
#include "app/engines/openingsbook.h"

#include <cstdint>
#include <vector>

namespace {

class FuzzBook : public ChessEngine64::OpeningsBook {
public:
    std::vector<ChessEngine64::WeightedBookMove> GetBookMoves(const Position&) override {
        std::vector<ChessEngine64::WeightedBookMove> moves;
        for (int i = 0; i < kMaxBookMoves + 8; ++i)
            moves.push_back({Move(i % 64, (i + 9) % 64, 0), i % 3});
        return moves;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> record(data, data + (size > 1 << 16 ? 1 << 16 : size));
    FuzzBook book;
    ChessEngine64::EngineWrapper wrapper;
    wrapper.SetBook(&book);
    wrapper.AnswerBookQuery(record.data(), record.size());
    return 0;
}
