#pragma once
// The fixture of the design tests: the 3-D base's run-time object on the recording device, a
// fresh data folder ("3d/MATERIAL/<design>") to put meshes, pieces and textures in, and the
// frame of a design made by the factory over a scenery set holding that design, with its
// messages and its pass hooks recorded.
#include "app/boards/boarddx/d3designsettings.h"
#include "app/boards/boarddx/designs/designfactory.h"
#include "app/game/d3scene/tests/meshfixtures.h"
#include "app/game/direct3d/tests/direct3dfixture.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

class DesignTest : public Direct3DTest {
protected:
    void SetUp() override {
        Direct3DTest::SetUp();
        dx = &MakeRuntime();
        MakeDevice(*dx);
        root = std::filesystem::temp_directory_path() /
               ("ardenix-designs-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
        std::filesystem::remove_all(root);
    }
    void TearDown() override {
        frame.reset();
        std::filesystem::remove_all(root);
        Direct3DTest::TearDown();
    }

    std::filesystem::path Folder(const std::string& design) {
        const std::filesystem::path folder = root / "3d" / "MATERIAL" / design;
        std::filesystem::create_directories(folder);
        return folder;
    }
    void WriteMesh(const std::string& design, const std::string& name,
                   const meshfixtures::FixtureMesh& mesh) {
        meshfixtures::WriteText(Folder(design) / name, meshfixtures::XText(mesh));
    }
    void WriteBytes(const std::string& design, const std::string& name,
                    const std::vector<std::uint8_t>& bytes) {
        std::ofstream(Folder(design) / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // The twelve piece meshes (one triangle each) in the standard quality folder.
    void WritePieces(const std::string& design) {
        const std::filesystem::path folder = Folder(design) / "standard";
        std::filesystem::create_directories(folder);
        for (const char* name :
             {"wking.x", "wqueen.x", "wpawn.x", "wrook.x", "wknight.x", "wbishop.x", "bking.x",
              "bqueen.x", "bpawn.x", "brook.x", "bknight.x", "bbishop.x"})
            meshfixtures::WriteText(folder / name, meshfixtures::XText(meshfixtures::Triangle()));
    }

    // The factory's frame of the design, its device objects made, the log cleared.
    D3FrameBoard& Make(const std::string& design,
                       const std::function<void(MaterialParams&)>& adjust = {}) {
        Folder(design);
        auto [record, made] =
            scenery.Designs().emplace(design, MaterialParams(SString(design.c_str())));
        if (adjust)
            adjust(record->second);
        scenery.Current = SString(design.c_str());
        frame = CreateBoardFrameForDesign(&settings, nullptr);
        Prepare(*frame);
        return *frame;
    }
    void Prepare(D3FrameBoard& board) {
        board.SetDataRoot(root);
        board.SetDevice(device.get());
        board.SetPhysicsWorld(physicsWorld);
        board.SetMessageSink([this](const SString& text) { messages.emplace_back(text.GetStr()); });
        board.SetHookRecorder([this](const std::string& hook) { log->Add("hook " + hook); });
        board.InitDeviceObjects();
        board.RestoreDeviceObjects();
        log->Clear();
    }

    // The lines of the log starting with the prefix.
    std::vector<std::string> Lines(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& line : log->Lines())
            if (line.rfind(prefix, 0) == 0)
                found.push_back(line);
        return found;
    }
    std::string LastLine(const std::string& prefix) const {
        const std::vector<std::string> found = Lines(prefix);
        return found.empty() ? std::string() : found.back();
    }
    // The log with the device objects' serial numbers taken out.
    std::vector<std::string> Unnumbered() const {
        std::vector<std::string> lines;
        static const std::regex number("(texture|buffer|effect)[0-9]+");
        for (const std::string& line : log->Lines())
            lines.push_back(std::regex_replace(line, number, "$1"));
        return lines;
    }

    static inline int serial = 0;
    DXRuntime* dx = nullptr;
    std::filesystem::path root;
    D3SceneryParams scenery{SString("Board")};
    D3DesignSettings settings{&scenery};
    PhysicsWorld* physicsWorld = nullptr;
    std::unique_ptr<D3FrameBoard> frame;
    std::vector<std::string> messages;
};
