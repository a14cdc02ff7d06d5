#include "menus/catalog.h"

#include "common/catalog.h"
#include "menus/menu_engine.h"
#include "menus/tree.h"

namespace qx::menus {

QX_DEFINE_CATALOG(catalog, ImageId::MenuNames, kMenuNames)

void compute(const Context& context, std::size_t position, IMenuItem* menu) { fill(context, kMenus[position], menu); }

}  // namespace qx::menus
