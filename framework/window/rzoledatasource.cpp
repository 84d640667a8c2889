#include "framework/window/rzoledatasource.h"

#include "platform/window/clipboard.h"

RZOleDataSource::RZOleDataSource()
    : data(std::make_shared<plat::DataObject>()), renderLink(std::make_shared<Link>()) {}

RZOleDataSource::~RZOleDataSource() = default;

void RZOleDataSource::CacheGlobalData(unsigned short format, const void* bytes, std::size_t size) {
    data->SetData(format, bytes, size);
}

void RZOleDataSource::DelayRenderData(unsigned short format) {
    // The link is read when the data is asked for, so a later SetRenderLink still counts; the
    // rendered block is then kept under the format.
    data->SetDelayed(format, [render = renderLink](plat::UINT asked, plat::ByteBlock& block) {
        RenderRequest request{static_cast<unsigned short>(asked), &block};
        return render->Call(&request) != 0;
    });
}

void RZOleDataSource::Empty() {
    data->Clear();
}

void RZOleDataSource::SetClipboard() {
    plat::OleSetClipboard(data);
}
