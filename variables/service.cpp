// The service block (SERVICECORIOLIS...), catalog positions 269 to 290: live
// diagnostic values of the measuring tube, monitoring and gas-measurement
// settings, and the switches of the cyclic transfer of five service values.
// Device parameters of class contained; labels and entries are passed as the
// device description writes them.
#include <array>

#include "variables/blocks.h"
#include "variables/vocabulary.h"

namespace qx::variables {
namespace {

// ---- Terms

// Gas measurement: the gas mode is read only at the service or administrator level.
constexpr auto gas_measurement =
    if_else(service_or_administrator_access, value(u"SERVICECORIOLISGASMODE") == 2, constant(0));

// ---- Enumerations

constexpr EnumItem kGasModes[] = {
    {0, kOff},
    {1, u"|en|MODE 1|de|MODE 1|fr|MODE 1|it|MODE 1"},
    {2, u"|en|MODE 2|de|MODE 2|fr|MODE 2|it|MODE 2"},
};

// The values run from 0 to 21 without a gap, and the row SERVICECORIOLISGASTYPE repeats 21 as its
// upper bound; a further gas needs both places changed. OTHERS is 8 and not the last value, as
// hydrogen (9) and the gases listed by formula (10 to 21) follow it. The list has no conditional
// entries: the row as a whole depends on gas_measurement. With gas mode 2 at service level the gas
// type is valid; with gas mode 1, or without service or administrator access, it is not, and
// neither are the two sonic velocity rows.
constexpr EnumItem kGasTypes[] = {
    {0, u"|en|AIR|de|LUFT|fr|AIR|it|AIR"},
    {1, u"|en|NITROGEN|de|STICKSTOFF|fr|NITROGEN|it|NITROGEN"},
    {2, u"|en|ARGON|de|ARGON|fr|ARGON|it|ARGON"},
    {3, u"|en|HELIUM|de|HELIUM|fr|HELIUM|it|HELIUM"},
    {4, u"|en|CO2|de|CO2|fr|CO2|it|CO2"},
    {5, u"|en|OXYGEN|de|SAUERSTOFF|fr|OXYGEN|it|OXYGEN"},
    {6, u"|en|METHANE|de|METHAN|fr|METHANE|it|METHANE"},
    {7, u"|en|AMMONIA|de|AMMONIAK|fr|AMMONIAQUE|it|AMMONIACA"},
    {8, u"|en|OTHERS|de|ANDERE|fr|AUTRE|it|ALTRI"},
    {9, u"|en|HYDROGEN|de|WASSERSTOFF|fr|HYDROGEN|it|HYDROGEN"},
    {10, u"|en|C2H6"}, {11, u"|en|C3H8"}, {12, u"|en|C4H10"}, {13, u"|en|CL2"},
    {14, u"|en|HCL"},  {15, u"|en|CO"},   {16, u"|en|N2O"},   {17, u"|en|NO"},
    {18, u"|en|H2S"},  {19, u"|en|SF6"},  {20, u"|en|C3H6"},  {21, u"|en|O3"},
};

// ---- Rows

// A switch of the cyclic transfer of one service value.
constexpr Variable cyclic_switch(Text name, LONG index, Text label) {
    // Used for ten rows, two for each of the five values: the first set has indices 12146 to
    // 12150, the set with the suffix ESS 12151 to 12155. Both rows of a pair carry the same label,
    // so only name and index tell them apart; OSCILL. FREQ. is 12146 in one set and 12151 in the
    // other. Validity asks for administrator access even where the value itself is already valid
    // at service level, as with the oscillation frequency. The handling then still requires the
    // unlocked state.
    return device_parameter(name, index, label, kContained, kReadWriteIfUnlocked, enumerated(1, 1, kOffOn), kNoUnit,
                            kNoFormat, kNoRange, valid_when<administrator_access>);
}

// ---- The table

constexpr auto kServiceVariables = std::array{
    device_parameter(u"SERVICECORIOLISOSCFREQUENCY", 12142,
                     u"|en|OSCILL. FREQ.|de|SCHWINGFREQUENZ|fr|OSCILL. FREQ.|it|OSCILL. FREQ.", kContained | kDynamic,
                     kReadWriteIfAdministrator, floating(), unit(u"|en|Hz"), u"7.6f", range(0, kWidestMaximum),
                     valid_when<service_or_administrator_access>),
    device_parameter(u"SERVICECORIOLISEXCITERCURRENT", 12143,
                     u"|en|EXCITER CURR.|de|ERREGERSTROM|fr|EXCITER CURR.|it|EXCITER CURR.", kContained | kDynamic,
                     kReadWriteIfAdministrator, floating(), unit(u"|en|mA"), u"7.6f", range(kWidestMinimum, kWidestMaximum),
                     valid_when<service_or_administrator_access>),
    device_parameter(u"SERVICECORIOLISTUBEDAMPING", 12144,
                     u"|en|TUBE DAMPING|de|TUBE DAMPING|fr|TUBE DAMPING|it|TUBE DAMPING", kContained | kDynamic,
                     kReadWriteIfUnlocked, floating(), kEmptyEnglishUnit, u"7.6f", range(0, kWidestMaximum),
                     valid_when<administrator_access>),
    device_parameter(u"SERVICECORIOLISTESTPOINTSELECT", 12132,
                     u"|en|SELECT TESTPOINT|de|AUSW.TESTPUNKT|fr|SELECT.PNT.TEST|it|SEL.PUNTO PROVA", kContained,
                     kReadWriteIfUnlocked, floating(), kEmptyEnglishUnit, u"7.0f", range(0, kWidestMaximum),
                     valid_when<administrator_access>),
    device_parameter(u"SERVICECORIOLISTESTPOINTVALUE", 12133, u"|en|TESTPOINT VALUE", kContained | kDynamic,
                     kReadWriteIfUnlocked, floating(), kEmptyEnglishUnit, u"7.6f", range(kWidestMinimum, kWidestMaximum),
                     valid_when<administrator_access>),
    device_parameter(u"SERVICECORIOLISMONITORINGMODE", 12139,
                     u"|en|MONITORING MODE|de|MONITORING MODE|fr|MONITORING MODE|it|MONITORING MODE", kContained,
                     kReadWriteIfUnlocked, enumerated(1, 1, kOffOn), kNoUnit, kNoFormat, kNoRange,
                     valid_when<service_or_administrator_access>),
    device_parameter(u"SERVICECORIOLISOSCAMPLITUDE", 12140,
                     u"|en|OSC.AMPLITUDE|de|OSC.AMPLITUDE|fr|OSC.AMPLITUDE|it|OSC.AMPLITUDE", kContained,
                     kReadWriteIfUnlocked, floating(), unit(u"|en|%"), u"7.6f", range(0, kWidestMaximum),
                     valid_when<service_or_administrator_access>),
    device_parameter(u"SERVICECORIOLISOGAINAMPLIFIER", 12141, u"|en|GAIN AMPLIFIER", kContained | kDynamic,
                     kReadWriteIfUnlocked, floating(), unit(u"|en|%"), u"7.6f", range(0, kWidestMaximum),
                     valid_when<service_or_administrator_access>),
    device_parameter(u"SERVICECORIOLISGASMODE", 12135, u"|en|GAS MODE|de|GAS MODUS|fr|GAS MODE|it|GAS MODE", kContained,
                     kReadWriteIfUnlocked, enumerated(1, 2, kGasModes), kNoUnit, kNoFormat, kNoRange,
                     valid_when<service_or_administrator_access>),
    device_parameter(u"SERVICECORIOLISGASTYPE", 12136, u"|en|GAS TYPE|de|GASART|fr|GAS TYPE|it|GAS TYPE", kContained,
                     kReadWriteIfUnlocked, enumerated(1, 21, kGasTypes), kNoUnit, kNoFormat, kNoRange,
                     valid_when<gas_measurement>),
    device_parameter(u"SERVICECORIOLISPARAK3", 12138,
                     u"|en|SONIC VELOCITY|de|SONIC VELOCITY|fr|SONIC VELOCITY|it|SONIC VELOCITY", kContained,
                     kReadWriteIfUnlocked, floating(), kEmptyEnglishUnit, u"7.6f", range(kWidestMinimum, kWidestMaximum),
                     valid_when<gas_measurement>),
    device_parameter(u"SERVICECORIOLISPARAK2", 12137,
                     u"|en|T.COEFF.SON.VEL.|de|T.KOEFF.SCH.GE.|fr|T.COEFF.SON.VEL.|it|T.COEFF.SON.VEL.", kContained,
                     kReadWriteIfUnlocked, floating(), kEmptyEnglishUnit, u"7.6f", range(kWidestMinimum, kWidestMaximum),
                     valid_when<gas_measurement>),

    // Cyclic-transfer switches, parameter family 2: without suffix, then ESS
    cyclic_switch(u"SERVICECORIOLISOSCFREQCYC", 12146, u"|en|OSCILL. FREQ."),
    cyclic_switch(u"SERVICECORIOLISEXCCURRCYC", 12147, u"|en|EXCITER CURR."),
    cyclic_switch(u"SERVICECORIOLISTUBEDAMPCYC", 12148, u"|en|TUBE DAMPING"),
    cyclic_switch(u"SERVICECORIOLISCARRTUBEDAMPCYC", 12149, u"|en|CARR. TUBE TEMP."),
    cyclic_switch(u"SERVICECORIOLISTESTPOINTVALCYC", 12150, u"|en|TESTPOINT"),
    cyclic_switch(u"SERVICECORIOLISOSCFREQCYCESS", 12151, u"|en|OSCILL. FREQ."),
    cyclic_switch(u"SERVICECORIOLISEXCCURRCYCESS", 12152, u"|en|EXCITER CURR."),
    cyclic_switch(u"SERVICECORIOLISTUBEDAMPCYCESS", 12153, u"|en|TUBE DAMPING"),
    cyclic_switch(u"SERVICECORIOLISCARRTUBEDAMPCYCESS", 12154, u"|en|CARR. TUBE TEMP."),
    cyclic_switch(u"SERVICECORIOLISTESTPOINTVALCYCESS", 12155, u"|en|TESTPOINT"),

};

}  // namespace

// Passes on the table, which is not visible outside this source file by itself. Its 22 rows
// correspond to catalog positions 269 to 290: twelve values and settings, then the ten switches. A
// row placed between them moves all later positions. The gas rows refer to the gas mode by its
// name, SERVICECORIOLISGASMODE, and not by its position, so renaming that row means changing the
// term gas_measurement too.
QX_DEFINE_BLOCK(service_block, ImageId::ServiceVariables, kServiceVariables)

}  // namespace qx::variables
