#pragma once
// FriendGreeter: greets a friend who enters the room. A friend not greeted in the last five
// minutes hears a tune composed from his name (when the online settings' "V_MUSIC" is 1 or 2
// and no part of the program refuses it), and the name is remembered with the time; every
// arrival plays "FriendEntered" when "FriendEntersSnd" is on. What it reads and plays goes
// through its outputs, which a test replaces.
#include "framework/base/sstring.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class FriendGreeter {
public:
    // Milliseconds within which a friend is not greeted with a tune again.
    static constexpr std::uint32_t kRegreetMilliseconds = 300000;
    // The lobby inquiry that may refuse the tune, and its refusing answer.
    static constexpr std::int32_t kTuneInquiryKind = 7;
    static constexpr std::int32_t kTuneRefused = 2;
    // The tune styles of "V_MUSIC".
    static constexpr std::int32_t kTuneWithInstrument = 1;
    static constexpr std::int32_t kPlainTune = 2;
    // The groove a friend is greeted with: two bars at tempo 120.
    static constexpr std::int32_t kGreetingBars = 2;
    static constexpr std::int32_t kGreetingTempo = 120;

    struct Outputs {
        std::function<std::uint32_t()> now;
        std::function<std::int32_t()> musicMode;
        std::function<bool()> soundOn;
        std::function<bool()> tuneRefused;
        // The name and the style (1: explicit instrument, voice 2, tempo 120; 2: plain, voice 2).
        std::function<void(const SString& name, std::int32_t style)> playTune;
        std::function<void()> playSound;
        std::function<void()> stopSounds;
    };

    // The program's outputs: the lobby clock, the bound online settings, the lobby inquiry and
    // the effects player. Stops whatever the effects player plays.
    FriendGreeter();
    explicit FriendGreeter(Outputs outputs);
    ~FriendGreeter();
    FriendGreeter(const FriendGreeter&) = delete;
    FriendGreeter& operator=(const FriendGreeter&) = delete;

    // A friend entered: his name and member rank.
    void OnFriendEntered(const SString& name, std::int16_t memberRank);

    // Replaces the outputs (a test's recorder).
    void SetOutputs(Outputs outputs) { outputs_ = std::move(outputs); }
    // Tick counts of the last tune per name.
    const std::map<std::string, std::uint32_t>& GetGreeted() const { return greeted_; }

    static Outputs ProgramOutputs();

private:
    bool GreetedRecently(const std::string& name, std::uint32_t now) const;

    Outputs outputs_;
    std::map<std::string, std::uint32_t> greeted_;
};
