#pragma once
// The reader of the short model texts the piece solids are built from: comma-separated
// triples of numbers (profile points, vertices) and comma-separated faces of vertex numbers.
#include "app/core/texts/incfileparser.h"
#include "app/game/scene/d3face.h"

#include <vector>

// Reads model texts. Each list ends at the first entry it cannot read, at a word of the scene
// vocabulary, at ";" or at the end of the text; what was read up to there is kept.
class D3SceneReader {
public:
    // A reader with the scene vocabulary defined.
    D3SceneReader();

    // Appends the number triples of text to points; answers how many were read.
    int ReadPoints(const SString& text, std::vector<D3Vector>& points);
    // Appends the number triples of text as vertices (screen points 0); answers the count.
    int ReadVertices(const SString& text, std::vector<D3Vertex>& vertices);
    // Appends the faces of text, numbered from 1 in the text and from 0 in the records;
    // a face needs three or four numbers. Answers how many were read.
    int ReadFaces(const SString& text, std::vector<D3Face>& faces);

private:
    bool ReadNumber(double& value);
    bool ReadTriple(D3Vector& point);
    bool ReadFace(D3Face& face);
    std::int32_t Next();

    IncFileParser parser_;
    SString token_;
    std::int32_t kind_ = IncFileParser::TokenEnd;
};
