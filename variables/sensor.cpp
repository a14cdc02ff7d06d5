// Sensor parameters.
#include <array>

#include "variables/blocks.h"
#include "variables/vocabulary.h"

namespace qx::variables {
namespace {

constexpr std::array<Variable, 0> kSensorVariables{};

}  // namespace

QX_DEFINE_BLOCK(sensor_block, kSensorVariables)

}  // namespace qx::variables
