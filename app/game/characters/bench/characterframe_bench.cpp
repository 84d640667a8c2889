// The humanoid animated frame by frame on the recording device, 600 frames at 50 a second: its
// right hand reaches for one point after another (the command queue, the processor's inverse
// kinematics and key frames), the bones play the eased keys, the hand shapes change, and every
// frame re-skins the body and draws it. The figure is the time of one frame.
#include "app/game/characters/d3char.h"
#include "app/game/characters/d3charqueue.h"
#include "app/game/direct3d/dxruntime.h"
#include "common/testing/testfolders.h"
#include "platform/gl/recordingdevice.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>

namespace {

constexpr int kAnimatedFrames = 600;
constexpr double kFrameStep = 0.02;

struct AnimatedHumanoid {
    AnimatedHumanoid() {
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
        character = std::make_unique<D3Char>(SString("Mia"));
        character->SetFolder(std::filesystem::path(ARDENIX_BUILD_DIR) / "3d" / "Character" / "Mia");
        character->InitDeviceObjects(device.get(), SString("Textures"));
    }
    ~AnimatedHumanoid() {
        character.reset();
        SetDXRuntime(nullptr);
    }

    // One frame; a new reach is queued whenever the last one has played.
    void Frame(int frame) {
        reaches += QueueReach(frame);
        character->FrameMove(kFrameStep);
        character->Render(dxmath::Matrix::Identity(), 0);
        log->Clear();
    }

    bool QueueReach(int frame) {
        D3FrameEx* root = character->GetRootFrame();
        if (root && root->PendingAnimationCount() == 0 && character->GetQueue()->Count() == 0) {
            const float turn = float(frame) * 0.05f;
            character->RightHandGoto(-1.5f + std::sin(turn), 6.0f + 0.5f * std::cos(turn), 3.0f);
            if (frame % 2)
                character->CloseRightHand();
            else
                character->OpenRightHand();
            return true;
        }
        return false;
    }

    std::shared_ptr<plat::gl::CallLog> log = std::make_shared<plat::gl::CallLog>();
    std::unique_ptr<DXRuntime> runtime;
    std::unique_ptr<plat::gl::RecordingDevice> device;
    std::unique_ptr<D3Char> character;
    int reaches = 0;
};

void BM_HumanoidAnimatedFrame(benchmark::State& state) {
    AnimatedHumanoid humanoid;
    int frame = 0;
    for (auto _ : state)
        humanoid.Frame(frame++);
    state.counters["reaches"] = double(humanoid.reaches);
}
BENCHMARK(BM_HumanoidAnimatedFrame)->Iterations(kAnimatedFrames)->Unit(benchmark::kMicrosecond);

} // namespace
