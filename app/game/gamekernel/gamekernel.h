#pragma once
// GameKernel: the game kernel of a full game window and the base of the analysis, play and
// server kernels. Beside the game it drives a second (linked) kernel, shares one clock-input
// window between both sides, asks a position evaluator about positions, keeps an electronic
// board in step, records every edit as a game action into the window's media recording, and
// replays the game actions of a played media stream, keeping a map from positions to stream
// times so that moving through the game seeks the stream.
#include "app/game/gamekernel/clockinputholder.h"
#include "app/game/gamekernel/clockinputview.h"
#include "app/game/gamekernel/mediaplayback.h"
#include "app/game/gamekernel/movetimemap.h"
#include "app/game/gamekernel/positionevaluator.h"
#include "app/game/kernel/gameaction.h"
#include "app/game/kernel/minigamekernel.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace GameDocument {

class GameKernel : public MiniGameKernel {
public:
    // The display flags of a window whose view is restricted (a recording or replay).
    static constexpr std::uint32_t kRestrictedFlags = 0x205D9BC;
    // The longest wait a played stream may ask for, in seconds; the wait keeps pumping.
    static constexpr int kMaxStreamSleepSeconds = 5;
    // Longest information text a stream may show.
    static constexpr int kMaxStreamText = 1000;
    // Message of the stream's message command 4.
    static constexpr int kStreamNoticeText = 3433;
    // Longest position text kept in the move-time map.
    static constexpr unsigned kMaxPositionText = 255;
    // Sides of the clock input.
    static constexpr int kWhite = 0;
    static constexpr int kBlack = 1;

    // A kernel on the game (deleted with the kernel when ownsGame) speaking to its view through
    // the link (not owned).
    GameKernel(RZGame* game, bool ownsGame, GameKernelWinLink* link);
    // Stops the electronic board when it runs for this kernel and closes the clock-input window.
    ~GameKernel() override;

    // --- the linked kernel ---
    MiniGameKernel* GetLinkedKernel() const override { return linkedKernel; }
    // Stores the kernel (not owned); clearing it refreshes the engine outputs, the position and
    // the book pane of the view.
    void SetLinkedKernel(MiniGameKernel* kernel);

    // --- the clock-input window, shared by both sides ---
    // Opens the window for the side (made on first need by the clock-input view); answers
    // whether the side uses it.
    bool OpenClockInput(int side) override;
    // The side stops using the window; when no side uses it any more it is closed.
    void ReleaseClockInput(int side) override;
    // Forgets the window without closing it (it closed itself); no side uses it then.
    void CloseClockInput() override;
    // The window when the side uses it, else null.
    ClockInputWindow* GetClockInput(int side) const override;
    bool IsClockInputOpen(int side) const override;
    // The window's maker of the clock-input window, replacing the one before; without one no
    // window opens.
    void SetClockInputView(std::unique_ptr<ClockInputView> view) {
        clockInputView = std::move(view);
    }

    // --- leaving a changed game ---
    // "The game has been changed. Save the changes?"
    static constexpr int kSaveChangesMessage = 50798;
    // The program's caption over its questions.
    static constexpr int kProgramCaptionMessage = 959;
    // Before the game is replaced or closed. An unchanged game, and a changed one with neither
    // moves nor a source, goes without a question. Any other changed game asks whether to save
    // the changes: Yes saves it where it came from (SaveGame; a game of no file asks for its
    // database), No drops them, Cancel keeps it. While the program is ending on a termination
    // signal nothing is asked and the game is left. False when the game is to stay: the
    // question was cancelled or the save failed.
    bool CanDiscardGame() override;
    // Whether the game was loaded from a file or database (it has a path or a game number).
    bool HasSourceGame();

    // --- the electronic board ---
    void UpdateElectronicBoard() override;
    bool HasElectronicBoard() const override { return true; }
    bool SendsToElectronicBoard() const override { return true; }

    // --- refresh and the position evaluator ---
    void Refresh(bool relayoutNotation, bool full) override;
    void BeforeRefresh() override;
    bool QueryPositionFeatures(PositionFeatureQuery& query) override;
    // Whether the view shows notation (not while a long operation runs).
    bool IsNotationShown() override;
    void RefreshEngines() override;

    // --- recording into a media stream ---
    // Starts recording: move sounds off (brought back by StopRecording), the engines closed.
    virtual void StartRecording();
    virtual void ResumeRecording();
    virtual void StopRecording();
    // The time since the recording started becomes the time stamp of the current move.
    void StampRecordingTime() override;
    int GetRecordedActionCount() const { return recordedActions; }
    bool IsRecordingShown() const override;

    // --- the view's display flags while recording or replaying ---
    virtual void RestrictDisplayFlags();
    virtual void RestoreDisplayFlags();
    bool AreDisplayFlagsRestricted() const { return displayFlagsRestricted; }

    // --- replaying a media stream ---
    // A script command of the played stream: "GA" carries a game action in Base64.
    virtual void ExecuteScriptAction(const SString& type, const SString& text);
    // A message command of the played stream (Base64): 1 wait, 2 a text, 4 a notice.
    virtual void ExecuteScriptControl(const SString& text);
    // Seeks the player to the time of the move that follows the current position.
    virtual void SyncMediaToCurrentMove();
    void ShowAnnotationMedia() override;
    void ClearMoveTimes() { moveTimes.Clear(); }
    double SnapMediaTime(double seconds) const { return moveTimes.Snap(seconds); }
    // The player's position in seconds while it plays, else 0.
    double GetMediaPosition() const;
    const MoveTimeMap& GetMoveTimes() const { return moveTimes; }

    // Set while this kernel replays a stream it also broadcasts: the online player then hands
    // it the stream's commands as to any viewer's board. Clear from construction.
    bool ReplayStateFlag() const { return replayStateFlag; }
    void SetReplayStateFlag(bool set) { replayStateFlag = set; }

    // The media panes of the window (not owned; null when the window has none).
    void SetMediaPlayer(MediaPlayer* player) { mediaPlayer = player; }
    MediaPlayer* GetMediaPlayer() const { return mediaPlayer; }
    void SetMediaEncoder(MediaEncoderLink* encoder) { mediaEncoder = encoder; }
    // After each game action the kernel performs: when the window's recorder records, the
    // action goes into the recording as a "GA" script command and is counted.
    void RecordGameAction(const GameAction& action);
    // Sends the whole game as one game action to the recording, so that a player that joins
    // or jumps later has the full game.
    void SendWholeGame() { PublishGame(true); }

    // Requests of the window's keys for the kernel's long loops.
    bool stopRequest = false;
    bool refreshRequest = false;

protected:
    void AfterUserMove(const Move& move) override;
    void AfterEngineMove(const Move& move) override;
    void RecordAction(const GameAction& action, const Move& contextMove, bool flag) override;
    void PublishGame(bool flag) override;
    // Closes the window's engines (unloading them first when asked); nothing without engines.
    virtual void CloseEngines(bool unload) { (void)unload; }
    // Waits the time while window messages keep flowing.
    virtual void WaitPumping(int milliseconds) { WaitReplayStep(milliseconds); }
    // A step of the automatic replay; a stop request that came meanwhile ends the replay after
    // the next move, as the replay dialog's stop does.
    void WaitReplayStep(int milliseconds) override;

private:
    // Applies one replayed action with the player, or with the encoder.
    void ApplyReplayedAction(const GameAction& action, bool withPlayer);
    // The piece list text of the current position, cut for the move-time map.
    SString PositionText();

    MiniGameKernel* linkedKernel = nullptr; // not owned
    MoveTimeMap moveTimes;
    int lastMediaPly = -1;
    std::unique_ptr<PositionEvaluator> evaluator;
    ClockInputHolder clockInput;
    std::unique_ptr<ClockInputView> clockInputView;
    std::uint32_t savedDisplayFlags = 0xFFFFFFFFu;
    bool applyingAction = false;
    std::unique_ptr<std::vector<GameAction>> pendingActions;
    bool displayFlagsRestricted = false;
    bool refreshingEngines = false;
    int recordedActions = 0;
    bool replayStateFlag = false;
    // "MoveSound" as it was when the recording started.
    bool moveSoundBeforeRecording = true;
    bool recordingSwitchedSoundOff = false;
    MediaPlayer* mediaPlayer = nullptr;       // not owned
    MediaEncoderLink* mediaEncoder = nullptr; // not owned
};

} // namespace GameDocument
