#pragma once
// LobbyStreamingTabWin and LobbyEncoderTabWin: the media tab panes of the lobby window (its
// panes 8 and 9). The streaming pane plays the room's stream through the lobby manager's
// streaming helper and lists the streams in a further tab; the encoder pane records and sends
// one, with the encoder window as its further tab. The media windows stand in for the media
// layer: the player is the streaming helper's, the encoder keeps what it was asked.
#include "app/online/lobby/lobbyroommodel.h"
#include "app/onlinewin/streaming/streamingtabwin.h"

class LobbyManager;
class StreamingHelper;

// The encoder of the encoder pane's media tab; it records whether it records and what it was
// asked.
class ServerMediaEncoderWin : public Window {
public:
    explicit ServerMediaEncoderWin(Window* parent);
    void StartRecording();
    void StopRecording();
    bool IsRecording() const { return recording_; }
    // The lobby window that owns the encoder.
    void SetOwner(Window* owner) { owner_ = owner; }
    Window* GetOwner() const { return owner_; }
    void SetLobbyManager(LobbyManager* manager) { manager_ = manager; }
    CallRecord record;

private:
    bool recording_ = false;
    Window* owner_ = nullptr;
    LobbyManager* manager_ = nullptr;
};

// The list of the room's streams, the streaming pane's further tab.
class StreamingWin : public Window {
public:
    explicit StreamingWin(Window* parent) : Window(parent, 0, 0) {}
};

// The encoder's settings, the encoder pane's further tab.
class EncoderWin : public Window {
public:
    EncoderWin(Window* parent, StreamingHelper* helper) : Window(parent, 0, 0), helper_(helper) {}
    StreamingHelper* GetHelper() const { return helper_; }

private:
    StreamingHelper* helper_;
};

class LobbyStreamingTabWin : public StreamingTabWin {
public:
    // The caption of the further tab.
    static constexpr std::int32_t kMsgStreams = 502;

    // A pane of the lobby window for its manager (none: no stream plays).
    LobbyStreamingTabWin(Window* parent, LobbyManager* manager);
    ~LobbyStreamingTabWin() override;
    // The media tab and the log, then the streams' list.
    void CreateTabs() override;
    void ChangeBackgroundTexture(const Texture& texture) override;
    // The streaming helper's player plays.
    bool IsMediaRunning() const override;
    void StopMedia() override;
    StreamingWin* GetStreamingWin() const { return streaming_.get(); }

protected:
    void CreateMediaTab() override;

private:
    Window* parent_;
    std::unique_ptr<Window> media_;
    std::unique_ptr<StreamingWin> streaming_;
    LobbyManager* manager_;
    StreamingHelper* helper_;
};

class LobbyEncoderTabWin : public EncoderTabWin {
public:
    LobbyEncoderTabWin(Window* parent, LobbyManager* manager);
    ~LobbyEncoderTabWin() override;
    // The media tab and the log, then the encoder window.
    void CreateTabs() override;
    void ChangeBackgroundTexture(const Texture& texture) override;
    // The encoder records.
    bool IsMediaRunning() const override;
    ServerMediaEncoderWin* GetMediaEncoder() const { return encoder_.get(); }
    EncoderWin* GetEncoderWin() const { return encoderWin_.get(); }

protected:
    void CreateMediaTab() override;

private:
    Window* parent_;
    std::unique_ptr<ServerMediaEncoderWin> encoder_;
    std::unique_ptr<EncoderWin> encoderWin_;
    StreamingHelper* helper_;
    LobbyManager* manager_;
};
