# Writes a C++ source that holds every file of the page folder, so that the
# server needs no files beside the binary. Run as
#   cmake -DPAGE_DIR=... -DOUTPUT=... -P embed_page.cmake
file(GLOB_RECURSE page_files RELATIVE ${PAGE_DIR} ${PAGE_DIR}/*)
list(SORT page_files)
set(arrays "")
set(rows "")
set(index 0)
foreach(name IN LISTS page_files)
  file(READ ${PAGE_DIR}/${name} bytes HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
  string(APPEND arrays "const unsigned char file${index}[] = {${bytes}};\n")
  string(APPEND rows "    {\"/${name}\", {reinterpret_cast<const char*>(file${index}), sizeof file${index}}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT}.new
"// Generated from the page folder at build time; do not edit.
#include \"web/page_files.h\"

namespace qx::web {
namespace {
${arrays}
const PageFile kFiles[] = {
${rows}};
}  // namespace

std::span<const PageFile> page_files() { return kFiles; }

}  // namespace qx::web
")
# Rewritten only when the page changed, so that nothing else rebuilds.
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUTPUT}.new ${OUTPUT})
file(REMOVE ${OUTPUT}.new)
