#include "variables/variables.h"

#include "variables/blocks.h"
#include "variables/engine.h"

namespace qx::variables {
namespace {

const Variable* record_at(std::size_t position) {
    Text name = kVariableNames[position];
    for (const Block& block : blocks())
        if (auto found = block.find(name)) return &block.records[*found];
    return nullptr;
}

}  // namespace

void compute(const Context& context, std::size_t position, IVariableItem* variable) {
    if (const Variable* record = record_at(position)) run_attributes(context, *record, variable);
}

void compute_validity(const Context& context, std::size_t position, IVariableItem* variable) {
    if (const Variable* record = record_at(position)) run_validity(context, *record, variable);
}

}  // namespace qx::variables
