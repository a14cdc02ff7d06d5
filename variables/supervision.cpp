// Supervision, system parameters and system units, catalog positions 153 to 181.
#include <array>

#include "variables/blocks.h"
#include "variables/vocabulary.h"

namespace qx::variables {
namespace {

constexpr std::array<Variable, 0> kSupervisionVariables{};

}  // namespace

QX_DEFINE_BLOCK(supervision_block, kSupervisionVariables)

}  // namespace qx::variables
