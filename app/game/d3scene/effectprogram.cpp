#include "app/game/d3scene/effectprogram.h"

#include "app/core/system/systeminfo.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

std::filesystem::path& FolderOverride() {
    static std::filesystem::path folder;
    return folder;
}

bool ReadText(const std::filesystem::path& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream content;
    content << file.rdbuf();
    text = content.str();
    return true;
}

} // namespace

bool EffectProgram::HasTechnique(const std::string& technique) const {
    return std::find(techniques.begin(), techniques.end(), technique) != techniques.end();
}

std::filesystem::path GetEffectFolder() {
    if (!FolderOverride().empty())
        return FolderOverride();
    std::filesystem::path parent;
    if (const SystemInfo* info = GetSystemInfo())
        parent = info->GetProgramParentFolder().GetFull().GetStr();
    return parent / "3d" / "Effects";
}

void SetEffectFolder(std::filesystem::path folder) {
    FolderOverride() = std::move(folder);
}

void ScanEffectText(const std::string& text, EffectProgram& program) {
    static const std::regex uniform(R"(^\s*uniform\s+\w+\s+(\w+)\s*(\[[^\]]*\])?\s*;)");
    static const std::regex technique(R"(^\s*//\s*technique\s+(\w+))");
    std::istringstream lines(text);
    std::string line;
    std::smatch match;
    while (std::getline(lines, line)) {
        if (std::regex_search(line, match, uniform))
            program.parameters.insert(match[1].str());
        else if (std::regex_search(line, match, technique) && !program.HasTechnique(match[1].str()))
            program.techniques.push_back(match[1].str());
    }
}

plat::gl::Result LoadEffectProgram(plat::gl::Device* device, const std::filesystem::path& folder,
                                   const std::string& name, EffectProgram& program,
                                   std::string& errorText) {
    program = EffectProgram{};
    program.name = name;
    errorText.clear();
    for (const char* extension : {".vert", ".frag"}) {
        std::string text;
        const std::filesystem::path path = folder / (name + extension);
        if (!ReadText(path, text)) {
            errorText = "cannot read " + path.string();
            return plat::gl::kFileNotFound;
        }
        ScanEffectText(text, program);
    }
    if (!device)
        return plat::gl::kInvalidCall;
    const plat::gl::Result result = device->CreateEffect(name, program.effect);
    if (result < 0) {
        program.effect.reset();
        errorText = "the device has no program " + name;
    }
    return result;
}
