// One frame of the humanoid on the recording device: a turned shoulder and elbow, the bones'
// combined matrices, software skinning of the whole body and the drawing passes; beside it the
// same frame with the bones unchanged, where skinning finds nothing to rewrite.
#include "app/game/characters/charanimation.h"
#include "app/game/direct3d/dxruntime.h"
#include "common/testing/testfolders.h"
#include "platform/gl/recordingdevice.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

// Sets up the character once and holds what a frame needs; both benchmarks build it before their
// timed loop, so loading the model is not measured.
struct Humanoid {
    Humanoid() {
        // Neither factory supplies a system: the graphics one reports a failure and the sound one
        // returns null. The runtime gets the recording device through SetDevice instead.
        runtime = std::make_unique<DXRuntime>(
            [](std::string& failure) -> std::unique_ptr<plat::gl::GraphicsSystem> {
                failure = "none";
                return nullptr;
            },
            []() -> std::unique_ptr<plat::SoundSystem> { return nullptr; });
        SetDXRuntime(runtime.get());
        plat::gl::PresentParameters parameters;
        parameters.backBufferWidth = 640;
        parameters.backBufferHeight = 480;
        device = std::make_unique<plat::gl::RecordingDevice>(
            log, plat::gl::AdapterScript::DefaultCaps(), parameters);
        runtime->SetDevice(device.get());
        character.Load(device.get(),
                       std::string(ARDENIX_BUILD_DIR) + "/3d/Character/Mia/Model/Mia.x");
        root = character.GetRootFrame();
        // The rest pose is remembered before Frame turns any bone.
        root->RememberRestPose();
        arm = root->FindFrame(SString("LeftArm"));
        lowerArm = root->FindFrame(SString("LeftForearm"));
    }
    ~Humanoid() { SetDXRuntime(nullptr); }

    void Frame(int step, bool turn) {
        if (turn) {
            for (D3FrameEx* bone : {arm, lowerArm}) {
                // FindFrame's result may be null for a model without that bone; the frame then
                // runs with the other one.
                if (!bone)
                    continue;
                // The angle swings between -0.5 and 0.5: step 157 gives 0.5 * sin(1.57), about
                // 0.5.
                FrameEx::SetRotation(bone, 0, 0, 0.5f * std::sin(float(step) * 0.01f));
                bone->localMatrix = bone->animatedLocalMatrix;
            }
        }
        // The order matters: the bones' matrices are brought up to date first, then the
        // character's frames, and the drawing comes last.
        root->UpdateHierarchy(nullptr);
        character.UpdateFrames(root);
        character.Render(device.get(), root, nullptr, dxmath::Matrix::Identity(), false);
        // Emptied after each frame, so the recorded calls do not pile up over the iterations.
        log->Clear();
    }

    // Members are destroyed in reverse order, so the character goes before the device it was
    // loaded on, and the device before the runtime.
    std::shared_ptr<plat::gl::CallLog> log = std::make_shared<plat::gl::CallLog>();
    std::unique_ptr<DXRuntime> runtime;
    std::unique_ptr<plat::gl::RecordingDevice> device;
    CharAnimation character;
    D3FrameEx* root = nullptr;
    D3FrameEx* arm = nullptr;
    D3FrameEx* lowerArm = nullptr;
};

void BM_HumanoidSkinnedFrame(benchmark::State& state) {
    Humanoid humanoid;
    int step = 0;
    for (auto _ : state)
        humanoid.Frame(++step, true);
}
BENCHMARK(BM_HumanoidSkinnedFrame)->Unit(benchmark::kMicrosecond);

void BM_HumanoidFrameBonesUnchanged(benchmark::State& state) {
    Humanoid humanoid;
    for (auto _ : state)
        humanoid.Frame(0, false);
}
BENCHMARK(BM_HumanoidFrameBonesUnchanged)->Unit(benchmark::kMicrosecond);

} // namespace
