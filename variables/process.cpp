// Process and signal-filter parameters.
#include <array>

#include "variables/blocks.h"
#include "variables/vocabulary.h"

namespace qx::variables {
namespace {

constexpr std::array<Variable, 0> kProcessVariables{};

}  // namespace

QX_DEFINE_BLOCK(process_block, kProcessVariables)

}  // namespace qx::variables
