/*
 * Serves one menu's attributes: compute looks up the frozen record at a zero-based position, which
 * must be below the row count, and passes it to fill.
 */
#include "menus/catalog.h"

#include "common/catalog.h"
#include "menus/menu_engine.h"
#include "menus/tree.h"

namespace qx::menus {

QX_DEFINE_CATALOG(catalog, ImageId::MenuNames, kMenuNames)

namespace {
constexpr auto kImage = frozen<ImageId::Menus, kMenus, Pools<MenuRecord, Entry, Step>>;
[[maybe_unused]] const bool kEntered = kImage.enter();
}  // namespace

std::span<const MenuRecord> records() { return kImage.rows(); }

void compute(const Context& context, std::size_t position, IMenuItem* menu) { fill(context, records()[position], menu); }

}  // namespace qx::menus
