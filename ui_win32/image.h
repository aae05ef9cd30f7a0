#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace stadedit {

// A picture control that shows a JPEG picture of the program's resources stretched to fill
// it, without keeping the proportions. The system's own decoder reads the picture.
class TImage {
public:
    TImage(HWND parent, int id, const RECT& place, const wchar_t* picture);
    ~TImage();
    TImage(const TImage&) = delete;
    TImage& operator=(const TImage&) = delete;

    HWND Handle() const { return handle_; }
    // The picture's own size; nothing when it could not be decoded.
    SIZE PictureSize() const { return size_; }

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    void decode(const wchar_t* picture);
    void paint();

    HWND handle_ = nullptr;
    SIZE size_{};
    std::vector<std::uint32_t> pixels_;
};

}  // namespace stadedit
