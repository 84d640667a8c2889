#pragma once
// SoundManager: the program-wide player of wave files through the multimedia (MCI) wave device,
// one file at a time. It chains the paths of a SoundItem by the device's end notifications: the
// talking opponent's phrases, the spoken notation of moves, a game's audio attachment and the
// audio links of texts play through it.
//
// Use:
//   SoundManager* sounds = SoundManager::Get();      // null when the program made none
//   SoundItem item(10, SoundItem::PlayQueueBehind);  // or 0 to replace what plays
//   item.Add("/path/a.wav"); item.Add("/path/b.wav");
//   sounds->Play(item);                              // plays a, then b
//   sounds->PlayFile("/path/c.wav", SoundManager::NotifyClose);  // one file
//   sounds->Speak("Check!");                         // speech on the same output
// End notifications arrive as window messages on the thread that made the manager, so that
// thread must run its message loop.
#include "app/sound/sounditem.h"
#include "platform/sound/mci.h"

#include <functional>
#include <string>

class SoundManager {
public:
    // What the end of the open file triggers (the notify mode, bits).
    static constexpr std::uint16_t NotifyClose = 1;
    static constexpr std::uint16_t NotifyEndLink = 2;
    static constexpr std::uint16_t NotifyPlayNext = 4;
    // The capacity of a new queue.
    static constexpr std::int16_t kQueueCapacity = 100;

    // An idle manager with an empty queue of capacity 100; the window is the program's
    // notification window (null: none). It becomes the program-wide manager.
    explicit SoundManager(plat::HWND window);
    // Stops and closes the open file and stops PlaySound.
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // The program-wide manager; null when none exists.
    static SoundManager* Get();

    // Plays the item: it replaces the queue when it interrupts or when the queue neither
    // allows queueing nor the item asks to queue behind; otherwise its paths are appended and
    // play after the queued ones.
    void Play(const SoundItem& item);
    // Plays one file, closing what plays; mode says what its end triggers. Answers 0.
    int PlayFile(const std::string& file, std::uint16_t mode);
    // Plays the next queued path, or closes when the queue is exhausted.
    void PlayNext();
    // Closes the open file; idle with an empty queue.
    void Close();
    // Stops the open device and PlaySound.
    void StopDevice();
    // Stops what plays (the device stays open until its aborted notice arrives); answers
    // whether something played.
    bool StopPlaying();
    // Stops what plays and empties the queue.
    void StopAndClear();
    // Whether the text (any case) occurs in the path that plays or in a queued path; false
    // whenever nothing plays.
    bool IsPlayingPath(const std::string& text) const;
    // Speaks the text in the program's voice on the same output, replacing speech in progress.
    // False when no speech is available.
    bool Speak(const std::string& text);
    // The named server sound "MailReceived" of the program's effects, when they play.
    void PlayNewMail();

    // The hook body: handles the end notice of the open device.
    bool OnMciNotify(plat::HWND window, plat::UINT message, plat::WPARAM wParam,
                     plat::LPARAM lParam);
    // Stores the notify mode (the notices reach the manager through its message window).
    void InstallHooks(std::uint16_t mode);
    // Clears the notify mode.
    void RemoveHooks();
    // Calls the end link with the manager, then removes the hooks.
    void OnPlayEnd();

    // Called with the manager when a file ends in notify mode 2.
    void SetEndLink(std::function<void(SoundManager&)> link) { endLink = std::move(link); }
    plat::HWND GetWindow() const { return window; }
    bool IsPlaying() const { return playing; }
    const std::string& GetCurrentPath() const { return currentPath; }
    const SoundItem& GetQueue() const { return queue; }
    std::uint16_t GetNotifyMode() const { return notifyMode; }

private:
    std::function<void(SoundManager&)> endLink;
    plat::MCIDEVICEID device = 0;
    std::uint16_t notifyMode = 0;
    bool playing = false;
    std::string currentPath;
    SoundItem queue{kQueueCapacity, 0};
    plat::HWND window;
    // The message-only window the device's end notices are posted to.
    plat::HWND noticeWindow;
};

// The procedure of the manager's notice window: forwards to the program-wide manager.
plat::LRESULT SoundManagerHook(plat::HWND window, plat::UINT message, plat::WPARAM wParam,
                               plat::LPARAM lParam);
