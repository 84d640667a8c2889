#pragma once
// Inverse kinematics for a character's bones by cyclic coordinate descent: each bone of a
// chain in turn is rotated so that the direction from it to the end effector turns towards
// the direction from it to the target, clamped to its limits, and the animated matrices of
// the whole hierarchy are recomputed before the next bone. Only the animated matrices are
// used and changed; the character layer turns the solved angles into pose keys.
#include "app/game/characters/d3frameex.h"

#include <vector>

class IkChain {
public:
    IkChain(double tolerance, D3FrameEx* endEffector);
    void AddBone(D3FrameEx* bone) { bones.push_back(bone); }
    std::size_t BoneCount() const { return bones.size(); }
    // The end effector's distance from the target at the last step (10000 before any).
    double EffectorDistance() const;

    double tolerance;
    D3FrameEx* endEffector;
    dxmath::Vector3f target;
    std::vector<D3FrameEx*> bones;
};

class IkSolver {
public:
    static constexpr int kSweeps = 50;
    static constexpr int kAlternatingSweeps = 200;

    // The hierarchy is recomputed under the placement when one is given (the character's place
    // in the scene), so that the bones, the end effector and the targets share one space.
    explicit IkSolver(D3FrameEx* root, const dxmath::Matrix* placement = nullptr)
        : root(root), placement(placement) {}
    // Turns the bone of the index; the distance of the end effector before it turned.
    double CcdStep(IkChain& chain, std::size_t index, bool useAttachment);
    // Sweeps until the end effector lies within the tolerance, at most 50 tested sweeps and a
    // last untested one; false when it never did.
    bool SolveIk(IkChain& chain, bool useAttachment);
    // Two chains in alternating sweeps (A first), judged on chain A.
    bool SolveIkAlternating(IkChain& a, IkChain& b, bool useAttachment);

private:
    void Sweep(IkChain& chain, bool useAttachment);

    D3FrameEx* root;
    const dxmath::Matrix* placement;
};
