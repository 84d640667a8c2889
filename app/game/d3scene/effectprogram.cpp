/*
 * Finds a shader pair on disk, notes the names its text declares and has the device build it.
 * LoadEffectProgram reads both texts, passes each through ScanEffectText, which adds to the same
 * program, and only then calls on the device.
 */
#include "app/game/d3scene/effectprogram.h"

#include "app/core/system/systeminfo.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

// The static inside the function is made at its first use, so the override works whatever the
// order in which other statics start.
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
        parent = info->GetDataParentFolder().GetFull().GetStr();
    return parent / "3d" / "Effects";
}

void SetEffectFolder(std::filesystem::path folder) {
    FolderOverride() = std::move(folder);
}

void ScanEffectText(const std::string& text, EffectProgram& program) {
    // Takes one declaration to a line, with a one-word type: "uniform vec4 Lights[4];" yields
    // Lights, while "uniform float a, b;" yields nothing.
    static const std::regex uniform(R"(^\s*uniform\s+\w+\s+(\w+)\s*(\[[^\]]*\])?\s*;)");
    static const std::regex technique(R"(^\s*//\s*technique\s+(\w+))");
    std::istringstream lines(text);
    std::string line;
    std::smatch match;
    while (std::getline(lines, line)) {
        // A uniform declared in both texts is merged by the set; techniques are in a vector, to
        // keep their order, and so need the HasTechnique test.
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
    std::string texts[2];
    const char* extensions[2] = {".vert", ".frag"};
    for (int k = 0; k < 2; ++k) {
        const std::filesystem::path path = folder / (name + extensions[k]);
        if (!ReadText(path, texts[k])) {
            errorText = "cannot read " + path.string();
            return plat::gl::kFileNotFound;
        }
        ScanEffectText(texts[k], program);
    }
    // Stands after the scan, so without a device the program still has its parameters and
    // techniques, and errorText stays empty.
    if (!device)
        return plat::gl::kInvalidCall;
    const plat::gl::Result result =
        device->CreateEffectFromSource(name, texts[0], texts[1], program.effect);
    if (result < 0) {
        program.effect.reset();
        errorText = "the device cannot build the program " + name;
    }
    return result;
}
