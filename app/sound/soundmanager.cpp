/*
 * Plays a queue of wave files by letting the end of one start the next. Play fills the queue and
 * PlayNext opens its next path; when that file ends, the device's notice reaches OnMciNotify
 * through the hook, which calls PlayNext again until the queue is exhausted and Close makes the
 * manager idle. notifyMode, set anew for each file, decides what its end triggers, and a device of
 * 0 means that no file is open.
 */
#include "app/sound/soundmanager.h"

#include "app/sound/gamesoundeffects.h"

#include "platform/sound/playsound.h"
#include "platform/sound/speech.h"

#include <algorithm>
#include <cctype>

namespace {

// The window procedure receives no object, so it finds the manager through this pointer.
SoundManager* theManager = nullptr;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

void StopEffects() {
    plat::PlaySound(nullptr, plat::SND_PURGE);
}

} // namespace

plat::LRESULT SoundManagerHook(plat::HWND window, plat::UINT message, plat::WPARAM wParam,
                               plat::LPARAM lParam) {
    if (theManager)
        theManager->OnMciNotify(window, message, wParam, lParam);
    return 0;
}

SoundManager::SoundManager(plat::HWND window)
    : window(window), noticeWindow(plat::CreateMessageWindow(SoundManagerHook)) {
    theManager = this;
}

SoundManager::~SoundManager() {
    RemoveHooks();
    if (device) {
        plat::mciStop(device);
        plat::mciClose(device);
    }
    StopEffects();
    plat::DestroyWindow(noticeWindow);
    if (theManager == this)
        theManager = nullptr;
}

SoundManager* SoundManager::Get() {
    return theManager;
}

void SoundManager::Play(const SoundItem& item) {
    // A sequence silences a running PlaySound effect first; an item with a single path leaves it
    // sounding.
    if (item.GetCount() > 1)
        StopEffects();
    if (item.HasFlag(SoundItem::PlayInterrupt) ||
        (!queue.HasFlag(SoundItem::PlayAllowQueue) && !item.HasFlag(SoundItem::PlayQueueBehind))) {
        queue = item;
        // The assignment also copied the item's cursor, and a partly read item must start at its
        // first path.
        queue.SetCursor(0);
        PlayNext();
        return;
    }
    // The queue keeps its own flags here, and Clear keeps them too, so PlayAllowQueue from an
    // earlier item still applies to later ones.
    queue.Append(item);
    if (!playing)
        PlayNext();
}

int SoundManager::PlayFile(const std::string& file, std::uint16_t mode) {
    // Closes the old file without calling Close, which would empty the queue that PlayNext is
    // working through.
    if (device) {
        plat::mciClose(device);
        device = 0;
        playing = false;
        RemoveHooks();
    }
    // A file that fails to open or start ends the whole sequence, because Close drops the paths
    // still waiting.
    if (plat::mciOpenWaveAudio(file.c_str(), &device) != plat::MCIERR_NONE) {
        device = 0;
        Close();
        return 0;
    }
    InstallHooks(mode);
    if (plat::mciPlayFromStart(device, noticeWindow) != plat::MCIERR_NONE) {
        Close();
        return 0;
    }
    playing = true;
    currentPath = Lower(file);
    return 0;
}

void SoundManager::PlayNext() {
    if (queue.IsExhausted()) {
        Close();
        return;
    }
    PlayFile(queue.Next(), NotifyPlayNext);
}

void SoundManager::Close() {
    if (device)
        plat::mciClose(device);
    RemoveHooks();
    device = 0;
    playing = false;
    currentPath.clear();
    queue.Clear();
}

void SoundManager::StopDevice() {
    if (device)
        plat::mciStop(device);
    StopEffects();
}

bool SoundManager::StopPlaying() {
    if (!playing)
        return false;
    StopDevice();
    StopEffects();
    return true;
}

void SoundManager::StopAndClear() {
    StopPlaying();
    StopEffects();
    queue.Clear();
}

bool SoundManager::IsPlayingPath(const std::string& text) const {
    if (!playing || currentPath.empty())
        return false;
    const std::string wanted = Lower(text);
    if (currentPath.find(wanted) != std::string::npos)
        return true;
    for (int i = 0; i < queue.GetCount(); ++i)
        if (queue.At(i).find(wanted) != std::string::npos)
            return true;
    return false;
}

// Passes the text on unconverted and with no notify window, unlike SpeechVoice::Speak.
bool SoundManager::Speak(const std::string& text) {
    return plat::SpeakText(text, nullptr);
}

void SoundManager::PlayNewMail() {
    if (GameSoundEffects* effects = GameSoundEffects::Get())
        effects->PlayMailReceived();
}

bool SoundManager::OnMciNotify(plat::HWND target, plat::UINT message, plat::WPARAM wParam,
                               plat::LPARAM lParam) {
    // Comparing the device id drops a late notice from a file that was closed in the meantime.
    if (message != plat::MM_MCINOTIFY || target != noticeWindow || !device ||
        plat::MCIDEVICEID(lParam) != device)
        return false;
    if (wParam != plat::MCI_NOTIFY_SUCCESSFUL) {
        Close();
        return true;
    }
    // Close and PlayNext both change notifyMode, so the bits are tested on a copy: with mode 3,
    // Close resets the field to 0 and the end link is still called.
    const std::uint16_t mode = notifyMode;
    if (mode & NotifyClose)
        Close();
    if (mode & NotifyPlayNext)
        PlayNext();
    if (mode & NotifyEndLink)
        OnPlayEnd();
    return true;
}

void SoundManager::InstallHooks(std::uint16_t mode) {
    notifyMode = mode;
}

void SoundManager::RemoveHooks() {
    notifyMode = 0;
}

void SoundManager::OnPlayEnd() {
    if (endLink)
        endLink(*this);
    RemoveHooks();
}
