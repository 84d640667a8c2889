/*
 * Loads an effect program by name and looks up which of the expected parameters and techniques it
 * declares. SetDevice has to come before Load, and Load before FetchHandles, which leaves the
 * handles as they were when no effect is loaded.
 */
#include "app/game/d3scene/gloweffect.h"

#include "app/core/feedback/feedbackmanager.h"

void GlowEffect::Load(const char* name, const char* failureText) {
    std::string errorText;
    if (LoadEffectProgram(device, GetEffectFolder(), name, program, errorText) < 0 &&
        !errorText.empty())
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowInfo(SString((failureText + errorText).c_str()));
}

void GlowManager::Load() {
    GlowEffect::Load("Glow", "GlowManager technique failed");
}

void Goldmanager::Load() {
    GlowEffect::Load("Gold", "Goldmanager technique failed");
}

void GlowEffect::FetchHandles() {
    if (!program.effect)
        return;
    for (std::size_t k = 0; k < kParameterNames.size(); ++k)
        parameterHandles[k] = program.HasParameter(kParameterNames[k]);
    glowTechnique = program.HasTechnique(kGlowTechnique);
    chosenTechnique = program.HasTechnique(candidates[techniqueIndex]);
    // Remembering the start ends the search after one full round; if no candidate is declared,
    // techniqueIndex is back where it began.
    const std::size_t start = techniqueIndex;
    do {
        if (program.HasTechnique(candidates[techniqueIndex]))
            return;
        techniqueIndex = (techniqueIndex + 1) % candidates.size();
    } while (techniqueIndex != start);
}

plat::gl::Result GlowEffect::OnLostDevice() {
    return plat::gl::kOk;
}

void GlowEffect::Release() {
    program.effect.reset();
}
