#include "app/dialogs/dialogtexture.h"

#include "framework/window/zwdata.h"

#include <memory>

namespace {

std::unique_ptr<Texture> dialogTexture;
std::unique_ptr<Brush> dialogBrush;

} // namespace

void SetDialogTexture(const Texture& texture) {
    dialogTexture = std::make_unique<Texture>(texture);
    dialogBrush = std::make_unique<Brush>(*dialogTexture);
}

void FreeDialogTexture() {
    dialogBrush.reset();
    dialogTexture.reset();
}

const Texture* GetDialogTexture() {
    return dialogTexture.get();
}

Brush* GetDialogBrush() {
    return dialogBrush.get();
}

bool DialogsPaintDesign() {
    const ZWData* data = GetPZWData();
    return dialogTexture && !(data && data->HasVisualStyles());
}
