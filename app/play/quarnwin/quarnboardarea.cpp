/*
 * Extends the board area with a check of the device's fonts: initialization collects their names,
 * looks for a diagram face among them and stores the outcome in the shared board settings.
 */
#include "app/play/quarnwin/quarnboardarea.h"

#include "app/settings/board/boardparams.h"

namespace {

// The family prefix of the program's diagram faces, in upper case.
constexpr const char* kDiagramFacePrefix = "DIAGRAMTT";

} // namespace

QuarnBoardArea::QuarnBoardArea(Window* parent, BoardParams* settings, const Link& boardCreated,
                               const Link& replayCreated, const Link& keyLink, bool flipped,
                               std::uint8_t mode)
    : BoardArea(parent, settings, boardCreated, replayCreated, keyLink, flipped, mode),
      boardSettings(settings) {}

bool QuarnBoardArea::HasDiagramFace(const std::vector<SString>& fontNames) {
    const SString prefix(kDiagramFacePrefix);
    for (const SString& name : fontNames) {
        SString upper = name;
        upper.ToUpper();
        // The name must be longer than the prefix: "DiagramTT" alone, nine characters, is refused,
        // while "DiagramTT Alpha" passes.
        if (upper.Len() > prefix.Len() && upper.Copy(0, prefix.Len()) == prefix)
            return true;
    }
    return false;
}

void QuarnBoardArea::Initialize() {
    BoardArea::Initialize();
    std::vector<SString> names;
    const unsigned count = GetDevFontCount();
    for (unsigned i = 0; i < count; ++i)
        names.push_back(GetDevFont(i).GetName());
    // Assigned either way, so a mark left over from earlier is also cleared once a face is found.
    boardSettings->noDiagramFont = !HasDiagramFace(names);
}
