// Pulse/frequency output, status input and status output (catalog positions
// 120 to 152) and the current output (379 to 390).
#include <array>

#include "variables/blocks.h"
#include "variables/vocabulary.h"

namespace qx::variables {
namespace {

constexpr std::array<Variable, 0> kOutputVariables{};

}  // namespace

QX_DEFINE_BLOCK(output_block, kOutputVariables)

}  // namespace qx::variables
