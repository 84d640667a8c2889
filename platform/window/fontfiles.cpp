#include "platform/window/fontfiles.h"
#include "platform/window/fontfiles_qt.h"

#include "platform/system/resources.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <unordered_map>

namespace plat {

namespace {

bool IsTrueTypeFile(const std::filesystem::directory_entry& entry) {
    std::error_code error;
    if (!entry.is_regular_file(error))
        return false;
    std::string extension = entry.path().extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".ttf";
}

// The font system's answers to HasFontFamily, by family name.
struct FamilyAnswers {
    std::mutex lock;
    std::unordered_map<QString, bool> installed;
};

FamilyAnswers& Answers() {
    static FamilyAnswers answers;
    return answers;
}

void ForgetFamilyAnswers() {
    FamilyAnswers& answers = Answers();
    const std::lock_guard guard(answers.lock);
    answers.installed.clear();
}

} // namespace

std::vector<std::string> FindProgramFontFolders(const std::string& resourceFolder) {
    std::vector<std::string> folders;
    if (resourceFolder.empty())
        return folders;
    std::error_code error;
    const std::filesystem::path resources(resourceFolder);
    const std::filesystem::path inside = resources / "fonts";
    if (std::filesystem::is_directory(inside, error))
        folders.push_back(inside.string());
    if (std::filesystem::is_symlink(resources, error)) {
        const std::filesystem::path beside = resources.parent_path() / "fonts";
        if (std::filesystem::is_directory(beside, error))
            folders.push_back(beside.string());
    }
    return folders;
}

int RegisterProgramFonts() {
    int registered = 0;
    for (const std::string& folder : FindProgramFontFolders(GetResourceFolder())) {
        std::error_code error;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            if (IsTrueTypeFile(entry))
                files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            if (QFontDatabase::addApplicationFont(QString::fromStdString(file.string())) >= 0)
                ++registered;
        }
    }
    ForgetFamilyAnswers();
    return registered;
}

bool HasFontFamily(const QString& family) {
    FamilyAnswers& answers = Answers();
    {
        const std::lock_guard guard(answers.lock);
        if (const auto kept = answers.installed.find(family); kept != answers.installed.end())
            return kept->second;
    }
    // Asked outside the lock: the font system has its own, and the first question may wait
    // for the listing of the system's fonts. Qt's hasFamily looks the name up among the
    // families' aliases before it takes that lock, while the listing thread may still be
    // growing the list it reads; families() takes the lock and returns once the list is whole.
    QFontDatabase::families();
    const bool installed = QFontDatabase::hasFamily(family);
    const std::lock_guard guard(answers.lock);
    answers.installed.emplace(family, installed);
    return installed;
}

} // namespace plat
