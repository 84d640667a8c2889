// Drawing a bitmap with a transparent colour onto a colour surface, as the start portal draws
// each of its items: a 220 x 40 picture whose corners are the transparent colour.
#include "framework/draw/outputdevice.h"
#include "framework/draw/virtualdevice.h"
#include "framework/draw/zwdrawdata.h"

#include <benchmark/benchmark.h>

namespace {

const Color Key(255u << 8, 0u, 255u << 8);
const Color Paper(200u << 8, 30u << 8, 30u << 8);
const Color Ink(250u << 8, 250u << 8, 250u << 8);

void BM_DrawBitmapTransparent(benchmark::State& state) {
    ZWDrawData globals;
    ZWDrawData* previous = GetPZWDrawData();
    SetPZWDrawData(&globals);
    {
        VirtualDevice picture(static_cast<plat::HDC>(nullptr));
        picture.SetOutputSize(Size(220, 40), false);
        picture.Erase(Key, CRectangle(0, 0, 220, 40));
        picture.Erase(Paper, CRectangle(4, 4, 216, 36));
        picture.Erase(Ink, CRectangle(20, 12, 120, 28));
        const Bitmap item = picture.GetBitmap(Point(0, 0), Size(220, 40));
        VirtualDevice screen(static_cast<plat::HDC>(nullptr));
        screen.SetOutputSize(Size(800, 560), false);
        screen.Erase(Ink, CRectangle(0, 0, 800, 560));
        for (auto _ : state) {
            screen.DrawBitmapTransparent(Point(86, 300), item, Key);
            benchmark::DoNotOptimize(screen.GetPixel(Point(90, 310)));
        }
    }
    SetPZWDrawData(previous);
}
BENCHMARK(BM_DrawBitmapTransparent)->Unit(benchmark::kMicrosecond);

} // namespace
