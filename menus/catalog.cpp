#include "menus/catalog.h"

#include <array>

#include "common/catalog.h"

namespace qx::menus {
namespace {

constexpr std::array<std::u16string_view, 72> kNames = {
#include "menus/catalog.inc"
};

}  // namespace

QX_DEFINE_CATALOG(catalog, kNames)

}  // namespace qx::menus
