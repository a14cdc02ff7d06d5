// Both totalizers, catalog positions 182 to 207. Totalizer 2 repeats the
// parameters of totalizer 1 with its own parameter indexes, reading its own
// assignment and unit variables: each parameter has one definition, made for
// either totalizer. Labels and descriptions in English, German, French and
// Italian unless a text says otherwise.
#include <array>

#include "variables/blocks.h"
#include "variables/vocabulary.h"

namespace qx::variables {
namespace {

// One totalizer: the digit its names end in, its assignment (1 mass flow,
// 2 volume flow, 3 corrected volume flow, 0 not assigned) and the unit
// variable of each quantity it can count.
struct Totalizer {
    char16_t digit;
    Text assignment;
    Text mass_unit;
    Text volume_unit;
    Text corrected_volume_unit;
};

constexpr Totalizer kTotalizer1{u'1', u"TOTASSIGN1", u"TOTUNITMASS1", u"TOTUNITVOL1", u"TOTUNITSTDVOL1"};
constexpr Totalizer kTotalizer2{u'2', u"TOTASSIGN2", u"TOTUNITMASS2", u"TOTUNITVOL2", u"TOTUNITSTDVOL2"};

// The values of an assignment.
enum Quantity : int { kCountsMass = 1, kCountsVolume = 2, kCountsCorrectedVolume = 3 };

// A name of a totalizer's parameter or method, checked to end in its digit.
constexpr Text of(const Totalizer& t, Text name) {
    if (name.empty() || name.view().back() != t.digit) throw "a name of the other totalizer";
    return name;
}

template <const Totalizer& t>
inline constexpr Validity kAssigned = valid_when<value(t.assignment) != 0>;

// ---- Units

// The unit names of the three quantities in one form.
struct UnitNames {
    std::span<const Case<Text>> mass;
    std::span<const Case<Text>> volume;
    std::span<const Case<Text>> corrected_volume;
};

constexpr UnitNames kPlainNames{kMassUnits, kVolumeUnits, kCorrectedVolumeUnits};
constexpr UnitNames kOverflowNames{kMassOverflowUnits, kVolumeOverflowUnits, kCorrectedVolumeOverflowUnits};

// The unit of what totalizer t counts: its assignment, read once, picks the
// unit variable of the quantity, whose value picks the name.
template <const Totalizer& t, const UnitNames& names>
struct AssignedUnit {
    static constexpr UnitChoice kMass = unit_text_by(t.mass_unit, names.mass);
    static constexpr UnitChoice kVolume = unit_text_by(t.volume_unit, names.volume);
    static constexpr UnitChoice kCorrectedVolume = unit_text_by(t.corrected_volume_unit, names.corrected_volume);
    static constexpr UnitCase kByAssignment[] = {
        {kCountsMass, &kMass},
        {kCountsVolume, &kVolume},
        {kCountsCorrectedVolume, &kCorrectedVolume},
    };
    static constexpr UnitChoice kRule = unit_choice_by(t.assignment, kByAssignment);
};

// ---- Enumerations

constexpr EnumItem kAssignments[] = {
    {kCountsMass, kMassFlow},
    {kCountsVolume, kVolumeFlow},
    {kCountsCorrectedVolume, kCorrectedVolumeFlow},
};

constexpr auto kMassUnitEntries = entries_from(kMassUnits);
constexpr auto kVolumeUnitEntries = entries_from(kVolumeUnits);
constexpr auto kCorrectedVolumeUnitEntries = entries_from(kCorrectedVolumeUnits);

constexpr EnumItem kCountingModes[] = {
    {0, u"|en|BALANCE|de|BILANZ|fr|BILAN|it|BILANCIO"},
    {1, u"|en|FORWARD|de|VORWÄRTS|fr|AVANT|it|AVANTI"},
    {2, u"|en|REVERSE|de|RÜCKWÄRTS|fr|ARRIERE|it|INDIETRO"},
};

constexpr EnumItem kFailsafeModes[] = {
    {0, u"|en|STOP|de|STOP|fr|ARRET|it|ARRESTO"},
    {1, u"|en|ACTUAL VALUE|de|AKTUELLER WERT|fr|VALEUR ACTUELLE|it|VALORE ATTUALE"},
    {2, u"|en|HOLD VALUE|de|WERT HALTEN|fr|MAINTIEN VALEUR|it|MANTIENI VALORE"},
};

// ---- The parameters of one totalizer

template <const Totalizer& t>
constexpr Variable assignment(Text name, LONG index) {
    return device_parameter(of(t, name), index,
                            u"|en|ASSIGN TOTALIZER|de|ZUORD.SUMMENZÄHL|fr|AFFECT.TOTALIS.|it|ASSEGNA TOTALIZ.",
                            kContained, kReadWriteIfUnlocked, enumerated(1, 3, kAssignments), kNoUnit, kNoFormat,
                            kNoRange, kAlwaysValid);
}

// The sum's unit comes from its unit relation.
template <const Totalizer& t>
constexpr Variable sum(Text name, LONG index) {
    return device_parameter(of(t, name), index, u"|en|SUM|de|SUMME|fr|SUM|it|SOMMA", kContained | kDynamic,
                            kReadWriteIfAdministrator, floating(), kNoUnit, u"7.6f", range(kWidestMinimum, kWidestMaximum),
                            kAssigned<t>);
}

// After reading, `post_read` copies the overflow to its local twin.
template <const Totalizer& t>
constexpr Variable overflow(Text name, LONG index, Text post_read) {
    Variable v = device_parameter(of(t, name), index, kTotalizerOverflow, kContained | kDynamic,
                                  kReadWriteIfAdministrator, floating(),
                                  unit_by(AssignedUnit<t, kOverflowNames>::kRule), u"7.6f",
                                  range(kWidestMinimum, kWidestMaximum), kAssigned<t>);
    v.post_read = {of(t, post_read)};
    return v;
}

template <const Totalizer& t>
constexpr Variable administrator_sum(Text name, LONG index) {
    return device_parameter(of(t, name), index, u"|en|TOTALIZER", kContained | kDynamic, kReadWriteIfUnlocked,
                            floating(), unit_by(AssignedUnit<t, kPlainNames>::kRule), u"7.6f",
                            range(kWidestMinimum, kWidestMaximum), valid_when<administrator_access>);
}

// The unit of one quantity, valid while the totalizer counts that quantity.
template <const Totalizer& t, Quantity quantity>
constexpr Variable unit_of(Text name, LONG index, LONG max_enum, std::span<const EnumItem> entries) {
    return device_parameter(of(t, name), index,
                            u"|en|UNIT TOTALIZER|de|EINH.SUMMENZÄHL.|fr|UNITE TOTALIS.|it|UNITA TOTALIZZ.", kContained,
                            kReadWriteIfUnlocked, enumerated(1, max_enum, entries), kNoUnit, kNoFormat, kNoRange,
                            valid_when<value(t.assignment) == quantity>);
}

template <const Totalizer& t>
constexpr Variable mode(Text name, LONG index) {
    return device_parameter(of(t, name), index,
                            u"|en|TOTALIZER MODE|de|BETRIEBSART|fr|MODE TOTALIS.|it|MODO TOTALIZZ.", kContained,
                            kReadWriteIfUnlocked, enumerated(1, 2, kCountingModes), kNoUnit, kNoFormat, kNoRange,
                            kAssigned<t>);
}

template <const Totalizer& t>
constexpr Variable reset(Text name, LONG index) {
    return device_parameter(of(t, name), index, u"|en|RESET TOTAL.|de|RESET ZÄHLER|fr|RAZ TOTALIS.|it|AZZERA TOTALIZ.",
                            kContained, kReadWriteIfUnlocked, enumerated(1, 1, kNoYes), kNoUnit, kNoFormat, kNoRange,
                            kAssigned<t>);
}

// The inventory values count in kg whatever the assignment.
template <const Totalizer& t>
constexpr Variable inventory(Text name, LONG index) {
    return device_parameter(of(t, name), index,
                            u"|en|SUM INVENTORY|de|SUMME INVENTAR|fr|SOMME INVENTAIRE|it|SOMMA INVENTARIO",
                            kContained | kDynamic, kReadWriteIfAdministrator, floating(), unit(u"|en|kg"), u"7.6f",
                            range(kWidestMinimum, kWidestMaximum), valid_when<service_or_administrator_access>);
}

template <const Totalizer& t>
constexpr Variable inventory_overflow(Text name, LONG index) {
    return device_parameter(of(t, name), index,
                            u"|en|OVERFL. INVENT.|de|ÜBERL. INVENTAR|fr|DEPASS. INVENT.|it|SUPER. INVENT.",
                            kContained | kDynamic, kReadWriteIfAdministrator, floating(), unit(u"|en|E7 kg"), u"7.0f",
                            range(kWidestMinimum, kWidestMaximum), valid_when<service_or_administrator_access>);
}

template <const Totalizer& t>
constexpr Variable administrator_inventory(Text name, LONG index) {
    return device_parameter(of(t, name), index, u"|en|INVENTORY", kContained | kDynamic, kReadWriteIfUnlocked,
                            floating(), unit(u"|en|kg"), u"7.6f", range(kWidestMinimum, kWidestMaximum),
                            valid_when<administrator_access>);
}

// ---- The parameters of both totalizers

constexpr Validity kEitherAssigned = valid_when<value(u"TOTASSIGN1") != 0 || value(u"TOTASSIGN2") != 0>;

// ---- The table: totalizer 1, totalizer 2

constexpr auto kTotalizerVariables = std::array{
    assignment<kTotalizer1>(u"TOTASSIGN1", 1892),
    assignment<kTotalizer2>(u"TOTASSIGN2", 2148),
    sum<kTotalizer1>(u"TOTSUM1", 1902),
    sum<kTotalizer2>(u"TOTSUM2", 2158),
    overflow<kTotalizer1>(u"TOTOVERFLOW1", 1903, u"post_read_TOTOVERFLOW1"),
    overflow<kTotalizer2>(u"TOTOVERFLOW2", 2159, u"post_read_TOTOVERFLOW2"),
    administrator_sum<kTotalizer1>(u"TOTSUMTOT1", 1904),
    administrator_sum<kTotalizer2>(u"TOTSUMTOT2", 2160),
    unit_of<kTotalizer1, kCountsMass>(u"TOTUNITMASS1", 1893, 5, kMassUnitEntries),
    unit_of<kTotalizer2, kCountsMass>(u"TOTUNITMASS2", 2149, 5, kMassUnitEntries),
    unit_of<kTotalizer1, kCountsVolume>(u"TOTUNITVOL1", 1894, 20, kVolumeUnitEntries),
    unit_of<kTotalizer2, kCountsVolume>(u"TOTUNITVOL2", 2150, 20, kVolumeUnitEntries),
    unit_of<kTotalizer1, kCountsCorrectedVolume>(u"TOTUNITSTDVOL1", 1895, 3, kCorrectedVolumeUnitEntries),
    unit_of<kTotalizer2, kCountsCorrectedVolume>(u"TOTUNITSTDVOL2", 2151, 3, kCorrectedVolumeUnitEntries),
    mode<kTotalizer1>(u"TOTMODE1", 1896),
    mode<kTotalizer2>(u"TOTMODE2", 2152),
    reset<kTotalizer1>(u"TOTRST1", 1899),
    reset<kTotalizer2>(u"TOTRST2", 2155),
    inventory<kTotalizer1>(u"TOTSUMINVENT1", 1912),
    inventory<kTotalizer2>(u"TOTSUMINVENT2", 2168),
    inventory_overflow<kTotalizer1>(u"TOTOVERFLOWINVENT1", 1913),
    inventory_overflow<kTotalizer2>(u"TOTOVERFLOWINVENT2", 2169),
    administrator_inventory<kTotalizer1>(u"TOTSUMINVENTTOT1", 1914),
    administrator_inventory<kTotalizer2>(u"TOTSUMINVENTTOT2", 2170),

    // Both totalizers
    device_parameter(u"TOTALLRST", 1900,
                     u"|en|RESET ALL TOTAL.|de|RESET ALLE ZÄHL|fr|RAZ TOUS TOTAL.|it|AZZERA TUTTI TOT",
                     kContained, kReadWriteIfUnlocked, enumerated(1, 1, kNoYes), kNoUnit, kNoFormat, kNoRange,
                     kEitherAssigned),
    device_parameter(u"TOTALLFAILSAFEMODE", 1898,
                     u"|en|FAILSAFE ALL TOT|de|FEHLERV.ALLE ZÄ.|fr|MODE DEF.TOTAL.|it|MODO SIC.TOTALIZ", kContained,
                     kReadWriteIfUnlocked, enumerated(1, 2, kFailsafeModes), kNoUnit, kNoFormat, kNoRange,
                     kEitherAssigned),
};

}  // namespace

QX_DEFINE_BLOCK(totalizer_block, ImageId::TotalizerVariables, kTotalizerVariables)

}  // namespace qx::variables
