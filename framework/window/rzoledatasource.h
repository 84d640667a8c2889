#pragma once
// RZOleDataSource: data offered in clipboard formats, either at once or on demand through a
// render link; handed to the clipboard (OleClipboard) or carried by a drag (DragDataSource).
#include "framework/base/link.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace plat {
class DataObject;
}

// What a render link receives: the format asked for and the block to fill (the handler
// fills it and answers non-zero; zero means no data).
struct RenderRequest {
    unsigned short format = 0;
    std::vector<std::uint8_t>* global = nullptr;
};

class RZOleDataSource {
public:
    // An empty source.
    RZOleDataSource();
    // Forgets its data (the clipboard keeps what was handed to it).
    ~RZOleDataSource();
    RZOleDataSource(const RZOleDataSource&) = delete;
    RZOleDataSource& operator=(const RZOleDataSource&) = delete;

    // Offers a copy of the bytes under the format.
    void CacheGlobalData(unsigned short format, const void* data, std::size_t size);
    // Offers the format for rendering on demand through the render link.
    void DelayRenderData(unsigned short format);
    // The link called with a RenderRequest when a format offered on demand is asked for.
    void SetRenderLink(const Link& render) { *renderLink = render; }
    // The render link.
    const Link& GetRenderLink() const { return *renderLink; }
    // Forgets every format.
    void Empty();
    // Hands the data to the platform clipboard.
    void SetClipboard();
    // The platform data object behind the source.
    std::shared_ptr<plat::DataObject> GetDataObject() const { return data; }

private:
    std::shared_ptr<plat::DataObject> data;
    std::shared_ptr<Link> renderLink; // shared with the offers, which may outlive the source
};
