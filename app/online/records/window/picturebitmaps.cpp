// The bitmap side of the picture records: a photograph's JPEG bytes decoded into a bitmap, and
// the own photograph encoded as JPEG bytes for its upload.
#include "app/online/records/picturerecords.h"
#include "framework/draw/bitmap.h"

namespace {

// The bitmap of the JPEG bytes when their count lies between 0 and the limit (both excluded);
// an empty bitmap otherwise and for bytes that do not decode.
Bitmap DecodePicture(const PictureBytes& bytes, std::int32_t limit) {
    Bitmap bitmap;
    const auto size = static_cast<std::int64_t>(bytes.size());
    if (size > 0 && size < limit)
        bitmap.ConstructFromJPEGData(bytes.data(), static_cast<int>(size));
    return bitmap;
}

} // namespace

PictureUpload::PictureUpload(const SString& name, bool hasPicture, const Bitmap& bitmap)
    : name(name), hasPicture(hasPicture ? 1 : 0) {
    if (!hasPicture)
        return;
    int length = 0;
    const std::unique_ptr<std::uint8_t[]> jpeg = bitmap.CreateJPEGData(length);
    if (jpeg == nullptr || length <= 0)
        return;
    pictureBytes.assign(jpeg.get(), jpeg.get() + length);
    pictureSize = length;
}

Bitmap PictureUpload::GetBitmap() const {
    return DecodePicture(pictureBytes, kMaxDecodedBytes);
}

Bitmap PictureAnswer::GetBitmap() const {
    return DecodePicture(pictureBytes, kMaxPictureBytes);
}
