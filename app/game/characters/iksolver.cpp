/*
 * Turns chains of bones step by step until the end effector comes near the target. CcdStep turns
 * one bone from the combined matrices as they stand, and the sweeps rebuild the hierarchy after
 * each bone because the next step reads those matrices. The distance travels through the end
 * effector's ikDistance: CcdStep writes it, EffectorDistance reads it and the solve loops test it
 * against the tolerance.
 */
#include "app/game/characters/iksolver.h"

#include "app/game/characters/bonemath.h"
#include "app/game/d3scene/d3object.h"

#include <algorithm>
#include <cmath>

namespace {

// Directions this close count as parallel: the bone is not turned.
constexpr double kParallel = 0.9999999999;

dxmath::Vector3f Difference(const dxmath::Vector3f& a, const dxmath::Vector3f& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

float LengthOf(const dxmath::Vector3f& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

} // namespace

IkChain::IkChain(double toleranceIn, D3FrameEx* effector)
    : tolerance(toleranceIn), endEffector(effector) {}

// Reads what the last CcdStep stored in the frame, so chains that share an end effector also share
// this value.
double IkChain::EffectorDistance() const {
    return endEffector ? endEffector->ikDistance : 0;
}

double IkSolver::CcdStep(IkChain& chain, std::size_t index, bool useAttachment) {
    D3FrameEx* bone = index < chain.bones.size() ? chain.bones[index] : nullptr;
    D3FrameEx* effector = chain.endEffector;
    if (!bone || !effector)
        return 0;
    dxmath::Vector3f end = bonemath::Translation(effector->animatedCombinedMatrix);
    if (useAttachment && effector->attachedObject) {
        const Vector3& reference = effector->attachedObject->GetCentre();
        const dxmath::Vector3f t = bonemath::TransformPoint(
            {reference[0], reference[1], reference[2]}, effector->animatedCombinedMatrix);
        end = {end.x + t.x, end.y + t.y, end.z + t.z};
    }
    // The end effector and the target in the bone's own space, where the bone stands at the
    // origin: the directions from the bone to them, wherever the bone stands. (Differences
    // taken first and then moved as points would be shifted by the bone's place once more.)
    const dxmath::Matrix inverse = dxmath::MatrixInverse(bone->animatedCombinedMatrix);
    const dxmath::Vector3f a = dxmath::Vec3Normalize(bonemath::TransformPoint(end, inverse));
    const dxmath::Vector3f b =
        dxmath::Vec3Normalize(bonemath::TransformPoint(chain.target, inverse));
    const double d = double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z;
    const double distance = LengthOf(Difference(end, chain.target));
    // Measured with the matrices from before this bone's turn, so after a sweep the stored value
    // leaves out the last bone's turn.
    effector->ikDistance = float(distance);
    if (d < kParallel) {
        // This is the cross product of b and a, in that order, hence the subtractions below. With
        // a = (1,0,0) and b = (0,1,0), c.z is -1 and angles[2] grows by pi/2. The clamps keep a
        // rounding error past 1 from making asin return NaN.
        const dxmath::Vector3f c{a.z * b.y - a.y * b.z, a.x * b.z - a.z * b.x,
                                 a.y * b.x - a.x * b.y};
        bone->angles[0] -= std::asin(std::clamp(c.x, -1.0f, 1.0f));
        bone->angles[1] -= std::asin(std::clamp(c.y, -1.0f, 1.0f));
        bone->angles[2] -= std::asin(std::clamp(c.z, -1.0f, 1.0f));
        bone->ClampRotation();
        bone->ApplyRotation();
    }
    return distance;
}

void IkSolver::Sweep(IkChain& chain, bool useAttachment) {
    for (std::size_t index = 0; index < chain.BoneCount(); ++index) {
        CcdStep(chain, index, useAttachment);
        if (root)
            root->UpdateHierarchyIntern(placement);
    }
}

bool IkSolver::SolveIk(IkChain& chain, bool useAttachment) {
    for (int sweep = 0; sweep < kSweeps; ++sweep) {
        Sweep(chain, useAttachment);
        if (chain.EffectorDistance() <= chain.tolerance)
            return true;
    }
    Sweep(chain, useAttachment);
    return false;
}

bool IkSolver::SolveIkAlternating(IkChain& a, IkChain& b, bool useAttachment) {
    // With chains of 2 and 3 bones, the third pass over the shorter one turns nothing and just
    // recomputes the hierarchy.
    const std::size_t bones = std::max(a.BoneCount(), b.BoneCount());
    // Counting from 200 down to 0 gives chain a the even counts, so it has the first and the last
    // of up to 201 sweeps; the one at 0 returns false without a test.
    for (int counter = kAlternatingSweeps;; --counter) {
        IkChain& chain = counter % 2 == 0 ? a : b;
        for (std::size_t index = 0; index < bones; ++index) {
            if (index < chain.BoneCount())
                CcdStep(chain, index, useAttachment);
            if (root)
                root->UpdateHierarchyIntern(placement);
        }
        if (counter == 0)
            return false;
        if (a.EffectorDistance() <= a.tolerance)
            return true;
    }
}
