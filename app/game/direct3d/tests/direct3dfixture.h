#pragma once
// The fixture of the 3-D base's tests: a run-time object on the recording device system (or on
// a loader that finds no library), the program's feedback manager over a recording user
// interface, and a recording device made current.
#include "app/core/feedback/feedbackmanager.h"
#include "app/game/direct3d/dxruntime.h"
#include "platform/gl/recordingdevice.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <memory>

class Direct3DTest : public testing::Test {
protected:
    void SetUp() override {
        previousUi = plat::SetUiService(&ui);
        feedback = std::make_unique<FeedBackManager>();
    }
    void TearDown() override {
        SetDXRuntime(nullptr);
        runtime.reset();
        feedback.reset();
        plat::SetUiService(previousUi);
    }

    // A run-time object whose device library is the recording system (null: missing).
    DXRuntime& MakeRuntime(bool libraryPresent = true) {
        runtime = std::make_unique<DXRuntime>(
            [this,
             libraryPresent](std::string& failure) -> std::unique_ptr<plat::gl::GraphicsSystem> {
                ++deviceLoads;
                if (!libraryPresent) {
                    failure = "not installed";
                    return nullptr;
                }
                auto made = std::make_unique<plat::gl::RecordingSystem>(script, log);
                system = made.get();
                return made;
            },
            [this]() -> std::unique_ptr<plat::SoundSystem> {
                ++soundLoads;
                return soundPresent ? plat::OpenSoundSystem() : nullptr;
            });
        SetDXRuntime(runtime.get());
        return *runtime;
    }

    // A recording device, current in the run-time object, with an empty log.
    plat::gl::RecordingDevice& MakeDevice(DXRuntime& target) {
        plat::gl::PresentParameters parameters;
        parameters.backBufferWidth = 640;
        parameters.backBufferHeight = 480;
        device = std::make_unique<plat::gl::RecordingDevice>(
            log, plat::gl::AdapterScript::DefaultCaps(), parameters);
        target.SetDevice(device.get());
        log->Clear();
        return *device;
    }

    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    std::unique_ptr<FeedBackManager> feedback;
    plat::gl::SystemScript script;
    std::shared_ptr<plat::gl::CallLog> log = std::make_shared<plat::gl::CallLog>();
    plat::gl::RecordingSystem* system = nullptr;
    std::unique_ptr<plat::gl::RecordingDevice> device;
    std::unique_ptr<DXRuntime> runtime;
    int deviceLoads = 0;
    int soundLoads = 0;
    bool soundPresent = false;
};
