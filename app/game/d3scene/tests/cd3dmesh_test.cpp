// The mesh holder: the opaque and transparent passes by diffuse alpha, the report of a short
// file name, drawing before the device copy exists, shared textures left to the cache, the
// box corners and the geometry copy.
#include "app/game/d3scene/cd3dmesh.h"
#include "app/game/d3scene/tests/scenefixture.h"
#include "app/game/direct3d/mediafiles.h"

namespace {

using namespace meshfixtures;

class CD3DMeshTest : public SceneTest {
protected:
    std::string Folder() const { return folder.string() + "/"; }
};

// The glass has three subsets with diffuse alpha 1, 0.5 and 2, the fourth number in each logged
// SetMaterial. The two flags of Render choose the opaque and the transparent pass.
TEST_F(CD3DMeshTest, AlphaOneDrawsFirstHalfDrawsSecondAndTwoDrawsInBoth) {
    const auto path = WriteMesh("glass", Glass());
    CD3DMesh glass(path.string().c_str());
    ASSERT_EQ(glass.Create(device.get(), path.string().c_str(), Folder().c_str()), 0);
    ASSERT_EQ(glass.GetSubsetCount(), 3u);
    ASSERT_EQ(glass.RestoreDeviceObjects(device.get()), 0);
    // Cleared after loading and restoring, so that the counts below cover Render alone.
    log->Clear();
    glass.Render(device.get(), true, false);
    EXPECT_EQ(log->Count("SetMaterial"), 2);
    EXPECT_EQ(log->Count("SetMaterial 0.9 0.9 1 1 40"), 1);
    EXPECT_EQ(log->Count("SetMaterial 0.9 0.9 1 2 40"), 1);
    log->Clear();
    glass.Render(device.get(), false, true);
    EXPECT_EQ(log->Count("SetMaterial"), 2);
    EXPECT_EQ(log->Count("SetMaterial 0.7 0.8 1 0.5 40"), 1);
    EXPECT_EQ(log->Count("SetMaterial 0.9 0.9 1 2 40"), 1);
    // Without materials the two passes together make three draws, not the 2 + 2 = 4 that sorting
    // by alpha gives above.
    glass.SetUseMaterials(false);
    log->Clear();
    glass.Render(device.get(), true, true);
    EXPECT_EQ(log->Count("SetMaterial"), 0);
    EXPECT_EQ(log->Count("DrawSceneTriangles"), 3);
}

TEST_F(CD3DMeshTest, AShortNameIsReportedAndStillLoaded) {
    WriteText(folder / "ab", XText(Triangle()));
    // The media folders are set through free functions and not held by the mesh, so the former
    // list is kept here and put back at the end. The bare name "ab" has no folder of its own.
    const auto previous = GetMediaFolders();
    SetMediaFolders({folder});
    CD3DMesh mesh("ab");
    // The short name costs a message box and leaves GetName empty, but Create still succeeds and
    // the subset is there.
    EXPECT_EQ(mesh.Create(device.get(), "ab", Folder().c_str()), 0);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Invalid filename ab");
    EXPECT_EQ(mesh.GetSubsetCount(), 1u);
    EXPECT_EQ(mesh.GetName(), "");
    // Three characters make a name.
    WriteText(folder / "abc", XText(Triangle()));
    CD3DMesh named("abc");
    EXPECT_EQ(named.Create(device.get(), "abc", Folder().c_str()), 0);
    // The count is still the one box from "ab", so the three-character name added none.
    EXPECT_EQ(ui.boxes.size(), 1u);
    SetMediaFolders(previous);
}

// A new vertex format goes to the mesh in memory and, once made, to the device's copy; both
// get their normals.
TEST_F(CD3DMeshTest, ANewVertexFormatReachesBothCopies) {
    const auto path = WriteMesh("cube", Cube(""));
    CD3DMesh mesh(path.string().c_str());
    ASSERT_EQ(mesh.Create(device.get(), path.string().c_str(), Folder().c_str()), 0);
    const std::uint32_t format = kFormatPosition | kFormatNormal;
    // Until RestoreDeviceObjects has run there is only the mesh in memory, and SetFVF must succeed
    // with that alone.
    EXPECT_EQ(mesh.SetFVF(device.get(), format), 0) << "before the device copy";
    EXPECT_EQ(mesh.GetSystemMesh()->GetFormat(), format);
    EXPECT_EQ(mesh.GetDeviceMesh(), nullptr);
    ASSERT_EQ(mesh.RestoreDeviceObjects(device.get()), 0);
    // Adds one set of texture coordinates, so this format differs from the first and the checks
    // below cannot pass on the old one.
    const std::uint32_t textured = format | (1u << kFormatTexCountShift);
    EXPECT_EQ(mesh.SetFVF(device.get(), textured), 0) << "with the device copy";
    EXPECT_EQ(mesh.GetSystemMesh()->GetFormat(), textured);
    ASSERT_NE(mesh.GetDeviceMesh(), nullptr);
    EXPECT_EQ(mesh.GetDeviceMesh()->GetFormat(), textured);
    // The device's copy must have the 32-bit index option after the change of format.
    EXPECT_EQ(mesh.GetDeviceMesh()->GetOptions(), kMeshIndices32);
}

TEST_F(CD3DMeshTest, RenderBeforeRestoreFailsAndDrawsNothing) {
    const auto path = WriteMesh("cube", Cube(""));
    CD3DMesh mesh(path.string().c_str());
    ASSERT_EQ(mesh.Create(device.get(), path.string().c_str(), Folder().c_str()), 0);
    // Create alone does not make the device copy that Render needs; the empty log shows that the
    // failing call reached the device with nothing.
    log->Clear();
    EXPECT_EQ(mesh.Render(device.get(), true, true), plat::gl::kFail);
    EXPECT_EQ(log->Text(), "");
    mesh.RestoreDeviceObjects(device.get());
    // Invalidating takes the device copy away again, so Render fails as it did before the restore.
    mesh.InvalidateDeviceObjects();
    EXPECT_EQ(mesh.Render(device.get(), true, true), plat::gl::kFail);
}

TEST_F(CD3DMeshTest, DestroyLeavesTexturesTheCacheSharesWithOtherMeshes) {
    const auto path = WriteMesh("cube", Cube("twocolours.png"));
    CD3DMesh first(path.string().c_str()), second(path.string().c_str());
    ASSERT_EQ(first.Create(device.get(), path.string().c_str(), Folder().c_str()), 0);
    ASSERT_EQ(second.Create(device.get(), path.string().c_str(), Folder().c_str()), 0);
    ASSERT_NE(first.GetTexture(0), nullptr);
    // Both meshes name the same image file and get the same texture pointer, which is why the
    // cache holds one entry and not two.
    EXPECT_EQ(first.GetTexture(0), second.GetTexture(0));
    EXPECT_EQ(dx->GetTextureCacheSize(), 1u);
    first.Destroy();
    EXPECT_EQ(first.GetSubsetCount(), 0u);
    // Destroy empties the first mesh but must leave the cache entry, because the second mesh still
    // points to that texture and binds it below.
    EXPECT_EQ(dx->GetTextureCacheSize(), 1u);
    second.RestoreDeviceObjects(device.get());
    log->Clear();
    second.Render(device.get(), true, false);
    EXPECT_EQ(log->Count("SetTexture 0 " + plat::gl::RecordingDevice::NameOf(second.GetTexture(0))),
              1);
}

TEST_F(CD3DMeshTest, CornersSpanTheBoxAndGeometryIsCopied) {
    const auto path = WriteMesh("cube", Cube(""));
    CD3DMesh mesh(path.string().c_str());
    ASSERT_EQ(mesh.Create(device.get(), path.string().c_str(), Folder().c_str()), 0);
    // Corner 0 has every coordinate low and corner 7 every one high. Corner 5, binary 101, has x
    // and z high and y low, so bit 1 of the index stands for y.
    EXPECT_EQ(mesh.GetCorners()[0], (Vector3{-1, 0, -1}));
    EXPECT_EQ(mesh.GetCorners()[5], (Vector3{1, 0, 1}));
    EXPECT_EQ(mesh.GetCorners()[7], (Vector3{1, 2, 1}));
    // The centre is the middle of the box: y runs from 0 to 2, which gives 1.
    EXPECT_EQ(mesh.GetCentre(), (Vector3{0, 1, 0}));
    mesh.ExtractGeometry(device.get());
    // Six sides of two triangles each make 12 faces; the positions are a flat list with three
    // floats for each vertex.
    EXPECT_EQ(mesh.GetFaceCount(), 12u);
    EXPECT_EQ(mesh.GetPositions().size(), std::size_t(mesh.GetVertexCount()) * 3);
    EXPECT_EQ(mesh.SetFVF(device.get(), plat::gl::kSceneVertexFormat), 0);
    EXPECT_TRUE(mesh.GetSystemMesh()->HasNormals());
}

} // namespace
