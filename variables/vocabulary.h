// The vocabulary the device-parameter blocks share: the handling forms built
// on the access terms, the row builder of the parameter tables, display-line
// terms, the quantity unit texts with the rule that picks one, the unit names
// of the totalizers, and the system reset.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <utility>

#include "common/expression.h"
#include "common/terms.h"
#include "variables/record.h"

namespace qx::variables {

// ---- Handling forms

inline constexpr Handling kReadWriteIfUnlocked = read_write_if<unlocked>;
inline constexpr Handling kReadWriteIfAdministrator = read_write_if<administrator_access>;

// ---- Rows of the device-parameter tables
//
// The tables of device parameters share their columns: name, parameter index,
// label, class, handling, type, unit, format, range, validity. A row names
// every column, an empty one by its constant below.

// The Range column: minimum, maximum and, where the row gives one, the scaling
// factor set after them.
struct Range {
    Limit min{};
    Limit max{};
    std::optional<double> scaling{};

    constexpr Range scaled(double factor) const { return {min, max, factor}; }
};

constexpr Range range(Limit low, Limit high) { return {low, high}; }

inline constexpr Unit kNoUnit{};
inline constexpr Text kNoFormat{};
inline constexpr Range kNoRange{};
// "|en|" with an empty English part.
inline constexpr Unit kEmptyEnglishUnit = unit(u"|en|");

// One row; `format` is both the display and the edit format. Only float and
// integer types take a format and a range.
constexpr Variable device_parameter(Text name, LONG index, Text label, Classes classes, Handling handling, Type type,
                                    Unit unit, Text format, Range limits, Validity validity) {
    const bool arithmetic =
        type.code == TypeCode::Float || type.code == TypeCode::Integer || type.code == TypeCode::Unsigned;
    if (!arithmetic && (!format.empty() || limits.min.form != Limit::None || limits.max.form != Limit::None ||
                        limits.scaling))
        throw "only a float or an integer has a format and a range";
    Type t = type.range(limits.min, limits.max);
    if (!format.empty()) t = t.format(format);
    t.scaling = limits.scaling;
    return {.name = name,
            .parameter = index,
            .validity = validity,
            .classes = classes,
            .label = label,
            .handling = handling,
            .unit = unit,
            .type = t};
}

// ---- Texts of several blocks

inline constexpr Text kOff = u"|en|OFF|de|AUS|fr|ARRET|it|INATTIVO";
inline constexpr Text kOn = u"|en|ON|de|EIN|fr|MARCHE|it|ATTIVO";
inline constexpr EnumItem kOffOn[] = {
    {0, kOff},
    {1, kOn},
};

// The measured quantities, as assignments and labels name them.
inline constexpr Text kMassFlow = u"|en|MASS FLOW|de|MASSEFLUSS|fr|DEBIT MASSIQUE|it|PORTATA MASSICA";
inline constexpr Text kVolumeFlow = u"|en|VOLUME FLOW|de|VOLUMENFLUSS|fr|DEBIT VOLUMIQUE|it|PORTATA VOLUMETR";
inline constexpr Text kCorrectedVolumeFlow =
    u"|en|COR. VOLUME FLOW|de|NORMVOLUMENFLUSS|fr|DEBIT VOLUME STD|it|PORTATA VOL.STD.";
inline constexpr Text kDensity = u"|en|DENSITY|de|DICHTE|fr|DENSITE|it|DENSITA";
inline constexpr Text kReferenceDensity = u"|en|REF. DENSITY|de|NORMDICHTE|fr|DENSITE NORMEE|it|DENSITA RIFERIM.";
inline constexpr Text kTemperature = u"|en|TEMPERATURE|de|TEMPERATUR|fr|TEMPERATURE|it|TEMPERATURA";
inline constexpr Text kOscillationFrequency = u"|en|OSCILL. FREQ.|de|SCHWINGFREQUENZ|fr|OSCILL. FREQ.|it|FREQ. OSCILLAZ.";
inline constexpr Text kExciterCurrent = u"|en|EXCITER CURR.|de|ERREGERSTROM|fr|EXCITER CURR.|it|CORR. ECCITAZ.";

// The function blocks of the inputs and outputs.
inline constexpr Text kCurrentOutput = u"|en|CURRENT OUTPUT|de|STROMAUSGANG|fr|SORTIE COURANT|it|USCITA CORRENTE";
inline constexpr Text kPulseFrequencyOutput = u"|en|PULS/FREQ.OUT.|de|IMP/FREQ.AUSG.|fr|SORT.PULS/FREQ|it|USCITA IMP/FREQ";
inline constexpr Text kStatusInput = u"|en|STATUS INPUT|de|STATUSEINGANG|fr|ENTREE AUX.|it|INGRESSO STATO";

// ---- Display-line terms: a 100 % value is offered while a display line shows
// its quantity in percent or as a bar graph (HMIASSIGNLINE, HMIASSIGNLINE2)

inline constexpr auto mass_flow_percent_shown =
    value(u"HMIASSIGNLINE") == 2 || value(u"HMIASSIGNLINE2") == 2 || value(u"HMIASSIGNLINE2") == 11;
inline constexpr auto volume_flow_percent_shown =
    value(u"HMIASSIGNLINE") == 4 || value(u"HMIASSIGNLINE2") == 4 || value(u"HMIASSIGNLINE2") == 12;
inline constexpr auto corrected_volume_flow_percent_shown =
    value(u"HMIASSIGNLINE") == 36 || value(u"HMIASSIGNLINE2") == 36;

inline constexpr Text kHundredPercentValue = u"|en|100%-VALUE|de|100%-WERT|fr|VALEUR 100%|it|VALORE 100%";

// ---- The widest limits: -1E+21 .. 1E+21, which the tables give to measured
// and computed values that have no bounds of their own (finite numbers the
// host receives as they are, not infinities)

inline constexpr Limit kWidestMinimum = -1e21;
inline constexpr Limit kWidestMaximum = 1e21;

// ---- Quantity unit texts, by the value of the quantity's unit variable

// SYSUNITMASSFLOW
inline constexpr Case<Text> kMassFlowUnits[] = {
    {0, u"|en|g/s"}, {1, u"|en|g/m"}, {2, u"|en|g/h"}, {3, u"|en|g/d"},
    {4, u"|en|kg/s"}, {5, u"|en|kg/m"}, {6, u"|en|kg/h"}, {7, u"|en|kg/d"},
    {8, u"|en|t/s"}, {9, u"|en|t/m"}, {10, u"|en|t/h"}, {11, u"|en|t/d"},
    {12, u"|en|oz/s (US)"}, {13, u"|en|oz/m (US)"}, {14, u"|en|oz/h (US)"}, {15, u"|en|oz/d (US)"},
    {16, u"|en|lb/s"}, {17, u"|en|lb/m"}, {18, u"|en|lb/h"}, {19, u"|en|lb/d"},
    {20, u"|en|ton/s"}, {21, u"|en|ton/m"}, {22, u"|en|ton/h"}, {23, u"|en|ton/d"},
};

// SYSUNITVOLFLOW
inline constexpr Case<Text> kVolumeFlowUnits[] = {
    {0, u"|en|cm³/s"}, {1, u"|en|cm³/m"}, {2, u"|en|cm³/h"}, {3, u"|en|cm³/d"},
    {4, u"|en|dm³/s"}, {5, u"|en|dm³/m"}, {6, u"|en|dm³/h"}, {7, u"|en|dm³/d"},
    {8, u"|en|m³/s"}, {9, u"|en|m³/m"}, {10, u"|en|m³/h"}, {11, u"|en|m³/d"},
    {12, u"|en|ml/s"}, {13, u"|en|ml/m"}, {14, u"|en|ml/h"}, {15, u"|en|ml/d"},
    {16, u"|en|l/s"}, {17, u"|en|l/m"}, {18, u"|en|l/h"}, {19, u"|en|l/d"},
    {20, u"|en|hl/s"}, {21, u"|en|hl/m"}, {22, u"|en|hl/h"}, {23, u"|en|hl/d"},
    {24, u"|en|Ml/s MEGA"}, {25, u"|en|Ml/m MEGA"}, {26, u"|en|Ml/h MEGA"}, {27, u"|en|Ml/d MEGA"},
    {28, u"|en|cc/s"}, {29, u"|en|cc/m"}, {30, u"|en|cc/h"}, {31, u"|en|cc/d"},
    {32, u"|en|af/s"}, {33, u"|en|af/m"}, {34, u"|en|af/h"}, {35, u"|en|af/d"},
    {36, u"|en|ft³/s"}, {37, u"|en|ft³/m"}, {38, u"|en|ft³/h"}, {39, u"|en|ft³/d"},
    {40, u"|en|ozf/s"}, {41, u"|en|ozf/m"}, {42, u"|en|ozf/h"}, {43, u"|en|ozf/d"},
    {44, u"|en|US gal/s"}, {45, u"|en|US gal/m"}, {46, u"|en|US gal/h"}, {47, u"|en|US gal/d"},
    {48, u"|en|US Mgal/s"}, {49, u"|en|US Mgal/m"}, {50, u"|en|US Mgal/h"}, {51, u"|en|US Mgal/d"},
    {52, u"|en|US bbl/s NORM."}, {53, u"|en|US bbl/m NORM."}, {54, u"|en|US bbl/h NORM."}, {55, u"|en|US bbl/d NORM."},
    {56, u"|en|US bbl/s BEER"}, {57, u"|en|US bbl/m BEER"}, {58, u"|en|US bbl/h BEER"}, {59, u"|en|US bbl/d BEER"},
    {60, u"|en|US bbl/s PETR."}, {61, u"|en|US bbl/m PETR."}, {62, u"|en|US bbl/h PETR."}, {63, u"|en|US bbl/d PETR."},
    {64, u"|en|US bbl/s TANK"}, {65, u"|en|US bbl/m TANK"}, {66, u"|en|US bbl/h TANK"}, {67, u"|en|US bbl/d TANK"},
    {68, u"|en|imp.gal/s"}, {69, u"|en|imp.gal/m"}, {70, u"|en|imp.gal/h"}, {71, u"|en|imp.gal/d"},
    {72, u"|en|imp.Mgal/s"}, {73, u"|en|imp.Mgal/m"}, {74, u"|en|imp.Mgal/h"}, {75, u"|en|imp.Mgal/d"},
    {76, u"|en|imp.bbl/s BEER"}, {77, u"|en|imp.bbl/m BEER"}, {78, u"|en|imp.bbl/h BEER"}, {79, u"|en|imp.bbl/d BEER"},
    {80, u"|en|imp.bbl/s PETR."}, {81, u"|en|imp.bbl/m PETR."}, {82, u"|en|imp.bbl/h PETR."}, {83, u"|en|imp.bbl/d PETR."},
};

// SYSUNITSTDVOLFLOW
inline constexpr Case<Text> kCorrectedVolumeFlowUnits[] = {
    {0, u"|en|Nl/s"}, {1, u"|en|Nl/m"}, {2, u"|en|Nl/h"}, {3, u"|en|Nl/d"},
    {4, u"|en|Nm³/s"}, {5, u"|en|Nm³/m"}, {6, u"|en|Nm³/h"}, {7, u"|en|Nm³/d"},
    {8, u"|en|Sm³/s"}, {9, u"|en|Sm³/m"}, {10, u"|en|Sm³/h"}, {11, u"|en|Sm³/d"},
    {12, u"|en|Scf/s"}, {13, u"|en|Scf/m"}, {14, u"|en|Scf/h"}, {15, u"|en|Scf/d"},
};

// SYSUNITDENSITY
inline constexpr Case<Text> kDensityUnits[] = {
    {0, u"|en|g/cm³"}, {1, u"|en|g/cc"}, {2, u"|en|kg/dm³"}, {3, u"|en|kg/l"}, {4, u"|en|kg/m³"},
    {5, u"|en|SD4°C"}, {6, u"|en|SD15°C"}, {7, u"|en|SD20°C"}, {8, u"|en|SG4°C"}, {9, u"|en|SG15°C"},
    {10, u"|en|SG20°C"}, {11, u"|en|lb/ft³"}, {12, u"|en|lb/US gal"}, {13, u"|en|lb/US bbl NORM."},
    {14, u"|en|lb/US bbl BEER"}, {15, u"|en|lb/US bbl PETR."}, {16, u"|en|lb/US bbl TANK"},
    {17, u"|en|lb/imp.gal"}, {18, u"|en|lb/imp.bbl BEER"}, {19, u"|en|lb/imp.bbl PETR."},
};

// SYSUNITSTDDENSITY
inline constexpr Case<Text> kReferenceDensityUnits[] = {
    {0, u"|en|g/Scc"}, {1, u"|en|kg/Nl"}, {2, u"|en|kg/Nm³"}, {3, u"|en|kg/Sm³"}, {4, u"|en|lb/Scf"},
};

// SYSUNITTEMPERATURE
inline constexpr Case<Text> kTemperatureUnits[] = {
    {0, u"|en|°C"}, {1, u"|en|K"}, {2, u"|en|°F"}, {3, u"|en|R"},
};

// A unit variable's entries: each unit text, as the description of its value.
template <std::size_t N>
constexpr std::array<EnumItem, N> entries_from(const Case<Text> (&texts)[N]) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<EnumItem, N>{EnumItem{static_cast<LONG>(texts[I].value), texts[I].result}...};
    }(std::make_index_sequence<N>{});
}

// ---- Quantity unit rule

// The unit text of a quantity: a SELECT over its unit variable, behind the
// quantity's gate where it has one (a closed gate gives one blank).
inline constexpr UnitChoice kClosedGate = fixed_unit(u" ");

inline constexpr UnitChoice kMassFlowUnit = unit_text_by(u"SYSUNITMASSFLOW", kMassFlowUnits);
inline constexpr UnitChoice kVolumeFlowUnitTexts = unit_text_by(u"SYSUNITVOLFLOW", kVolumeFlowUnits);
inline constexpr UnitChoice kVolumeFlowUnit = gated_unit<volume_flow_condition>(kVolumeFlowUnitTexts, &kClosedGate);
inline constexpr UnitChoice kCorrectedVolumeFlowUnitTexts =
    unit_text_by(u"SYSUNITSTDVOLFLOW", kCorrectedVolumeFlowUnits);
inline constexpr UnitChoice kCorrectedVolumeFlowUnit =
    gated_unit<corrected_volume_condition>(kCorrectedVolumeFlowUnitTexts, &kClosedGate);
inline constexpr UnitChoice kDensityUnit = unit_text_by(u"SYSUNITDENSITY", kDensityUnits);
inline constexpr UnitChoice kReferenceDensityUnitTexts = unit_text_by(u"SYSUNITSTDDENSITY", kReferenceDensityUnits);
inline constexpr UnitChoice kReferenceDensityUnit =
    gated_unit<corrected_volume_condition>(kReferenceDensityUnitTexts, &kClosedGate);
inline constexpr UnitChoice kTemperatureUnit = unit_text_by(u"SYSUNITTEMPERATURE", kTemperatureUnits);
inline constexpr UnitChoice kOscillationFrequencyUnit = fixed_unit(u"Hz");
inline constexpr UnitChoice kExciterCurrentUnit = fixed_unit(u"mA");

// ---- Unit names of the totalizers, by the value of their unit variables
//
// The lists of SYSUNITMASS, SYSUNITVOL and SYSUNITSTDVOL, which the totalizer
// unit variables repeat: plain, and in the overflow form, in 10 to the 7th of
// the unit.

inline constexpr Case<Text> kMassUnits[] = {
    {0, u"|en|g"}, {1, u"|en|kg"}, {2, u"|en|t"}, {3, u"|en|oz (US)"}, {4, u"|en|lb"}, {5, u"|en|ton"},
};
inline constexpr Case<Text> kVolumeUnits[] = {
    {0, u"|en|cm³"}, {1, u"|en|dm³"}, {2, u"|en|m³"}, {3, u"|en|ml"}, {4, u"|en|l"},
    {5, u"|en|hl"}, {6, u"|en|Ml MEGA"}, {7, u"|en|cc"}, {8, u"|en|af"}, {9, u"|en|ft³"},
    {10, u"|en|ozf"}, {11, u"|en|US gal"}, {12, u"|en|US Mgal"}, {13, u"|en|US bbl NORM.FL."},
    {14, u"|en|US bbl BEER"}, {15, u"|en|US bbl PETROCH."}, {16, u"|en|US bbl TANK"},
    {17, u"|en|imp.gal"}, {18, u"|en|imp.Mgal"}, {19, u"|en|imp.bbl BEER"}, {20, u"|en|imp.bbl PETROCH."},
};
inline constexpr Case<Text> kCorrectedVolumeUnits[] = {
    {0, u"|en|Nl"}, {1, u"|en|Nm³"}, {2, u"|en|Sm³"}, {3, u"|en|Scf"},
};

inline constexpr Case<Text> kMassOverflowUnits[] = {
    {0, u"|en|E7 g"}, {1, u"|en|E7 kg"}, {2, u"|en|E7 t"}, {3, u"|en|E7 oz (US)"}, {4, u"|en|E7 lb"}, {5, u"|en|E7 ton"},
};
inline constexpr Case<Text> kVolumeOverflowUnits[] = {
    {0, u"|en|E7 cm³"}, {1, u"|en|E7 dm³"}, {2, u"|en|E7 m³"}, {3, u"|en|E7 ml"}, {4, u"|en|E7 l"},
    {5, u"|en|E7 hl"}, {6, u"|en|E7 Ml MEGA"}, {7, u"|en|E7 cc"}, {8, u"|en|E7 af"}, {9, u"|en|E7 ft³"},
    {10, u"|en|E7 ozf"}, {11, u"|en|E7 US gal"}, {12, u"|en|E7 US Mgal"}, {13, u"|en|E7 US bbl NORM.FL."},
    {14, u"|en|E7 US bbl BEER"}, {15, u"|en|E7 US bbl PETROCH."}, {16, u"|en|E7 US bbl TANK"},
    {17, u"|en|E7 imp.gal"}, {18, u"|en|E7 imp.Mgal"}, {19, u"|en|E7 imp.bbl BEER"}, {20, u"|en|E7 imp.bbl PETROCH."},
};
inline constexpr Case<Text> kCorrectedVolumeOverflowUnits[] = {
    {0, u"|en|E7 Nl"}, {1, u"|en|E7 Nm³"}, {2, u"|en|E7 Sm³"}, {3, u"|en|E7 Scf"},
};

// The label of a totalizer's overflow counter and of its local twin.
inline constexpr Text kTotalizerOverflow = u"|en|OVERFLOW|de|ÜBERLAUF|fr|SUR DEBIT|it|SUPERAMENTO PORT";

// ---- System reset: the device parameter and its host-side twin offer the same entries

inline constexpr Text kNo = u"|en|NO|de|NEIN|fr|NON|it|NO";
inline constexpr Text kSystemReset = u"|en|SYSTEM RESET|de|SYSTEM RESET|fr|RAZ SYSTEME|it|RESET SISTEMA";

inline constexpr EnumItem kSystemResetSensorData[] = {
    {2, u"|en|ORIG.SENS.DATA|de|ORIG.SENS.DATEN|fr|ORIG.SENS.DATA|it|ORIG.SENS.DATA"},
};
inline constexpr EnumItem kSystemResetTransmitterData[] = {
    {3, u"|en|ORIG.TRANSM.DATA|de|ORIG.TRANSM.DAT.|fr|ORIG.TRANSM.DATA|it|ORIG.TRANSM.DATA"},
};
inline constexpr EnumItem kSystemResetErrorHistory[] = {
    {10, u"|en|RESET ERR HIST.|de|RESET FEHLERHIST|fr|RESET ERR HIST.|it|RESET STOR. ERR"},
};
inline constexpr EnumItem kSystemResets[] = {
    {0, kNo},
    {1, u"|en|RESTART SYSTEM|de|NEUSTART|fr|REINITAL. SYST.|it|RIAVVIAM.SISTEMA"},
    when<administrator_access>(kSystemResetSensorData),
    when<service_or_administrator_access>(kSystemResetTransmitterData),
    when<service_or_administrator_access>(kSystemResetErrorHistory),
};

inline constexpr EnumItem kNoYes[] = {
    {0, kNo},
    {1, u"|en|YES|de|JA|fr|OUI|it|SI"},
};

}  // namespace qx::variables
