/*
 * Copies the export settings field by field into the diagram builder's own structure, lets it lay
 * out the board, and passes the result through WriterText as the last step.
 */
#include "app/textexport/diagramfonttext.h"

#include "app/core/texts/diagramtext.h"
#include "app/textexport/writertext.h"

std::string DiagramFontText(const std::uint8_t board[64], const TextWriterOptions& settings,
                            bool flipped) {
    DiagramTextSettings diagram;
    diagram.fontKind = settings.diaFontType;
    diagram.frameFlags = static_cast<std::int32_t>(settings.rtfStatus);
    diagram.startText = settings.diagramPrefix;
    diagram.lineSeparator = settings.diagramLineEnd;
    diagram.endText = settings.diagramEnd;
    return WriterText(BuildDiagramText(board, diagram, flipped));
}
