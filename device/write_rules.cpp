/*
 * Answers two questions about a parameter name from constant tables: which access a write needs,
 * and which codes an enumeration defines. write_access gives the class of a parameter, and allowed
 * checks that class against an access level. defined_values is independent of both. The functions
 * only look up and decide; they store nothing and do not look at the parameter's current value.
 */
#include "device/write_rules.h"

#include <algorithm>
#include <array>

namespace qx::device {
namespace {

// One exception to the default access. The name must match the parameter exactly, including case,
// because the lookup compares whole strings.
struct AccessRow {
    std::string_view parameter;
    WriteAccess access;
};

// Parameters whose handling is not "R/W if unlocked".
constexpr AccessRow kAccess[] = {
    // written at any access level: the access code opens and locks the device
    {"HMIACCESSCODE", WriteAccess::Always},
    // measured, counted and identification values the device alone sets
    {"MEASVARMASSFLOW", WriteAccess::Never},
    {"MEASVARVOLFLOW", WriteAccess::Never},
    {"MEASVARSTDVOLFLOW", WriteAccess::Never},
    {"MEASVARDENSITY", WriteAccess::Never},
    {"MEASVARSTDDENSITY", WriteAccess::Never},
    {"MEASVARTEMPERATURE", WriteAccess::Never},
    {"HMISTATELOCKING", WriteAccess::Never},
    {"HMIACCESSCODECOUNTER", WriteAccess::Never},
    {"CURROUTPNOMINALCURR", WriteAccess::Never},
    {"FREQOUTPNOMINALVAL", WriteAccess::Never},
    {"STATERELOUTPNOMINALSTATE", WriteAccess::Never},
    {"COMMHARTPROTOCOL", WriteAccess::Never},
    {"COMMHARTMANUFACTID", WriteAccess::Never},
    {"COMMHARTDEVICEID", WriteAccess::Never},
    {"SUPERVISIONPRESENTSYSCONDSTRING", WriteAccess::Never},
    {"SUPERVISIONPREVIOUSSYSCONDSTRING", WriteAccess::Never},
    {"SUPERVISIONOPERATIONHOURS", WriteAccess::Never},
    {"SUPERVISIONOPERATIONHOURSSINCERESET", WriteAccess::Never},
    {"VERSIONINFODEVICEPRODID", WriteAccess::Never},
    {"VERSIONINFOSENSTYPE", WriteAccess::Never},
    {"VERSIONINFOSENSHWREV", WriteAccess::Never},
    {"VERSIONINFOSENSHWID", WriteAccess::Never},
    {"VERSIONINFOSENSPRODID", WriteAccess::Never},
    {"VERSIONINFOSENSDATSWREV", WriteAccess::Never},
    {"VERSIONINFOAMPHWREV", WriteAccess::Never},
    {"VERSIONINFOAMPHWID", WriteAccess::Never},
    {"VERSIONINFOAMPSWREV", WriteAccess::Never},
    {"VERSIONINFOAMPSWID", WriteAccess::Never},
    {"VERSIONINFOAMPPRODID", WriteAccess::Never},
    {"VERSIONINFOAMPLANGUAGEGROUP", WriteAccess::Never},
    {"VERSIONINFOINPOUTPTYPE", WriteAccess::Never},
    {"VERSIONINFOINPOUTPHWREV", WriteAccess::Never},
    {"VERSIONINFOINPOUTPHWID", WriteAccess::Never},
    {"VERSIONINFOINPOUTPSWREV", WriteAccess::Never},
    {"VERSIONINFOINPOUTPSWID", WriteAccess::Never},
    {"VERSIONINFOINPOUTPPRODID", WriteAccess::Never},
    {"VERSIONINFOIOSWREV", WriteAccess::Never},
    {"VERSIONINFODEVICESW", WriteAccess::Never},
    {"HWBLOCKTABLEENTRY2", WriteAccess::Never},
    {"HWBLOCKTABLEENTRY3", WriteAccess::Never},
    {"HWBLOCKTABLEENTRY4", WriteAccess::Never},
    // sums, calibration and live service values: administrator access
    {"TOTSUM1", WriteAccess::Administrator},
    {"TOTOVERFLOW1", WriteAccess::Administrator},
    {"TOTSUMINVENT1", WriteAccess::Administrator},
    {"TOTOVERFLOWINVENT1", WriteAccess::Administrator},
    {"TOTSUM2", WriteAccess::Administrator},
    {"TOTOVERFLOW2", WriteAccess::Administrator},
    {"TOTSUMINVENT2", WriteAccess::Administrator},
    {"TOTOVERFLOWINVENT2", WriteAccess::Administrator},
    {"PROCPARAZEROPOINT", WriteAccess::Administrator},
    {"SENSCORIOLISPARAKM", WriteAccess::Administrator},
    {"SENSCORIOLISPARAKM2", WriteAccess::Administrator},
    {"SENSCORIOLISPARAKT", WriteAccess::Administrator},
    {"SENSCORIOLISPARAKD1", WriteAccess::Administrator},
    {"SENSCORIOLISPARAKD2", WriteAccess::Administrator},
    {"SENSCORIOLISPARAMINTEMPMEAS", WriteAccess::Administrator},
    {"SENSCORIOLISPARAMAXTEMPMEAS", WriteAccess::Administrator},
    {"SENSCORIOLISPARAMINTEMPCARR", WriteAccess::Administrator},
    {"SENSCORIOLISPARAMAXTEMPCARR", WriteAccess::Administrator},
    {"SENSCORIOLISPARAC0ORIG", WriteAccess::Administrator},
    {"SENSCORIOLISPARAC1ORIG", WriteAccess::Administrator},
    {"SENSCORIOLISPARAC2ORIG", WriteAccess::Administrator},
    {"SENSCORIOLISPARAC3ORIG", WriteAccess::Administrator},
    {"SENSCORIOLISPARAC4ORIG", WriteAccess::Administrator},
    {"SENSCORIOLISPARAC5ORIG", WriteAccess::Administrator},
    {"SERVICECORIOLISOSCFREQUENCY", WriteAccess::Administrator},
    {"SERVICECORIOLISEXCITERCURRENT", WriteAccess::Administrator},
    // the sensor's calibration factor, diameter and density coefficients
    {"SENSCORIOLISPARACALFACTOR", WriteAccess::Service},
    {"SENSCORIOLISPARANOMINALDIAMETERMM", WriteAccess::Service},
    {"SENSCORIOLISPARANOMINALDIAMETERINCH", WriteAccess::Service},
    {"SENSCORIOLISPARAC0", WriteAccess::Service},
    {"SENSCORIOLISPARAC1", WriteAccess::Service},
    {"SENSCORIOLISPARAC2", WriteAccess::Service},
    {"SENSCORIOLISPARAC3", WriteAccess::Service},
    {"SENSCORIOLISPARAC4", WriteAccess::Service},
    {"SENSCORIOLISPARAC5", WriteAccess::Service},
};

// Links a parameter to its list of codes. The span does not own the codes; it points at the
// constant arrays below, which live as long as the program.
struct ValuesRow {
    std::string_view parameter;
    std::span<const int> values;
};

// The enumerations whose values have gaps: every entry the device
// description adds under any condition. TOTASSIGNn also holds 0, a
// totalizer not assigned; STATERELOUTPASSIGN 15 and 17 and
// SUPERVISIONSIMMEASVAR 4 and 6 are quantities the device switches to
// although no entry names them.
constexpr int kLanguages[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15};
// Main display line: the codes are far from contiguous, so a check of minimum and maximum alone
// would accept undefined ones such as 2 or 36.
constexpr int kMainQuantities[] = {1, 3, 35, 39, 40};
// Unlike the main line, this list includes 0; it shares only 39 and 40 with that list.
constexpr int kSecondLine[] = {0, 2, 4, 7, 8, 9, 10, 11, 12, 14, 36, 37, 38, 39, 40};
// Codes 2 and 5 to 9 select a quantity whose unit change converts the 4 mA and 20 mA values in
// unit_changes.cpp; 0, 11, 84 and 85 have no row there. A new code for a measured quantity needs
// rows in that table too.
constexpr int kCurrentAssignments[] = {0, 2, 5, 6, 7, 8, 9, 11, 84, 85};
// Every value from 2 to 9 that is missing here, such as 3, counts as undefined.
constexpr int kCurrentSpans[] = {2, 5, 7, 9};
// Codes 2 and 5 to 9 mean the same quantities as for the current output and drive the conversion
// of the frequency start and end values.
constexpr int kFrequencyAssignments[] = {0, 2, 5, 6, 7, 8, 9, 77, 78};
// Codes 2, 5 and 6 put the pulse value in the mass, volume and corrected volume unit; with 0 no
// unit change touches it.
constexpr int kPulseAssignments[] = {0, 2, 5, 6};
// Code 1 is not defined, although it lies between the smallest and largest code.
constexpr int kPulseFailsafeModes[] = {0, 2, 3};
// Codes 6 and 7 both select mass flow in the unit conversion, 8 volume flow, 14 corrected volume
// flow, 15 density, 16 reference density and 17 temperature. The remaining codes have no switch
// values to convert there.
constexpr int kSwitchAssignments[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 14, 15, 16, 17, 110, 111};
// This list has no gap; it is spelled out so that defined_values returns it like the others.
constexpr int kStatusInputAssignments[] = {0, 1, 2, 3, 4};
constexpr int kMeasuringModes[] = {0, 1, 2};
// Contiguous from 0 to 17, then only single codes and the run 44 to 50: 18 and 19 are undefined,
// 20 is defined.
constexpr int kSystemErrors[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                                 20, 24, 28, 44, 45, 46, 47, 48, 49, 50, 57, 61, 65, 69, 77, 85, 89, 90};
// Codes 1 to 5 are undefined; 0 is the only code below 6.
constexpr int kProcessErrors[] = {0, 6, 7, 8, 9, 10, 11, 12, 13, 14};
// Codes 4 to 9 are undefined, so 10 cannot be reached by counting up from 3.
constexpr int kSystemResets[] = {0, 1, 2, 3, 10};
// The gaps are 3, 4, 11, 16 and 17.
constexpr int kBlockResets[] = {0, 1, 2, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 18, 19, 20, 21, 22};
constexpr int kSimulatedQuantities[] = {0, 1, 2, 3, 4, 5, 6};
// Shared by the millimetre and the inch parameter, so a code added here becomes defined for both.
constexpr int kNominalDiameters[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                     13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};

constexpr ValuesRow kValues[] = {
    {"HMILANGUAGE", kLanguages},
    {"HMIASSIGNLINE", kMainQuantities},
    {"HMIASSIGNLINE2", kSecondLine},
    {"CURROUTPASSIGN", kCurrentAssignments},
    {"CURROUTPSPAN", kCurrentSpans},
    {"FREQOUTPASSIGN", kFrequencyAssignments},
    {"PULSEOUTPASSIGN", kPulseAssignments},
    {"PULSEOUTPFAILSAFEMODE", kPulseFailsafeModes},
    {"STATERELOUTPASSIGN", kSwitchAssignments},
    {"STATEINPASSIGN", kStatusInputAssignments},
    {"SYSPARAMEASURINGMODE", kMeasuringModes},
    {"SUPERVISIONASSIGNSYSERROR", kSystemErrors},
    {"SUPERVISIONASSIGNPROCERROR", kProcessErrors},
    {"SUPERVISIONRST", kSystemResets},
    {"SUPERVISIONRSTFCTBLOCKFAILURE", kBlockResets},
    {"SUPERVISIONSIMMEASVAR", kSimulatedQuantities},
    {"SENSCORIOLISPARANOMINALDIAMETERMM", kNominalDiameters},
    {"SENSCORIOLISPARANOMINALDIAMETERINCH", kNominalDiameters},
};

}  // namespace

// A linear search in which the first matching row wins. A name without a row, even an unknown one,
// gets Unlocked, so a new parameter that only the device may set needs its own row. TOTSUM1 gives
// Administrator, CURROUTPASSIGN gives Unlocked.
WriteAccess write_access(std::string_view parameter) {
    auto row = std::find_if(std::begin(kAccess), std::end(kAccess),
                            [&](const AccessRow& r) { return r.parameter == parameter; });
    return row == std::end(kAccess) ? WriteAccess::Unlocked : row->access;
}

// Level 0 can write only Always parameters, level 1 adds Unlocked, level 2 adds Service and level
// 3 adds Administrator. Never is refused even at level 3.
bool allowed(WriteAccess access, int level) {
    switch (access) {
        case WriteAccess::Always: return true;
        case WriteAccess::Never: return false;
        // Any positive level passes here, while the two cases below name exact levels.
        case WriteAccess::Unlocked: return level > 0;
        case WriteAccess::Service: return level == 2 || level == 3;
        case WriteAccess::Administrator: return level == 3;
    }
    // Reached only for a value that matches no case; such an access is refused.
    return false;
}

// An empty span means that the parameter has no row, not that no value is valid, because every
// list in the table holds at least one code. A caller has to tell the two apart by checking for
// empty first. The returned span stays valid after the call because the arrays are constants of
// the program.
std::span<const int> defined_values(std::string_view parameter) {
    auto row = std::find_if(std::begin(kValues), std::end(kValues),
                            [&](const ValuesRow& r) { return r.parameter == parameter; });
    return row == std::end(kValues) ? std::span<const int>() : row->values;
}

}  // namespace qx::device
