#include "variables/variables.h"

#include <array>
#include <stdexcept>

#include "variables/blocks.h"
#include "variables/catalog.h"
#include "variables/engine.h"

namespace qx::variables {

const Variable* record_at(std::size_t position) {
    // Built once: every block's records by their catalog position.
    static const auto kByPosition = [] {
        std::array<const Variable*, kVariableNames.size()> table{};
        const KindCatalog names = catalog();
        for (Block block : blocks())
            for (const Variable& record : block) {
                const Variable*& slot = table[*names.find(record.name)];
                // Records with the same name land in one slot, so the second throws. The table
                // then stays unbuilt, and the next call tries again.
                if (slot != nullptr) throw std::logic_error("a variable is described twice");
                slot = &record;
            }
        return table;
    }();
    return position < kByPosition.size() ? kByPosition[position] : nullptr;
}

void compute(const Context& context, std::size_t position, IVariableItem* variable) {
    if (const Variable* record = record_at(position)) run_attributes(context, *record, variable);
}

void compute_validity(const Context& context, std::size_t position, IVariableItem* variable) {
    if (const Variable* record = record_at(position)) run_validity(context, *record, variable);
}

}  // namespace qx::variables
