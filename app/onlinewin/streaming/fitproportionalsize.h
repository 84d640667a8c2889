#pragma once
// FitAspectSize: the largest size of a picture's aspect ratio within a box, at least 10 by 10;
// a picture 4 pixels high or less counts with the aspect 0.707.
#include "framework/draw/geometry.h"

Size FitAspectSize(const Size& picture, const Size& box);
