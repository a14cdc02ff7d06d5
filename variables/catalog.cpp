#include "variables/catalog.h"

#include <array>

#include "common/catalog.h"

namespace qx::variables {
namespace {

constexpr std::array<std::u16string_view, 418> kNames = {
#include "variables/catalog.inc"
};

}  // namespace

QX_DEFINE_CATALOG(catalog, kNames)

}  // namespace qx::variables
