/*
 * Drives one plat::MediaPlayback for a player pane, converting between its nanoseconds and the
 * pane's seconds and keeping the open, playing and started flags from which the play state is
 * read. PutUrl has to succeed before the player commands do anything, and Close ends by calling
 * the owner's final handler.
 */
#include "app/gamewindow/mediapanes/cwmphost.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr double kHostNanosecondsPerSecond = 1e9;

double SecondsOf(std::int64_t nanoseconds) {
    // A negative time gives 0.0; 1500000000 gives 1.5.
    return nanoseconds < 0 ? 0.0 : static_cast<double>(nanoseconds) / kHostNanosecondsPerSecond;
}

} // namespace

CWMPHost::CWMPHost(std::string audioOutput) : media(std::move(audioOutput)) {}

bool CWMPHost::PutUrl(const SString& path, std::string& error) {
    playing = started = false;
    open = media.Open(path.GetStr(), error);
    return open;
}

bool CWMPHost::Play() {
    if (!open || !media.Play())
        return false;
    playing = started = true;
    return true;
}

bool CWMPHost::Pause() {
    if (!open || !media.Pause())
        return false;
    playing = false;
    return true;
}

bool CWMPHost::Stop() {
    if (!open)
        return false;
    media.Pause();
    media.Seek(0);
    // With started cleared, IsPaused answers false after a stop, although the playback underneath
    // is merely paused at 0.
    playing = started = false;
    return true;
}

bool CWMPHost::Restart() {
    return Stop() && Play();
}

double CWMPHost::GetDuration() const {
    return open ? SecondsOf(media.GetDuration()) : 0.0;
}

double CWMPHost::GetCurrentPosition() const {
    return open ? SecondsOf(media.GetPosition()) : 0.0;
}

void CWMPHost::SetCurrentPosition(double seconds) {
    if (open)
        media.Seek(static_cast<std::int64_t>(std::max(0.0, seconds) * kHostNanosecondsPerSecond));
}

void CWMPHost::VolumeDown() {
    SetVolume(std::max(0, GetVolume() - kVolumeStep));
}

void CWMPHost::Close() {
    media.Close();
    open = playing = started = false;
    OnFinalMessage();
}

void CWMPHost::OnFinalMessage() {
    if (finalHandler)
        finalHandler();
}

void CWMPHost::SetCueHandler(plat::MediaPlayback::CueHandler handler) {
    media.SetCueHandler(std::move(handler));
}

bool CWMPHost::IsFinished() {
    const bool finished = media.IsFinished();
    // The end of the playback is noticed only here, so IsPlaying stays true until someone asks.
    if (finished)
        playing = false;
    return finished;
}
