/*
 * Decodes a picture resource once through the Windows Imaging Component and paints it in a child
 * window of its own class. The constructor registers the class, decodes, then creates the window
 * with the object's pointer, which the window procedure stores in the window's user data and uses
 * to route WM_PAINT to the object. Decoding leaves 32-bit pixels and a size that painting shares;
 * the size stays zero on any failure, and the control then draws nothing.
 */
#include "ui_win32/image.h"

#include <shlwapi.h>
#include <wincodec.h>

#include "ui_win32/resource_bytes.h"

namespace stadedit {

namespace {

constexpr wchar_t kClassName[] = L"TImage";

// Only the first picture registers the class; later ones find it by name and return.
void RegisterWindowClass(WNDPROC procedure) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    if (GetClassInfoExW(instance, kClassName, &windowClass)) {
        return;
    }
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    windowClass.lpszClassName = kClassName;
    RegisterClassExW(&windowClass);
}

// Releases a COM interface when it goes out of scope.
template <typename Interface>
struct Released {
    Interface* pointer = nullptr;
    ~Released() {
        if (pointer != nullptr) {
            pointer->Release();
        }
    }
    // Lets IID_PPV_ARGS and the factory calls fill the pointer. It doesn't release a pointer
    // already held, so each holder is filled once.
    Interface** operator&() { return &pointer; }
    Interface* operator->() const { return pointer; }
};

}  // namespace

TImage::TImage(HWND parent, int id, const RECT& place, const wchar_t* picture) {
    RegisterWindowClass(WindowProcedure);
    decode(picture);
    handle_ = CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                              place.left, place.top, place.right - place.left,
                              place.bottom - place.top, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              GetModuleHandleW(nullptr), this);
}

TImage::~TImage() {
    if (IsWindow(handle_)) {
        // The parent may already have destroyed this child, hence the check above. Clearing the
        // pointer first sends the messages of DestroyWindow to the default procedure, not to a
        // half-destroyed object.
        SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
        DestroyWindow(handle_);
    }
}

// Decoded once, into 32-bit rows that GDI stretches on every paint.
void TImage::decode(const wchar_t* picture) {
    const std::string_view bytes = ResourceBytes(picture);
    Released<IWICImagingFactory> factory;
    Released<IStream> stream;
    Released<IWICBitmapDecoder> decoder;
    Released<IWICBitmapFrameDecode> frame;
    Released<IWICFormatConverter> converter;
    UINT width = 0;
    UINT height = 0;
    stream.pointer = SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()),
                                       static_cast<UINT>(bytes.size()));
    // The chain stops at the first failure, and the holders release whatever was obtained by then.
    // CoCreateInstance needs COM initialised on this thread.
    if (stream.pointer == nullptr ||
        FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(&factory))) ||
        FAILED(factory->CreateDecoderFromStream(stream.pointer, nullptr,
                                                WICDecodeMetadataCacheOnDemand, &decoder)) ||
        FAILED(decoder->GetFrame(0, &frame)) ||
        FAILED(factory->CreateFormatConverter(&converter)) ||
        FAILED(converter->Initialize(frame.pointer, GUID_WICPixelFormat32bppBGR,
                                     WICBitmapDitherTypeNone, nullptr, 0,
                                     WICBitmapPaletteTypeCustom)) ||
        FAILED(converter->GetSize(&width, &height))) {
        return;
    }
    // One 32-bit element per pixel, so rows need no padding: a 300 by 50 picture has rows of 1,200
    // bytes and 60,000 bytes in all.
    pixels_.resize(static_cast<std::size_t>(width) * height);
    if (SUCCEEDED(converter->CopyPixels(nullptr, width * 4,
                                        static_cast<UINT>(pixels_.size() * 4),
                                        reinterpret_cast<BYTE*>(pixels_.data())))) {
        // Set only after the copy succeeds, since paint takes a nonzero width to mean that the
        // pixels are valid.
        size_ = {static_cast<LONG>(width), static_cast<LONG>(height)};
    }
}

LRESULT CALLBACK TImage::WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                         LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* image = static_cast<TImage*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        // Messages that arrive before this find a null pointer and get the default handling.
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(image));
    }
    auto* image = reinterpret_cast<TImage*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (image != nullptr && message == WM_PAINT) {
        image->paint();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void TImage::paint() {
    PAINTSTRUCT paint;
    // Called even without a picture: BeginPaint validates the update region, without which Windows
    // would keep sending WM_PAINT.
    const HDC context = BeginPaint(handle_, &paint);
    RECT client;
    GetClientRect(handle_, &client);
    if (size_.cx > 0) {
        BITMAPINFO format{};
        format.bmiHeader.biSize = sizeof format.bmiHeader;
        format.bmiHeader.biWidth = size_.cx;
        format.bmiHeader.biHeight = -size_.cy;  // top row first, as the decoder gives them
        format.bmiHeader.biPlanes = 1;
        format.bmiHeader.biBitCount = 32;
        format.bmiHeader.biCompression = BI_RGB;
        // Halftone averages the rows and columns that shrinking drops; without it the
        // banner's lettering loses strokes.
        SetStretchBltMode(context, HALFTONE);
        // GDI asks for the brush origin to be set again after HALFTONE is chosen, or brushes may
        // be misaligned.
        SetBrushOrgEx(context, 0, 0, nullptr);
        StretchDIBits(context, 0, 0, client.right, client.bottom, 0, 0, size_.cx, size_.cy,
                      pixels_.data(), &format, DIB_RGB_COLORS, SRCCOPY);
    }
    EndPaint(handle_, &paint);
}

}  // namespace stadedit
