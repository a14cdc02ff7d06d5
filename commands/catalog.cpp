/*
 * Joins the two command tables into one constant array and serves both the name catalog and the
 * filling of a single command from it, so a catalog position and a row number mean the same
 * command.
 */
#include "commands/catalog.h"

#include <algorithm>
#include <array>

#include "commands/command_engine.h"
#include "commands/parameter_access.h"
#include "commands/standard_commands.h"
#include "common/catalog.h"

namespace qx::commands {
namespace {

// Registration order: the standard commands, then the parameter-access commands.
constexpr auto kCommands = [] {
    std::array<CommandRecord, standard::kCommands.size() + parameter_access::kCommands.size()> all{};
    auto next = std::copy(standard::kCommands.begin(), standard::kCommands.end(), all.begin());
    std::copy(parameter_access::kCommands.begin(), parameter_access::kCommands.end(), next);
    return all;
}();

// kEntered is never read; it exists for the enter() call that initializes it.
constexpr auto kImage = frozen<ImageId::Commands, kCommands, Pools<CommandRecord, Field, ResponseCode>>;
[[maybe_unused]] const bool kEntered = kImage.enter();

}  // namespace

QX_DEFINE_CATALOG(catalog, ImageId::CommandNames, names_of(kCommands))

void compute(const Context& context, std::size_t position, ICommandItem* command) {
    // The position is used as an index unchecked, so it must be below the number of commands.
    fill(context, kImage.rows()[position], command);
}

}  // namespace qx::commands
