#pragma once
// QuarnSearchSettings: the level of the product play kernel. Beside the base levels it has the
// weakened play of kind 16 in two forms: the handicap level (friend mode and the level number;
// SetHandicapLevel) and the engine personality (the handicap dialog; SetPersonality). In both
// the engine searches 64 lines to a small fixed depth, and ChooseMove picks the move to play
// among them: the handicap choice steps down the lines by chance, the personality choice adds
// the personality's bonus to each line's score. Random numbers come from the program's
// generator (RandomGenerator::GetGlobal), so a seeded generator repeats every choice.
#include "app/engines/searchsettings.h"
#include "app/play/quarn/playerpersonality.h"

#include <cstdint>
#include <functional>

class RandomGenerator;

class QuarnSearchSettings : public ChessEngine64::SearchSettings {
public:
    // The lines the engine is asked for, and the most that are weighed.
    static constexpr std::int32_t kLineCount = 64;
    // Catalog texts of the two forms of kind 16.
    static constexpr std::int32_t kHandicapLevelText = 339;
    static constexpr std::int32_t kPersonalityText = 38;
    // Above this level the engine's best move is played; at or below kWeakLevel the random
    // weakening steps down further and a recapture is not played weaker.
    static constexpr std::int32_t kBestMoveLevel = 400;
    static constexpr std::int32_t kWeakLevel = -600;

    QuarnSearchSettings();
    ~QuarnSearchSettings() override;

    // The personality and its form when the other is a QuarnSearchSettings, then the base.
    SearchSettings& CopyFrom(const SearchSettings& other) override;
    // The handicap level (friend mode): kind 16 choosing by level, the clock by the setting
    // "HandicapUseClock".
    void SetHandicapLevel(std::int32_t level) override;
    // The personality of the handicap dialog: kind 16 choosing by personality.
    void SetPersonality(const PlayerPersonality& record);
    // Chooses among the engine's lines (Algorithms of the handicap and personality choices);
    // false leaves the engine's own best move. Without a last move the last-move source is
    // asked for one.
    bool ChooseMove(ChessEngine64::EngineWrapper& wrapper, const ChessPosition& position,
                    const MoveNode* lastMove, Move& move) override;
    // The same on lines already fetched (best first, at most 64 weighed); lastMove is the
    // game's last move with its special bits, or null.
    bool ChooseAmongLines(const ChessEngine64::EvaluatedVariationVector& lines,
                          const ChessPosition& position, const Move* lastMove, Move& move);
    // A fixed-depth search of 64 lines to the personality's depth, in both request forms.
    bool FillEngineOptions(ChessEngine64::EngSearchOptions& options) override;
    bool FillThinkData(ChessEngine64::ThinkData32& request) override;
    // The engine's rating reaches the personality as well.
    void SetEngineElo(std::int32_t elo) override { SetEngineRating(elo); }
    void SetEngineRating(std::int32_t rating);
    // Kind 16: message 339 choosing by level, 38 by personality; the base text otherwise.
    SString GetLevelText() const override;
    // Kind 16 set by SetPersonality, and by SetHandicapLevel.
    bool IsPersonalityLevel() const;
    bool IsHandicapLevel() const;
    bool IsHandicapByRecord() const override { return IsPersonalityLevel(); }
    bool IsHandicapByLevel() const override { return IsHandicapLevel(); }
    // Where ChooseMove finds the game's last move when the wrapper names none (the kernel
    // binds its cursor); unset, there is no last move.
    void SetLastMoveSource(std::function<bool(Move&)> source) {
        lastMoveSource = std::move(source);
    }

    PlayerPersonality personality;
    bool fixedLevel = false;

private:
    // A number from 0 to n - 1 of the program's generator (of a clock-seeded one without it).
    static std::int32_t Random(std::int32_t n);
    bool HandicapChoice(const ChessPosition& position, const Move* lastMove, Move& move);
    bool PersonalityChoice(const ChessPosition& position, Move& move);
    bool WeakerRecapture(const Move* lastMove, Move& move);
    Move RandomWeakening(const ChessPosition& position, const Move* lastMove);
    std::int32_t PersonalityBonus(const Move& move, int mover) const;
    std::int32_t Bonus(std::int16_t slider, std::int32_t weight) const;
    // The score of line i from the side to move's view; its first move completed with the
    // position's special bits.
    std::int32_t Score(int i) const;
    const Move& FirstMove(int i) const;
    int LineCount() const;

    // The lines of the current choice with their completed first moves and scores.
    std::vector<Move> firstMoves;
    std::vector<std::int32_t> scores;
    std::function<bool(Move&)> lastMoveSource;
};
