// The asset importer of Debian's assimp-utils as the peer of the ".x" reader: the vertex, face
// and material counts it reports for our fixture assets are ours, and a ".x" file its exporter
// writes from an OBJ fixture reads back here. Skipped where the tool is not installed.
#include "app/game/d3scene/tests/scenefixture.h"
#include "app/game/d3scene/xfilereader.h"

#include <array>
#include <cstdio>
#include <regex>

namespace {

using namespace meshfixtures;

// The output of the shell command; empty when it cannot run.
std::string RunCommand(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
        std::array<char, 4096> buffer{};
        while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
            output.append(buffer.data(), n);
        pclose(pipe);
    }
    return output;
}

bool HaveAssimp() {
    return !RunCommand("command -v assimp").empty();
}

// The number after "<label>:" in the importer's summary; -1 when absent.
long SummaryCount(const std::string& info, const std::string& label) {
    std::smatch match;
    if (std::regex_search(info, match, std::regex("\\n" + label + ":\\s+(\\d+)")))
        return std::stol(match[1].str());
    return -1;
}

struct PeerCase {
    const char* name;
    FixtureMesh (*make)();
    // Whether the vertex counts compare: the importer splits vertices shared by two
    // materials, and it keeps more vertices of the lathed bodies than the corners they share.
    bool compareVertices;
};

class AssimpPeerTest : public SceneTest, public testing::WithParamInterface<PeerCase> {};

TEST_P(AssimpPeerTest, OurCountsAreTheImportersCounts) {
    if (!HaveAssimp())
        FAIL() << "assimp is missing: install assimp-utils";
    const auto path = WriteMesh(GetParam().name, GetParam().make());
    const std::string info = RunCommand("assimp info '" + path.string() + "'");
    ASSERT_NE(SummaryCount(info, "Faces"), -1) << info;
    D3Object object;
    ASSERT_EQ(Load(object, path), 0);
    EXPECT_EQ(long(object.GetFaceCount()), SummaryCount(info, "Faces"));
    EXPECT_EQ(long(object.GetSubsetCount()), SummaryCount(info, "Materials"));
    if (GetParam().compareVertices)
        EXPECT_EQ(long(object.GetVertexCount()), SummaryCount(info, "Vertices"));
}

INSTANTIATE_TEST_SUITE_P(
    Assets, AssimpPeerTest,
    testing::Values(PeerCase{"Triangle", [] { return Triangle(); }, true},
                    PeerCase{"TexturedCube", [] { return Cube("twocolours.png"); }, true},
                    PeerCase{"Pawn", [] { return Pawn(""); }, false},
                    PeerCase{"Queen", [] { return Piece(4, 32, ""); }, false},
                    PeerCase{"GlassOfThreeSubsets", [] { return Glass(); }, false},
                    PeerCase{"StripOfThirtySubsets", [] { return Strip(30); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

class AssimpExportTest : public SceneTest {};

TEST_F(AssimpExportTest, AnotherWritersXFileReadsBack) {
    if (!HaveAssimp())
        FAIL() << "assimp is missing: install assimp-utils";
    const std::filesystem::path obj = folder / "block.obj";
    WriteText(obj,
              "# a block of our own\n"
              "v -1 0 -1\nv 1 0 -1\nv -1 2 -1\nv 1 2 -1\nv -1 0 1\nv 1 0 1\nv -1 2 1\nv 1 2 1\n"
              "f 1 3 4 2\nf 5 6 8 7\nf 1 2 6 5\nf 3 7 8 4\nf 1 5 7 3\nf 2 4 8 6\n");
    const std::filesystem::path exported = folder / "block.x";
    RunCommand("assimp export '" + obj.string() + "' '" + exported.string() + "'");
    ASSERT_TRUE(std::filesystem::exists(exported));
    XFileContent content;
    std::string why;
    ASSERT_TRUE(ReadXFile(exported.string(), content, why)) << why;
    EXPECT_EQ(content.mesh.GetFaceCount(), 12u);
    Vector3 min{}, max{};
    ASSERT_TRUE(content.mesh.ComputeBoundingBox(min, max));
    EXPECT_EQ(max[1] - min[1], 2.0f);
}

} // namespace
