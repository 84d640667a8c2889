#pragma once
// Autoplay: the experiments that let engines play the position on a play window's board out
// automatically, many times over, and collect the results (the shoot-out and the Monte Carlo
// play). The play mode creates one through CreateAutoplay, lets it ask for its settings, opens
// the experiment's special database and runs it; RunAutoplay drives that whole order.
#include "framework/base/sstring.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class EngineGameRunner;
class GameCursor;
class RZFileDatabase;
namespace ChessEngine64 {
class EngineWrapper;
}
namespace GameDocument {
class PlayGameKernel;
}

class Autoplay {
public:
    // The experiment kinds of CreateAutoplay.
    static constexpr int kShootOut = 1;
    static constexpr int kMonteCarlo = 2;
    // The folder below the program's game folder that holds the experiments' special
    // databases and the Monte Carlo settings.
    static constexpr const char* CompBase = "CompBase";
    // The special databases (in the folder CompBase) the experiments store their games in.
    static constexpr int kShootOutDatabase = 258;
    static constexpr int kMonteCarloDatabase = 259;

    // On the kernel (not owned), with the kernel's main engine handle taken now.
    explicit Autoplay(GameDocument::PlayGameKernel& kernel);
    // On the kernel with the given engine handle (not owned; null: none).
    Autoplay(GameDocument::PlayGameKernel& kernel, ChessEngine64::EngineWrapper* engine);
    // Deletes a runner an interrupted run left behind.
    virtual ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // The kind of the special database of the experiment's games for the variant.
    virtual int GetResultDatabaseKind(int variant) const = 0;
    // Shows the settings dialog; true after the user confirmed and the settings were stored.
    virtual bool EditSettings() = 0;
    // Runs the experiment; each finished game is appended to the database (null: none).
    virtual void Run(RZFileDatabase* database) = 0;

    // The variant of the kernel's current position (0 classical chess, 2 Chess960).
    int GetVariant() const;
    // The lines the experiment wrote to the message list, in order.
    const std::vector<SString>& GetLogLines() const { return logLines; }

protected:
    // A new line of the message list.
    void AddLine(const SString& text);
    // Text appended to the last line.
    void AppendToLine(const SString& text);
    // The list gets its closing line and comes to the front.
    void FinishLog();

    GameDocument::PlayGameKernel& kernel;
    GameCursor& cursor;
    ChessEngine64::EngineWrapper* engine; // not owned
    std::unique_ptr<EngineGameRunner> runner;

private:
    std::vector<SString> logLines;
};

// Kind 1 makes a shoot-out, kind 2 a Monte Carlo play on the kernel, each with its stored
// settings loaded; any other kind gives null.
std::unique_ptr<Autoplay> CreateAutoplay(int kind, GameDocument::PlayGameKernel& kernel);
