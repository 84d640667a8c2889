#pragma once
// D3CharTurk: the silent opponent. A chess character that moves its mouth with every frame,
// levels its right hand, plays its idle group once and draws without the scene effect's pass
// matrices; its fingertips are the middle ones.
#include "app/game/characters/d3charchess.h"

class D3CharTurk : public D3CharChess {
public:
    explicit D3CharTurk(const SString& name);

    std::int32_t InitDeviceObjects(plat::gl::Device* device, const SString& subfolder) override;
    std::int32_t DeleteDeviceObjects() override;
    std::int32_t Render(const dxmath::Matrix& world, std::int32_t pass) override;
    // The mouth follows the speech's mouth flag; always true.
    bool FrameMoveMouth() override;
    // The rendered position of the middle fingertip (side non-zero: the left one).
    dxmath::Vector3f GetFingertipPosition(std::int32_t side) override;
    void LevelRightHand() override;
    dxmath::Vector3f GetHeadAngles(std::int32_t kind) override;
    void IdleAction() override;
    // The middle fingertip's position in the rotation hierarchy the processor poses.
    virtual dxmath::Vector3f GetFingertipWorldPosition(std::int32_t side);

    bool IsIdlePending() const { return idlePending; }

private:
    bool idlePending = true;
};
