#pragma once
// The fixture of the scene tests: the 3-D base's run-time object on the recording device, and
// a fresh folder for mesh, cache and texture files.
#include "app/game/d3scene/d3object.h"
#include "app/game/d3scene/tests/meshfixtures.h"
#include "app/game/direct3d/tests/direct3dfixture.h"

#include <filesystem>
#include <string>
#include <unistd.h>

class SceneTest : public Direct3DTest {
protected:
    void SetUp() override {
        Direct3DTest::SetUp();
        folder = std::filesystem::temp_directory_path() /
                 ("ardenix-scene-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(std::filesystem::path(ARDENIX_SOURCE_DIR) /
                                       "app/game/d3scene/tests/data/twocolours.png",
                                   folder / "twocolours.png");
        dx = &MakeRuntime();
        MakeDevice(*dx);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        Direct3DTest::TearDown();
    }

    // Writes the mesh as <name>.x in the folder; answers its path.
    std::filesystem::path WriteMesh(const std::string& name, const meshfixtures::FixtureMesh& m) {
        const std::filesystem::path path = folder / (name + ".x");
        meshfixtures::WriteText(path, meshfixtures::XText(m));
        return path;
    }

    // Creates the object from the ".x" path; answers Create's answer.
    std::int32_t Load(D3Object& object, std::filesystem::path path, bool centre = false) {
        return object.Create(device.get(), path, centre);
    }

    static inline int serial = 0;
    std::filesystem::path folder;
    DXRuntime* dx = nullptr;
};
