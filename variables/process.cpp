// The process block (PROCPARA..., catalog positions 342 to 356: low-flow
// cut-off, empty-pipe detection, fixed reference density, zero-point and
// density adjustment, storing and restoring the density coefficients) and the
// signal-filter block (FILTERCORIOLISPARA..., positions 357 to 374). Device
// parameters of class contained, labels exactly as the device passes them;
// process parameters belong to family 1, filter parameters to family 2.
#include <array>

#include "variables/blocks.h"
#include "variables/vocabulary.h"

namespace qx::variables {
namespace {

// ---- Texts used more than once

constexpr Text kCancel = u"|en|CANCEL|de|ABBRECHEN|fr|ANNULATION|it|ANNULLA";
constexpr Text kStart = u"|en|START|de|START|fr|DEPART|it|AVVIO";

// ---- Terms of the density adjustment

// The device measures a density: the set value may be written.
constexpr auto density_measured = value(u"MEASVARDENSITY") > 0;
// The set value lies within 0.9 to 1.1 times the measured density, bounds included.
constexpr auto set_value_near_density = value(u"PROCPARADENSITYSETVAL") >= value(u"MEASVARDENSITY") * 0.9 &&
                                        value(u"PROCPARADENSITYSETVAL") <= value(u"MEASVARDENSITY") * 1.1;
constexpr Range kNearDensity = range(computed_limit<value(u"MEASVARDENSITY") * 0.9>,
                                      computed_limit<value(u"MEASVARDENSITY") * 1.1>);

// ---- Enumerations

constexpr EnumItem kLowFlowAssignments[] = {
    {0, kOff},
    {1, kMassFlow},
    {2, kVolumeFlow},
    {3, kCorrectedVolumeFlow},
};

constexpr EnumItem kStartEntry[] = {{1, kStart}};

constexpr EnumItem kCancelStart[] = {
    {0, kCancel},
    {1, kStart},
};

// START once the measured density is above 0 and the set value near it.
constexpr EnumItem kStartNearDensity[] = {when<set_value_near_density>(kStartEntry)};
constexpr EnumItem kFluidMeasurement[] = {
    {0, kCancel},
    when<density_measured>(kStartNearDensity),
};

// START once the fluid was measured.
constexpr EnumItem kDensityAdjustment[] = {
    {0, kCancel},
    when<value(u"PROCPARAMEASUREFLUID") == 1>(kStartEntry),
};

constexpr EnumItem kNoYes[] = {
    {0, u"|en|NO|de|NEIN|fr|NON|it|NO"},
    {1, u"|en|YES|de|JA|fr|OUI|it|SI"},
};

// ---- Units

// The quantity the low-flow cut-off is assigned to: 1 mass flow, 2 volume
// flow, 3 corrected volume flow; any other assignment leaves the empty text.
constexpr UnitCase kLowFlowQuantityUnits[] = {
    {1, &kMassFlowUnit},
    {2, &kVolumeFlowUnit},
    {3, &kCorrectedVolumeFlowUnit},
};
constexpr UnitChoice kLowFlowQuantityUnit = unit_choice_by(u"PROCPARAASSIGNLOWFLOW", kLowFlowQuantityUnits);

// ---- Recurring patterns

constexpr Validity kWhileLowFlowCutOffAssigned = valid_when<value(u"PROCPARAASSIGNLOWFLOW") != 0>;
constexpr Validity kWhileEmptyPipeDetectionOn = valid_when<value(u"PROCPARAEPD") == 1>;

// A process choice: always valid, writable when unlocked; the row gives name,
// parameter index, label and type.
constexpr Variable process_choice(Text name, LONG index, Text label, Type type) {
    return device_parameter(name, index, label, kContained, kReadWriteIfUnlocked, type, kNoUnit, kNoFormat, kNoRange,
                            kAlwaysValid);
}

// A signal-filter parameter: float, format "7.6f", valid under administrator
// access, writable when unlocked; the row gives name, parameter index, label,
// unit and range.
constexpr Variable filter_parameter(Text name, LONG index, Text label, Unit unit, Range limits) {
    return device_parameter(name, index, label, kContained, kReadWriteIfUnlocked, floating(), unit, u"7.6f", limits,
                            valid_when<administrator_access>);
}

// ---- The tables

constexpr auto kProcessVariables = std::array{
    // Process: name, parameter index, label, class, handling, type, unit, format, range, validity
    process_choice(u"PROCPARAASSIGNLOWFLOW", 8292,
                   u"|en|ASSIGN LF-CUTOFF|de|ZUORD.SCHLEICHM.|fr|AFFEC.DEBI.FUITE|it|ASS.TAG.BAS.POR.",
                   enumerated(1, 3, kLowFlowAssignments)),
    device_parameter(u"PROCPARALOWFLOWCUTONVAL", 8319,
                     u"|en|ON-VAL.LF-CUTOFF|de|EINPKT SCHLEICHM|fr|VAL.ON.DEBI.FUIT|it|VAL.ECC.T.B.POR.", kContained,
                     kReadWriteIfUnlocked, floating(), unit_by(kLowFlowQuantityUnit), u"7.6f", range(0, kWidestMaximum),
                     kWhileLowFlowCutOffAssigned),
    device_parameter(u"PROCPARALOWFLOWCUTHYST", 8294,
                     u"|en|OFFVAL.LF-CUTOFF|de|AUSPKT SCHLEICHM|fr|VAL.OFF DEBI.FUI|it|VAL.DISEC.T.B.P.", kContained,
                     kReadWriteIfUnlocked, floating(), unit(u"|en|%"), u"7.6f", range(0, 100),
                     kWhileLowFlowCutOffAssigned),
    process_choice(u"PROCPARAEPD", 8295, u"|en|EMPTY PIPE DET.|de|MSÜ|fr|DET.PRES.PRODUIT|it|RILEV.TUBO VUOTO",
                   enumerated(1, 1, kOffOn)),
    device_parameter(u"PROCPARAEPDEMPTYADJUST", 8298,
                     u"|en|EPD VALUE LOW|de|MSÜ WERT TIEF|fr|EPD VALUE LOW|it|EPD VALUE LOW", kContained,
                     kReadWriteIfUnlocked, floating(), unit_by(kDensityUnit), u"7.6f", range(0, kWidestMaximum),
                     kWhileEmptyPipeDetectionOn),
    device_parameter(u"PROCPARAEPDFULLADJUST", 8299,
                     u"|en|EPD VALUE HIGH|de|MSÜ WERT HOCH|fr|EPD VALUE HIGH|it|EPD VALUE HIGH", kContained,
                     kReadWriteIfUnlocked, floating(), unit_by(kDensityUnit), u"7.6f", range(0, kWidestMaximum),
                     kWhileEmptyPipeDetectionOn),
    device_parameter(u"PROCPARAEPDRESPONSETIME", 8297,
                     u"|en|EPD RESPONSETIME|de|MSÜ ANSPRECHZEIT|fr|TPS.REPONSE DPP|it|TEMPO RISP.TUB.V", kContained,
                     kReadWriteIfUnlocked, floating(), unit(u"|en|s"), u"7.6f", range(1, 60),
                     kWhileEmptyPipeDetectionOn),
    device_parameter(u"PROCPARAFIXREFDENSITY", 8315,
                     u"|en|FIX. REF.DENSITY|de|FIXE NORMDICHTE|fr|DENSITE FIXE STD|it|DENS.RIFER.FISSA", kContained,
                     kReadWriteIfUnlocked, floating(), unit_by(kReferenceDensityUnit), u"5.4f", range(0, kWidestMaximum),
                     valid_when<corrected_volume_condition>),
    process_choice(u"PROCPARAZEROPOINTADJ", 8307,
                   u"|en|ZEROPOINT ADJUST|de|NULLPUNKT ABGL.|fr|AJUSTEMENT ZERO|it|CORR.STATIC.ZERO",
                   enumerated(1, 1, kCancelStart)),
    device_parameter(u"PROCPARAZEROPOINT", 8308, u"|en|ZEROPOINT|de|NULLPUNKT|fr|ZERO|it|PUNTO DI ZERO", kContained,
                     kReadWriteIfAdministrator, floating(), kEmptyEnglishUnit, u"7.6f",
                     range(kWidestMinimum, kWidestMaximum), valid_when<value(u"PROCPARAZEROPOINTADJ") == 1>),
    device_parameter(u"PROCPARADENSITYSETVAL", 8309,
                     u"|en|DENSITY SET VAL|de|SOLLWERT DICHTE|fr|DENSITY SET VAL|it|DENSITY SET VAL", kContained,
                     read_write_if<density_measured>, floating(), unit_by(kDensityUnit), u"7.6f", kNearDensity,
                     kAlwaysValid),
    process_choice(u"PROCPARAMEASUREFLUID", 8310,
                   u"|en|MEASURE FLUID|de|MESSST.AUSMESSEN|fr|MEASURE FLUID|it|MEASURE FLUID",
                   enumerated(1, 1, kFluidMeasurement)),
    process_choice(u"PROCPARADENSITYADJ", 8311,
                   u"|en|DENSITY ADJUST|de|DICHTEABGLEICH|fr|DENSITE AJUST.|it|CORREZ.DENSITA",
                   enumerated(1, 1, kDensityAdjustment)),
    process_choice(u"PROCPARARESTOREORIG", 8312,
                   u"|en|RESTORE ORIGINAL|de|ORIG.WIEDERHERST|fr|RESTORE ORIGINAL|it|RESTORE ORIGINAL",
                   enumerated(1, 1, kNoYes)),
    device_parameter(u"PROCPARASTOREORIG", 8313,
                     u"|en|STORE ORIGINAL|de|STORE ORIGINAL|fr|STORE ORIGINAL|it|STORE ORIGINAL", kContained,
                     kReadWriteIfUnlocked, enumerated(1, 1, kNoYes), kNoUnit, kNoFormat, kNoRange,
                     valid_when<administrator_access>),

    // Signal filters: name, parameter index, label, unit, range
    filter_parameter(u"FILTERCORIOLISPARABANDWIDTHBP1", 11632, u"|en|CUTOFF BP1", unit(u"|en|Hz"), range(0, kWidestMaximum)),
    filter_parameter(u"FILTERCORIOLISPARABANDWIDTHLP1", 11633, u"|en|CUTOFF LP 1",
                     unit(u"|en|Hz"), range(0, kWidestMaximum)),
    filter_parameter(u"FILTERCORIOLISPARABANDWIDTHLP3", 11634, u"|en|CUTOFF LP 3",
                     unit(u"|en|Hz"), range(0, kWidestMaximum)),
    filter_parameter(u"FILTERCORIOLISPARABANDWIDTHLP4", 11635, u"|en|CUTOFF LP 4",
                     unit(u"|en|Hz"), range(0, kWidestMaximum)),
    filter_parameter(u"FILTERCORIOLISPARABANDWIDTHLP5", 11636, u"|en|CUTOFF LP 5",
                     unit(u"|en|Hz"), range(0, kWidestMaximum)),
    filter_parameter(u"FILTERCORIOLISPARABANDWIDTHLP6", 11637, u"|en|CUTOFF LP 6",
                     unit(u"|en|Hz"), range(0, kWidestMaximum)),
    filter_parameter(u"FILTERCORIOLISPARACHARBP1", 11620, u"|en|CHAR BP 1", kEmptyEnglishUnit, range(0, 9999)),
    filter_parameter(u"FILTERCORIOLISPARACHARLP1", 11621, u"|en|CHAR LP 1", kEmptyEnglishUnit, range(0, 9999)),
    filter_parameter(u"FILTERCORIOLISPARACHARLP3", 11622, u"|en|CHAR LP 3", kEmptyEnglishUnit, range(0, 9999)),
    filter_parameter(u"FILTERCORIOLISPARACHARLP4", 11623, u"|en|CHAR LP 4", kEmptyEnglishUnit, range(0, 9999)),
    filter_parameter(u"FILTERCORIOLISPARACHARLP5", 11624, u"|en|CHAR LP 5", kEmptyEnglishUnit, range(0, 9999)),
    filter_parameter(u"FILTERCORIOLISPARACHARLP6", 11625, u"|en|CHAR LP 6", kEmptyEnglishUnit, range(0, 9999)),
    filter_parameter(u"FILTERCORIOLISPARAORDERBP1", 11626, u"|en|ORDER BP 1", kEmptyEnglishUnit, range(0, 9999)),
    filter_parameter(u"FILTERCORIOLISPARAORDERLP1", 11627, u"|en|ORDER LP 1", kEmptyEnglishUnit, range(0, 9999)),
    filter_parameter(u"FILTERCORIOLISPARAORDERLP3", 11628, u"|en|ORDER LP 3", kEmptyEnglishUnit, range(0, 9999)),
    filter_parameter(u"FILTERCORIOLISPARAORDERLP4", 11629, u"|en|ORDER LP 4", kEmptyEnglishUnit, range(0, 9999)),
    filter_parameter(u"FILTERCORIOLISPARAORDERLP5", 11630, u"|en|ORDER LP 5", kEmptyEnglishUnit, range(0, 9999)),
    filter_parameter(u"FILTERCORIOLISPARAORDERLP6", 11631, u"|en|ORDER LP 6", kEmptyEnglishUnit, range(0, 9999)),
};

}  // namespace

QX_DEFINE_BLOCK(process_block, ImageId::ProcessVariables, kProcessVariables)

}  // namespace qx::variables
