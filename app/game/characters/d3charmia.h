#pragma once
// D3CharMia: the opponent who talks with the speech voice, looks at the user while she speaks
// and reacts when the user touches her. A chess character with her own mouth (open only while
// she speaks), head angles, right-hand levelling, idle moments and touch reactions.
#include "app/game/characters/d3charchess.h"
#include "framework/base/link.h"

class D3CharMia : public D3CharChess {
public:
    explicit D3CharMia(const SString& name);

    std::int32_t InitDeviceObjects(plat::gl::Device* device, const SString& subfolder) override;
    std::int32_t DeleteDeviceObjects() override;
    // True exactly on the frames where the mouth opens or closes.
    bool FrameMoveMouth() override;
    void OnTouch(const SString& frameName) override;
    void LevelRightHand() override;
    dxmath::Vector3f GetHeadAngles(std::int32_t kind) override;
    void IdleAction() override;
    void OnSpeechStarted() override;
    void OnSpeechEnded() override;
    // Hands the text to the speech link, in the program's first language only.
    void Say(const SString& text) override;

    // The pose-group kind of a touch name; 0 for a name without a reaction.
    static std::int16_t TouchReactionKind(const SString& touchName);

    // What speaks a text for the character (the board frame's link to the program's voice,
    // called with the text) and the program's language.
    void SetSayLink(const Link& link) { sayLink = link; }
    void SetLanguage(std::int32_t value) { language = value; }
    bool IsMouthShownOpen() const { return mouthShownOpen; }

private:
    bool mouthShownOpen = false;
    Link sayLink;
    std::int32_t language = 0;
};
