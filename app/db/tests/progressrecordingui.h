#pragma once
// A test's user-interface service that also records the progress displays made, their
// captions, bar ranges and texts, while it is the installed service.
#include "platform/system/uiservice.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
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

    void SetProgressRange(plat::ProgressId id, int bar, std::int64_t range) override {
        ranges.emplace_back(bar, range);
        plat::RecordingUiService::SetProgressRange(id, bar, range);
    }
    void SetProgressText(plat::ProgressId id, int control, const std::string& text) override {
        texts.emplace_back(control, text);
        plat::RecordingUiService::SetProgressText(id, control, text);
    }

    int made = 0;                                     // progress displays made
    std::vector<std::string> captions;                // every caption given, in order
    std::vector<std::pair<int, std::int64_t>> ranges; // every bar's range set, with its bar
    std::vector<std::pair<int, std::string>> texts;   // every text shown, with its control

private:
    plat::UiService* previous_;
};
