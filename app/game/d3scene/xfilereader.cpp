/*
 * Reads the meshes of a ".x" file, either all merged into one mesh in the file's space or kept in
 * their tree of frames. XFileBody brings both file forms to text, Tokens cuts that into words, and
 * XReader walks the nested objects, collecting each mesh in a MeshPart that Merge turns into an
 * indexed triangle mesh. Errors are sticky: the first failure is kept in Tokens, later reads go on
 * harmlessly, and the loops and callers ask Failed before they use a result. The public functions
 * hand out an empty result when the content is refused.
 */
#include "app/game/d3scene/xfilereader.h"

#include "app/game/d3scene/xbinarytokens.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// 64 MiB, that is 67108864 bytes.
constexpr std::size_t kMaxFileBytes = 64u << 20;
// Bounds the recursion of ReadObjects, so that a file of endlessly nested frames cannot use up the
// stack.
constexpr int kMaxNesting = 64;
constexpr std::uint32_t kMaxCornersPerFace = 64;

using Matrix4 = std::array<float, 16>;

constexpr Matrix4 kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Vectors are rows multiplied from the left, so Multiply(a, b) applies a first and then b: a
// frame's own matrix comes before its parent's.
Matrix4 Multiply(const Matrix4& a, const Matrix4& b) {
    Matrix4 r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k)
                r[std::size_t(i * 4 + j)] += a[std::size_t(i * 4 + k)] * b[std::size_t(k * 4 + j)];
    return r;
}

// The tokens of the text form: names, numbers, strings, and the marks { } ; , (a separator
// run of ';' and ',' is not significant to this reader and is skipped between values).
class Tokens {
public:
    explicit Tokens(std::string_view text) : text(text) {}

    bool Failed() const { return failed; }
    const std::string& Why() const { return why; }
    // Only the first reason is kept, because the failures after it are mostly its consequences.
    void Fail(const std::string& reason) {
        if (!failed)
            why = reason;
        failed = true;
    }

    // The next token without its separators ("" at the end); strings keep their quotes.
    std::string_view Peek() {
        // Looks ahead by reading and stepping back. A failure met on the way, such as an
        // unterminated string, stays recorded.
        const std::size_t keep = position;
        const std::string_view token = Next();
        position = keep;
        return token;
    }

    // Returns a view into the text, which stays valid after further reads. An empty token means
    // the end or an unterminated string; a string "" still has its two quotes and so is not empty.
    std::string_view Next() {
        SkipSeparators();
        if (position >= text.size())
            return {};
        const std::size_t start = position;
        const char c = text[position];
        if (c == '{' || c == '}') {
            ++position;
        } else if (c == '"') {
            const std::size_t end = text.find('"', position + 1);
            if (end == std::string_view::npos) {
                Fail("unterminated string");
                position = text.size();
                return {};
            }
            position = end + 1;
        } else {
            // The first character is none of the marks tested here, so the token has at least one
            // character and the position moves on.
            while (position < text.size() && !IsSeparator(text[position]) &&
                   text[position] != '{' && text[position] != '}' && text[position] != '"')
                ++position;
        }
        return text.substr(start, position - start);
    }

    bool Expect(std::string_view mark) {
        if (Next() != mark) {
            Fail("expected " + std::string(mark));
            return false;
        }
        return true;
    }

    float Float() {
        const std::string_view token = Next();
        float value = 0;
        const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
        // The whole token must be a number: "1.5x" fails although its beginning can be read. An
        // infinity or NaN is refused too, so no such value gets into a mesh.
        if (error != std::errc() || end != token.data() + token.size() || !std::isfinite(value))
            Fail("bad number");
        return value;
    }

    // A count that the remaining text can hold: every element needs at least minimumBytes.
    std::uint32_t Count(std::size_t minimumBytes) {
        const std::string_view token = Next();
        std::uint32_t value = 0;
        const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
        if (error != std::errc() || end != token.data() + token.size())
            Fail("bad count");
        else if (std::uint64_t(value) * minimumBytes > text.size() - position)
            Fail("count beyond the file");
        // Callers size their lists with this before reading any element, so 0 after a failure
        // keeps a damaged count from allocating memory. With 600 bytes left and 6 per element, 100
        // passes and 101 fails. A minimum of 0, used for indices, switches the size test off.
        return failed ? 0 : value;
    }

    // Skips the rest of an object whose '{' was read.
    void SkipObject() {
        // Nesting is counted, not recursed into, so its depth needs no limit here. Braces inside
        // strings do not count, as a string is one token with its quotes.
        int depth = 1;
        while (depth > 0 && !failed) {
            const std::string_view token = Next();
            if (token.empty())
                Fail("unterminated object");
            else if (token == "{")
                ++depth;
            else if (token == "}")
                --depth;
        }
    }

private:
    static bool IsSeparator(char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ';' || c == ',';
    }

    void SkipSeparators() {
        while (position < text.size()) {
            const char c = text[position];
            if (IsSeparator(c)) {
                ++position;
            } else if (c == '#' ||
                       (c == '/' && position + 1 < text.size() && text[position + 1] == '/')) {
                // A comment runs to the end of its line. It is recognised only where a token could
                // start, so "a//b" stays one word.
                while (position < text.size() && text[position] != '\n')
                    ++position;
            } else {
                break;
            }
        }
    }

    std::string_view text;
    std::size_t position = 0;
    bool failed = false;
    std::string why;
};

// One Mesh object as read, before merging.
struct MeshPart {
    std::string name;
    std::vector<Vector3> positions;
    std::vector<std::vector<std::uint32_t>> faces;
    std::vector<Vector3> normals;
    std::vector<std::vector<std::uint32_t>> normalFaces;
    std::vector<std::array<float, 2>> texCoords;
    std::vector<std::uint32_t> faceMaterials;
    std::vector<LoadedMaterial> materials;
    std::vector<XSkinWeights> skin;
};

// Reads one file and serves once, since the token position, the parts and the named materials
// carry over from object to object. The methods for single objects start after the '{' and read
// the closing '}' themselves, whereas ReadObjects leaves it to its caller.
class XReader {
public:
    explicit XReader(std::string_view text) : tokens(text) {}

    bool Read(XFileContent& content, std::string& why) {
        // Without a node the meshes gather in parts, already in the file's space, and are merged
        // only after the whole text has been read.
        ReadObjects(kIdentity, 0, nullptr);
        if (!tokens.Failed() && parts.empty())
            tokens.Fail("no mesh");
        if (!tokens.Failed())
            Merge(parts, content, nullptr);
        why = tokens.Why();
        return !tokens.Failed();
    }

    // The frames with their own meshes, each mesh merged alone and its skin renumbered.
    bool ReadHierarchy(XFrameData& root, std::string& why) {
        ReadObjects(kIdentity, 0, &root);
        // The meshes went into the frames and parts stayed empty, so the counter tells whether
        // there were any.
        if (!tokens.Failed() && meshCount == 0)
            tokens.Fail("no mesh");
        why = tokens.Why();
        return !tokens.Failed();
    }

private:
    // Reads objects up to the end of the text or a closing '}' of the enclosing object. With a
    // node, frames and meshes go into it untransformed; without, every mesh is transformed
    // into the file's space for merging.
    void ReadObjects(const Matrix4& transform, int depth, XFrameData* node) {
        Matrix4 local = kIdentity;
        bool childrenTransformed = false;
        while (!tokens.Failed()) {
            const std::string_view kind = tokens.Peek();
            // The '}' is only peeked at; the Frame branch below expects it, so a frame cut off by
            // the end of the text fails there.
            if (kind.empty() || kind == "}")
                return;
            tokens.Next();
            // A brace without a kind before it is a reference or a bare block, and neither is
            // needed at this level.
            if (kind == "{") {
                tokens.SkipObject();
                continue;
            }
            std::string name;
            // The name is optional: both "Frame {" and "Frame Arm {" are accepted.
            if (tokens.Peek() != "{")
                name = std::string(tokens.Next());
            if (!tokens.Expect("{"))
                return;
            if (depth >= kMaxNesting)
                return tokens.Fail("nested too deeply");
            if (kind == "Mesh") {
                MeshPart part;
                part.name = name;
                ReadMesh(part, depth);
                ++meshCount;
                if (node)
                    AddMesh(std::move(part), *node);
                else {
                    // Meshes and frames take the frame's own matrix only when it stands before
                    // them in the file; until then the parent's transform holds.
                    Transform(part, childrenTransformed ? Multiply(local, transform) : transform);
                    parts.push_back(std::move(part));
                }
            } else if (kind == "Frame") {
                XFrameData* child = nullptr;
                if (node) {
                    // The pointer stays good during the recursive call, because that call adds to
                    // the child's own lists and not to this one.
                    child = &node->children.emplace_back();
                    child->name = name;
                }
                ReadObjects(childrenTransformed ? Multiply(local, transform) : transform, depth + 1,
                            child);
                tokens.Expect("}");
            } else if (kind == "FrameTransformMatrix") {
                for (float& value : local)
                    value = tokens.Float();
                // Needed besides local, so that a frame without a matrix passes its parent's
                // transform on unmultiplied.
                childrenTransformed = true;
                if (node)
                    node->matrix = local;
                tokens.Expect("}");
            } else if (kind == "Material") {
                LoadedMaterial material;
                ReadMaterial(material, depth);
                // Kept for the material lists of later meshes, which refer to it as "{ name }". A
                // later material of the same name replaces it, and one without a name is dropped.
                if (!name.empty())
                    namedMaterials[name] = material;
            } else {
                tokens.SkipObject();
            }
        }
    }

    static void Transform(MeshPart& part, const Matrix4& m) {
        if (m == kIdentity)
            return;
        for (Vector3& p : part.positions)
            p = {p[0] * m[0] + p[1] * m[4] + p[2] * m[8] + m[12],
                 p[0] * m[1] + p[1] * m[5] + p[2] * m[9] + m[13],
                 p[0] * m[2] + p[1] * m[6] + p[2] * m[10] + m[14]};
        // Normals are directions, so the translation in m[12] to m[14] is left out. Scaling in the
        // matrix changes their length, which is set back to 1; a zero normal stays zero instead of
        // being divided by 0.
        for (Vector3& n : part.normals) {
            n = {n[0] * m[0] + n[1] * m[4] + n[2] * m[8], n[0] * m[1] + n[1] * m[5] + n[2] * m[9],
                 n[0] * m[2] + n[1] * m[6] + n[2] * m[10]};
            const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            if (length > 0)
                n = {n[0] / length, n[1] / length, n[2] / length};
        }
    }

    Vector3 ReadVector() {
        const float x = tokens.Float();
        const float y = tokens.Float();
        return {x, y, tokens.Float()};
    }

    // Faces: a count, then per face a corner count and that many indices below limit.
    std::vector<std::vector<std::uint32_t>> ReadFaces(std::size_t limit) {
        // A failed count gives no faces at all. After a failure further on, the list comes back
        // half filled, and the caller must ask Failed.
        std::vector<std::vector<std::uint32_t>> faces(tokens.Count(4));
        for (auto& face : faces) {
            const std::uint32_t corners = tokens.Count(2);
            // Fewer than three corners make no triangle; the upper bound keeps the fan of a single
            // face small.
            if (corners < 3 || corners > kMaxCornersPerFace) {
                tokens.Fail("bad face");
                break;
            }
            face.resize(corners);
            for (std::uint32_t& index : face) {
                index = tokens.Count(0);
                // Checked here once, so that Merge can index positions and normals without tests.
                // With a limit of 0 every index fails.
                if (index >= limit)
                    tokens.Fail("index out of range");
            }
            if (tokens.Failed())
                break;
        }
        return faces;
    }

    void ReadMesh(MeshPart& part, int depth) {
        part.positions.resize(tokens.Count(6));
        for (Vector3& p : part.positions)
            if (!tokens.Failed())
                p = ReadVector();
        // The faces come before the inner objects, and ReadNormals relies on that when it compares
        // its own faces with them.
        part.faces = ReadFaces(part.positions.size());
        while (!tokens.Failed()) {
            const std::string_view kind = tokens.Next();
            if (kind == "}")
                return;
            if (kind.empty())
                return tokens.Fail("unterminated mesh");
            // For an inner object the name is read and dropped. If kind is itself "{", the brace
            // has been read already, and the object is skipped below.
            if (kind != "{" && tokens.Peek() != "{")
                tokens.Next();
            if (kind != "{" && !tokens.Expect("{"))
                return;
            if (kind == "MeshNormals")
                ReadNormals(part);
            else if (kind == "MeshTextureCoords")
                ReadTexCoords(part);
            else if (kind == "MeshMaterialList")
                ReadMaterialList(part, depth + 1);
            else if (kind == "SkinWeights")
                ReadSkinWeights(part);
            else
                tokens.SkipObject();
        }
    }

    void ReadNormals(MeshPart& part) {
        part.normals.resize(tokens.Count(6));
        for (Vector3& n : part.normals)
            if (!tokens.Failed())
                n = ReadVector();
        part.normalFaces = ReadFaces(part.normals.size());
        // Merge reads normalFaces[f][k] for each corner of faces[f], so both lists must agree in
        // faces and in corners per face. Normals may still be fewer or more than positions.
        if (!tokens.Failed() && part.normalFaces.size() != part.faces.size())
            tokens.Fail("normal faces differ from faces");
        for (std::size_t f = 0; f < part.normalFaces.size() && !tokens.Failed(); ++f)
            if (part.normalFaces[f].size() != part.faces[f].size())
                tokens.Fail("normal face corners differ");
        tokens.Expect("}");
    }

    // A bone's name, its vertex count, the vertices, their weights and the offset matrix.
    void ReadSkinWeights(MeshPart& part) {
        XSkinWeights bone;
        const std::string_view quoted = tokens.Next();
        if (quoted.size() < 2 || quoted.front() != '"')
            return tokens.Fail("bad bone name");
        bone.boneName = std::string(quoted.substr(1, quoted.size() - 2));
        // Each vertex takes at least four characters, two for its number and two for its weight,
        // so this count vouches for the weights as well.
        bone.vertices.resize(tokens.Count(4));
        for (std::uint32_t& vertex : bone.vertices) {
            vertex = tokens.Count(0);
            // AddMesh uses these numbers as indices into lists as long as the positions.
            if (vertex >= part.positions.size())
                tokens.Fail("skin vertex out of range");
            if (tokens.Failed())
                return;
        }
        bone.weights.resize(bone.vertices.size());
        for (float& weight : bone.weights)
            weight = tokens.Float();
        // Sixteen numbers, stored unchanged in the file's order.
        for (float& value : bone.offset)
            value = tokens.Float();
        if (tokens.Expect("}"))
            part.skin.push_back(std::move(bone));
    }

    // The mesh merged alone into the frame; every bone's vertices become the merged mesh's
    // vertices made from them.
    void AddMesh(MeshPart&& part, XFrameData& node) {
        if (tokens.Failed())
            return;
        XMeshData mesh;
        mesh.name = part.name;
        // Asked before merging, because Merge gives a mesh without materials a default one, after
        // which the two cases look alike.
        mesh.hasMaterials = !part.materials.empty();
        std::vector<std::uint32_t> sourceVertex;
        const std::vector<MeshPart> alone{std::move(part)};
        Merge(alone, mesh.content, &sourceVertex);
        if (tokens.Failed())
            return;
        // A table by file vertex, shared by all bones. Old weights may stay in it, as moved,
        // cleared for each bone, decides which entries count. If a bone names a vertex twice, the
        // last weight wins.
        std::vector<float> weightOf(alone[0].positions.size());
        std::vector<bool> moved(weightOf.size());
        for (const XSkinWeights& bone : alone[0].skin) {
            std::fill(moved.begin(), moved.end(), false);
            for (std::size_t k = 0; k < bone.vertices.size(); ++k) {
                weightOf[bone.vertices[k]] = bone.weights[k];
                moved[bone.vertices[k]] = true;
            }
            XSkinWeights& renumbered = mesh.skin.emplace_back();
            renumbered.boneName = bone.boneName;
            renumbered.offset = bone.offset;
            // One file vertex may have become several merged ones. If file vertex 5 was split into
            // merged vertices 5 and 9 for two normals, a bone holding it with 0.5 lists both, each
            // with 0.5. Vertices that no face uses drop out.
            for (std::uint32_t v = 0; v < sourceVertex.size(); ++v)
                if (moved[sourceVertex[v]]) {
                    renumbered.vertices.push_back(v);
                    renumbered.weights.push_back(weightOf[sourceVertex[v]]);
                }
        }
        node.meshes.push_back(std::move(mesh));
    }

    void ReadTexCoords(MeshPart& part) {
        part.texCoords.resize(tokens.Count(4));
        // Merge looks coordinates up by position number, so there must be exactly one pair per
        // position.
        if (part.texCoords.size() != part.positions.size())
            tokens.Fail("texture coordinates differ from vertices");
        for (auto& uv : part.texCoords) {
            if (tokens.Failed())
                break;
            uv[0] = tokens.Float();
            uv[1] = tokens.Float();
        }
        tokens.Expect("}");
    }

    void ReadMaterialList(MeshPart& part, int depth) {
        const std::uint32_t materialCount = tokens.Count(1);
        // The list may be shorter than the faces; Merge gives the remaining faces its last entry.
        part.faceMaterials.resize(tokens.Count(2));
        for (std::uint32_t& material : part.faceMaterials) {
            material = tokens.Count(0);
            if (material >= materialCount)
                tokens.Fail("material out of range");
            if (tokens.Failed())
                return;
        }
        while (!tokens.Failed()) {
            const std::string_view kind = tokens.Next();
            if (kind == "}")
                break;
            if (kind.empty())
                return tokens.Fail("unterminated material list");
            // A reference is resolved at once, so the named material must stand earlier in the
            // file. The list receives a copy of it.
            if (kind == "{") {
                const std::string reference(tokens.Next());
                const auto found = namedMaterials.find(reference);
                if (found == namedMaterials.end())
                    return tokens.Fail("unknown material " + reference);
                part.materials.push_back(found->second);
                tokens.Expect("}");
                continue;
            }
            std::string name;
            if (tokens.Peek() != "{")
                name = std::string(tokens.Next());
            if (!tokens.Expect("{"))
                return;
            if (kind != "Material") {
                tokens.SkipObject();
                continue;
            }
            LoadedMaterial material;
            ReadMaterial(material, depth);
            part.materials.push_back(material);
            // A named material inside one mesh can also be referred to by the meshes after it.
            if (!name.empty())
                namedMaterials[name] = material;
        }
        // Together with the range check above, this makes each face's material number a valid
        // index into part.materials.
        if (!tokens.Failed() && part.materials.size() != materialCount)
            tokens.Fail("material count differs");
    }

    void ReadMaterial(LoadedMaterial& loaded, int depth) {
        // The numbers come in a fixed order: diffuse, power, three of specular, three of emissive.
        // The file has no fourth value for the last two and no ambient colour, so these are set to
        // 0.
        plat::gl::Material& m = loaded.material;
        for (float& value : m.diffuse)
            value = tokens.Float();
        m.power = tokens.Float();
        for (int k = 0; k < 3; ++k)
            m.specular[std::size_t(k)] = tokens.Float();
        m.specular[3] = 0;
        for (int k = 0; k < 3; ++k)
            m.emissive[std::size_t(k)] = tokens.Float();
        m.emissive[3] = 0;
        m.ambient = {0, 0, 0, 0};
        while (!tokens.Failed()) {
            const std::string_view kind = tokens.Next();
            if (kind == "}")
                return;
            if (kind.empty())
                return tokens.Fail("unterminated material");
            // As in ReadMesh, an inner object's name is dropped and a bare block falls through to
            // be skipped.
            if (kind != "{" && tokens.Peek() != "{")
                tokens.Next();
            if (kind != "{" && !tokens.Expect("{"))
                return;
            if (depth >= kMaxNesting)
                return tokens.Fail("nested too deeply");
            if (kind == "TextureFilename" || kind == "TextureFileName") {
                const std::string_view quoted = tokens.Next();
                if (quoted.size() < 2 || quoted.front() != '"')
                    return tokens.Fail("bad texture name");
                // Only the quotes are taken off; backslashes and any folders in the name stay as
                // written.
                loaded.textureName = std::string(quoted.substr(1, quoted.size() - 2));
                tokens.Expect("}");
            } else {
                tokens.SkipObject();
            }
        }
    }

    // One mesh of all parts: a vertex per distinct (position, normal) pair of a part, faces
    // fanned into triangles, material numbers offset by the materials of the earlier parts.
    // With sourceVertex, the file's vertex number of every merged vertex.
    void Merge(const std::vector<MeshPart>& meshParts, XFileContent& content,
               std::vector<std::uint32_t>* sourceVertex) {
        std::vector<Vector3> positions, normals;
        std::vector<std::array<float, 2>> texCoords;
        std::vector<std::uint32_t> triangles, faceMaterials;
        bool anyNormals = false, anyTexCoords = false;
        for (const MeshPart& part : meshParts) {
            anyNormals = anyNormals || !part.normals.empty();
            anyTexCoords = anyTexCoords || !part.texCoords.empty();
            // Taken before this part's materials are added: if earlier parts brought 2, this
            // part's material 1 becomes 3.
            const auto materialBase = std::uint32_t(content.materials.size());
            // Made anew for each part, since the same numbers mean other positions in another
            // part; vertices are never shared between parts.
            std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> vertexOf;
            for (std::size_t f = 0; f < part.faces.size(); ++f) {
                const auto& face = part.faces[f];
                std::vector<std::uint32_t> corners;
                for (std::size_t k = 0; k < face.size(); ++k) {
                    const std::uint32_t normal = part.normals.empty() ? 0 : part.normalFaces[f][k];
                    // A cube of 8 positions and 6 normals thus gets 24 vertices, as each corner is
                    // used with three normals. Without normals the second number is 0 throughout,
                    // and the vertices are just the positions used.
                    const auto key = std::make_pair(face[k], normal);
                    auto found = vertexOf.find(key);
                    if (found == vertexOf.end()) {
                        found = vertexOf.emplace(key, std::uint32_t(positions.size())).first;
                        positions.push_back(part.positions[face[k]]);
                        if (sourceVertex)
                            sourceVertex->push_back(face[k]);
                        // Each new vertex adds an entry to all lists, zeros where the part has no
                        // normals or texture coordinates, so that one vertex number fits them all.
                        normals.push_back(part.normals.empty() ? Vector3{} : part.normals[normal]);
                        texCoords.push_back(part.texCoords.empty() ? std::array<float, 2>{}
                                                                   : part.texCoords[face[k]]);
                    }
                    corners.push_back(found->second);
                }
                const std::uint32_t material =
                    f < part.faceMaterials.size()
                        ? part.faceMaterials[f]
                        : (part.faceMaterials.empty() ? 0 : part.faceMaterials.back());
                // A face of corners 0 1 2 3 gives the triangles 0 1 2 and 0 2 3. Each repeats the
                // face's material, which keeps faceMaterials one entry per triangle.
                for (std::size_t k = 1; k + 1 < corners.size(); ++k) {
                    triangles.insert(triangles.end(), {corners[0], corners[k], corners[k + 1]});
                    faceMaterials.push_back(materialBase + material);
                }
            }
            // A default material fills the place of number 0 for this part, so the numbers of the
            // following parts still fit.
            if (part.materials.empty())
                content.materials.push_back(LoadedMaterial{});
            else
                content.materials.insert(content.materials.end(), part.materials.begin(),
                                         part.materials.end());
        }
        // The limit holds for the sum of all parts, counted after splitting by normals.
        if (positions.size() > kMaxIndex16Vertices)
            return tokens.Fail("more vertices than 16-bit indices reach");
        std::uint32_t format = kFormatPosition;
        if (anyNormals)
            format |= kFormatNormal;
        if (anyTexCoords)
            format |= 1u << kFormatTexCountShift;
        // The length of faceMaterials serves as the number of triangles.
        if (!content.mesh.Create(std::uint32_t(faceMaterials.size()),
                                 std::uint32_t(positions.size()), 0, format))
            return tokens.Fail("empty mesh");
        for (std::uint32_t v = 0; v < positions.size(); ++v) {
            content.mesh.SetPosition(v, positions[v]);
            content.mesh.SetNormal(v, normals[v]);
            content.mesh.SetTexCoord(v, texCoords[v]);
        }
        content.mesh.Indices() = triangles;
        content.mesh.Attributes() = faceMaterials;
    }

    Tokens tokens;
    std::vector<MeshPart> parts;
    // Filled by top-level, frame and mesh materials alike, whatever the frame they stand in.
    std::map<std::string, LoadedMaterial> namedMaterials;
    std::size_t meshCount = 0;
};

// The body of a text or binary ".x" file in the text form; false, with the reason, otherwise.
bool XFileBody(std::string_view text, std::string& converted, std::string_view& body,
               std::string& why) {
    // The header is four fields of four characters: in "xof 0303bin 0032" they are the mark, the
    // version, the form and the float size. The version is not checked.
    if (text.size() < 16 || text.substr(0, 4) != "xof ") {
        why = "not a .x file";
        return false;
    }
    body = text.substr(16);
    if (text.substr(8, 4) == "bin ") {
        // The binary form's tokens become the text form's; its floats are 32 or 64 bits.
        if (!XBinaryToText(body, text.substr(12, 4) == "0064", converted, why))
            return false;
        // The body now views converted, which the caller must keep alive and unchanged while
        // reading; in the text form it views the original text.
        body = converted;
    } else if (text.substr(8, 4) != "txt ") {
        why = "neither the text nor the binary form";
        return false;
    }
    return true;
}

bool ReadWholeFile(const std::string& path, std::string& text, std::string& why) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        why = "cannot open " + path;
        return false;
    }
    char buffer[65536];
    // The last block is usually short: read then reports failure, but gcount still tells how many
    // bytes arrived. The following read gets none and ends the loop.
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        text.append(buffer, std::size_t(file.gcount()));
        // Tested after each block, so at most one buffer beyond the limit is ever held.
        if (text.size() > kMaxFileBytes) {
            why = "file too large";
            return false;
        }
    }
    return true;
}

} // namespace

bool ReadXFileText(std::string_view text, XFileContent& content, std::string& why) {
    content = XFileContent{};
    // Declared before the reader because the body may point into it, and the reader's tokens point
    // into the body.
    std::string converted;
    std::string_view body;
    if (!XFileBody(text, converted, body, why))
        return false;
    XReader reader(body);
    if (reader.Read(content, why))
        return true;
    // Materials may already have been added when Merge fails, so the half-filled content is thrown
    // away.
    content = XFileContent{};
    return false;
}

bool ReadXFile(const std::string& path, XFileContent& content, std::string& why) {
    std::string text;
    // If the file cannot be read, content keeps what it held before, as only ReadXFileText clears
    // it.
    return ReadWholeFile(path, text, why) && ReadXFileText(text, content, why);
}

bool ReadXFileHierarchyText(std::string_view text, XFrameData& root, std::string& why) {
    root = XFrameData{};
    std::string converted;
    std::string_view body;
    if (!XFileBody(text, converted, body, why))
        return false;
    XReader reader(body);
    if (reader.ReadHierarchy(root, why))
        return true;
    // The frames read before the failure are discarded, so that no caller takes a partial tree for
    // a whole one.
    root = XFrameData{};
    return false;
}

bool ReadXFileHierarchy(const std::string& path, XFrameData& root, std::string& why) {
    std::string text;
    // As with ReadXFile, a file that cannot be read leaves root untouched.
    return ReadWholeFile(path, text, why) && ReadXFileHierarchyText(text, root, why);
}
