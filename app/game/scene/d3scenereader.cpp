#include "app/game/scene/d3scenereader.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

namespace {

constexpr std::int32_t kComma = 21;
constexpr std::int32_t kMinus = 25;

// The scene language's words and their token codes. Only "," and "-" are read by the list
// readers; every other word ends a list, which is why they are registered at all.
constexpr std::pair<const char*, std::int32_t> kVocabulary[] = {
    {";", 22},        {",", kComma},    {".", 23},        {"=", 24},         {"-", kMinus},
    {"(", 29},        {")", 30},        {"{", 26},        {"}", 27},         {"NUM", 28},
    {"OBSERVER", 31}, {"LIGHT", 32},    {"FOV", 33},      {"SCALE", 34},     {"SHADING", 38},
    {"WIRE", 41},     {"SIMPLE", 42},   {"GOURAUD", 39},  {"VERTICES", 35},  {"POLYGONS", 36},
    {"SCENE", 37},    {"ROTSYM", 43},   {"TRANSSYM", 44}, {"TRANSLATE", 46}, {"POSITION", 47},
    {"ROTATE", 45},   {"SETCOLOR", 48}, {"BOARD", 49},    {"SQUARE", 50},    {"MERIDIAN", 52},
    {"COLOR", 51},    {"XAXIS", 53},    {"YAXIS", 54},    {"ZAXIS", 55},     {"KING", 56},
    {"QUEEN", 57},    {"KNIGHT", 58},   {"BISHOP", 59},   {"ROOK", 60},      {"PAWN", 61},
};

} // namespace

D3SceneReader::D3SceneReader() : parser_(SString(" "), false) {
    for (const auto& [word, code] : kVocabulary)
        parser_.DefineSymbol(SString(word), code);
}

std::int32_t D3SceneReader::Next() {
    kind_ = parser_.NextToken(token_);
    return kind_;
}

// A number is an optional "-" and an integer or real literal; the token after it is read.
bool D3SceneReader::ReadNumber(double& value) {
    double sign = 1;
    if (kind_ == kMinus) {
        sign = -1;
        Next();
    }
    if (kind_ != IncFileParser::TokenInteger && kind_ != IncFileParser::TokenReal)
        return false;
    const char* text = token_.GetStr();
    double magnitude = 0;
    std::from_chars(text, text + token_.Len(), magnitude); // locale-free, unlike strtod
    value = sign * magnitude;
    Next();
    return true;
}

bool D3SceneReader::ReadTriple(D3Vector& point) {
    return ReadNumber(point.x) && ReadNumber(point.y) && ReadNumber(point.z);
}

int D3SceneReader::ReadPoints(const SString& text, std::vector<D3Vector>& points) {
    parser_.SetText(text);
    int count = 0;
    do {
        Next();
        D3Vector point;
        if (!ReadTriple(point))
            break;
        points.push_back(point);
        ++count;
    } while (kind_ == kComma);
    return count;
}

int D3SceneReader::ReadVertices(const SString& text, std::vector<D3Vertex>& vertices) {
    std::vector<D3Vector> points;
    const int count = ReadPoints(text, points);
    for (const D3Vector& point : points) {
        D3Vertex vertex;
        vertex.SetPosition(point);
        vertices.push_back(vertex);
    }
    return count;
}

// A face is three or four integers; a fifth one is left unread and so ends the list.
bool D3SceneReader::ReadFace(D3Face& face) {
    Next();
    face.count = 0;
    while (face.count < 4 && kind_ == IncFileParser::TokenInteger) {
        const char* text = token_.GetStr();
        long long number = std::numeric_limits<std::int32_t>::max();
        std::from_chars(text, text + token_.Len(), number); // too long keeps the maximum
        face.index[face.count++] = static_cast<std::int32_t>(
            std::min<long long>(number, std::numeric_limits<std::int32_t>::max()) - 1);
        Next();
    }
    return face.count == 3 || face.count == 4;
}

int D3SceneReader::ReadFaces(const SString& text, std::vector<D3Face>& faces) {
    parser_.SetText(text);
    int count = 0;
    do {
        D3Face face;
        if (!ReadFace(face))
            break;
        faces.push_back(face);
        ++count;
    } while (kind_ == kComma);
    return count;
}
