#pragma once
// GameSessionWinLink: how a game session drives its game window without knowing the window's
// class. Every operation has the answer of a window that lacks the feature, so a link
// overrides only what its window has.
#include "framework/base/link.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <vector>

class SessionGameKernel;
struct SessionGameActionData;
struct SessionPubPointData;

class GameSessionWinLink {
public:
    virtual ~GameSessionWinLink() = default;

    // True shows the board from Black's side.
    virtual void SetFlipped(bool flipped) { (void)flipped; }
    virtual void SetDisplayFlags(std::uint32_t flags) = 0;
    virtual std::uint32_t GetDisplayFlags() const = 0;
    // The window's kernel, or none.
    virtual SessionGameKernel* GetKernel() const = 0;
    // A line in the session chat pane (weight 400, colour code 14), when there is one.
    virtual void ShowText(const SString& text) { (void)text; }
    virtual void BringToTop() {}
    virtual void ActivateFrameLater() {}
    virtual std::int32_t ApplyPlayDisplayFlags() { return -1; }
    virtual void SignalOpponent(bool on) { (void)on; }
    virtual void SignalClock(bool on) { (void)on; }
    virtual void RefreshTitle() {}
    // The window took the session's next game: it names the game's current players.
    virtual void OnNextGame() {}
    virtual void HideClockPane() {}
    virtual void ShowClockPane() {}
    // The analysis-focus window's notices: the user holds the focus, his focus ended, the
    // member asks for the focus (session actions 1 and 5), the focus is free (action 8).
    virtual void OnFocusGranted() {}
    virtual void OnFocusLost() {}
    virtual void ShowFocusHolder(const SString& name) { (void)name; }
    virtual void ShowFocusNotice(const SString& name) { (void)name; }
    virtual bool IsFocusDialogOpen() const { return false; }
    virtual void ToggleFocusDialog() {}
    // Posts a close to the window's frame.
    virtual void CloseFrame(std::int32_t sessionId) { (void)sessionId; }
    virtual bool CanCloseFrame() { return true; }
    virtual void Alert() {}
    virtual void SetWatchMode(bool on) { (void)on; }
    virtual bool IsWatchMode() const { return false; }
    virtual bool IsStreamingPaneVisible() const { return false; }
    virtual void ShowStreamingPane() {}
    virtual bool IsEncoderPaneVisible() const { return false; }
    virtual void ShowEncoderPane() {}
    // The stream of the publishing point opens in the streaming pane's player.
    virtual void OpenStream(const SessionPubPointData& point) { (void)point; }
    // The stream of the streaming pane's player: follow, stop, position, play, text, state.
    virtual void SetStreamFollow(bool on) { (void)on; }
    virtual void StopStream() {}
    virtual std::int32_t GetStreamPosition(std::int32_t seconds) const {
        (void)seconds;
        return 0;
    }
    virtual bool PlayStream() { return false; }
    virtual SString GetStreamText() const { return SString(); }
    virtual bool IsStreamPlaying() const { return false; }
    // The link joins (leaves) the notifications of the window's engine manager.
    virtual bool AddEngineListener(const Link& listener) {
        (void)listener;
        return false;
    }
    virtual bool RemoveEngineListener(const Link& listener) {
        (void)listener;
        return false;
    }
    // Watch windows show the squares of an incoming move.
    virtual void ShowActionMove(const SessionGameActionData& record) { (void)record; }
    // Tactics windows mark the record's from-square.
    virtual void OnTacticEvent(const SessionGameActionData& record) { (void)record; }
    virtual std::int32_t GetWatchValue() const { return 0; }
    // Many-board windows add transmissions of the games, or from the files.
    virtual bool MultiWatchIds(const std::vector<std::int32_t>& gameIds) {
        (void)gameIds;
        return false;
    }
    virtual bool MultiWatchRecord(const std::vector<SString>& files) {
        (void)files;
        return false;
    }
};
