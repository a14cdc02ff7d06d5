#include "hart/serial_framing.h"

namespace qx::hart {

std::optional<std::size_t> frame_length(std::span<const std::uint8_t> bytes) {
    std::size_t at = 0;
    while (at < bytes.size() && bytes[at] == 0xFF) ++at;
    if (at == bytes.size()) return std::nullopt;
    std::uint8_t delimiter = bytes[at];
    std::size_t address = (delimiter & 0x80) ? 5 : 1;
    std::size_t expansion = (delimiter >> 5) & 0x03;
    std::size_t count_at = at + 1 + address + expansion + 1;  // after the command
    if (count_at >= bytes.size()) return std::nullopt;
    return count_at + 1 + bytes[count_at] + 1;  // the data and the checksum
}

}  // namespace qx::hart
