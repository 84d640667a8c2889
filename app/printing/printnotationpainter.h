#pragma once
// PrintNotationPainter: the printed notation's text painter. It measures on one device (the
// measuring printer) and draws on whichever device the print code hands it for a page (the job
// printer, or the device without context for pages not asked for); on each device it uses
// figurine fonts derived from the print font, coloured or not.
#include "app/notation/model/notationpainter.h"
#include "app/panes/notation/figurinepainter.h"
#include "framework/draw/font.h"

#include <memory>

class OutputDevice;

class PrintNotationPainter : public NotationPainter {
public:
    // Works on the device (not owned; it must outlive the painter or be replaced first) with
    // the print styles of the font.
    PrintNotationPainter(OutputDevice& device, const Font& font, bool coloured);

    // Moves measuring and drawing to another device with the same fonts.
    void SetDevice(OutputDevice& device);
    OutputDevice& GetDevice() { return *device_; }

    void SelectFont(int slot) override;
    void SetNamedColor(int name) override;
    void SetRgbColor(std::uint32_t rgb) override;
    int MeasureText(const SString& text, unsigned start, unsigned count, bool bold) override;
    int GetLineHeight() override;
    void DrawText(int x, int y, const SString& text, unsigned start, unsigned count) override;
    void DrawStretchedText(int x, int y, int width, const SString& text, unsigned start,
                           unsigned count) override;
    bool GetFigurineMode() const override;
    void SetFigurineMode(bool on) override;
    NotationSize GetIconSize(int index) override;
    void DrawIcon(int index, const NotationRect& rect, bool scaled) override;
    void DrawMedal(std::int32_t medals, const NotationRect& rect) override;

private:
    OutputDevice* device_;
    Font font_;
    bool coloured_;
    std::unique_ptr<FigurinePainter> painter_;
};
