#include "methods/catalog.h"

#include <array>

#include "common/catalog.h"

namespace qx::methods {
namespace {

constexpr std::array<std::u16string_view, 44> kNames = {
#include "methods/catalog.inc"
};

}  // namespace

QX_DEFINE_CATALOG(catalog, kNames)

}  // namespace qx::methods
