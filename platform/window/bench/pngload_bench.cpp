// Loading the start portal's picture (800 x 560, RGB) into a bitmap, as the program's start
// does, beside Qt's own PNG reader, which read it before (and still reads the other kinds).
#include "platform/window/gdiobject.h"
#include "platform/window/imagecodec.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QImageReader>
#include <QString>

#include <filesystem>
#include <string>

namespace {

std::string PortalPicture() {
    return (std::filesystem::path(ARDENIX_SOURCE_DIR) / "resources" / "bitmaps" / "portal.png")
        .string();
}

void BM_PortalPictureLoad(benchmark::State& state) {
    const std::string path = PortalPicture();
    for (auto _ : state) {
        plat::HBITMAP bitmap = plat::LoadPngFile(path.c_str());
        if (bitmap == nullptr) {
            state.SkipWithError("the portal picture does not load");
            break;
        }
        plat::DeleteObject(bitmap);
    }
}
BENCHMARK(BM_PortalPictureLoad)->Unit(benchmark::kMillisecond);

void BM_PortalPictureQtReader(benchmark::State& state) {
    const QString path = QString::fromStdString(PortalPicture());
    for (auto _ : state) {
        QImageReader reader(path, "png");
        reader.setAutoDetectImageFormat(false);
        QImage image;
        if (!reader.read(&image)) {
            state.SkipWithError("Qt's reader does not read the portal picture");
            break;
        }
        benchmark::DoNotOptimize(
            std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
}
BENCHMARK(BM_PortalPictureQtReader)->Unit(benchmark::kMillisecond);

} // namespace
