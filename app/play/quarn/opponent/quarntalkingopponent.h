#pragma once
// QuarnTalkingOpponent: the product kernel's talking opponent with what it reads of the game.
// It owns the application's talking opponent (Chatter), the background music and the game
// environment that fans the kernel's events out to them, and answers what the environment and
// the talking opponent's rules read: the loading flag, the media pane, the board, the colours,
// the engine thinking, the clock and the game's opening. The product kernel owns it and tells
// its environment the game's events.
#include "app/play/quarn/backgroundmusic.h"
#include "app/play/quarn/chatter.h"
#include "app/play/quarn/quarngameenv.h"

#include <memory>

class PlayQuarnGameKernel;

class QuarnTalkingOpponent final : public QuarnGameEnvHost {
public:
    // The talking opponent of the kernel (not owned), which outlives it; no environment yet.
    explicit QuarnTalkingOpponent(PlayQuarnGameKernel& kernel);
    ~QuarnTalkingOpponent() override;
    QuarnTalkingOpponent(const QuarnTalkingOpponent&) = delete;
    QuarnTalkingOpponent& operator=(const QuarnTalkingOpponent&) = delete;

    // The game environment, made on the first call; none before.
    void CreateEnv();
    QuarnGameEnv* GetEnv() const { return env.get(); }
    // The talking opponent is built anew (the design changed its character); the old one is
    // shut down.
    void RebuildChatter();

    // --- what the environment reads ---
    bool IsLoading() const override;
    bool IsMediaPaneShown() const override;
    QuarnBoardView* GetBoardView() const override;
    bool IsUserWhite() const override;
    bool IsWhiteToMove() const override;
    const QuarnPlaySettings& GetPlayValues() const override;
    Chatter& GetChatter() override { return *chatter; }
    BackgroundMusic& GetMusic() override { return music; }

    // --- what the talking opponent's rules read ---
    // Its sentences go to the window's chat.
    void ShowSpeech(const SString& text, int situation) override;
    int GetLineLength() override;
    bool HasCharacter() const override;
    // The engine that plays for the program is searching (its thinking state, and its state
    // flag), the clock runs, and the game's opening classification (0 without one).
    bool IsEngineBusy() const override;
    bool HasEngineState() const override { return IsEngineBusy(); }
    bool IsClockRunning() const override;
    std::int32_t ClassifyEco() override;

private:
    PlayQuarnGameKernel& kernel;
    std::unique_ptr<Chatter> chatter;
    BackgroundMusic music;
    std::unique_ptr<QuarnGameEnv> env;
};
