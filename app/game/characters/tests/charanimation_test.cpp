// The skinned character mesh: loading the three-bone column and the humanoid into bones with
// mesh containers, skinning that follows a turned bone and rewrites the drawn vertices only
// when a bone transform changed, the passes drawn on the recording device (grey material
// without materials, opaque only), normals computed, a ray naming its frame, damaged files.
#include "app/game/characters/charanimation.h"
#include "app/game/direct3d/tests/direct3dfixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <unistd.h>

namespace {

// In radians, the unit FrameEx::SetRotation takes its three angles in.
constexpr float kQuarterTurn = 1.5707963f;
// The signature line of a text-format .x file: version 3.3, text encoding, 32-bit floats. The
// meshes written by these tests follow it directly, without template declarations.
constexpr const char* kXHead = "xof 0303txt 0032\n";

// The build directory is compiled in as a macro, so the tests that use this path need the
// character models laid out there before they run.
std::string CharacterFile(const std::string& relative) {
    return std::string(ARDENIX_BUILD_DIR) + "/3d/Character/" + relative;
}

// A unit quad in the xy plane on frame Arm, without normals or materials, its corners 2 and 3
// bound to the bone Arm and the others to a bone no frame is named after.
std::string QuadOnArm() {
    // The matrices are written row by row with the translation in the last row, so Arm stands at y
    // 1. QuadReplaced searches this text for exact pieces and the "Cut" case takes its first 200
    // characters, so a change of spelling or spacing here also changes the damaged files.
    return std::string(kXHead) +
           "Frame Root { Frame Arm { FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, "
           "0,1,0,1;; }\n"
           " Mesh Quad { 4; 0;0;0;, 1;0;0;, 1;1;0;, 0;1;0;; 2; 3;0,1,2;, 3;0,2,3;;\n"
           "  SkinWeights { \"Arm\"; 2; 2, 3; 1.0, 1.0; 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,-1,0,1;; }\n"
           "  SkinWeights { \"Nowhere\"; 2; 0, 1; 1.0, 1.0; 1,0,0,0, 0,1,0,0, 0,0,1,0, "
           "5,0,0,1;; } } } }\n";
}

// The effect that records what the character's drawing asks of it; one pass per technique.
class RecordingEffect : public plat::gl::Effect {
public:
    // Names are kept in the order of the calls, so a test can check the sequence of techniques and
    // not just the set of them.
    plat::gl::Result SetTechnique(const std::string& name) override {
        techniques.push_back(name);
        return plat::gl::kOk;
    }
    plat::gl::Result SetTexture(const std::string&, plat::gl::Texture*) override {
        return plat::gl::kOk;
    }
    plat::gl::Result SetVector(const std::string&, const float[4]) override {
        return plat::gl::kOk;
    }
    plat::gl::Result SetMatrix(const std::string&, const plat::gl::Matrix&) override {
        return plat::gl::kOk;
    }
    plat::gl::Result CommitChanges() override { return plat::gl::kOk; }
    // The pass count is an output the caller loops over, so it has to be written. Begins are
    // counted apart from the techniques because opaque-only drawing begins the effect without
    // selecting one.
    plat::gl::Result Begin(std::uint32_t& passes) override {
        passes = 1;
        ++begins;
        return plat::gl::kOk;
    }
    plat::gl::Result BeginPass(std::uint32_t) override { return plat::gl::kOk; }
    plat::gl::Result EndPass() override { return plat::gl::kOk; }
    plat::gl::Result End() override { return plat::gl::kOk; }

    std::vector<std::string> techniques;
    int begins = 0;
};

// Gives each test a recording device, an empty character and a temporary folder of its own for
// generated mesh files, which TearDown deletes with all its contents.
class CharAnimationTest : public Direct3DTest {
protected:
    void SetUp() override {
        Direct3DTest::SetUp();
        // The process id keeps test processes running side by side apart, and the serial keeps
        // apart the tests of one process: the first test of process 4711 gets ardenix-skin-4711-1.
        folder = std::filesystem::temp_directory_path() /
                 ("ardenix-skin-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
        std::filesystem::create_directories(folder);
        MakeDevice(MakeRuntime());
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        Direct3DTest::TearDown();
    }

    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (folder / name).string();
        // Binary mode writes the line ends unchanged. The stream is a temporary that closes at the
        // end of this statement, so the file is complete on disk before its path is returned to a
        // loader.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Loads the file, places the bones at rest and skins once.
    void LoadAtRest(const std::string& path) {
        // A failed load leaves a null root frame, and the assertion then leaves this helper before
        // the root is dereferenced.
        character.Load(device.get(), path);
        ASSERT_NE(character.GetRootFrame(), nullptr) << path;
        character.GetRootFrame()->RememberRestPose();
        // Must come before UpdateFrames: this works out each frame's combined matrix from the
        // local ones, with null standing for no parent, and the skinning reads those matrices
        // through the containers' bone pointers.
        character.GetRootFrame()->UpdateHierarchy(nullptr);
        character.UpdateFrames(character.GetRootFrame());
    }

    // Dereferences without a check, so it may be called only after a load that produced at least
    // one mesh container.
    CharMeshContainer& FirstContainer() { return *character.GetFirstMeshContainer(); }

    // Static because a new fixture object is made for each test; a plain member would start again
    // at zero and hand out the same folder name.
    static inline int serial = 0;
    std::filesystem::path folder;
    CharAnimation character;
};

TEST_F(CharAnimationTest, TheColumnLoadsItsBonesAndATurnedBoneCarriesItsVertices) {
    LoadAtRest(CharacterFile("Skeleton3.x"));
    D3FrameEx* root = character.GetRootFrame();
    EXPECT_EQ(root->name, SString("Root"));
    for (const char* bone : {"Bone1", "Bone2", "Bone3"})
        EXPECT_NE(root->FindFrame(SString(bone)), nullptr) << bone;
    CharMeshContainer& body = FirstContainer();
    // The checks below go through skinInfo, which is null for a mesh without skin weights.
    ASSERT_TRUE(body.skinInfo);
    EXPECT_EQ(body.skinInfo->GetNumBones(), 3u);
    EXPECT_EQ(character.GetBoneMatricesMax(), 3u);
    for (const dxmath::Matrix* pointer : body.boneMatrixPointers)
        EXPECT_NE(pointer, nullptr);
    // At rest every vertex is where the file puts it.
    const SceneMesh& drawn = *body.skinnedMesh;
    // Compared exactly, so bone offsets and rest matrices have to cancel without rounding; after
    // the turn a tolerance is needed. The reference drawn stays bound to the skinned mesh, so the
    // later checks read the rewritten vertices through it.
    for (std::uint32_t v = 0; v < drawn.GetVertexCount(); ++v)
        EXPECT_EQ(drawn.GetPosition(v), body.sourceMesh->GetPosition(v)) << v;

    // A quarter turn of the middle bone about z swings the top box over; the bottom one stays.
    D3FrameEx* middle = root->FindFrame(SString("Bone2"));
    FrameEx::SetRotation(middle, 0, 0, kQuarterTurn);
    // SetRotation leaves its result in animatedLocalMatrix, while UpdateHierarchy builds the
    // combined matrices from localMatrix. Without this copy the turn would not reach the vertices.
    middle->localMatrix = middle->animatedLocalMatrix;
    root->UpdateHierarchy(nullptr);
    character.UpdateFrames(root);
    // Bone3 is not turned itself. Its vertices move because it hangs below Bone2, whose turn
    // UpdateHierarchy passes down.
    const SkinInfo::Bone& top = body.skinInfo->GetBone(2);
    // Ties index 2 to the expected bone, since the vertex list checked below is picked by index
    // alone.
    ASSERT_EQ(top.name, "Bone3");
    ASSERT_TRUE(body.sourceMesh->HasNormals());
    for (const std::uint32_t v : top.vertices) {
        const Vector3 rest = body.sourceMesh->GetPosition(v);
        const Vector3 now = drawn.GetPosition(v);
        // Height above the turned bone's joint (y = 2) becomes sideways distance.
        EXPECT_NEAR(std::fabs(now[0]), rest[1] - 2, 1e-4f) << v;
        // The sign follows the side the box swung to, so this check alone accepts either sense of
        // turn. A vertex resting at x 0.5, y 3 is 1 above the joint and lands at x -1, y 2.5:
        // now[1] - 2 is 0.5, equal to rest[0].
        EXPECT_NEAR(now[1] - 2, rest[0] * (now[0] < 0 ? 1 : -1), 1e-4f) << v;
        // Its normals turn with it: (x, y, z) becomes (-y, x, z).
        const Vector3 restNormal = body.sourceMesh->GetNormal(v);
        const Vector3 normal = drawn.GetNormal(v);
        // These three lines also fix the sense of the turn. A normal takes the rotation but not
        // the shift of the joint: (0, 1, 0) must become (-1, 0, 0), with no 2 added anywhere.
        EXPECT_NEAR(normal[0], -restNormal[1], 1e-4f) << v;
        EXPECT_NEAR(normal[1], restNormal[0], 1e-4f) << v;
        EXPECT_NEAR(normal[2], restNormal[2], 1e-4f) << v;
    }
    // Bone 0 is not below the turned bone, so its vertices must come out of the second skinning
    // bit for bit as they were.
    for (const std::uint32_t v : body.skinInfo->GetBone(0).vertices)
        EXPECT_EQ(drawn.GetPosition(v), body.sourceMesh->GetPosition(v)) << v;
}

TEST_F(CharAnimationTest, TheHumanoidBindsAllFiftyBonesToFrames) {
    for (const char* model : {"Mia/Model/Mia.x", "Turk/Model/Turk.x"}) {
        CharAnimation humanoid;
        humanoid.Load(device.get(), CharacterFile(model));
        ASSERT_NE(humanoid.GetRootFrame(), nullptr) << model;
        humanoid.GetRootFrame()->UpdateHierarchy(nullptr);
        humanoid.UpdateFrames(humanoid.GetRootFrame());
        ASSERT_NE(humanoid.GetFirstMeshContainer(), nullptr);
        // The body's mesh and those of the parts a touch names share the fifty bones.
        std::set<std::string> bound;
        // A std::function, because the lambda has to call itself by name. Siblings are walked by
        // the loop and children by recursion, so each frame is visited once, and a null child ends
        // the descent.
        std::function<void(D3FrameEx*)> visit = [&](D3FrameEx* frame) {
            for (; frame; frame = frame->sibling) {
                for (CharMeshContainer* c = frame->meshContainer; c; c = c->nextMeshContainer) {
                    ASSERT_TRUE(c->skinInfo) << model;
                    for (std::uint32_t bone = 0; bone < c->skinInfo->GetNumBones(); ++bone) {
                        // A bone that finds no frame of its name would have a null pointer here,
                        // and its vertices would not follow the skeleton.
                        EXPECT_NE(c->boneMatrixPointers[bone], nullptr)
                            << c->skinInfo->GetBoneName(bone);
                        // The set merges equal names from different containers, so the final count
                        // is of distinct bones over the whole model, not a sum over its meshes.
                        bound.insert(c->skinInfo->GetBoneName(bone));
                    }
                    // One UpdateFrames call writes each container's vertices exactly once, however
                    // many containers share the bones.
                    EXPECT_EQ(c->skinWrites, 1u);
                }
                visit(frame->firstChild);
            }
        };
        visit(humanoid.GetRootFrame());
        EXPECT_EQ(bound.size(), 50u) << model;
    }
    // No message box was shown for either model, so both loads ran without a reported error.
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(CharAnimationTest, UnchangedBonesRewriteTheVerticesOnce) {
    LoadAtRest(CharacterFile("Skeleton3.x"));
    D3FrameEx* root = character.GetRootFrame();
    // LoadAtRest has already skinned once. No transform has changed since, so this second call
    // must leave the write count at 1.
    character.UpdateFrames(root);
    EXPECT_EQ(FirstContainer().skinWrites, 1u);
    EXPECT_FALSE(FirstContainer().skinChanged);
    FrameEx::SetRotation(root->FindFrame(SString("Bone3")), 0.1f, 0, 0);
    root->FindFrame(SString("Bone3"))->localMatrix =
        root->FindFrame(SString("Bone3"))->animatedLocalMatrix;
    root->UpdateHierarchy(nullptr);
    character.UpdateFrames(root);
    EXPECT_EQ(FirstContainer().skinWrites, 2u);
    // The flag describes the latest update, while skinWrites is a running total: it was false
    // after the idle update and is true again after this one.
    EXPECT_TRUE(FirstContainer().skinChanged);
}

TEST_F(CharAnimationTest, AMeshWithoutNormalsGetsThemAndABoneWithoutAFrameItsOffsetAlone) {
    LoadAtRest(Write("quad.x", QuadOnArm()));
    CharMeshContainer& quad = FirstContainer();
    ASSERT_TRUE(quad.sourceMesh->HasNormals());
    EXPECT_NE(quad.sourceMesh->GetFormat() & 0x100u, 0u) << "one texture coordinate set";
    const Vector3 normal = quad.sourceMesh->GetNormal(0);
    // The quad lies in the xy plane, so its computed normal can only point along z. The absolute
    // value leaves open which side the winding makes the front.
    EXPECT_FLOAT_EQ(std::fabs(normal[2]), 1.0f);
    // The container keeps the address of the frame's matrix, not a copy, so later hierarchy
    // updates reach the skinning without rebinding. Corner 2 goes from (1, 1, 0) by the offset to
    // (1, 0, 0) and by this matrix back to (1, 1, 0).
    EXPECT_EQ(quad.boneMatrixPointers[0],
              &character.GetRootFrame()->FindFrame(SString("Arm"))->combinedMatrix);
    // Null is the regular mark of a bone without a frame, so code that walks these pointers has to
    // expect it.
    EXPECT_EQ(quad.boneMatrixPointers[1], nullptr);
    // Arm's offset and its combined matrix cancel; Nowhere's offset alone moves 5 along x.
    EXPECT_EQ(quad.skinnedMesh->GetPosition(2), (Vector3{1, 1, 0}));
    EXPECT_EQ(quad.skinnedMesh->GetPosition(0), (Vector3{5, 0, 0}));
}

TEST_F(CharAnimationTest, WithoutMaterialsOneGreyMaterialIsDrawnInTheTransparentPassOnly) {
    LoadAtRest(Write("quad.x", QuadOnArm()));
    const LoadedMaterial& grey = FirstContainer().materials.at(0);
    // The alpha of 0 is what makes this material count as transparent, so the opaque-only call
    // below draws nothing.
    EXPECT_EQ(grey.material.diffuse, (std::array<float, 4>{0.5f, 0.5f, 0.5f, 0.0f}));
    EXPECT_EQ(grey.material.specular, grey.material.diffuse);
    log->Clear();
    character.Render(device.get(), character.GetRootFrame(), nullptr, dxmath::Matrix::Identity(),
                     true);
    EXPECT_EQ(log->Count("DrawSceneTriangles"), 0) << log->Text();
    character.Render(device.get(), character.GetRootFrame(), nullptr, dxmath::Matrix::Identity(),
                     false);
    EXPECT_EQ(log->Count("DrawSceneTriangles"), 1) << log->Text();
    // The log is not cleared between the two calls, so this count covers both: the opaque-only
    // call did not even set the material.
    EXPECT_EQ(log->Count("SetMaterial 0.5 0.5 0.5 0"), 1);
    const std::string text = log->Text();
    // Positions in the log text stand for the order of the calls: blending on, then the draw, then
    // blending off. Each search finds the first occurrence, so switching blending off ahead of the
    // draw would fail.
    const auto blendOn = text.find("SetRenderState 27 1");
    ASSERT_NE(blendOn, std::string::npos);
    EXPECT_GT(text.find("DrawSceneTriangles"), blendOn);
    EXPECT_GT(text.find("SetRenderState 27 0"), text.find("DrawSceneTriangles"));
}

// A mesh without skin weights is drawn once more after each pass with each of its materials in
// turn: here a red opaque face and a half-transparent blue one.
TEST_F(CharAnimationTest, AMeshWithoutSkinDrawsEachOfItsMaterialsOnceMore) {
    LoadAtRest(Write("plain.x", std::string(kXHead) +
                                    "Frame Root { Mesh Plain { 4; 0;0;0;, 1;0;0;, 1;1;0;, 0;1;0;;"
                                    " 2; 3;0,1,2;, 3;0,2,3;;\n"
                                    "  MeshMaterialList { 2; 2; 0, 1;\n"
                                    "   Material { 1;0;0;1;; 8; 0;0;0;; 0;0;0;; }\n"
                                    "   Material { 0;0;1;0.5;; 8; 0;0;0;; 0;0;0;; } } } }\n"));
    ASSERT_EQ(FirstContainer().skinInfo, nullptr);
    ASSERT_EQ(FirstContainer().materialCount, 2u);
    log->Clear();
    character.Render(device.get(), character.GetRootFrame(), nullptr, dxmath::Matrix::Identity(),
                     false);
    std::vector<std::string> materials;
    for (const std::string& line : log->Lines())
        if (line.starts_with("SetMaterial "))
            materials.push_back(line);
    // The four diffuse components followed by the power 8, as in the file's Material blocks.
    // Blue's alpha of 0.5 sends it to the transparent pass.
    const std::string red = "SetMaterial 1 0 0 1 8", blue = "SetMaterial 0 0 1 0.5 8";
    // Split by step, the list reads red, then red blue, then blue, then red blue: the passes set
    // only the material that belongs to them, while each repeat goes through both.
    EXPECT_EQ(materials, (std::vector<std::string>{red, red, blue, blue, red, blue}))
        << "the opaque pass, its repeat, the transparent pass, its repeat";
}

TEST_F(CharAnimationTest, OpaqueOnlyWithTheEffectSelectsNoTechniqueAndDrawsOnePassOfPasses) {
    LoadAtRest(CharacterFile("Skeleton3.x"));
    RecordingEffect effect;
    runtime->SetEffect(&effect);
    character.SetEffect(true, &effect, dxmath::Matrix::Identity(), dxmath::Matrix::Identity(),
                        dxmath::Matrix::Identity(), nullptr);
    log->Clear();
    character.Render(device.get(), character.GetRootFrame(), nullptr, dxmath::Matrix::Identity(),
                     true);
    EXPECT_TRUE(effect.techniques.empty());
    // The effect is begun once even though no technique was selected, so the drawing runs under
    // whichever technique is current.
    EXPECT_EQ(effect.begins, 1);
    EXPECT_EQ(log->Count("SetRenderState 27 1"), 0) << "no transparent pass";
    EXPECT_EQ(log->Count("DrawSceneTriangles"), 1);

    character.Render(device.get(), character.GetRootFrame(), nullptr, dxmath::Matrix::Identity(),
                     false);
    EXPECT_EQ(effect.techniques, (std::vector<std::string>{"RenderScene", "RenderSceneDiffuse"}));
    // Running totals over both Render calls: one begin from the opaque-only call and two from the
    // full one, one for each technique.
    EXPECT_EQ(effect.begins, 3);
    EXPECT_EQ(log->Count("SetRenderState 27 1"), 1);
    // The column has no texture coordinates: drawn in the diffuse pass, not the shading pass.
    EXPECT_EQ(log->Count("DrawSceneTriangles"), 2);
    // The effect lives on this test's stack while the character and the runtime outlast it, so
    // both must let go of its address before the test returns.
    character.SetEffect(false, nullptr, {}, {}, {}, nullptr);
    runtime->SetEffect(nullptr);
}

TEST_F(CharAnimationTest, ARayNamesTheFrameItHitsAndAMissKeepsTheName) {
    LoadAtRest(Write("quad.x", QuadOnArm()));
    D3FrameEx* root = character.GetRootFrame();
    // The skinned quad: corners 0, 1 at x 5..6, corners 2, 3 at x 0..1, y 1.
    EXPECT_TRUE(character.HitTest(root, {0, 0, 1}, {0.9f, 0.95f, -5}));
    // At y 0.95 the skinned quad spans x 0.25 to 1.25, so the ray at x 0.9 hits. The name is that
    // of the frame holding the mesh, although some corners are bound to another bone.
    EXPECT_EQ(character.GetHitFrameName(), SString("Arm"));
    // The direction is passed before the origin. At y 0.5 the skinned quad spans x 2.5 to 3.5, far
    // from x -3.
    EXPECT_FALSE(character.HitTest(root, {0, 0, 1}, {-3, 0.5f, -5}));
    EXPECT_FALSE(character.HitTest(root, {0, 0, -1}, {0.9f, 0.95f, -5})) << "behind the origin";
    EXPECT_EQ(character.GetHitFrameName(), SString("Arm"));

    // Set by hand so that the check does not depend on earlier updates; refreshing the picking
    // copies uses the flag up.
    FirstContainer().skinChanged = true;
    character.RefreshPickingCopies(root);
    EXPECT_FALSE(FirstContainer().skinChanged);
    // One more slot than the capacity passed below, so a record written too far would still land
    // inside the array.
    PickingMeshRecord records[2];
    std::size_t count = 0;
    character.CollectPickingMeshes(root, records, 1, count);
    // The count is both read and written: calls append after the records already there, and with
    // the capacity of 1 used up this one adds nothing.
    character.CollectPickingMeshes(root, records, 1, count);
    ASSERT_EQ(count, 1u) << "never beyond the capacity";
    EXPECT_EQ(records[0].vertexCount, 4u);
    EXPECT_EQ(records[0].faceCount, 2u);
    // Vertex 0 rests at x 0, so 5 shows that the record holds skinned positions and not those of
    // the file.
    EXPECT_FLOAT_EQ(records[0].positions[0], 5.0f);
}

struct DamagedCharacter {
    // Becomes the suffix of the generated test's name, so it has to be unique and made of letters,
    // digits and underscores.
    const char* name;
    std::string text;
};

class CharAnimationDamagedTest : public CharAnimationTest,
                                 public testing::WithParamInterface<DamagedCharacter> {};

TEST_P(CharAnimationDamagedTest, IsRefusedWholeWithAClearMessage) {
    // Calls Load directly, because LoadAtRest asserts a root frame and here there must be none.
    character.Load(device.get(), Write("damaged.x", GetParam().text));
    EXPECT_EQ(character.GetRootFrame(), nullptr);
    ASSERT_EQ(ui.boxes.size(), 1u);
    // A reverse search from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(ui.boxes[0].text.rfind("Loading character, ", 0), 0u) << ui.boxes[0].text;
    EXPECT_EQ(ui.boxes[0].text.find("UNSPECIFIED"), std::string::npos) << "the reason is named";
}

std::string QuadReplaced(const std::string& from, const std::string& to) {
    std::string text = QuadOnArm();
    // Replaces the first occurrence only. If the piece is not in the text, replace throws
    // out_of_range, so a misspelt case cannot pass as an undamaged file.
    text.replace(text.find(from), from.size(), to);
    return text;
}

// The cut at 200 characters falls inside the first SkinWeights block, just after its count, with
// four blocks still open. The quad has vertices 0 to 3, so 9 and 7 each point past its end.
INSTANTIATE_TEST_SUITE_P(Files, CharAnimationDamagedTest,
                         testing::Values(DamagedCharacter{"NotAMeshFile", "hello"},
                                         DamagedCharacter{"Cut", QuadOnArm().substr(0, 200)},
                                         DamagedCharacter{"SkinVertexBeyondTheMesh",
                                                          QuadReplaced("2, 3; 1.0", "2, 9; 1.0")},
                                         DamagedCharacter{"FaceIndexBeyondTheMesh",
                                                          QuadReplaced("3;0,2,3;", "3;0,2,7;")}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharAnimationTest, ASecondLoadReplacesTheFirstHierarchy) {
    LoadAtRest(CharacterFile("Skeleton3.x"));
    LoadAtRest(Write("quad.x", QuadOnArm()));
    // A bone of the column must no longer be found, which shows that the second load does not add
    // to the first hierarchy.
    EXPECT_EQ(character.GetRootFrame()->FindFrame(SString("Bone1")), nullptr);
    ASSERT_NE(character.GetRootFrame()->FindFrame(SString("Arm")), nullptr);
    EXPECT_EQ(FirstContainer().name, SString("Quad"));
}

TEST_F(CharAnimationTest, AMissingFileIsReportedAndLeavesNothingToDraw) {
    character.Load(device.get(), (folder / "none.x").string());
    EXPECT_EQ(character.GetRootFrame(), nullptr);
    ASSERT_EQ(ui.boxes.size(), 1u);
    log->Clear();
    // The root frame passed here is null after the failed load, and Render has to accept that and
    // draw nothing.
    character.Render(device.get(), character.GetRootFrame(), nullptr, dxmath::Matrix::Identity(),
                     false);
    EXPECT_EQ(log->Count("DrawSceneTriangles"), 0);
}

} // namespace
