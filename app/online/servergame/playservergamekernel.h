#pragma once
// PlayServerGameKernel: the kernel of a game the user plays on the server. It sends the user's
// executed move through its PlayGameSession, plays the opponent's move from his move record
// after checking it, charges the opponent's clock with the time he measured (within what this
// side measured, give or take a tolerance), measures the lag, notices flag falls on either side
// and turns the play-mode kernel's draw offer and resignation into session requests. The
// opponent is the play-mode kernel's program side.
#include "app/online/cues/lagstatistics.h"
#include "app/online/models/playgamesession.h"
#include "app/online/models/sessiongamekernel.h"

#include <cstdint>
#include <functional>
#include <memory>

class PlayServerGameKernel : public SessionGameKernel, public PlaySessionKernelLink {
public:
    // Lags above this many hundredths are reported in the chat.
    static constexpr std::int32_t kLagReport = 300;
    // Plies between two draw offers of the user.
    static constexpr int kDrawOfferPlies = 6;
    static constexpr int kNoDrawOfferPly = -999;
    // Display flags of a game waiting for the manual start, and the bits the second player's
    // window loses meanwhile.
    static constexpr std::uint32_t kManualStartFlags = 0x096701C1;
    static constexpr std::uint32_t kWaitingMask = 0xF7FFFFFE;
    // Execution flags of the opponent's move: marked (record flag bit 1), plain.
    static constexpr int kMarkedMoveFlags = 128;
    static constexpr int kPlainMoveFlags = 512;
    // Catalog texts.
    static constexpr std::int32_t kMsgTakebackAsked = 1990;
    static constexpr std::int32_t kMsgTakebackRefused = 1991;

    // A kernel of the session (not owned; may be none), bound to it at once.
    PlayServerGameKernel(RZGame* game, bool ownsGame, GameKernelWinLink* link,
                         const ClockTickSource& ticks, PlayGameSession* session,
                         std::unique_ptr<ClockTimer> timer = std::make_unique<ClockTimer>());
    ~PlayServerGameKernel() override;

    PlayGameSession* GetPlaySession() const { return playSession_; }
    // The session's move receiver becomes this kernel's opponent-move handler.
    void BindToSession();
    void ResetServerState();
    // The user plays White (the window fixes it from the session).
    void SetUserWhite(bool white);
    bool IsUserColourKnown() const { return colourKnown_; }
    bool IsUserWhite() const { return userWhite_; }

    // The opponent's move record; true when it was taken (played, or reported as refused).
    bool HandleOpponentMove(const SessionMoveRecord& record);
    // The lag of the record against the elapsed time measured here.
    void MeasureLag(const SessionMoveRecord& record, std::int32_t measured);
    const LagStatistics& GetLagStatistics() const { return lag_; }
    // The clock ran out for the side to move.
    void OnFlagFall();
    void SetupClock();
    void StartRunning();
    void ManualStart(bool send);
    void AcceptOpponentDraw();
    // Local control: the user's moves are not sent and he may move either side.
    void SetLocalControl(bool on) { localControl_ = on; }
    bool HasLocalControl() const { return localControl_; }
    // The thinking time the last user move sent.
    std::int32_t GetLastSentThinkingTime() const { return lastSentTime_; }

    // The electronic board closes after the user's move in a fast game; the window installs
    // the closing (run later on the user-interface thread).
    std::function<void()> closeElectronicBoard;
    void SetElectronicBoardBound(bool bound) { boardBound_ = bound; }
    // The window's finished display, shown once the result is decided.
    std::function<void()> finishedDisplay;
    // The chat of the session window (the lag reports and the opponent's draw decline).
    std::function<void(const SString&)> chatSink;

    // --- what the session asks ---
    int GetResult() const override { return PlayGameKernel::GetResult(); }
    void SetResult(int value) override;
    int GetPlyCount() const override;
    bool IsUserToMove() const override;
    std::int32_t GetLagAverage() const override { return lag_.RecentAverage(); }
    void ShowMessage(const SString& text) override;
    void ShowClockText(const SString& text) override;
    void StopClock() override;
    void BeginRunning() override;
    void EndPlay() override;
    void ClaimFlag() override;
    void ResignForUser() override { Resign(); }
    void OnOpponentResigned() override;
    void OnOpponentLostOnTime() override;
    void OnOpponentDrawOffer() override;
    void OnOpponentAcceptedDraw() override;
    void OnDrawDeclined() override;
    bool OnTakebackRequest() override;
    void OnTakebackGranted() override;
    void OnTakebackRefused() override;
    void ShowLagSummary() override;
    // The game is over: a game worth keeping goes into the played-games database at once, so
    // that every finished game is there whatever becomes of its window.
    void OnGameOver() override;
    bool IsDrawOfferAllowed() const override;
    bool OffersElectronicBoard() const override { return boardBound_ && playSession_; }
    // Connects the server game's adapter of the electronic board when no board is connected;
    // a board whose driver does not start is closed again.
    void ConnectElectronicBoard() override;
    void StartNewGame() override;

    // --- the play-mode kernel's operations ---
    void OfferDraw() override;
    void Resign() override;
    bool AcceptsMoveInput() const override;
    bool ExecuteMove(const Move& move, int mode, bool userMove, bool engineMove) override;
    void AfterUserMove(const Move& move) override;
    // The board of a played server game follows the server's game.
    void CreateBoardDevice() override;
    bool AllowsTakeBackByDrag() const override { return false; }
    bool ShouldAnnounceGameEnd() const override { return false; }
    bool AllowResultInVariation() const override { return true; }
    // Every move of a server game keeps the time it took, whatever the user keeps in his own
    // games: the opponent's as his client sent it, the user's as it was sent.
    bool ShouldStoreMoveTime(bool programMove) const override;
    int GetPlayedGamesDatabaseKind() const override;
    // The window's close query has asked what the server game needs: a game worth keeping
    // goes into the played-games database (a game kept when it ended, and changed since, over
    // its stored copy), and nothing more is asked.
    bool PrepareToDiscardGame() override;
    // The number the game has in the played-games database; 0 while it is not stored there.
    int GetStoredGameNumber() const { return storedGameNumber_; }
    // The white and black players are the session's user and opponent.
    RZPlayer MakeUserPlayer() override;
    RZPlayer MakeOpponentPlayer() override;
    // A set-up or resumed game: the first player arranges the position and starts it; the
    // second waits for the start.
    // A copy of the game whose moves carry the times the clock charged, for the game report's
    // analysis.
    std::unique_ptr<RZGame> CopyGameForReport() override;
    void OnSessionGone() override;
    // Leaving the session (none) detaches the kernel from it; another played session binds it.
    void SetSession(GameSession* session) override;
    void WaitForManualStart() override;
    void WaitForOpponentStart() override;
    bool IsManualStartPending() const { return manualStartPending_; }
    // The opponent reported his loss on time (request 261).
    void OnOpponentFlag();
    // The longest evaluation text the header's team name takes.
    static constexpr std::size_t kEngineMarksLength = 45;
    // In a game the user's engine played, and only while the header names no team: each
    // side's first engine evaluation deeper than one ply (or a mate or forced result) goes
    // into the header's team name, White's first, joined by ";".
    virtual void MarkEngineMoves();

protected:
    // The opponent's move was played on the board; nothing here.
    virtual void OnOpponentMovePlayed(const Move& move) { (void)move; }
    void OnResultSetByRules() override;
    // The header's engine marks go in before the game is stored.
    void BeforeSavingGame() override { MarkEngineMoves(); }
    // A decided result: the rating estimate, then the window's finished display.
    void OnResultChanged() override;

private:
    // The link target of the session's move receiver.
    struct MoveReceiver : public LinkHdl {
        PlayServerGameKernel* kernel = nullptr;
        long OnMove(void* record);
    };
    struct TimeoutReceiver : public LinkHdl {
        PlayServerGameKernel* kernel = nullptr;
        long OnTimeout(void* clock);
    };
    bool IsTimed() const;
    bool IsWhiteToMove() const;
    // The time-forfeit step: the side loses unless the other cannot mate (a draw then).
    void TimeForfeit(int suggestion);
    void Chat(const SString& text);
    void FixColourFromMove(bool userMoved);
    // The result in words, in the game's notation (a comment on the last move) and its chat:
    // how the game ended, then who won.
    void AnnounceResult(int decided);
    SString ResultAnnouncement(int decided);
    SString OwnName() const;
    SString OpponentName() const;
    // Keeps the game, when it is worth keeping and changed, in the played-games database: the
    // first time appended, then over the copy stored before as long as that copy is still the
    // game's (the same players and date at its number), else appended anew.
    void StorePlayedGame();
    // Writes the game over its stored copy; false when the database does not hold the copy.
    bool ReplaceStoredGame();

    PlayGameSession* playSession_;
    MoveReceiver moveReceiver_;
    TimeoutReceiver timeoutReceiver_;
    LagStatistics lag_;
    bool colourKnown_ = false;
    bool userWhite_ = true;
    bool localControl_ = false;
    bool manualStartPending_ = false;
    bool flagPingSent_ = false;
    bool boardBound_ = false;
    int lastOwnDrawOfferPly_ = kNoDrawOfferPly;
    std::int64_t savedDisplayFlags_ = -1;
    std::int32_t userElapsed_ = 0;
    std::int32_t lastSentTime_ = 0;
    // While the user's move is played and before it is sent, and whether the rules decided
    // the game with it (its result is sent after it).
    bool sendingUserMove_ = false;
    bool resultAfterMove_ = false;
    // How the game ended, when something other than the board decided it (a resignation,
    // a flag fall, a draw agreed); said once with the result.
    SString endCause_;
    // Whether the result was said with a cause other than the board's.
    bool endSaidWithCause_ = false;
    // The game's number in the played-games database once stored there; 0 before.
    int storedGameNumber_ = 0;
};
