// The amplifier block (AMPCORIOLISPARA...), catalog positions 232 to 268: the
// measuring amplifier's operating modes, gains, clock and converter
// calibration constants, reference values and software versions. Expert
// parameters of parameter family 2: all floats, valid under administrator
// access and writable when unlocked; labels are passed as the device
// description writes them.
#include <array>

#include "variables/blocks.h"
#include "variables/vocabulary.h"

namespace qx::variables {
namespace {

// One row: name, parameter index, label, unit, format (display and edit),
// range; an expert setting, valid under administrator access and writable
// when unlocked.
constexpr Variable amplifier(Text name, LONG index, Text label, Unit unit, Text format, Range limits) {
    // The 37 rows below use each parameter index from 11108 to 11144 once, but not in ascending
    // order, and the name and index are separate arguments, so a new or moved row needs its pair
    // checked by hand. A lower limit of 0 is given to modes, counts and versions, while gains,
    // offsets and converter constants take kWidestMinimum because they may be negative. In the
    // printf manner "7.6f" asks for six decimals, so 1.25 reads 1.250000, and "7.0f" for none, so
    // version 3 reads as a plain 3.
    return device_parameter(name, index, label, kContained, kReadWriteIfUnlocked, floating(), unit, format, limits,
                            valid_when<administrator_access>);
}

// ---- The table

constexpr auto kAmplifierVariables = std::array{
    amplifier(u"AMPCORIOLISPARADSPMODETOT", 11144, u"|en|DSP MODE TOT", kEmptyEnglishUnit, u"7.6f",
              range(0, kWidestMaximum)),
    amplifier(u"AMPCORIOLISPARADSPMODE", 11109, u"|en|DSP MODE", kEmptyEnglishUnit, u"7.6f", range(0, kWidestMaximum)),
    amplifier(u"AMPCORIOLISPARAFUNCTIONS", 11115, u"|en|AMP FUNCTIONS", kEmptyEnglishUnit, u"7.6f",
              range(0, kWidestMaximum)),
    amplifier(u"AMPCORIOLISPARACALFACTOR", 11111,
              u"|en|CALIBRATION COEF|de|KALIBRATION KOEF|fr|COEF.ETALONNAGE|it|COEFF. CALIBRAZ.", kEmptyEnglishUnit,
              u"7.6f", range(0, kWidestMaximum)),
    amplifier(u"AMPCORIOLISPARAGAINDIFFSIGNAL", 11116,
              u"|en|GAIN DIFF.SIG.|de|GAIN DIFF.SIG.|fr|GAIN DIFF.SIG.|it|GAIN DIFF.SIG.", kEmptyEnglishUnit, u"7.6f",
              range(kWidestMinimum, kWidestMaximum)),
    amplifier(u"AMPCORIOLISPARAGAINOSCISIGNAL", 11117,
              u"|en|GAIN OSC. SIG.|de|GAIN OSC. SIG.|fr|GAIN OSC. SIG.|it|GAIN OSC. SIG.", kEmptyEnglishUnit, u"7.6f",
              range(kWidestMinimum, kWidestMaximum)),
    amplifier(u"AMPCORIOLISPARAGAINTESTSIGNAL", 11118,
              u"|en|GAIN TESTSIG.|de|GAIN TESTSIG.|fr|GAIN TESTSIG.|it|GAIN TESTSIG.", unit(u"|en|e-3"), u"7.6f",
              range(kWidestMinimum, kWidestMaximum)),
    amplifier(u"AMPCORIOLISPARAH1CLK", 11119, u"|en|H1CLK", unit(u"|en|MHz"), u"7.6f", range(0, kWidestMaximum)),
    amplifier(u"AMPCORIOLISPARAH1CLKPERMCL", 11120, u"|en|H1/MCLK DIV.", kEmptyEnglishUnit, u"7.6f",
              range(0, kWidestMaximum)),
    amplifier(u"AMPCORIOLISPARAUICONST", 11134, u"|en|UI CONST.", kEmptyEnglishUnit, u"7.6f",
              range(kWidestMinimum, kWidestMaximum)),
    amplifier(u"AMPCORIOLISPARAVCACALCH1", 11135, u"|en|VCA ASCENT 1", unit(u"|en|e-3"), u"7.6f",
              range(kWidestMinimum, kWidestMaximum)),
    amplifier(u"AMPCORIOLISPARAVCAOFFCH1", 11139, u"|en|VCA OFFSET 1", kEmptyEnglishUnit, u"7.6f",
              range(kWidestMinimum, kWidestMaximum)),
    amplifier(u"AMPCORIOLISPARAVCACALCH2", 11136, u"|en|VCA ASCENT 2", unit(u"|en|e-3"), u"7.6f",
              range(kWidestMinimum, kWidestMaximum)),
    amplifier(u"AMPCORIOLISPARAVCAOFFCH2", 11140, u"|en|VCA OFFSET 2", kEmptyEnglishUnit, u"7.6f",
              range(kWidestMinimum, kWidestMaximum)),
    amplifier(u"AMPCORIOLISPARAVCAGAINMAX", 11137, u"|en|VCA GAIN MAX.", kEmptyEnglishUnit, u"7.6f",
              range(kWidestMinimum, kWidestMaximum)),
    amplifier(u"AMPCORIOLISPARAVCAGAINMIN", 11138, u"|en|VCA GAIN MIN.", kEmptyEnglishUnit, u"7.6f",
              range(kWidestMinimum, kWidestMaximum)),
    amplifier(u"AMPCORIOLISPARAAMPDAMPCAL", 11108, u"|en|TUBE DAMPING|de|TUBE DAMPING|fr|TUBE DAMPING|it|TUBE DAMPING",
              kEmptyEnglishUnit, u"7.6f", range(kWidestMinimum, kWidestMaximum)),
    amplifier(u"AMPCORIOLISPARADSPSAPS", 11113, u"|en|DSP SAPS|de|DSP SAPS|fr|DSP SAPS|it|DSP SAPS", kEmptyEnglishUnit,
              u"7.6f", range(0, kWidestMaximum)),
    amplifier(u"AMPCORIOLISPARAKADCCH0", 11123, u"|en|KADC 0", kEmptyEnglishUnit, u"7.6f",
              range(kWidestMinimum, kWidestMaximum)),
    amplifier(u"AMPCORIOLISPARAKADCCH1", 11124, u"|en|KADC 1", kEmptyEnglishUnit, u"7.6f",
              range(kWidestMinimum, kWidestMaximum)),
    amplifier(u"AMPCORIOLISPARAKADCCH2", 11125, u"|en|KADC 2", kEmptyEnglishUnit, u"7.6f",
              range(kWidestMinimum, kWidestMaximum)),
    amplifier(u"AMPCORIOLISPARAKADCCH3", 11126, u"|en|KADC 3", kEmptyEnglishUnit, u"7.6f",
              range(kWidestMinimum, kWidestMaximum)),
    amplifier(u"AMPCORIOLISPARAKDACCH0", 11127, u"|en|KDAC 0", kEmptyEnglishUnit, u"7.6f",
              range(kWidestMinimum, kWidestMaximum)),
    amplifier(u"AMPCORIOLISPARAKDACCH1", 11128, u"|en|KDAC 1", kEmptyEnglishUnit, u"7.6f",
              range(kWidestMinimum, kWidestMaximum)),
    amplifier(u"AMPCORIOLISPARAKDACCH2", 11129, u"|en|KDAC 2", kEmptyEnglishUnit, u"7.6f",
              range(kWidestMinimum, kWidestMaximum)),
    amplifier(u"AMPCORIOLISPARAKDACCH3", 11130, u"|en|KDAC 3", kEmptyEnglishUnit, u"7.6f",
              range(kWidestMinimum, kWidestMaximum)),
    amplifier(u"AMPCORIOLISPARATEMPRREFMR", 11132, u"|en|REF.R.TEMP.M", kEmptyEnglishUnit, u"7.6f",
              range(kWidestMinimum, kWidestMaximum)),
    amplifier(u"AMPCORIOLISPARATEMPRREFTR", 11133, u"|en|REF.R.TEMP.T", kEmptyEnglishUnit, u"7.6f",
              range(kWidestMinimum, kWidestMaximum)),
    // The device description writes this label's languages in this order.
    amplifier(u"AMPCORIOLISPARAZEROADJNUM", 11141,
              u"|it|ZERO ADJ. NUM.|en|ZERO ADJ. NUM.|de|ZERO ADJ. NUM.|fr|ZERO ADJ. NUM.", kEmptyEnglishUnit, u"7.6f",
              range(0, kWidestMaximum)),
    amplifier(u"AMPCORIOLISPARADECSYSCONTROL", 11143,
              u"|en|DEC.SYS.CONTROL|de|DEC.SYS.CONTROL|fr|DEC.SYS.CONTROL|it|DEC.SYS.CONTROL", kEmptyEnglishUnit,
              u"7.6f", range(0, kWidestMaximum)),
    amplifier(u"AMPCORIOLISPARATESTVALUE", 11142, u"|en|TESTVALUE", kEmptyEnglishUnit, u"7.6f",
              range(kWidestMinimum, kWidestMaximum)),
    amplifier(u"AMPCORIOLISPARASTARTDSPACTION", 11131,
              u"|en|START ACTION|de|START ACTION|fr|START ACTION|it|START ACTION", kEmptyEnglishUnit, u"7.6f",
              range(0, kWidestMaximum)),
    // Software versions are whole numbers.
    amplifier(u"AMPCORIOLISPARADSPSOFTVERSION", 11114, u"|en|DSP SW VERSION", kEmptyEnglishUnit, u"7.0f",
              range(0, kWidestMaximum)),
    amplifier(u"AMPCORIOLISPARAH8SOFTVERSION", 11121,
              u"|en|H8 SOFT VERS.|de|H8 SOFT VERS.|fr|H8 SOFT VERS.|it|H8 SOFT VERS.", kEmptyEnglishUnit, u"7.0f",
              range(0, kWidestMaximum)),
    amplifier(u"AMPCORIOLISPARACPLDSOFTVERSION", 11112, u"|en|CPLD SW VERSION", kEmptyEnglishUnit, u"7.0f",
              range(0, kWidestMaximum)),
    amplifier(u"AMPCORIOLISPARAHARDWAREVERSION", 11122,
              u"|en|AMP HW CONFIG|de|AMP HW CONFIG|fr|AMP HW CONFIG|it|AMP HW CONFIG", kEmptyEnglishUnit, u"7.6f",
              range(0, kWidestMaximum)),
    amplifier(u"AMPCORIOLISPARABATCHQUANTITY", 11110,
              u"|en|BATCH QUANTITY|de|BATCH QUANTITY|fr|BATCH QUANTITY|it|BATCH QUANTITY", kEmptyEnglishUnit, u"7.6f",
              range(0, kWidestMaximum)),

};

}  // namespace

// Stands outside the unnamed namespace because blocks.h declares amplifier_block() in
// qx::variables and blocks() calls it for its seventh slot. The build stops here if a row's name
// is missing from the catalog or appears twice, so a new variable goes into the catalog's names
// first. Those two assertions look at names alone: a repeated parameter index or a wrong range
// passes them. The macro also defines a constant whose initialiser calls enter() on the frozen
// image, and the function returns a view of that image's rows, not of kAmplifierVariables.
QX_DEFINE_BLOCK(amplifier_block, ImageId::AmplifierVariables, kAmplifierVariables)

}  // namespace qx::variables
