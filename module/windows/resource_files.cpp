// Writes the binary files that Quorvex.rc embeds, from the module's own
// definitions, so that no binary is kept in the sources. Built and run on the
// build machine during the Windows cross-build:
//   resource_files OUTPUT_FOLDER
// writes manufacturer.ico and device.ico (module/icons.h: one 24-bit image
// each) and KernelInformation.iid and DDDataModel.iid (the interface
// identifiers of module/identity.h, as the 16 bytes of a GUID in memory).
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "module/icons.h"
#include "module/identity.h"

namespace {

using Bytes = std::vector<unsigned char>;

void put16(Bytes& out, std::uint16_t value) {
    for (int i = 0; i < 2; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}
void put32(Bytes& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// An .ico file with one image: the directory, then a bottom-up 24-bit DIB
// (twice the height: the colour rows, then the 1-bit mask, all opaque).
template <int Size>
Bytes icon_file(const qx::module::IconPixels<Size>& pixels) {
    constexpr std::uint32_t kColourRow = (3 * Size + 3) / 4 * 4;
    constexpr std::uint32_t kMaskRow = (Size + 31) / 32 * 4;
    constexpr std::uint32_t kHeaderSize = 40;
    constexpr std::uint32_t kImageSize = kHeaderSize + Size * (kColourRow + kMaskRow);
    static_assert(Size < 256, "the directory holds sizes below 256 in one byte");
    Bytes out;
    // ICONDIR: reserved, type 1 (icon), one image.
    put16(out, 0);
    put16(out, 1);
    put16(out, 1);
    // ICONDIRENTRY: size, no palette, one plane, 24 bits, image bytes and offset.
    out.push_back(Size);
    out.push_back(Size);
    out.push_back(0);
    out.push_back(0);
    put16(out, 1);
    put16(out, 24);
    put32(out, kImageSize);
    put32(out, 6 + 16);
    // BITMAPINFOHEADER: the height counts colour and mask rows.
    put32(out, kHeaderSize);
    put32(out, Size);
    put32(out, 2 * Size);
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);  // BI_RGB
    put32(out, Size * (kColourRow + kMaskRow));
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    for (int y = Size - 1; y >= 0; --y) {
        auto row = pixels.begin() + 3 * Size * y;
        out.insert(out.end(), row, row + 3 * Size);
        out.resize(out.size() + kColourRow - 3 * Size, 0);
    }
    out.resize(out.size() + Size * kMaskRow, 0);
    return out;
}

Bytes guid_bytes(const GUID& guid) {
    Bytes out;
    put32(out, guid.Data1);
    put16(out, guid.Data2);
    put16(out, guid.Data3);
    out.insert(out.end(), guid.Data4, guid.Data4 + 8);
    return out;
}

bool write(const std::string& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) std::fprintf(stderr, "resource_files: cannot write %s\n", path.c_str());
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: resource_files OUTPUT_FOLDER\n");
        return 2;
    }
    using namespace qx::module;
    const std::string folder = std::string(argv[1]) + "/";
    bool written = write(folder + "manufacturer.ico", icon_file<32>(manufacturer_icon())) &&
                   write(folder + "device.ico", icon_file<48>(device_icon())) &&
                   write(folder + "KernelInformation.iid", guid_bytes(IID__KernelInformation)) &&
                   write(folder + "DDDataModel.iid", guid_bytes(IID__DDDataModel));
    return written ? 0 : 1;
}
