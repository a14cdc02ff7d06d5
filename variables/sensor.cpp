// The sensor block (SENSCORIOLISPARA...), catalog positions 291 to 341:
// calibration factor and zero point, nominal diameter, the coefficients of the
// flow and density measurement, excitation and regulator settings, and the
// temperature limits of measuring and carrier tube. Every row is a device
// parameter of family 1, class contained, labels exactly as the device passes them.
#include <array>
#include <cstddef>
#include <utility>

#include "variables/blocks.h"
#include "variables/vocabulary.h"

namespace qx::variables {
namespace {

// ---- Nominal diameter, in millimetre and in inch designations

enum class Offered { Always, ToAdministrator };

// One diameter with both of its designations side by side, so that the millimetre and the inch
// enumeration come from the same row and cannot drift apart in value or access level. The pointers
// to members given to entries_in choose which of the two texts is used.
struct NominalDiameter {
    // The number of the enumeration entry. Both lists use it unchanged: 11 stands for DN25 in one
    // and for 1" in the other, so changing the length unit changes the text but not the meaning of
    // a stored number.
    LONG value;
    // Text for the list that is valid while SYSUNITNOMINALDIAMETER is 0. It is reached only
    // through the pointer to member given to entries_in.
    Text millimetre;
    // Text for the list that is valid while SYSUNITNOMINALDIAMETER is 1. It must name the same
    // size as the millimetre text of its row, because nothing in the code compares the two.
    Text inch;
    // Read at compile time by the function offered, which uses it to decide whether the entry goes
    // into the list directly or behind the administrator condition. It applies to both
    // designations alike.
    Offered offered;
};

// Sixteen rows are offered at every access level and ten to the administrator only. The rows stand
// in ascending value order and the lists built from them keep that order. Values are read from the
// rows and not derived from the position, although the two agree here from 0 to 25. A row added
// here reaches both lists without further edits, as the count and the index sequence follow the
// table.
constexpr NominalDiameter kNominalDiameters[] = {
    {0, u"|en|DN01", u"|en|1/24\"", Offered::Always},
    {1, u"|en|DN02", u"|en|1/12\"", Offered::Always},
    {2, u"|en|DN03", u"|en|1/8\"", Offered::ToAdministrator},
    {3, u"|en|DN3.5", u"|en|9/64\"", Offered::ToAdministrator},
    {4, u"|en|DN04", u"|en|5/32\"", Offered::Always},
    {5, u"|en|DN06", u"|en|1/4\"", Offered::ToAdministrator},
    {6, u"|en|DN08", u"|en|5/16\"", Offered::Always},
    {7, u"|en|DN10", u"|en|3/8\"", Offered::ToAdministrator},
    {8, u"|en|DN15", u"|en|1/2\"", Offered::Always},
    {9, u"|en|DN15 FB", u"|en|1/2\" FB", Offered::Always},
    {10, u"|en|DN20", u"|en|3/4\"", Offered::ToAdministrator},
    {11, u"|en|DN25", u"|en|1\"", Offered::Always},
    {12, u"|en|DN25 FB", u"|en|1\" FB", Offered::Always},
    {13, u"|en|DN32", u"|en|1 1/4\"", Offered::ToAdministrator},
    {14, u"|en|DN40", u"|en|1 1/2\"", Offered::Always},
    {15, u"|en|DN40 FB", u"|en|1 1/2\" FB", Offered::Always},
    {16, u"|en|DN50", u"|en|2\"", Offered::Always},
    {17, u"|en|DN50 FB", u"|en|2\" FB", Offered::Always},
    {18, u"|en|DN65", u"|en|2 1/2\"", Offered::ToAdministrator},
    {19, u"|en|DN80", u"|en|3\"", Offered::Always},
    {20, u"|en|DN100", u"|en|4\"", Offered::Always},
    {21, u"|en|DN125", u"|en|5\"", Offered::ToAdministrator},
    {22, u"|en|DN150", u"|en|6\"", Offered::Always},
    {23, u"|en|DN200", u"|en|8\"", Offered::ToAdministrator},
    {24, u"|en|DN250", u"|en|10\"", Offered::Always},
    {25, u"|en|DN300", u"|en|12\"", Offered::ToAdministrator},
};

// Taken from the table, at present 26. It sizes DiameterEntries as well as the arrays returned by
// offered, so neither can fall out of step with the rows.
constexpr std::size_t kDiameterCount = std::size(kNominalDiameters);
constexpr auto kEachDiameter = std::make_index_sequence<kDiameterCount>{};

// One entry per diameter, each in a group of its own, so that an entry offered
// to the administrator can be tested on its own.
struct DiameterEntries {
    // The second dimension of 1 is what makes each[I] an array that can be handed to when, while
    // each[I][0] is the plain entry. A flat array of entries would offer only single items and no
    // group per diameter.
    EnumItem each[kDiameterCount][1];
};

// The designation has to be named explicitly at the call, while the indices are deduced from the
// argument. One template therefore serves both columns of the table.
template <Text NominalDiameter::*designation, std::size_t... I>
constexpr DiameterEntries entries_in(std::index_sequence<I...>) {
    // The pack expands to one braced row per diameter: the outer braces are for the struct, the
    // next for the member each, the innermost for the group of one. For I = 11 and the inch column
    // the row becomes {EnumItem{11, 1"}}.
    return {{{EnumItem{kNominalDiameters[I].value, kNominalDiameters[I].*designation}}...}};
}

// The enumeration in value order; the access level is read once for each
// entry offered to the administrator only.
template <std::size_t... I>
constexpr std::array<EnumItem, kDiameterCount> offered(const DiameterEntries& entries, std::index_sequence<I...>) {
    // Each index yields exactly one element, so the result has kDiameterCount elements in table
    // order. Index 0 (DN01) is copied as a plain entry; index 2 (DN03) becomes a conditional
    // element made from the group each[2]. The entries come in by reference, so a group handed to
    // when is the one in the caller's object and not one in a temporary copy.
    return {(kNominalDiameters[I].offered == Offered::Always ? entries.each[I][0]
                                                              : when<administrator_access>(entries.each[I]))...};
}

// Kept as a named constant at namespace scope instead of a temporary inside the call of offered,
// so that the groups passed to when lie in static storage and last as long as the program. It has
// to be defined before the list built from it.
constexpr DiameterEntries kMillimetreEntries = entries_in<&NominalDiameter::millimetre>(kEachDiameter);
// The inch counterpart, with the same values and the same grouping; only the pointer to member
// differs. It needs static storage for the same reason.
constexpr DiameterEntries kInchEntries = entries_in<&NominalDiameter::inch>(kEachDiameter);
// The list used by the row SENSCORIOLISPARANOMINALDIAMETERMM. That row gives 127 as the upper
// bound of the enumeration, so the bound is not the last listed value, 25.
constexpr auto kMillimetreDiameters = offered(kMillimetreEntries, kEachDiameter);
// The list used by the row SENSCORIOLISPARANOMINALDIAMETERINCH. The administrator-only entries are
// the same ten as in the millimetre list, since both read the same column of the table.
constexpr auto kInchDiameters = offered(kInchEntries, kEachDiameter);

// Shared by the millimetre and the inch row. The label does not tell them apart; their validity
// does, one needing SYSUNITNOMINALDIAMETER equal to 0 and the other equal to 1, so the two are not
// valid together.
constexpr Text kNominalDiameter = u"|en|NOMINAL DIAMETER|de|NENNWEITE|fr|DIAMETRE NOMINAL|it|DIAMETRO NOMIN.";

// ---- Recurring patterns: float, format "7.6f"; the row gives name, parameter
// index, label, unit and range

constexpr Handling kReadWriteIfServiceOrAdministrator = read_write_if<service_or_administrator_access>;

// A calibration value: always valid, writable under service or administrator access.
constexpr Variable calibration_value(Text name, LONG index, Text label, Unit unit, Range limits) {
    // Used for the K-factor and for C0 to C5. Because the validity has no condition, the value can
    // be seen without service or administrator access and only the handling restricts writing. The
    // zero point is written out in the table instead, as it is writable when unlocked and so fits
    // none of these patterns.
    return device_parameter(name, index, label, kContained, kReadWriteIfServiceOrAdministrator, floating(), unit,
                            u"7.6f", limits, kAlwaysValid);
}

// A factory value: always valid, writable under administrator access.
constexpr Variable factory_value(Text name, LONG index, Text label, Unit unit, Range limits) {
    // Used for KM, KM2, KT, KD1 and KD2 and for the four temperature limits. It differs from
    // calibration_value only in the handling: service access alone is not enough to write here.
    return device_parameter(name, index, label, kContained, kReadWriteIfAdministrator, floating(), unit, u"7.6f",
                            limits, kAlwaysValid);
}

// A setting of the measuring model, the excitation or a regulator: valid under
// administrator access, writable when unlocked.
constexpr Variable administrator_setting(Text name, LONG index, Text label, Unit unit, Range limits) {
    // Here the access level sits in the validity and not in the handling, the reverse of
    // factory_value. Without administrator access the row is not valid at all; with it, writing
    // still depends on the unlocked state. Moving a row between the two patterns therefore changes
    // who can see it as well as who can write it.
    return device_parameter(name, index, label, kContained, kReadWriteIfUnlocked, floating(), unit, u"7.6f", limits,
                            valid_when<administrator_access>);
}

// A stored copy of a density coefficient: valid under service or administrator
// access, writable under administrator access.
constexpr Variable stored_copy(Text name, LONG index, Text label, Unit unit, Range limits) {
    // Two different levels apply: service access makes the row valid, but only administrator
    // access makes it writable. The six rows mirror C0 to C5 and repeat their units, for example
    // e9 for both C1 and C1 Orig.; a unit changed in one place has to be changed in the other, or
    // the two numbers can no longer be compared.
    return device_parameter(name, index, label, kContained, kReadWriteIfAdministrator, floating(), unit, u"7.6f",
                            limits, valid_when<service_or_administrator_access>);
}

// ---- The table

constexpr auto kSensorVariables = std::array{
    calibration_value(u"SENSCORIOLISPARACALFACTOR", 11374, u"|en|K-FACTOR", kEmptyEnglishUnit, range(0, kWidestMaximum)),
    device_parameter(u"SENSCORIOLISPARAZEROPOINT", 11407, u"|en|ZEROPOINT|de|NULLPUNKT|fr|ZERO|it|PUNTO DI ZERO",
                     kContained, kReadWriteIfUnlocked, floating(), kEmptyEnglishUnit, u"7.6f",
                     range(kWidestMinimum, kWidestMaximum), kAlwaysValid),
    device_parameter(u"SENSCORIOLISPARANOMINALDIAMETERMM", 11388, kNominalDiameter, kContained,
                     kReadWriteIfServiceOrAdministrator, enumerated(1, 127, kMillimetreDiameters), kNoUnit, kNoFormat,
                     kNoRange, valid_when<value(u"SYSUNITNOMINALDIAMETER") == 0>),
    device_parameter(u"SENSCORIOLISPARANOMINALDIAMETERINCH", 11389, kNominalDiameter, kContained,
                     kReadWriteIfServiceOrAdministrator, enumerated(1, 127, kInchDiameters), kNoUnit, kNoFormat,
                     kNoRange, valid_when<value(u"SYSUNITNOMINALDIAMETER") == 1>),
    administrator_setting(u"SENSCORIOLISPARASENSORTYPE", 11399,
                          u"|en|SENSOR TYPE|de|SENSOR TYPE|fr|SENSOR TYPE|it|SENSOR TYPE", kEmptyEnglishUnit,
                          range(0, kWidestMaximum)),
    factory_value(u"SENSCORIOLISPARAKM", 11384, u"|en|KM", unit(u"|en|e-6"), range(kWidestMinimum, kWidestMaximum)),
    factory_value(u"SENSCORIOLISPARAKM2", 11385, u"|en|KM2", unit(u"|en|e-9"), range(kWidestMinimum, kWidestMaximum)),
    factory_value(u"SENSCORIOLISPARAKT", 11387, u"|en|KT", unit(u"|en|e-6"), range(kWidestMinimum, kWidestMaximum)),
    factory_value(u"SENSCORIOLISPARAKD1", 11382, u"|en|KD1", unit(u"|en|e-6"), range(kWidestMinimum, kWidestMaximum)),
    factory_value(u"SENSCORIOLISPARAKD2", 11383, u"|en|KD2", unit(u"|en|e-9"), range(kWidestMinimum, kWidestMaximum)),
    administrator_setting(u"SENSCORIOLISPARAEPSILON", 11376, u"|en|EPSILON|de|EPSILON|fr|EPSILON|it|EPSILON",
                          kEmptyEnglishUnit, range(kWidestMinimum, kWidestMaximum)),
    administrator_setting(u"SENSCORIOLISPARADI", 11375, u"|en|DI", unit(u"|en|e-3"), range(kWidestMinimum, kWidestMaximum)),
    administrator_setting(u"SENSCORIOLISPARARELOW", 11398, u"|en|RE LOW|de|RE LOW|fr|RE LOW|it|RE LOW",
                          kEmptyEnglishUnit, range(kWidestMinimum, kWidestMaximum)),
    administrator_setting(u"SENSCORIOLISPARAREHIGH", 11397, u"|en|RE HIGH|de|RE HIGH|fr|RE HIGH|it|RE HIGH",
                          unit(u"|en|e3"), range(kWidestMinimum, kWidestMaximum)),
    administrator_setting(u"SENSCORIOLISPARANR", 11391, u"|en|NR|de|NR|fr|NR|it|NR", kEmptyEnglishUnit,
                          range(kWidestMinimum, kWidestMaximum)),
    administrator_setting(u"SENSCORIOLISPARAA0", 11364, u"|en|A0", kEmptyEnglishUnit, range(kWidestMinimum, kWidestMaximum)),
    administrator_setting(u"SENSCORIOLISPARAA1", 11365, u"|en|A1", unit(u"|en|e3"), range(kWidestMinimum, kWidestMaximum)),
    administrator_setting(u"SENSCORIOLISPARAA3", 11366, u"|en|A3", kEmptyEnglishUnit, range(kWidestMinimum, kWidestMaximum)),
    administrator_setting(u"SENSCORIOLISPARAA4", 11367, u"|en|A4", unit(u"|en|e-6"), range(kWidestMinimum, kWidestMaximum)),
    administrator_setting(u"SENSCORIOLISPARAK1", 11381, u"|en|K1", unit(u"|en|e-6"), range(kWidestMinimum, kWidestMaximum)),
    calibration_value(u"SENSCORIOLISPARAC0", 11368, u"|en|C0", kEmptyEnglishUnit, range(kWidestMinimum, kWidestMaximum)),
    calibration_value(u"SENSCORIOLISPARAC1", 11369, u"|en|C1", unit(u"|en|e9"), range(kWidestMinimum, kWidestMaximum)),
    calibration_value(u"SENSCORIOLISPARAC2", 11370, u"|en|C2", unit(u"|en|e6"), range(kWidestMinimum, kWidestMaximum)),
    calibration_value(u"SENSCORIOLISPARAC3", 11371, u"|en|C3", unit(u"|en|e6"), range(kWidestMinimum, kWidestMaximum)),
    calibration_value(u"SENSCORIOLISPARAC4", 11372, u"|en|C4", unit(u"|en|e15"), range(kWidestMinimum, kWidestMaximum)),
    calibration_value(u"SENSCORIOLISPARAC5", 11373, u"|en|C5", unit(u"|en|e-3"), range(kWidestMinimum, kWidestMaximum)),
    administrator_setting(u"SENSCORIOLISPARAFMIN", 11378, u"|en|MIN. FREQ|de|MIN. FREQ|fr|MIN. FREQ|it|MIN. FREQ",
                          unit(u"|en|Hz"), range(0, kWidestMaximum)),
    administrator_setting(u"SENSCORIOLISPARAFMAX", 11377, u"|en|MAX. FREQ|de|MAX. FREQ|fr|MAX. FREQ|it|MAX. FREQ",
                          unit(u"|en|Hz"), range(0, kWidestMaximum)),
    administrator_setting(u"SENSCORIOLISPARAFSTEP", 11379, u"|en|FREQ. STEP|de|FREQ. STEP|fr|FREQ. STEP|it|FREQ. STEP",
                          unit(u"|en|Hz"), range(0, kWidestMaximum)),
    administrator_setting(u"SENSCORIOLISPARAMAXIEXCITE", 11380,
                          u"|en|MAX I EXCITE|de|MAX I EXCITE|fr|MAX I EXCITE|it|MAX I EXCITE", kEmptyEnglishUnit,
                          range(kWidestMinimum, kWidestMaximum)),
    administrator_setting(u"SENSCORIOLISPARAXEXCITESET", 11406,
                          u"|en|X EXCITE SET|de|X EXCITE SET|fr|X EXCITE SET|it|X EXCITE SET", unit(u"|en|e-6"),
                          range(kWidestMinimum, kWidestMaximum)),
    administrator_setting(u"SENSCORIOLISPARAKSENS", 11386, u"|en|K SENS|de|K SENS|fr|K SENS|it|K SENS",
                          kEmptyEnglishUnit, range(kWidestMinimum, kWidestMaximum)),
    administrator_setting(u"SENSCORIOLISPARAUOSCSET", 11404,
                          u"|en|U OSC. SET|de|U OSC. SET|fr|U OSC. SET|it|U OSC. SET", kEmptyEnglishUnit,
                          range(kWidestMinimum, kWidestMaximum)),
    administrator_setting(u"SENSCORIOLISPARAWSET", 11405, u"|en|W SET|de|W SET|fr|W SET|it|W SET", kEmptyEnglishUnit,
                          range(kWidestMinimum, kWidestMaximum)),
    administrator_setting(u"SENSCORIOLISPARATESTSIGAMPLITUDE", 11402,
                          u"|en|TEST.SIG.AMP|de|TEST.SIG.AMP|fr|TEST.SIG.AMP|it|TEST.SIG.AMP", kEmptyEnglishUnit,
                          range(kWidestMinimum, kWidestMaximum)),
    administrator_setting(u"SENSCORIOLISPARATESTSIGFREQUENCY", 11403,
                          u"|en|TEST.SIG.FREQ|de|TEST.SIG.FREQ|fr|TEST.SIG.FREQ|it|TEST.SIG.FREQ", kEmptyEnglishUnit,
                          range(kWidestMinimum, kWidestMaximum)),
    administrator_setting(u"SENSCORIOLISPARAREGULATORFREQGAIN", 11395,
                          u"|en|FREQ.REG.GAIN|de|FREQ.REG.GAIN|fr|FREQ.REG.GAIN|it|FREQ.REG.GAIN", kEmptyEnglishUnit,
                          range(kWidestMinimum, kWidestMaximum)),
    administrator_setting(u"SENSCORIOLISPARAREGULATORFREQTIMECONST", 11396,
                          u"|en|FREQ.REG.TCONST|de|FREQ.REG.TCONST|fr|FREQ.REG.TCONST|it|FREQ.REG.TCONST",
                          kEmptyEnglishUnit, range(kWidestMinimum, kWidestMaximum)),
    // The device passes this label with German first.
    administrator_setting(u"SENSCORIOLISPARAREGULATORAMPLGAIN", 11393,
                          u"|de|AMP.REG.GAIN|fr|AMP.REG.GAIN|it|AMP.REG.GAIN|en|AMP.REG.GAIN", kEmptyEnglishUnit,
                          range(kWidestMinimum, kWidestMaximum)),
    administrator_setting(u"SENSCORIOLISPARAREGULATORAMPLTIMECONST", 11394,
                          u"|en|AMP.REG.TCONST|de|AMP.REG.TCONST|fr|AMP.REG.TCONST|it|AMP.REG.TCONST",
                          kEmptyEnglishUnit, range(kWidestMinimum, kWidestMaximum)),
    administrator_setting(u"SENSCORIOLISPARASYMREGGAIN", 11401,
                          u"|en|SYM.REG.GAIN|de|SYM.REG.GAIN|fr|SYM.REG.GAIN|it|SYM.REG.GAIN", kEmptyEnglishUnit,
                          range(kWidestMinimum, kWidestMaximum)),
    factory_value(u"SENSCORIOLISPARAMINTEMPMEAS", 11408,
                  u"|en|MIN.TEMP MEAS.|de|MIN.TEMP MEAS.|fr|MIN.TEMP MEAS.|it|MIN.TEMP MEAS.",
                  unit_by(kTemperatureUnit), range(kWidestMinimum, kWidestMaximum)),
    factory_value(u"SENSCORIOLISPARAMAXTEMPMEAS", 11409,
                  u"|en|MAX.TEMP MEAS.|de|MAX.TEMP MESSROHR|fr|MAX.TEMP MEAS.|it|MAX.TEMP MEAS.",
                  unit_by(kTemperatureUnit), range(kWidestMinimum, kWidestMaximum)),
    factory_value(u"SENSCORIOLISPARAMINTEMPCARR", 11410,
                  u"|en|MIN.TEMP CARR.|de|MIN.TEMP TRÄGER|fr|MIN.TEMP CARR.|it|MIN.TEMP CARR.",
                  unit_by(kTemperatureUnit), range(kWidestMinimum, kWidestMaximum)),
    factory_value(u"SENSCORIOLISPARAMAXTEMPCARR", 11411,
                  u"|en|MAX.TEMP CARR.|de|MAX.TEMP TRÄGER|fr|MAX.TEMP CARR.|it|MAX.TEMP CARR.",
                  unit_by(kTemperatureUnit), range(kWidestMinimum, kWidestMaximum)),
    stored_copy(u"SENSCORIOLISPARAC0ORIG", 11412, u"|en|C0 Orig.", kEmptyEnglishUnit, range(kWidestMinimum, kWidestMaximum)),
    stored_copy(u"SENSCORIOLISPARAC1ORIG", 11413, u"|en|C1 Orig.", unit(u"|en|e9"), range(kWidestMinimum, kWidestMaximum)),
    stored_copy(u"SENSCORIOLISPARAC2ORIG", 11414, u"|en|C2 Orig.", unit(u"|en|e6"), range(kWidestMinimum, kWidestMaximum)),
    stored_copy(u"SENSCORIOLISPARAC3ORIG", 11415, u"|en|C3 Orig.", unit(u"|en|e6"), range(kWidestMinimum, kWidestMaximum)),
    stored_copy(u"SENSCORIOLISPARAC4ORIG", 11416, u"|en|C4 Orig.", unit(u"|en|e15"), range(kWidestMinimum, kWidestMaximum)),
    stored_copy(u"SENSCORIOLISPARAC5ORIG", 11417, u"|en|C5 Orig.", unit(u"|en|e-3"), range(kWidestMinimum, kWidestMaximum)),
};

}  // namespace

// The table has internal linkage, so this line is where it is handed on, under its image
// identifier. Its 51 rows match catalog positions 291 to 341, from the K-factor to C5 Orig., so
// the order of the rows matters: inserting, removing or moving one shifts the positions of those
// after it.
QX_DEFINE_BLOCK(sensor_block, ImageId::SensorVariables, kSensorVariables)

}  // namespace qx::variables
