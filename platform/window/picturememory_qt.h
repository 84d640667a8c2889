#pragma once
// Qt's images of the program's pictures: large ones in picture memory of their own
// (picturememory.h), smaller ones as Qt makes them.
#include <QImage>

namespace plat {

// A picture of the size and format with undefined pixels; a null image when the memory is not
// there. Copies share the memory as Qt's images do; the last one to go gives it back.
QImage NewPicture(int width, int height, QImage::Format format);

} // namespace plat
