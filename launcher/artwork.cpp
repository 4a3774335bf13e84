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

// GUID_WICPixelFormat24bppBGR, the layout of a 24-bit DIB section's rows, and
// CLSID_WICPngDecoder; defined here, since MinGW has them only in import
// libraries that we do not link.
const GUID pixelFormat24bppBgr = {0x6fddc324, 0x4e03, 0x4bfe, {0xb1, 0x85, 0x3d, 0x77, 0x76, 0x8d, 0xc9, 0x0c}};
const CLSID pngDecoderClass = {0x389ea17b, 0x5078, 0x4cde, {0xb6, 0xef, 0x25, 0xc1, 0x51, 0x75, 0xc7, 0x51}};

void TraceUndecodedPicture(int id, unsigned percent, HRESULT result)
{
    wchar_t line[96];
    swprintf(line, std::size(line), L"Artwork %d at %u %% does not decode (0x%08lx)\n", id, percent,
             static_cast<unsigned long>(result));
    OutputDebugStringW(line);
}

HMODULE ImagingLibrary()
{
    static HMODULE codecs = LoadSystemLibrary(L"windowscodecs.dll");
    return codecs;
}

// The imaging component's factory (for its streams and converters); null without it.
IWICImagingFactory* CreateImagingFactory()
{
    using CreateFactoryFunction = HRESULT(WINAPI*)(UINT sdkVersion, IWICImagingFactory** factory);
    auto createFactory = LibraryExport<CreateFactoryFunction>(ImagingLibrary(), "WICCreateImagingFactory_Proxy");
    IWICImagingFactory* factory = nullptr;
    if (!createFactory || FAILED(createFactory(WINCODEC_SDK_VERSION, &factory)))
        return nullptr;
    return factory;
}

// The library's own PNG decoder, taken from it directly: no COM apartment,
// whose start under Wine costs more than decoding every picture, and no
// search of the registered decoders.
HRESULT CreatePngDecoder(IWICBitmapDecoder** decoder)
{
    using GetClassObjectFunction = HRESULT(WINAPI*)(REFCLSID classId, REFIID interfaceId, void** object);
    auto getClassObject = LibraryExport<GetClassObjectFunction>(ImagingLibrary(), "DllGetClassObject");
    IClassFactory* classFactory = nullptr;
    HRESULT result = getClassObject ? getClassObject(pngDecoderClass, IID_IClassFactory,
                                                     reinterpret_cast<void**>(&classFactory))
                                    : REGDB_E_CLASSNOTREG;
    if (SUCCEEDED(result)) {
        result = classFactory->CreateInstance(nullptr, IID_IWICBitmapDecoder, reinterpret_cast<void**>(decoder));
        classFactory->Release();
    }
    return result;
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
        result = CreatePngDecoder(&decoder);
    if (SUCCEEDED(result))
        result = decoder->Initialize(stream, WICDecodeMetadataCacheOnDemand);
    if (SUCCEEDED(result))
        result = decoder->GetFrame(0, &frame);
    WICPixelFormatGUID format = {};
    if (SUCCEEDED(result))
        result = frame->GetPixelFormat(&format);
    // An RGB PNG of 8 bits a channel, as the artwork's are, decodes in the
    // section's layout; any other goes through a converter.
    IWICBitmapSource* pixels = frame;
    if (SUCCEEDED(result) && !IsEqualGUID(format, pixelFormat24bppBgr)) {
        result = factory->CreateFormatConverter(&converter);
        if (SUCCEEDED(result))
            result = converter->Initialize(frame, pixelFormat24bppBgr, WICBitmapDitherTypeNone, nullptr, 0,
                                           WICBitmapPaletteTypeCustom);
        pixels = converter;
    }
    if (SUCCEEDED(result))
        result = CopyIntoSection(pixels, section);
    ReleaseComObject(converter);
    ReleaseComObject(frame);
    ReleaseComObject(decoder);
    ReleaseComObject(stream);
    ReleaseComObject(factory);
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
