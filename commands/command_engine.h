// The command engine: fills a host CommandItem from a command record.
#pragma once

#include "commands/command_record.h"
#include "common/context.h"

namespace qx::commands {

// Sets number and operation, appends the record's transactions to the list
// the command already holds (each with new request and reply lists, built last
// field first so that they end in wire order), then installs a new list of the
// response codes. Fields that reach a variable through an array are resolved
// now, with the current values of the variables they depend on.
void fill(const Context& context, const CommandRecord& record, ICommandItem* command);

}  // namespace qx::commands
