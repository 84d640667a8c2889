#include "app/shell/edition/editionselection.h"

#include "app/shell/shellversion.h"

#include <algorithm>
#include <array>

namespace {

// The editions of the table beyond the first have no descriptor class yet.
constexpr std::array<int, kGuiEditionCount> kGuiEditionCodes = {
    kArdenixEditionCode, 31, 32, 33, 34, 35};

std::unique_ptr<ShellVersion> CreateEditionOfCode(int) {
    // Every code without a class of its own runs as this program.
    return std::make_unique<Quarn11ShellVersion>();
}

} // namespace

int GetEditionCodeOfIndex(int index) {
    return kGuiEditionCodes[static_cast<std::size_t>(std::clamp(index, 0, kGuiEditionCount - 1))];
}

std::unique_ptr<ShellVersion> CreateEditionByIndex(int index) {
    ShellVersion::SetGuiVersionIndex(index);
    return CreateEditionOfCode(GetEditionCodeOfIndex(index));
}

std::unique_ptr<ShellVersion> CreateEditionByWord(const SString& word) {
    if (word.Lower() != SString(kArdenixStartWord))
        return nullptr;
    auto edition = std::make_unique<Quarn11ShellVersion>();
    edition->LoadEditionFile();
    return edition;
}
