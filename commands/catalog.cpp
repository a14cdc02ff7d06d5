#include "commands/catalog.h"

#include <array>

#include "common/catalog.h"

namespace qx::commands {
namespace {

constexpr std::array<std::u16string_view, 22> kNames = {
#include "commands/catalog.inc"
};

}  // namespace

QX_DEFINE_CATALOG(catalog, kNames)

}  // namespace qx::commands
