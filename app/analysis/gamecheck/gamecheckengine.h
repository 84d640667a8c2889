#pragma once
// GameCheckEngine: what the engine game check asks of the engine it borrows. The program's
// adapter runs the kernel's engine and pumps messages while it thinks; tests script the lines.
namespace ChessEngine64 {
class EvaluatedVariationVector;
}
class GameCursor;

class GameCheckEngine {
public:
    virtual ~GameCheckEngine() = default;
    // The engine's best lines (at most count, best first) for the cursor's position after
    // searching for the time (hundredths of a second); scores from the side to move's view.
    // An empty vector when it found none or the check was cancelled.
    virtual void Analyse(GameCursor& cursor, int count, int hundredths,
                         ChessEngine64::EvaluatedVariationVector& lines) = 0;
    // The lines of the tactics search for the cursor's position (empty when it finds none).
    virtual void SearchTactics(GameCursor& cursor,
                               ChessEngine64::EvaluatedVariationVector& lines) = 0;
    // The material the played move wins by exchanges, in centipawns.
    virtual int ExchangeGain(GameCursor& cursor, int ply) = 0;
    // The depth the engine's last search reached.
    virtual int GetSearchDepth() const = 0;
    // Whether the user stopped the check.
    virtual bool IsCancelled() const = 0;
};
