#pragma once
// A test's user-interface service that also records the progress displays made and the
// captions they were given, while it is the installed service.
#include "platform/system/uiservice.h"

#include <functional>
#include <string>
#include <vector>

class ProgressRecordingUi : public plat::RecordingUiService {
public:
    ProgressRecordingUi() : previous_(plat::SetUiService(this)) {}
    ~ProgressRecordingUi() override { plat::SetUiService(previous_); }
    ProgressRecordingUi(const ProgressRecordingUi&) = delete;
    ProgressRecordingUi& operator=(const ProgressRecordingUi&) = delete;

    plat::ProgressId CreateProgress(plat::HWND owner, int templateId, int bars,
                                    std::function<void()> onCancel) override {
        ++made;
        return plat::RecordingUiService::CreateProgress(owner, templateId, bars,
                                                        std::move(onCancel));
    }
    void SetProgressCaption(plat::ProgressId id, const std::string& caption) override {
        captions.push_back(caption);
        plat::RecordingUiService::SetProgressCaption(id, caption);
    }

    int made = 0;                      // progress displays made
    std::vector<std::string> captions; // every caption given, in order

private:
    plat::UiService* previous_;
};
