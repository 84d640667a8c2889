/*
 * Keeps one text source for the whole program in a function-local static, created on first use; a
 * later Bind replaces the earlier source.
 */
#include "app/panes/engine/enginecommandtexts.h"

#include <utility>

namespace {

EngineCommandTexts::Source& BoundSource() {
    static EngineCommandTexts::Source source;
    return source;
}

} // namespace

void EngineCommandTexts::Bind(Source source) {
    BoundSource() = std::move(source);
}

SString EngineCommandTexts::Text(unsigned entry, bool main) {
    const Source& source = BoundSource();
    return source ? source(entry, main) : SString();
}
