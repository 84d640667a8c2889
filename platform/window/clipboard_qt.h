#pragma once
// The Qt side of data objects; for the layer's own .cpp files only (the clipboard and drag
// and drop hand data objects to Qt and take Qt's data from other programs).
#include "platform/window/clipboard.h"

#include <QMimeData>

#include <memory>

namespace plat {

// A Qt MIME data object that offers the data object's formats (texts, images, file lists,
// registered formats) to Qt and to other programs; Qt owns the result.
QMimeData* MimeFromDataObject(std::shared_ptr<DataObject> data);
// The data object behind Qt's MIME data: our own one when it came from MimeFromDataObject,
// otherwise a new one with the texts, images, files and registered formats it offers.
std::shared_ptr<DataObject> DataObjectFromMime(const QMimeData* mime);

} // namespace plat
