/*
 * Storage for the pool addresses, null until an image's `enter` runs.
 */
#include "common/image.h"

namespace qx::image_detail {

const void* pool_addresses[static_cast<std::size_t>(ImageId::Count)][kSlots] = {};

}  // namespace qx::image_detail
