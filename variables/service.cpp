// Service parameters.
#include <array>

#include "variables/blocks.h"
#include "variables/vocabulary.h"

namespace qx::variables {
namespace {

constexpr std::array<Variable, 0> kServiceVariables{};

}  // namespace

QX_DEFINE_BLOCK(service_block, kServiceVariables)

}  // namespace qx::variables
