#pragma once
// Effect programs of the 3-D scene: a GLSL vertex and fragment program pair "<name>.vert" and
// "<name>.frag" in the program's effects folder ("3d/Effects" beside the program's folder),
// made into a device effect of that name. Its parameters are the uniforms the two programs
// declare; its techniques are the names given on "// technique <name>" lines.
#include "platform/gl/graphicsdevice.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct EffectProgram {
    std::string name;
    std::set<std::string> parameters;
    std::vector<std::string> techniques;
    std::unique_ptr<plat::gl::Effect> effect;

    bool HasParameter(const std::string& parameter) const {
        return parameters.count(parameter) != 0;
    }
    bool HasTechnique(const std::string& technique) const;
};

// The effects folder: the one set for tests, else "3d/Effects" in the program's parent folder.
std::filesystem::path GetEffectFolder();
void SetEffectFolder(std::filesystem::path folder);

// The uniform names and technique lines of a GLSL text.
void ScanEffectText(const std::string& text, EffectProgram& program);

// Reads the program pair of the name from the folder and makes the device's effect. A
// failure answers below 0 with the reason in errorText (empty when the device gave none).
plat::gl::Result LoadEffectProgram(plat::gl::Device* device, const std::filesystem::path& folder,
                                   const std::string& name, EffectProgram& program,
                                   std::string& errorText);
