/*
 * Decides what is heard when a friend arrives: a tune at most once per interval and name, and
 * separately a sound effect. Each decision asks the replaceable outputs at that moment, so changed
 * settings apply to the next arrival. Apart from the outputs, the only state is the map from name
 * to the time of the last greeting.
 */
#include "app/online/cues/friendgreeter.h"

#include "app/music/player/nametuneplayer.h"
#include "app/online/cues/onlinesounds.h"
#include "app/online/lobbybase/lobbyclock.h"
#include "app/online/lobbybase/lobbyinquiry.h"
#include "app/sound/gamesoundeffects.h"

#include <algorithm>

FriendGreeter::Outputs FriendGreeter::ProgramOutputs() {
    Outputs outputs;
    outputs.now = [] { return LobbyClock::Get().Now(); };
    outputs.musicMode = [] { return OnlineSounds::GetModelInt("V_MUSIC"); };
    outputs.soundOn = [] { return OnlineSounds::IsSoundOn(GameServerParams::SoundFriendEnters); };
    // Refusal needs both an answered inquiry and the refusing value; if nobody answers, the tune
    // is allowed.
    outputs.tuneRefused = [] {
        LobbyInquiry inquiry(kTuneInquiryKind, 0);
        return inquiry.Ask() && inquiry.value == kTuneRefused;
    };
    // A short groove of the name, or the name's whole tune through the composition queue.
    outputs.playTune = [](const SString& name, std::int32_t style) {
        NameTunePlayer* player = GetNameTunePlayer();
        if (!player)
            return;
        if (style == kTuneWithInstrument)
            player->PlayTune(name, kGreetingBars, kGreetingTempo);
        else
            player->ComposeAndPlay(name);
    };
    outputs.playSound = [] {
        if (GameSoundEffects* effects = GameSoundEffects::Get())
            effects->PlayFriendEntered();
    };
    outputs.stopSounds = [] {
        if (GameSoundEffects* effects = GameSoundEffects::Get())
            effects->StopAll();
    };
    return outputs;
}

FriendGreeter::FriendGreeter() : FriendGreeter(ProgramOutputs()) {}

FriendGreeter::FriendGreeter(Outputs outputs) : outputs_(std::move(outputs)) {
    if (outputs_.stopSounds)
        outputs_.stopSounds();
}

FriendGreeter::~FriendGreeter() {
    greeted_.clear();
}

bool FriendGreeter::GreetedRecently(const std::string& name, std::uint32_t now) const {
    const auto found = greeted_.find(name);
    if (found == greeted_.end())
        return false;
    // Unsigned subtraction wraps, so the smaller of the two distances is the real gap even across
    // a clock overflow: from 0xFFFFFF00 to 0x00000100 it is 512 ms. A gap of exactly 300000 no
    // longer counts as recent.
    const std::uint32_t forward = now - found->second;
    const std::uint32_t backward = found->second - now;
    return std::min(forward, backward) < kRegreetMilliseconds;
}

void FriendGreeter::OnFriendEntered(const SString& name, std::int16_t) {
    const std::string key(name.GetStr(), name.Len());
    const std::uint32_t now = outputs_.now ? outputs_.now() : 0;
    if (!GreetedRecently(key, now)) {
        const std::int32_t mode = outputs_.musicMode ? outputs_.musicMode() : 0;
        if (mode == kTuneWithInstrument || mode == kPlainTune) {
            if (!(outputs_.tuneRefused && outputs_.tuneRefused()) && outputs_.playTune)
                outputs_.playTune(name, mode);
            // The time is stored even when the tune was refused, so the inquiry is not repeated
            // within the interval. With music off nothing is stored, and the friend can still be
            // greeted once it is switched on.
            greeted_[key] = now;
        }
    }
    if (outputs_.soundOn && outputs_.soundOn() && outputs_.playSound)
        outputs_.playSound();
}
