// Where a frame ends in a byte stream, as a serial receiver needs to know:
// after the preambles, the delimiter says the address size (one or five
// bytes) and the expansion bytes; the byte count then gives the rest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace qx::hart {

// The length of the frame at the start of `bytes`, preambles included, once
// enough of it is there to tell; none before that.
std::optional<std::size_t> frame_length(std::span<const std::uint8_t> bytes);

}  // namespace qx::hart
