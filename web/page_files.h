// The page's files, built into the binary from the page folder: the path
// the browser asks for ("/index.html") and the bytes.
#pragma once

#include <span>
#include <string_view>

namespace qx::web {

struct PageFile {
    std::string_view path;
    std::string_view body;
};

std::span<const PageFile> page_files();

// The Content-Type for a path, by its extension.
std::string_view content_type(std::string_view path);

}  // namespace qx::web
