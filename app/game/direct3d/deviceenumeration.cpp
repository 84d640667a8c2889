/*
 * Walks the graphics system from adapters to device types to format combinations and keeps what
 * passes the minimum requirements held in the public fields. Enumerate collects an adapter's
 * display modes, and the formats of those modes drive EnumerateCombinations. Each combination is
 * then filled by the Build methods, and one left without a needed list is discarded. Emptiness
 * travels upwards: a device without combinations and an adapter without devices are dropped too.
 * The graphics system, the limits and the confirm callback must therefore be set before Enumerate
 * runs.
 */
#include "app/game/direct3d/deviceenumeration.h"

#include <algorithm>

using plat::gl::DisplayMode;
using plat::gl::kA1R5G5B5;
using plat::gl::kA2B10G10R10;
using plat::gl::kA2R10G10B10;
using plat::gl::kA4R4G4B4;
using plat::gl::kA8R3G3B2;
using plat::gl::kA8R8G8B8;
using plat::gl::kD15S1;
using plat::gl::kD16;
using plat::gl::kD24S8;
using plat::gl::kD24X4S4;
using plat::gl::kD24X8;
using plat::gl::kD32;
using plat::gl::kFail;
using plat::gl::kHal;
using plat::gl::kOk;
using plat::gl::kR3G3B2;
using plat::gl::kR5G6B5;
using plat::gl::kR8G8B8;
using plat::gl::kReference;
using plat::gl::kSoftware;
using plat::gl::kX1R5G5B5;
using plat::gl::kX4R4G4B4;
using plat::gl::kX8R8G8B8;
using plat::gl::Result;

namespace {

// This bit and the next are tested in the device's devCaps to decide which vertex-processing types
// are candidates.
constexpr std::uint32_t kHardwareTransformAndLight = 0x10000;
constexpr std::uint32_t kPureDevice = 0x100000;
constexpr std::uint32_t kUsageDepthStencil = 2;
constexpr std::uint32_t kResourceSurface = 1;
// The highest type asked for, itself included, so the loop makes 17 queries from 0 to 16.
constexpr std::uint32_t kMaxMultiSampleType = 16;

} // namespace

// Gives the narrowest colour channel, so a 5-6-5 format counts as 5 and a 3-3-2 format as 2. An
// unlisted format gives 0 and fails any minimum above zero.
std::uint32_t DeviceEnumeration::ColorChannelBits(std::uint32_t format) {
    switch (format) {
    case kR8G8B8:
    case kA8R8G8B8:
    case kX8R8G8B8:
        return 8;
    case kR5G6B5:
    case kX1R5G5B5:
    case kA1R5G5B5:
        return 5;
    case kA4R4G4B4:
    case kX4R4G4B4:
        return 4;
    case kR3G3B2:
    case kA8R3G3B2:
        return 2;
    case kA2B10G10R10:
    case kA2R10G10B10:
        return 10;
    default:
        return 0;
    }
}

// Formats whose spare bits are marked X hold no alpha and fall to the default 0, as do those with
// colour channels only.
std::uint32_t DeviceEnumeration::AlphaChannelBits(std::uint32_t format) {
    switch (format) {
    case kA8R8G8B8:
    case kA8R3G3B2:
        return 8;
    case kA1R5G5B5:
        return 1;
    case kA4R4G4B4:
        return 4;
    case kA2B10G10R10:
    case kA2R10G10B10:
        return 2;
    default:
        return 0;
    }
}

// Counts the depth part alone: kD24X4S4 gives 24, and its 4 stencil bits come from StencilBits.
std::uint32_t DeviceEnumeration::DepthBits(std::uint32_t format) {
    switch (format) {
    case kD16:
        return 16;
    case kD15S1:
        return 15;
    case kD24X8:
    case kD24S8:
    case kD24X4S4:
        return 24;
    case kD32:
        return 32;
    default:
        return 0;
    }
}

std::uint32_t DeviceEnumeration::StencilBits(std::uint32_t format) {
    switch (format) {
    case kD15S1:
        return 1;
    case kD24S8:
        return 8;
    case kD24X4S4:
        return 4;
    default:
        return 0;
    }
}

// Results are appended to adapters, in ordinal order. Formats are likewise added to whatever
// allowedAdapterFormats already holds.
Result DeviceEnumeration::Enumerate() {
    if (!direct3D)
        return kFail;
    for (std::uint32_t format : {kX8R8G8B8, kX1R5G5B5, kR5G6B5, kA2R10G10B10})
        allowedAdapterFormats.Add(format);
    const std::uint32_t count = direct3D->GetAdapterCount();
    for (std::uint32_t ordinal = 0; ordinal < count; ++ordinal) {
        auto adapter = std::make_unique<AdapterInfo>();
        adapter->adapterOrdinal = ordinal;
        direct3D->GetAdapterIdentifier(ordinal, adapter->identifier);
        DXArrayList<std::uint32_t> adapterFormats;
        std::vector<DisplayMode> modes;
        for (std::uint32_t format : allowedAdapterFormats) {
            const std::uint32_t modeCount = direct3D->GetAdapterModeCount(ordinal, format);
            for (std::uint32_t index = 0; index < modeCount; ++index) {
                DisplayMode mode;
                direct3D->EnumAdapterModes(ordinal, format, index, mode);
                // A mode must reach both minimum sizes and the colour depth. With the defaults,
                // 640 x 480 in kR5G6B5 just passes, while 800 x 450 fails on its height.
                if (mode.width < minFullScreenWidth || mode.height < minFullScreenHeight ||
                    ColorChannelBits(mode.format) < minColorChannelBits)
                    continue;
                modes.push_back(mode);
                // Records each format once, and only when at least one of its modes survived. With
                // no surviving mode the list stays empty, no combination can be made and the
                // adapter is dropped below.
                if (!adapterFormats.Contains(mode.format))
                    adapterFormats.Add(mode.format);
            }
        }
        // The modes were gathered format by format, so they are reordered by width, then height,
        // format and refresh rate. 800 x 600 at 60 Hz thus comes before the same size and format
        // at 75 Hz, and both before 1024 x 768.
        std::stable_sort(modes.begin(), modes.end(),
                         [](const DisplayMode& a, const DisplayMode& b) {
                             if (a.width != b.width)
                                 return a.width < b.width;
                             if (a.height != b.height)
                                 return a.height < b.height;
                             if (a.format != b.format)
                                 return a.format < b.format;
                             return a.refreshRate < b.refreshRate;
                         });
        for (const DisplayMode& mode : modes)
            adapter->displayModes.Add(mode);
        if (const Result result = EnumerateDevices(*adapter, adapterFormats); result < 0)
            return result;
        // Ownership moves into the list here; an adapter without a usable device is freed at the
        // end of the loop turn.
        if (!adapter->devices.empty())
            adapters.push_back(std::move(adapter));
    }
    return kOk;
}

Result DeviceEnumeration::EnumerateDevices(AdapterInfo& adapter,
                                           const DXArrayList<std::uint32_t>& adapterFormats) {
    // Types are tried in this order, which is also their order in the adapter's list.
    for (std::uint32_t type : {kHal, kSoftware, kReference}) {
        auto device = std::make_unique<DeviceInfo>();
        device->adapterOrdinal = adapter.adapterOrdinal;
        device->deviceType = type;
        // A type whose capabilities cannot be read is skipped and does not fail the enumeration.
        // The record must be filled before the combinations are built, because they test its bits.
        if (direct3D->GetDeviceCaps(adapter.adapterOrdinal, type, device->caps) < 0)
            continue;
        EnumerateCombinations(*device, adapterFormats);
        if (!device->combinations.empty())
            adapter.devices.push_back(std::move(device));
    }
    return kOk;
}

void DeviceEnumeration::EnumerateCombinations(DeviceInfo& device,
                                              const DXArrayList<std::uint32_t>& adapterFormats) {
    // Tries each adapter format with six back-buffer formats, full-screen before windowed. Four
    // adapter formats make at most 4 x 6 x 2 = 48 candidates for one device.
    for (std::uint32_t adapterFormat : adapterFormats)
        for (std::uint32_t backBufferFormat :
             {kA8R8G8B8, kX8R8G8B8, kA2R10G10B10, kR5G6B5, kA1R5G5B5, kX1R5G5B5}) {
            // The default minimum of 0 lets all six formats through. A minimum of 1 would leave
            // kA8R8G8B8, kA2R10G10B10 and kA1R5G5B5.
            if (AlphaChannelBits(backBufferFormat) < minAlphaChannelBits)
                continue;
            for (bool windowed : {false, true}) {
                // Each requirement rules out the opposite use; with both set, no combination
                // remains.
                if ((windowed && requiresFullScreen) || (!windowed && requiresWindowed))
                    continue;
                if (direct3D->CheckDeviceType(device.adapterOrdinal, device.deviceType,
                                              adapterFormat, backBufferFormat, windowed) < 0)
                    continue;
                // The combination is owned locally until it is moved into the device's list, so
                // each continue below frees it.
                auto combination = std::make_unique<DeviceCombination>();
                combination->adapterOrdinal = device.adapterOrdinal;
                combination->deviceType = device.deviceType;
                combination->adapterFormat = adapterFormat;
                combination->backBufferFormat = backBufferFormat;
                combination->windowed = windowed;
                // Without a depth buffer the format list stays empty on purpose and is no reason
                // to reject; BuildConflicts then finds no pairs to test.
                if (usesDepthBuffer) {
                    BuildDepthStencilFormats(*combination);
                    if (combination->depthStencilFormats.IsEmpty())
                        continue;
                }
                BuildMultiSampleTypes(*combination);
                if (combination->multiSampleTypes.IsEmpty())
                    continue;
                // Has to follow the depth/stencil and multisample steps, since it pairs up the
                // entries of their two lists.
                BuildConflicts(*combination);
                BuildVertexProcessingTypes(device, *combination);
                if (combination->vertexProcessingTypes.IsEmpty())
                    continue;
                BuildPresentIntervals(device, *combination);
                device.combinations.push_back(std::move(combination));
            }
        }
}

// The cheap bit comparison comes first, then the device is asked whether it supports the format
// and whether it works with this back buffer. With the default minimums of 15 depth and 8 stencil
// bits, only kD24S8 reaches those queries: kD15S1 has 1 stencil bit, kD24X4S4 has 4 and the others
// none.
void DeviceEnumeration::BuildDepthStencilFormats(DeviceCombination& combination) {
    for (std::uint32_t format : {kD16, kD15S1, kD24X8, kD24S8, kD24X4S4, kD32}) {
        if (DepthBits(format) < minDepthBits || StencilBits(format) < minStencilBits)
            continue;
        if (direct3D->CheckDeviceFormat(combination.adapterOrdinal, combination.deviceType,
                                        combination.adapterFormat, kUsageDepthStencil,
                                        kResourceSurface, format) < 0)
            continue;
        if (direct3D->CheckDepthStencilMatch(combination.adapterOrdinal, combination.deviceType,
                                             combination.adapterFormat,
                                             combination.backBufferFormat, format) < 0)
            continue;
        combination.depthStencilFormats.Add(format);
    }
}

void DeviceEnumeration::BuildMultiSampleTypes(DeviceCombination& combination) {
    for (std::uint32_t type = 0; type <= kMaxMultiSampleType; ++type) {
        std::uint32_t qualities = 0;
        if (direct3D->CheckDeviceMultiSampleType(combination.adapterOrdinal, combination.deviceType,
                                                 combination.backBufferFormat, combination.windowed,
                                                 type, &qualities) < 0)
            continue;
        // Type and quality count are added together, so the same index in both lists describes one
        // multisample type. A change to one list must be made to the other.
        combination.multiSampleTypes.Add(type);
        combination.multiSampleQualities.Add(qualities);
    }
}

// The multisample types were checked against the back-buffer format only. Here each is checked
// against each depth/stencil format, and refused pairs are recorded, not removed, so whoever picks
// settings must look them up. The quality count is not needed, hence the null pointer.
void DeviceEnumeration::BuildConflicts(DeviceCombination& combination) {
    for (std::uint32_t format : combination.depthStencilFormats)
        for (std::uint32_t type : combination.multiSampleTypes)
            if (direct3D->CheckDeviceMultiSampleType(combination.adapterOrdinal,
                                                     combination.deviceType, format,
                                                     combination.windowed, type, nullptr) < 0)
                combination.conflicts.Add({format, type});
}

// Candidates go from most to least hardware use, and the list keeps that order. The pure and mixed
// types are considered only if the device has hardware transform and lighting; software is a
// candidate for any device. With both bits set and mixed use off, the candidates are
// kPureHardwareVP, kHardwareVP and kSoftwareVP.
void DeviceEnumeration::BuildVertexProcessingTypes(const DeviceInfo& device,
                                                   DeviceCombination& combination) {
    std::vector<std::uint32_t> candidates;
    if (device.caps.devCaps & kHardwareTransformAndLight) {
        if (device.caps.devCaps & kPureDevice)
            candidates.push_back(kPureHardwareVP);
        candidates.push_back(kHardwareVP);
        if (usesMixedVertexProcessing)
            candidates.push_back(kMixedVP);
    }
    candidates.push_back(kSoftwareVP);
    // The callback can veto each type for this pair of formats. If it refuses them all, the list
    // stays empty and the caller drops the combination.
    for (std::uint32_t type : candidates)
        if (!confirm ||
            confirm(device.caps, type, combination.adapterFormat, combination.backBufferFormat))
            combination.vertexProcessingTypes.Add(type);
}

void DeviceEnumeration::BuildPresentIntervals(const DeviceInfo& device,
                                              DeviceCombination& combination) {
    // Interval 0 has no bit to test, so it is accepted for any device; the list is never empty and
    // the caller needs no check. Intervals 2, 4 and 8 are for full-screen use only. A windowed
    // combination with capability bits 0x80000001 gets 0x80000000, 0 and 1.
    for (std::uint32_t interval : {0x80000000u, 0u, 1u, 2u, 4u, 8u}) {
        if (combination.windowed && (interval == 2 || interval == 4 || interval == 8))
            continue;
        if (interval == 0 || (device.caps.presentationIntervals & interval))
            combination.presentIntervals.Add(interval);
    }
}
