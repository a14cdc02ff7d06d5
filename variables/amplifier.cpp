// Amplifier parameters.
#include <array>

#include "variables/blocks.h"
#include "variables/vocabulary.h"

namespace qx::variables {
namespace {

constexpr std::array<Variable, 0> kAmplifierVariables{};

}  // namespace

QX_DEFINE_BLOCK(amplifier_block, kAmplifierVariables)

}  // namespace qx::variables
