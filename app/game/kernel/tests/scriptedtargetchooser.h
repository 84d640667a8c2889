#pragma once
// A save-target chooser answered as a test sets it; unset, the choice is cancelled.
#include "app/game/kernel/savetargetchooser.h"

#include <functional>

namespace kerneltest {

class ScriptedTargetChooser final : public SaveTargetChooser {
public:
    bool AskTargetPath(const DirEntry& folder, DirEntry& chosen) override {
        return ask && ask(folder, chosen);
    }

    std::function<bool(const DirEntry& folder, DirEntry& chosen)> ask;
};

} // namespace kerneltest
