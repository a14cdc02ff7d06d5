// Pictures made by this platform's runtime also answer this interface, so a
// host on this platform can read the pixels back.
#pragma once

#include "platform/com.h"
#include "platform/guid.h"

struct IIconPixels : IUnknown {
    static constexpr IID iid = qx::make_guid("6a1f0c52-3b1e-4d8e-9f57-2c4b8e0d7a11");
    virtual HRESULT STDMETHODCALLTYPE get_Size(LONG* pixels) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_BitsPerPixel(LONG* bits) = 0;
    // Blue, green, red of the pixel at (x, y), packed as 0xRRGGBB.
    virtual HRESULT STDMETHODCALLTYPE GetPixel(LONG x, LONG y, LONG* rgb) = 0;
};
