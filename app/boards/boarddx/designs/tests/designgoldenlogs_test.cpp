// The golden call logs of the designs on the recording device: for each design the device
// calls of one frame's board passes as the scene asks for them in the plain shadow modes (the
// decals of mode 1 included), in the shadow-map mode (the light's pass, then the scene's
// effect passes), in the depth-of-field mode and through the device's reset (its buffers let
// go and made again, its render states and lights), compared with the logs kept in
// tests/data/golden. ARDENIX_UPDATE_GOLDEN=1 writes the logs anew (to be looked at).
#include "app/boards/boarddx/designs/tests/designfixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct GoldenCase {
    const char* design;
    const char* mode;
};

class GoldenLogs : public DesignTest, public testing::WithParamInterface<GoldenCase> {
protected:
    // The design's frame over the program's 3-D data folder the build made.
    D3FrameBoard& MakeFromData(const std::string& design) {
        root = std::filesystem::path(ARDENIX_3D_FOLDER).parent_path();
        scenery.Designs().emplace(design, MaterialParams(SString(design.c_str())));
        scenery.Current = SString(design.c_str());
        frame = CreateBoardFrameForDesign(&settings, nullptr);
        frame->SetCameraEye({0, 19, -23});
        Prepare(*frame);
        PieceContainer& pieces = frame->GetPieces();
        pieces.SetVertexSize(32);
        pieces.SetShowStartPosition(true);
        pieces.SetPlacementJitter(true);
        frame->SetWorldMatrix(plat::gl::Matrix::Identity());
        log->Clear();
        return *frame;
    }
    void TearDown() override {
        // The data folder is the build's: it stays.
        root.clear();
        DesignTest::TearDown();
    }
};

TEST_P(GoldenLogs, MatchTheKeptLog) {
    const GoldenCase& c = GetParam();
    D3FrameBoard& board = MakeFromData(c.design);
    const std::string mode = c.mode;
    std::unique_ptr<plat::gl::Effect> effect;
    device->CreateEffect("scene", effect);
    log->Clear();
    EffectPassRecord record;
    record.effect = effect.get();
    if (mode == "plain") {
        board.GetPieces().SetShadowMode(1);
        board.RenderBoardBlock({});
        board.RenderBoardSides({});
        board.RenderBoard({});
        board.RenderPieces({});
        board.RenderCoordinates();
    } else if (mode == "shadowmap") {
        board.GetPieces().SetShadowMode(2);
        record.shadowPass = true;
        board.RenderPiecesEffect(record);
        board.RenderBoardEffect(record);
        board.RenderDecorationsEffect(record);
        record.shadowPass = false;
        board.RenderPiecesEffect(record);
        board.RenderBoardEffect(record);
        board.RenderDecorationsEffect(record);
    } else if (mode == "restore") {
        // The device's reset: what the design lets go and makes again, its states and lights.
        board.InvalidateDeviceObjects();
        board.RestoreDeviceObjects();
    } else {
        board.GetPieces().SetShadowMode(4);
        board.RenderBoardMeshEffect(record);
        board.RenderPiecesMeshEffect(record);
    }
    std::string text;
    for (const std::string& line : Unnumbered())
        text += line + "\n";
    const std::filesystem::path golden = std::filesystem::path(ARDENIX_TEST_DATA) / "golden" /
                                         (std::string(c.design) + "-" + mode + ".log");
    if (const char* update = std::getenv("ARDENIX_UPDATE_GOLDEN"); update && *update == '1') {
        std::filesystem::create_directories(golden.parent_path());
        std::ofstream(golden) << text;
    }
    std::ifstream kept(golden);
    ASSERT_TRUE(kept) << golden;
    std::stringstream expected;
    expected << kept.rdbuf();
    EXPECT_EQ(text, expected.str())
        << "the device calls of " << c.design << " in " << mode << " differ from " << golden;
}

std::vector<GoldenCase> AllCases() {
    std::vector<GoldenCase> cases;
    for (const char* design : {"air", "chrome", "egypt", "glass", "ice", "marble", "metal",
                               "sculpture", "simple", "staunton", "symbolswood", "vexmor", "wood"})
        for (const char* mode : {"plain", "shadowmap", "depthoffield", "restore"})
            cases.push_back({design, mode});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Designs, GoldenLogs, testing::ValuesIn(AllCases()), [](const auto& info) {
    return std::string(info.param.design) + "_" + info.param.mode;
});

} // namespace
