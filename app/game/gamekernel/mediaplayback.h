#pragma once
// What the game kernel uses of the game window's media panes: the player of a media stream
// whose script commands replay game actions, and the encoder that records them. The window's
// panes implement these; a kernel without them neither replays nor records.
#include "framework/base/sstring.h"

#include <cstdint>

class MediaPlayer {
public:
    virtual ~MediaPlayer() = default;
    virtual bool IsPlaying() const = 0;
    // The stream position in seconds.
    virtual double GetPosition() const = 0;
    virtual void Seek(double seconds) = 0;
    // Whether the player waits (for the user) before it goes on; and leaving that state.
    virtual bool IsWaiting() const = 0;
    virtual void LeaveWaiting() = 0;
};

// The recorder pane as the kernel sees it (the encoder session itself is MediaEncoder).
class MediaEncoderLink {
public:
    virtual ~MediaEncoderLink() = default;
    virtual bool IsRecording() const = 0;
    // Inserts a script command of the type with the text into the recorded stream.
    virtual void SendScriptCommand(const SString& type, const SString& text) = 0;
    // The tick count (milliseconds) at which the recording started.
    virtual std::uint32_t GetStartTick() const = 0;
};

// The window that lets the user keep both clocks by hand for a kernel (the clock-input
// dialog). It deletes itself when closed.
class ClockInputWindow {
public:
    virtual ~ClockInputWindow() = default;
    virtual void Close() = 0;
};
