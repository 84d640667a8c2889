#pragma once
// CTrainingInput: the training-question dialog as a game kernel uses it. The window makes the
// real dialog through the kernel's factory; it tells the kernel when the question ends
// (EndTrainingQuestion) or when the user wants to answer again (RequestTrainingRetry).
#include <cstdint>

class Move;

class CTrainingInput {
public:
    CTrainingInput() = default;
    CTrainingInput(const CTrainingInput&) = delete;
    CTrainingInput& operator=(const CTrainingInput&) = delete;
    virtual ~CTrainingInput() = default;

    // The move the user answered on the board.
    virtual void GiveAnswer(const Move& answer) = 0;
    // The two result values the ended question adds to the database's training totals.
    virtual void GetResults(std::int32_t& first, std::int32_t& second) const = 0;
    // The board orientation from before the question, put back when it ends.
    virtual void SetBoardOrientation(bool flipped) = 0;
};
