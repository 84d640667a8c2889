/*
 * Passes the notation's measuring and drawing calls on to a FigurinePainter bound to the current
 * device. The wrapper stays the same object while SetDevice swaps the inner painter, so the
 * notation model can keep one painter from page to page. The constructor goes through SetDevice
 * too, so an inner painter exists before a call is forwarded.
 */
#include "app/printing/printnotationpainter.h"

PrintNotationPainter::PrintNotationPainter(OutputDevice& device, const Font& font, bool coloured)
    : device_(&device), font_(font), coloured_(coloured) {
    SetDevice(device);
}

void PrintNotationPainter::SetDevice(OutputDevice& device) {
    // Read before the old painter is replaced, since the mode would be lost with it; the first
    // call, from the constructor, finds no painter and starts with figurines on.
    const bool figurines = painter_ ? painter_->GetFigurineMode() : true;
    device_ = &device;
    // A font slot or colour chosen on the old painter is not carried over, so it must be selected
    // again after a change of device.
    painter_ = std::make_unique<FigurinePainter>(&device);
    painter_->SetBaseFont(font_);
    painter_->GetFonts().SetFontStyles(font_, coloured_);
    painter_->SetFigurineMode(figurines);
}

void PrintNotationPainter::SelectFont(int slot) {
    painter_->SelectFont(slot);
}

void PrintNotationPainter::SetNamedColor(int name) {
    painter_->SetNamedColor(name);
}

void PrintNotationPainter::SetRgbColor(std::uint32_t rgb) {
    painter_->SetRgbColor(rgb);
}

int PrintNotationPainter::MeasureText(const SString& text, unsigned start, unsigned count,
                                      bool bold) {
    return painter_->MeasureText(text, start, count, bold);
}

int PrintNotationPainter::GetLineHeight() {
    return painter_->GetLineHeight();
}

void PrintNotationPainter::DrawText(int x, int y, const SString& text, unsigned start,
                                    unsigned count) {
    painter_->DrawText(x, y, text, start, count);
}

void PrintNotationPainter::DrawStretchedText(int x, int y, int width, const SString& text,
                                             unsigned start, unsigned count) {
    painter_->DrawStretchedText(x, y, width, text, start, count);
}

bool PrintNotationPainter::GetFigurineMode() const {
    return painter_->GetFigurineMode();
}

void PrintNotationPainter::SetFigurineMode(bool on) {
    painter_->SetFigurineMode(on);
}

NotationSize PrintNotationPainter::GetIconSize(int index) {
    return painter_->GetIconSize(index);
}

void PrintNotationPainter::DrawIcon(int index, const NotationRect& rect, bool scaled) {
    painter_->DrawIcon(index, rect, scaled);
}

void PrintNotationPainter::DrawMedal(std::int32_t medals, const NotationRect& rect) {
    painter_->DrawMedal(medals, rect);
}
