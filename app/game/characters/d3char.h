#pragma once
// D3Char: the character that owns a bone hierarchy, as its bones see it. The root bone hands
// the command keys it reaches to the character, tells it the sync token of each key it
// reaches, and a notifying bone reports when it starts to move after a rest. The character
// layer fills these in; by default they do nothing.
#include "app/game/characters/keyframe.h"

// A bone that started to move: its notification number, whether its rotation changed, and
// where it stood at the last hierarchy update.
struct BoneMotion {
    std::int32_t notifyId = 0;
    bool changed = false;
    dxmath::Vector3f position;
};

class D3Char {
public:
    virtual ~D3Char() = default;
    virtual void ExecuteKeyState(const FrameKeyState&) {}
    virtual void OnBoneRotates(const BoneMotion&) {}
    virtual void SyncKey(const void*) {}
};
