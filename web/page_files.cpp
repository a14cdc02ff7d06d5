/*
 * Matches a path's ending against a fixed table, exactly and case-sensitively, to name its
 * Content-Type.
 */
#include "web/page_files.h"

namespace qx::web {

std::string_view content_type(std::string_view path) {
    struct Type {
        std::string_view extension, type;
    };
    static constexpr Type kTypes[] = {
        {".html", "text/html; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
    };
    for (const auto& [extension, type] : kTypes)
        if (path.ends_with(extension)) return type;
    // "/logo.PNG" and a path with no extension both end here, as raw bytes.
    return "application/octet-stream";
}

}  // namespace qx::web
