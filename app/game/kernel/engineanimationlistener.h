#pragma once
// EngineAnimationListener: the game kernel that hears each new main line of an engine pane as an
// animation for its board. The pane builds the animation on the stack and tells the listener at
// once; the listener shows it or lets it go and keeps nothing.
class EngineAnimation;

class EngineAnimationListener {
public:
    virtual void OnEngineAnimation(EngineAnimation& animation) = 0;

protected:
    ~EngineAnimationListener() = default;
};
