// Version information (catalog positions 208 to 231) and HART communication
// (375 to 378).
#include <array>

#include "variables/blocks.h"
#include "variables/vocabulary.h"

namespace qx::variables {
namespace {

constexpr std::array<Variable, 0> kVersionVariables{};

}  // namespace

QX_DEFINE_BLOCK(version_block, kVersionVariables)

}  // namespace qx::variables
