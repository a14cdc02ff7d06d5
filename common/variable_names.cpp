/*
 * Enters the variable catalog's image during static initialization and serves names by position.
 */
#include "common/variable_names.h"

namespace qx {

namespace {
[[maybe_unused]] const bool entered = VariableCatalog::image.enter();
}

Text variable_name(std::size_t position) { return VariableCatalog::image.rows()[position]; }

}  // namespace qx
