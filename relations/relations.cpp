#include "relations/relations.h"

#include <array>
#include <optional>

#include "common/catalog.h"
#include "common/expression.h"
#include "common/variable_names.h"

namespace qx::relations {
namespace {

// The trigger is stored apart from the name because it cannot be derived from it:
// TOTRSTALL_Refresh, for instance, is triggered by TOTALLRST.
struct RefreshRecord {
    Text name;
    Text trigger;
    // Eleven places are just enough for the longest row, SYSUNITTEMPERATURE_Refresh, which uses
    // them all. A longer row needs a larger array here, or it does not compile.
    std::array<Text, 11> refresh;  // in order; unused places empty

    // Hands the text fields to the visitor. It sees only what is listed here, so a text field
    // added to the record has to be added to this call as well.
    constexpr void references(auto& visit) { visit(name, trigger, refresh); }
};

// A unit relation names its unit variable either directly or by the value of
// a totalizer's assignment; in the latter case no match sets no unit variable.
struct UnitRecord {
    Text name;
    Text unit;
    // Empty means that the unit is named directly by `unit`. If it is set, compute_unit does not
    // look at `unit`.
    Text assignment;
    // Maps a value of the assignment variable to the name of a unit variable; rows with a direct
    // unit leave it empty.
    std::array<Case<Text>, 3> units_by_assignment;
    // The variable whose unit the relation describes. It goes into the relation's variable list
    // whether or not a unit variable is found.
    Text variable;

    constexpr void references(auto& visit) { visit(name, unit, assignment, units_by_assignment, variable); }
};

// Row order is catalog order, so moving a row changes the position under which it is computed. A
// trigger may appear in its own refresh list, as HMITST and TOTRST1 do, so that it is read again
// after being written. The two nominal diameter variables name each other, so a write to either
// one refreshes the other.
constexpr std::array<RefreshRecord, 37> kRefreshRelations = {{
    {u"SYSUNITVOLFLOW_Refresh", u"SYSUNITVOLFLOW", {u"HMIHUNDREDPERCENTVOLFLOW", u"CURROUTPASSIGNEDVAL04MA", u"CURROUTPASSIGNEDVAL20MA", u"FREQOUTPSTARTVAL", u"FREQOUTPENDVAL", u"STATERELOUTPVALON", u"STATERELOUTPVALOFF", u"PROCPARALOWFLOWCUTONVAL", u"SUPERVISIONSIMVAL"}},
    {u"SYSUNITVOL_Refresh", u"SYSUNITVOL", {u"PULSEOUTPVAL"}},
    {u"SYSUNITSTDVOLFLOW_Refresh", u"SYSUNITSTDVOLFLOW", {u"HMIHUNDREDPERCVALSTDVOLFL", u"CURROUTPASSIGNEDVAL04MA", u"CURROUTPASSIGNEDVAL20MA", u"FREQOUTPSTARTVAL", u"FREQOUTPENDVAL", u"STATERELOUTPVALON", u"STATERELOUTPVALOFF", u"PROCPARALOWFLOWCUTONVAL", u"SUPERVISIONSIMVAL"}},
    {u"SYSUNITSTDVOL_Refresh", u"SYSUNITSTDVOL", {u"PULSEOUTPVAL"}},
    {u"SYSUNITMASSFLOW_Refresh", u"SYSUNITMASSFLOW", {u"HMIHUNDREDPERCENTMASSFLOW", u"CURROUTPASSIGNEDVAL04MA", u"CURROUTPASSIGNEDVAL20MA", u"FREQOUTPSTARTVAL", u"FREQOUTPENDVAL", u"STATERELOUTPVALON", u"STATERELOUTPVALOFF", u"PROCPARALOWFLOWCUTONVAL", u"SUPERVISIONSIMVAL"}},
    {u"SYSUNITMASS_Refresh", u"SYSUNITMASS", {u"PULSEOUTPVAL"}},
    {u"SYSUNITDENSITY_Refresh", u"SYSUNITDENSITY", {u"CURROUTPASSIGNEDVAL04MA", u"CURROUTPASSIGNEDVAL20MA", u"FREQOUTPSTARTVAL", u"FREQOUTPENDVAL", u"STATERELOUTPVALON", u"STATERELOUTPVALOFF", u"PROCPARAEPDEMPTYADJUST", u"PROCPARAEPDFULLADJUST", u"PROCPARADENSITYSETVAL", u"SUPERVISIONSIMVAL"}},
    {u"SYSUNITSTDDENSITY_Refresh", u"SYSUNITSTDDENSITY", {u"CURROUTPASSIGNEDVAL04MA", u"CURROUTPASSIGNEDVAL20MA", u"FREQOUTPSTARTVAL", u"FREQOUTPENDVAL", u"STATERELOUTPVALON", u"STATERELOUTPVALOFF", u"PROCPARAFIXREFDENSITY", u"SUPERVISIONSIMVAL"}},
    {u"SYSUNITTEMPERATURE_Refresh", u"SYSUNITTEMPERATURE", {u"CURROUTPASSIGNEDVAL04MA", u"CURROUTPASSIGNEDVAL20MA", u"FREQOUTPSTARTVAL", u"FREQOUTPENDVAL", u"STATERELOUTPVALON", u"STATERELOUTPVALOFF", u"SENSCORIOLISPARAMINTEMPMEAS", u"SENSCORIOLISPARAMAXTEMPMEAS", u"SENSCORIOLISPARAMINTEMPCARR", u"SENSCORIOLISPARAMAXTEMPCARR", u"SUPERVISIONSIMVAL"}},
    {u"HMIASSIGNLINE_Refresh", u"HMIASSIGNLINE", {u"HMIHUNDREDPERCENTVOLFLOW", u"HMIHUNDREDPERCENTMASSFLOW", u"HMIHUNDREDPERCVALSTDVOLFL"}},
    {u"HMIASSIGNLINE2_Refresh", u"HMIASSIGNLINE2", {u"HMIHUNDREDPERCENTVOLFLOW", u"HMIHUNDREDPERCENTMASSFLOW", u"HMIHUNDREDPERCVALSTDVOLFL"}},
    {u"HMITST_Refresh", u"HMITST", {u"HMITST"}},
    {u"TOTRST1_Refresh", u"TOTRST1", {u"TOTRST1"}},
    {u"TOTRST2_Refresh", u"TOTRST2", {u"TOTRST2"}},
    {u"TOTRSTALL_Refresh", u"TOTALLRST", {u"TOTALLRST"}},
    {u"CURROUTPASSIGN_Refresh", u"CURROUTPASSIGN", {u"CURROUTPASSIGNEDVAL04MA", u"CURROUTPASSIGNEDVAL20MA", u"CURROUTPSIMMODE"}},
    {u"CURROUTPSIMMODE_Refresh", u"CURROUTPSIMMODE", {u"CURROUTPSIMVAL"}},
    {u"FREQOUTPASSIGN_Refresh", u"FREQOUTPASSIGN", {u"FREQOUTPSTARTVAL", u"FREQOUTPENDVAL", u"FREQOUTPSIMMODE"}},
    {u"FREQOUTPSIMMODE_Refresh", u"FREQOUTPSIMMODE", {u"FREQOUTPSIMVAL"}},
    {u"PULSEOUTPASSIGN_Refresh", u"PULSEOUTPASSIGN", {u"PULSEOUTPVAL"}},
    {u"STATERELOUTPASSIGN_Refresh", u"STATERELOUTPASSIGN", {u"STATERELOUTPVALON", u"STATERELOUTPVALOFF", u"STATERELOUTPSIMMODE"}},
    {u"STATERELOUTPSIMMODE_Refresh", u"STATERELOUTPSIMMODE", {u"STATERELOUTPSIMVAL"}},
    {u"PROCPARAASSIGNLOWFLOW_Refresh", u"PROCPARAASSIGNLOWFLOW", {u"PROCPARALOWFLOWCUTONVAL", u"PROCPARALOWFLOWCUTHYST"}},
    {u"PROCPARAZEROPOINTADJ_Refresh", u"PROCPARAZEROPOINTADJ", {u"PROCPARAZEROPOINTADJ", u"PROCPARAZEROPOINT", u"SENSCORIOLISPARAZEROPOINT"}},
    {u"PROCPARAMEASUREFLUID_Refresh", u"PROCPARAMEASUREFLUID", {u"PROCPARAMEASUREFLUID"}},
    {u"PROCPARADENSITYADJ_Refresh", u"PROCPARADENSITYADJ", {u"PROCPARADENSITYADJ", u"SENSCORIOLISPARAC0", u"SENSCORIOLISPARAC1", u"SENSCORIOLISPARAC2", u"SENSCORIOLISPARAC3", u"SENSCORIOLISPARAC4", u"SENSCORIOLISPARAC5"}},
    {u"PROCPARARESTOREORIG_Refresh", u"PROCPARARESTOREORIG", {u"PROCPARARESTOREORIG", u"SENSCORIOLISPARAC0", u"SENSCORIOLISPARAC1", u"SENSCORIOLISPARAC2", u"SENSCORIOLISPARAC3", u"SENSCORIOLISPARAC4", u"SENSCORIOLISPARAC5"}},
    {u"PROCPARASTOREORIG_Refresh", u"PROCPARASTOREORIG", {u"PROCPARASTOREORIG", u"SENSCORIOLISPARAC0ORIG", u"SENSCORIOLISPARAC1ORIG", u"SENSCORIOLISPARAC2ORIG", u"SENSCORIOLISPARAC3ORIG", u"SENSCORIOLISPARAC4ORIG", u"SENSCORIOLISPARAC5ORIG"}},
    {u"SENSCORIOLISPARANOMINALDIAMETERMM_Refresh", u"SENSCORIOLISPARANOMINALDIAMETERMM", {u"SENSCORIOLISPARANOMINALDIAMETERINCH"}},
    {u"SENSCORIOLISPARANOMINALDIAMETERINCH_Refresh", u"SENSCORIOLISPARANOMINALDIAMETERINCH", {u"SENSCORIOLISPARANOMINALDIAMETERMM"}},
    {u"SUPERVISIONSIMMEASVAR_Refresh", u"SUPERVISIONSIMMEASVAR", {u"SUPERVISIONSIMVAL"}},
    {u"SUPERVISIONASSIGNSYSERROR_Refresh", u"SUPERVISIONASSIGNSYSERROR", {u"SUPERVISIONCATEGORYSYSERROR"}},
    {u"SUPERVISIONASSIGNPROCERROR_Refresh", u"SUPERVISIONASSIGNPROCERROR", {u"SUPERVISIONCATEGORYPROCERROR"}},
    {u"SUPERVISIONRST_Refresh", u"SUPERVISIONRST", {u"SUPERVISIONRST"}},
    {u"AMPCORIOLISPARADSPMODE_Refresh", u"AMPCORIOLISPARADSPMODE", {u"AMPCORIOLISPARADSPMODETOT"}},
    {u"SERVICECORIOLISGASMODE_Refresh", u"SERVICECORIOLISGASMODE", {u"AMPCORIOLISPARADSPMODETOT"}},
    {u"SERVICECORIOLISGASTYPE_Refresh", u"SERVICECORIOLISGASTYPE", {u"SERVICECORIOLISPARAK3", u"SERVICECORIOLISPARAK2"}},
}};

// The first two rows choose by assignment: a TOTASSIGN1 of 2 gives TOTUNITVOL1, and 3 gives
// TOTUNITSTDVOL1. The last two name their unit directly and leave the assignment and its cases
// empty.
constexpr std::array<UnitRecord, 4> kUnitRelations = {{
    {u"TOTSUM1_relation", u"", u"TOTASSIGN1", {{{3, u"TOTUNITSTDVOL1"}, {2, u"TOTUNITVOL1"}, {1, u"TOTUNITMASS1"}}}, u"TOTSUM1"},
    {u"TOTSUM2_relation", u"", u"TOTASSIGN2", {{{3, u"TOTUNITSTDVOL2"}, {2, u"TOTUNITVOL2"}, {1, u"TOTUNITMASS2"}}}, u"TOTSUM2"},
    {u"TOTOVERFLOW1_UNIT_relation", u"TOTOVERFLOW1_UNIT", u"", {}, u"TOTOVERFLOW1_LOCAL"},
    {u"TOTOVERFLOW2_UNIT_relation", u"TOTOVERFLOW2_UNIT", u"", {}, u"TOTOVERFLOW2_LOCAL"},
}};

// Variables are named by their names in the variable catalog.
constexpr auto kRefreshImage = qx::frozen<ImageId::RefreshRelations, kRefreshRelations, qx::Pools<RefreshRecord>,
                                          VariableCatalog::shared>;
constexpr auto kUnitImage =
    qx::frozen<ImageId::UnitRelations, kUnitRelations, qx::Pools<UnitRecord>, VariableCatalog::shared>;
// Nothing reads these two constants. They exist so that their initialisers call enter() on both
// images, which is also why they are marked maybe_unused.
[[maybe_unused]] const bool kRefreshEntered = kRefreshImage.enter();
[[maybe_unused]] const bool kUnitEntered = kUnitImage.enter();

// The reference from make_ref is a temporary that lives until the end of the statement, so its
// pointer is valid throughout Add. The result of Add goes through check.
void add_variable(IRelationItemList* list, Text variable) {
    check(list->Add(make_ref(variable, ItemKind::Variable).get()));
}

}  // namespace

// The names come from the same arrays as the images, which keeps positions in the catalog and in
// rows() in step.
QX_DEFINE_CATALOG(refresh_catalog, ImageId::RefreshRelationNames, names_of(kRefreshRelations))
QX_DEFINE_CATALOG(unit_catalog, ImageId::UnitRelationNames, names_of(kUnitRelations))

void compute_refresh(const Context&, std::size_t position, IRefreshRelation* relation) {
    // The position counts from 0 within the refresh relations. The context is not needed, since
    // the result does not depend on any device value.
    const RefreshRecord& record = kRefreshImage.rows()[position];
    auto refresh =
        install_new_list(relation, &IRefreshRelation::putref_RefreshItems, &IRefreshRelation::get_RefreshItems);
    // Unused places are skipped, so the list holds just the named variables in table order:
    // SYSUNITVOL_Refresh yields one item, PULSEOUTPVAL, from its eleven places.
    for (auto variable : record.refresh)
        if (!variable.empty()) add_variable(refresh.get(), variable);
    auto triggers =
        install_new_list(relation, &IRefreshRelation::putref_TriggerItems, &IRefreshRelation::get_TriggerItems);
    // The trigger list gets exactly one variable, although the interface takes a list.
    add_variable(triggers.get(), record.trigger);
}

void compute_unit(const Context& context, std::size_t position, IUnitRelation* relation) {
    // The position counts from 0 within the unit relations, even though they follow the refresh
    // relations in the registered catalog.
    const UnitRecord& record = kUnitImage.rows()[position];
    // A direct unit is wrapped in an optional so that both branches have the same type, and no
    // device value is read for it. Otherwise the assignment is read and looked up: for
    // TOTSUM1_relation a value of 1 selects TOTUNITMASS1, while 0 matches no case and leaves
    // `unit` without a value.
    auto unit = record.assignment.empty()
                    ? std::optional(record.unit)
                    : select_case(read_value(context, record.assignment), record.units_by_assignment);
    // Without a match putref_UnitVariable is not called at all, rather than being called with a
    // null reference. The variable list below is still installed and filled.
    if (unit) check(relation->putref_UnitVariable(make_ref(*unit, ItemKind::Variable).get()));
    auto variables = install_new_list(relation, &IUnitRelation::putref_Variables, &IUnitRelation::get_Variables);
    add_variable(variables.get(), record.variable);
}

}  // namespace qx::relations
