// The artwork's pictures: which set suits a DPI, and decoding its PNGs with
// the system's imaging component.
#include "launcher/launcher.h"
#include <wincodec.h>
#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

// Upscaling blurs: a set is stretched up by at most this much while a
// larger set is there.
const double mostUpscale = 1.05;

// GUID_WICPixelFormat24bppBGR, the layout of a 24-bit DIB section's rows;
// defined here, since MinGW has it only in the import library that we do not link.
const GUID pixelFormat24bppBgr = {0x6fddc324, 0x4e03, 0x4bfe, {0xb1, 0x85, 0x3d, 0x77, 0x76, 0x8d, 0xc9, 0x0c}};

void TraceUndecodedPicture(int id, unsigned percent, HRESULT result)
{
    wchar_t line[96];
    swprintf(line, std::size(line), L"Artwork %d at %u %% does not decode (0x%08lx)\n", id, percent,
             static_cast<unsigned long>(result));
    OutputDebugStringW(line);
}

// The imaging component from the system folder; null without it.
IWICImagingFactory* CreateImagingFactory()
{
    using CreateFactoryFunction = HRESULT(WINAPI*)(UINT sdkVersion, IWICImagingFactory** factory);
    static HMODULE codecs = LoadSystemLibrary(L"windowscodecs.dll");
    auto createFactory = LibraryExport<CreateFactoryFunction>(codecs, "WICCreateImagingFactory_Proxy");
    IWICImagingFactory* factory = nullptr;
    if (!createFactory || FAILED(createFactory(WINCODEC_SDK_VERSION, &factory)))
        return nullptr;
    return factory;
}

template <typename Interface>
void Release(Interface*& object)
{
    if (object)
        object->Release();
    object = nullptr;
}

// The decoded picture's pixels into a new 24-bit top-down DIB section.
HRESULT CopyIntoSection(IWICBitmapSource* pixels, HBITMAP& section)
{
    UINT width = 0, height = 0;
    HRESULT result = pixels->GetSize(&width, &height);
    if (FAILED(result))
        return result;
    BITMAPINFO format = {};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = static_cast<LONG>(width);
    format.bmiHeader.biHeight = -static_cast<LONG>(height);
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 24;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    section = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!section)
        return E_OUTOFMEMORY;
    UINT stride = (width * 3 + 3) & ~3u;
    result = pixels->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(bits));
    if (FAILED(result)) {
        DeleteObject(section);
        section = nullptr;
    }
    return result;
}

}  // namespace

std::array<ArtworkChoice, artworkSetCount> ArtworkSetsFor(unsigned dpi)
{
    std::array<ArtworkChoice, artworkSetCount> choices;
    for (size_t i = 0; i < artworkSetCount; ++i)
        choices[i] = {artworkPercents[i], dpi * 100.0 / (96.0 * artworkPercents[i])};
    // Sets that need no more than a little upscaling first, each group nearest first.
    auto blurs = [](const ArtworkChoice& choice) { return choice.stretch > mostUpscale; };
    auto distance = [](const ArtworkChoice& choice) { return std::fabs(std::log(choice.stretch)); };
    std::stable_sort(choices.begin(), choices.end(), [&](const ArtworkChoice& a, const ArtworkChoice& b) {
        if (blurs(a) != blurs(b))
            return !blurs(a);
        return distance(a) < distance(b);
    });
    return choices;
}

HBITMAP DecodePng(const void* bytes, size_t size, HRESULT& result)
{
    // On Windows the component creates its decoders through COM.
    HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IWICImagingFactory* factory = CreateImagingFactory();
    IWICStream* stream = nullptr;
    IWICBitmapDecoder* decoder = nullptr;
    IWICBitmapFrameDecode* frame = nullptr;
    IWICFormatConverter* converter = nullptr;
    HBITMAP section = nullptr;
    result = factory ? factory->CreateStream(&stream) : REGDB_E_CLASSNOTREG;
    if (SUCCEEDED(result))
        result = stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(bytes)), static_cast<DWORD>(size));
    if (SUCCEEDED(result))
        result = factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand, &decoder);
    if (SUCCEEDED(result))
        result = decoder->GetFrame(0, &frame);
    if (SUCCEEDED(result))
        result = factory->CreateFormatConverter(&converter);
    if (SUCCEEDED(result))
        result = converter->Initialize(frame, pixelFormat24bppBgr, WICBitmapDitherTypeNone, nullptr, 0,
                                       WICBitmapPaletteTypeCustom);
    if (SUCCEEDED(result))
        result = CopyIntoSection(converter, section);
    Release(converter);
    Release(frame);
    Release(decoder);
    Release(stream);
    Release(factory);
    if (SUCCEEDED(com))
        CoUninitialize();
    return section;
}

HBITMAP DecodeArtworkPicture(int id, unsigned percent)
{
    wchar_t type[16];
    swprintf(type, std::size(type), L"PNG%u", percent);
    HRESULT result = HRESULT_FROM_WIN32(ERROR_RESOURCE_NAME_NOT_FOUND);
    HBITMAP picture = nullptr;
    if (HRSRC found = FindResourceW(launcherInstance, MAKEINTRESOURCEW(id), type)) {
        const void* bytes = LockResource(LoadResource(launcherInstance, found));
        picture = DecodePng(bytes, SizeofResource(launcherInstance, found), result);
    }
    if (!picture)
        TraceUndecodedPicture(id, percent, result);
    return picture;
}
