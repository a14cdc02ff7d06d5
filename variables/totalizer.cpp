// Both totalizers, catalog positions 182 to 207.
#include <array>

#include "variables/blocks.h"
#include "variables/vocabulary.h"

namespace qx::variables {
namespace {

constexpr std::array<Variable, 0> kTotalizerVariables{};

}  // namespace

QX_DEFINE_BLOCK(totalizer_block, kTotalizerVariables)

}  // namespace qx::variables
