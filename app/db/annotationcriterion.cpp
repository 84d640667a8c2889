/*
 * Reads the `active` switch and answers 0x1FFFFFFF for every game.
 */
#include "app/db/annotationcriterion.h"

bool AnnotationCriterion::IsActive() const { return active != 0; }

std::int32_t AnnotationCriterion::MatchGame(RZGame& /*game*/) { return 0x1FFFFFFF; }
