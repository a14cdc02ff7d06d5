// Supervision, system parameters and system units, catalog positions 153 to
// 181. Device parameters: labels and descriptions in English, German, French
// and Italian unless a text says otherwise.
#include <array>

#include "variables/blocks.h"
#include "variables/vocabulary.h"

namespace qx::variables {
namespace {

// ---- Texts used more than once

constexpr Text kCancel = u"|en|CANCEL|de|ABBRECHEN|fr|ANNULATION|it|ANNULLA";
// Label of two rows, the category of the system error (9831) and that of the process error (9833).
// Each is valid only while the assignment it belongs to is not 0, the CANCEL entry.
constexpr Text kErrorCategory = u"|en|ERROR CATEGORY|de|FEHLERKATEGORIE|fr|CATEGORIE ERREUR|it|CATEGORIA ERRORE";
// Used in two roles: as the text of system error 90 and as the label of the parameter
// SUPERVISIONSIMMEASVAR. A change of wording shows in both places.
constexpr Text kSimulatedQuantity = u"|en|SIM. MEASURAND|de|SIM. MESSGRÖSSE|fr|SIM. GRANDEUR|it|SIM. GRANDEZZA";

// ---- Supervision enumerations

// The errors a system error message can name; 1 to 17 at the service and
// administrator levels only, the output and input errors while that output or
// input is in use.
constexpr EnumItem kDeviceErrors[] = {
    {1, u"|en|CRITICAL FAIL.|de|KRIT. FEHLER|fr|DEFAUT CRITIQUE|it|GUASTO CRITICO"},
    {2, u"|en|AMP HW-EEPROM"},
    {3, u"|en|AMP SW-EEPROM"},
    {4, u"|en|COM HW-EEPROM"},
    {5, u"|en|COM SW-EEPROM"},
    {6, u"|en|SENSOR HW-DAT"},
    {7, u"|en|SENSOR SW-DAT"},
    {8, u"|en|TRANSM. HW-DAT"},
    {9, u"|en|TRANSM. SW-DAT"},
    {10, u"|en|A/C COMPATIB.|de|A/C KOMPATIB.|fr|COMPATIB. A/C|it|COMPATIB. A/C"},
    {11, u"|en|HW-COMMODUL|de|HW-KOMMODUL|fr|HW-MODULE COM|it|HW-MODULO COM"},
    {12, u"|en|HW-O.SUBMODUL|de|HW-A.SUBMODUL|fr|HW-S.SOUS-MODUL|it|HW-U.SOTTOMOD."},
    {13, u"|en|HW-I.SUBMODUL|de|HW-E.SUBMODUL|fr|HW-E.SOUS-MODUL|it|HW-I.SOTTOMOD."},
    {14, u"|en|CHECKSUM TOT.|de|PRÜFSUMME ZÄHL.|fr|SOMME CTRL.TOT.|it|CHECKSUM TOT."},
    {15, u"|en|LOAD T-DAT|de|T-DAT LADEN|fr|CHARGER T-DAT|it|CARICA T-DAT"},
    {16, u"|en|SAVE T-DAT|de|T-DAT SPEICHERN|fr|SAUVER T-DAT|it|SALVA T-DAT"},
    {17, u"|en|COMMUNIC.I/O|de|KOMMUNIK. I/O|fr|COMMUNIC. E/S|it|COMUNICAZ. I/O"},
};
// An array of one, because when takes a group and not a single entry. This text exists in English
// and German only.
constexpr EnumItem kFrequencyRangeError[] = {{24, u"|en|RANGE FRQ.OUT 1|de|BEREICH FRQ.AUS1"}};
// Depends on is_PulseAssign, whereas the frequency error depends on is_FreqAssign, so the two need
// separate groups although they sit next to each other in the list.
constexpr EnumItem kPulseRangeError[] = {
    {28, u"|en|RANGE PULSE 1|de|BEREICH IMPULS 1|fr|GAMME IMPULS. 1|it|CAMPO IMPULSI 1"},
};
// Same condition as the frequency range error, but a group of its own: entries 44 to 61 stand
// between the two in the list, and one group could not keep the value order.
constexpr EnumItem kFrequencySimulation[] = {
    {65, u"|en|SIM. FREQ.OUT1|de|SIM. FREQ.AUSG.1|fr|SIM. SORT.FREQ.1|it|SIM. USC.FREQ. 1"},
};
// Tied to is_PulseAssign like entry 28, and kept apart from it for the sake of the value order.
constexpr EnumItem kPulseSimulation[] = {
    {69, u"|en|SIM. PULSE 1|de|SIM. IMPULS 1|fr|SIM. IMPULSION 1|it|SIM. IMPULSO 1"},
};
// Offered under status_output_present, the same term that decides on the status output entry in
// kFunctionBlocks.
constexpr EnumItem kStatusOutputSimulation[] = {
    {77, u"|en|SIM.STAT.OUT1|de|SIM.STATUSAUSG.1|fr|SIM.SORT.ETAT 1|it|SIM.USC.STATO 1"},
};
// Offered under status_input_present, which also decides on the status input entry in
// kFunctionBlocks.
constexpr EnumItem kStatusInputSimulation[] = {
    {85, u"|en|SIM.STATUS IN1|de|SIM.STATUSEING.1|fr|SIM.ENTR.ETAT 1|it|SIM.ING.STATO 1"},
};
// Plain entries and conditional groups are mixed so that the values ascend whichever groups apply.
// With only is_PulseAssign equal to 1, and no service or administrator access, the list starts 0,
// 20, 28, 44. The row using it is written out as a Variable because it also names a pre_edit
// method, IsPulseFreqAssign. Its upper bound is 455, far above the last entry, 90, so the bound
// says nothing about which values are listed.
constexpr EnumItem kSystemErrors[] = {
    {0, kCancel},
    when<service_or_administrator_access>(kDeviceErrors),
    {20, u"|en|RANGE CUR.OUT1|de|BEREICH STR.AUS1|fr|GAMME SORT.COUR1|it|CAMPO USC.CORR.1"},
    when<value(u"is_FreqAssign") == 1>(kFrequencyRangeError),
    when<value(u"is_PulseAssign") == 1>(kPulseRangeError),
    {44, u"|en|FLUIDTEMP.MIN|de|MESSST.TEMP.MIN|fr|TEMP.FLUIDE MIN|it|TEMP.FLUIDO MIN"},
    {45, u"|en|FLUIDTEMP.MAX|de|MESSST.TEMP.MAX|fr|TEMP.FLUIDE MAX|it|TEMP.FLUIDO MAX"},
    {46, u"|en|CARR.TEMP.MIN|de|TRÄGERTEMP.MIN|fr|TEMP.SUPPORT MIN|it|TEMP.SUPP. MIN"},
    {47, u"|en|CARR.TEMP.MAX|de|TRÄGERTEMP.MAX|fr|TEMP.SUPPORT MAX|it|TEMP.SUPP. MAX"},
    {48, u"|en|INL.SENS.DEF|de|EINL.SENS.DEF|fr|DEF.CAPT.ENTREE|it|DIF.SENS.INGR."},
    {49, u"|en|OUTL.SENS.DEF|de|AUSL.SENS.DEF|fr|DEF.CAPT.SORTIE|it|DIF.SENS.USC."},
    {50, u"|en|SENS.ASY.EXCEED|de|SENS.ASYM.ÜBERS.|fr|DEPASS.ASYM.CAPT|it|SUPERO ASIM.SENS"},
    {57, u"|en|POS.ZERO-RET.|de|POS.NULLRÜCKST.|fr|RET.ZERO POSIT.|it|RIT.ZERO POSIT."},
    {61, u"|en|SIM. CURR.OUT1|de|SIM. STROMAUSG.1|fr|SIM. SORT.COUR.1|it|SIM. USC.CORR. 1"},
    when<value(u"is_FreqAssign") == 1>(kFrequencySimulation),
    when<value(u"is_PulseAssign") == 1>(kPulseSimulation),
    when<status_output_present>(kStatusOutputSimulation),
    when<status_input_present>(kStatusInputSimulation),
    {89, u"|en|SIM.FAILSAFE|de|SIM.FEHLERVERH.|fr|SIM.MODE DEFAUT|it|SIM.MODO SICUR."},
    {90, kSimulatedQuantity},
};

// These numbers are separate from those of the system errors: 9 is EMPTY PIPE here but TRANSM.
// SW-DAT in kDeviceErrors. A number can only be read together with its parameter. No entry is
// conditional, values 1 to 5 are not listed, and the last value, 14, is also the upper bound in
// the row.
constexpr EnumItem kProcessErrors[] = {
    {0, kCancel},
    {6, u"|en|OSC.AMP.LIM|de|SCHW.AMPL.GRENZE|fr|LIM.AMPL.OSCILL.|it|LIM.AMPL.OSCILL."},
    {7, u"|en|TUBE NOT OSC.|de|ROHR SCHW.NICHT|fr|TUBE N'OSC. PAS|it|TUBO NON OSCILL."},
    {8, u"|en|GAIN RED. IMPOS.|de|VERST.RED.UNMÖGL|fr|RED.GAIN IMPOSS.|it|RID.GUADAG.IMPOS"},
    {9, u"|en|EMPTY PIPE|de|LEERES ROHR|fr|TUBE VIDE|it|TUBO VUOTO"},
    {10, u"|en|EXC.CURR.LIM.|de|ERREGERSTR.GRENZ|fr|LIM.COUR.EXCIT.|it|LIM.CORR.ECCIT."},
    {11, u"|en|FLUID INHOM.|de|MESSST. INHOMOG.|fr|FLUIDE INHOMOG.|it|FLUIDO DISOMOG."},
    {12, u"|en|NOISE LIM. CH0|de|RAUSCHGRENZE K0|fr|LIM. BRUIT CAN0|it|LIM. RUMORE CAN0"},
    {13, u"|en|NOISE LIM. CH1|de|RAUSCHGRENZE K1|fr|LIM. BRUIT CAN1|it|LIM. RUMORE CAN1"},
    {14, u"|en|FLOW LIMIT|de|DURCHFLUSSGRENZE|fr|LIMITE DEBIT|it|LIMITE PORTATA"},
};

// Shared by both category rows, so system and process errors are classed by the same two values.
// The rows give 1 as the upper bound, which a third category would have to raise.
constexpr EnumItem kErrorCategories[] = {
    {0, u"|en|NOTICE MESSAGE|de|HINWEISMELDUNG|fr|MESSAGE AVERTIS.|it|MESSAGGIO AVVISO"},
    {1, u"|en|FAULT MESSAGE|de|STÖRMELDUNG|fr|MESSAGE DEFAUT|it|MESSAGGIO GUASTO"},
};

// The function blocks whose parameters can be set back to their defaults;
// the optional blocks while they are fitted.
constexpr EnumItem kPulseFrequencyOutputBlock[] = {
    {8, kPulseFrequencyOutput},
};
// Has its own group because the status output can be fitted independently of the pulse/frequency
// output and the status input.
constexpr EnumItem kStatusOutputBlock[] = {
    {9, u"|en|STATUS OUTPUT|de|STATUS AUSGANG|fr|SORTIE REL/ETAT|it|STATO USC.RELE"},
};
// Takes its text from the shared constant kStatusInput, so the wording follows that constant.
constexpr EnumItem kStatusInputBlock[] = {
    {10, kStatusInput},
};
// The values have gaps (3, 4, 11, 16 and 17 are not listed), so an entry must be found by its
// value and not by its position. With only the status input fitted, 7 is followed by 10 and then
// 12. The row that uses the list is valid under service_access, a narrower term than the service
// or administrator one used for the device errors.
constexpr EnumItem kFunctionBlocks[] = {
    {0, kCancel},
    {1, u"|en|MEASURING VALUES|de|MESSWERTE|fr|VALEURS MESUREES|it|VALORI MISURATI"},
    {2, u"|en|SYSTEM UNITS|de|SYSTEMEINHEITEN|fr|CHOIX UNITES|it|UNITA  SISTEMA"},
    {5, u"|en|USER INTERFACE|de|ANZEIGE|fr|INTERFACE UTILI.|it|INTERFACC.UTENTE"},
    {6, u"|en|TOTALIZER|de|SUMMENZÄHLER|fr|TOTALISATEUR|it|TOTALIZZATORE"},
    {7, kCurrentOutput},
    when<pulse_frequency_output_present>(kPulseFrequencyOutputBlock),
    when<status_output_present>(kStatusOutputBlock),
    when<status_input_present>(kStatusInputBlock),
    {12, u"|en|COMMUNICATION|de|KOMMUNIKATION|fr|COMMUNICATION|it|COMUNICAZIONE"},
    {13, u"|en|PROCESSPARAMETER|de|PROZESSPARAMETER|fr|PARAM.PROCESS|it|PARAMET.PROCESSO"},
    {14, u"|en|SYSTEM PARAMETER|de|SYSTEMPARAMETER|fr|PARAM.SYSTEME|it|PARAMET.SISTEMA"},
    {15, u"|en|SENSOR DATA|de|AUFNEHMER-DATEN|fr|PARAM. CAPTEUR|it|DATI SENSORE"},
    {18, u"|en|AMP PARAMETERS"},
    {19, u"|en|SUPERVISION|de|ÜBERWACHUNG|fr|SUPERVISION|it|SUPERVISIONE"},
    {20, u"|en|VERSION-INFO|de|VERSION-INFO|fr|INFO VERSION|it|INFO VERSIONE"},
    {21, u"|en|SERVICE&ANALYSIS|de|SERVICE&ANALYSE|fr|MAINTENANCE|it|SERVICE/ANALISI"},
    {22, u"|en|PRODUCTION INFO"},
};

// The quantities a simulation can stand in for, as far as the main quantity offers them.
constexpr EnumItem kMassFlowSimulation[] = {{1, kMassFlow}};
// Separate from the mass flow group since each has its own condition; either, both or neither may
// be in the list.
constexpr EnumItem kVolumeFlowSimulation[] = {{2, kVolumeFlow}};
// Two entries under one condition, so corrected volume flow and reference density appear or vanish
// together. Value 4 between them belongs to density, which has a unit case but is not offered.
constexpr EnumItem kCorrectedVolumeSimulation[] = {
    {3, kCorrectedVolumeFlow},
    {5, kReferenceDensity},
};
// With the mass flow and corrected volume conditions met but not the volume flow one, the choices
// are 0, 1, 3 and 5. The same three conditions govern the matching system unit rows, so a quantity
// offered here also has its unit parameter valid. The values must agree with those in
// kSimulatedQuantityUnitCases.
constexpr EnumItem kSimulatedQuantities[] = {
    {0, kOff},
    when<mass_flow_condition>(kMassFlowSimulation),
    when<volume_flow_condition>(kVolumeFlowSimulation),
    when<corrected_volume_condition>(kCorrectedVolumeSimulation),
};

// The unit of the simulated value: the quantity unit of the simulated quantity
// (4 density and 6 temperature have a unit but no entry).
constexpr UnitCase kSimulatedQuantityUnitCases[] = {
    {1, &kMassFlowUnit},    {2, &kVolumeFlowUnit},        {3, &kCorrectedVolumeFlowUnit},
    {4, &kDensityUnit},     {5, &kReferenceDensityUnit},  {6, &kTemperatureUnit},
};
// Links the unit of SUPERVISIONSIMVAL to the current value of SUPERVISIONSIMMEASVAR: 1 selects the
// mass flow unit, 5 the reference density unit. There is no case for 0 (off), and none is needed
// by that row, because it is valid only while the selection is not 0. The parameter is named by a
// string, so renaming its row requires a change here as well.
constexpr UnitChoice kSimulatedQuantityUnit = unit_choice_by(u"SUPERVISIONSIMMEASVAR", kSimulatedQuantityUnitCases);

// ---- System parameter enumerations

constexpr EnumItem kInstallationDirections[] = {
    {0, u"|en|NORMAL FORWARD|de|NORMAL VORWÄRTS|fr|NORMAL AVANT|it|NORMALE AVANTI"},
    {1, u"|en|INVERS REVERSE|de|INVERS RÜCKWÄRTS|fr|INVERSE ARRIERE|it|INVERSO INDIETRO"},
};

// A group of one, so that SYMMETRY can be tested separately from the other measuring modes.
constexpr EnumItem kSymmetricMeasuring[] = {{1, u"|en|SYMMETRY|de|SYMMETRIE|fr|SYMETRIE|it|SIMMETRIA"}};
// Entries 0 and 2 are listed unconditionally; 1 appears only while is_RelSymmetry equals 1. The
// row SYSPARAMEASURINGMODE names IsRelSymmetry as its pre_edit method, which is why it is written
// as a Variable instead of through device_parameter.
constexpr EnumItem kMeasuringModes[] = {
    {0, u"|en|STANDARD|de|STANDARD|fr|STANDARD|it|STANDARD"},
    when<value(u"is_RelSymmetry") == 1>(kSymmetricMeasuring),
    {2, u"|en| "},
};

// ---- System unit enumerations: English only

constexpr auto kMassFlowUnitEntries = entries_from(kMassFlowUnits);
// Derived from the unit table instead of being typed a second time, so a value selected in
// SYSUNITMASS is a value of kMassUnits. The upper bound, 5, is given separately in the row.
constexpr auto kMassUnitEntries = entries_from(kMassUnits);
// The row SYSUNITVOLFLOW passes 83 as the upper bound by hand. It is not computed from this list,
// so it has to be checked when kVolumeFlowUnits changes.
constexpr auto kVolumeFlowUnitEntries = entries_from(kVolumeFlowUnits);
// Like the other lists it is a named constant at namespace scope, because system_unit receives
// only a span and does not take ownership of the entries.
constexpr auto kVolumeUnitEntries = entries_from(kVolumeUnits);
// Used by SYSUNITSTDVOLFLOW, whose upper bound of 15 is written in the row.
constexpr auto kCorrectedVolumeFlowUnitEntries = entries_from(kCorrectedVolumeFlowUnits);
// Used by SYSUNITSTDVOL, one of the three units that also carry totalizer methods.
constexpr auto kCorrectedVolumeUnitEntries = entries_from(kCorrectedVolumeUnits);
// Taken over without changes, unlike the density list below, which replaces six descriptions. The
// row is valid only under the corrected volume condition.
constexpr auto kReferenceDensityUnitEntries = entries_from(kReferenceDensityUnits);

// The density unit texts, except that the descriptions of 5 to 10 carry the
// letter ø where the unit texts have the degree sign.
constexpr Case<Text> kDensityDescriptionsWithO[] = {
    {5, u"|en|SD4øC"}, {6, u"|en|SD15øC"}, {7, u"|en|SD20øC"},
    {8, u"|en|SG4øC"}, {9, u"|en|SG15øC"}, {10, u"|en|SG20øC"},
};
// The lambda is called on the spot: a constexpr constant must be complete in its initializer, and
// the loop needs a modifiable list to work on. All of this happens at compile time, so nothing is
// patched while the program runs.
constexpr auto kDensityUnitEntries = [] {
    // A local object of its own, so the replacements below touch only these entries and leave
    // kDensityUnits as it is.
    auto entries = entries_from(kDensityUnits);
    // Entries are matched by value and not by position, so reordering kDensityUnits does no harm.
    // For the case {5, SD4øC} the inner loop walks the whole list and replaces the description
    // where the value is 5; other entries keep theirs. A case whose value is not in the list would
    // have no effect and give no error. Inside the loop the name value means the number of the
    // case and hides the function value used elsewhere for conditions.
    for (const auto& [value, description] : kDensityDescriptionsWithO)
        for (auto& entry : entries)
            if (entry.value == value) entry.description = description;
    // Returned by value once all six cases have been applied; the result initializes the constant,
    // and the local list is gone afterwards.
    return entries;
}();

// Written out by hand, with the name of each scale after its symbol, instead of being derived
// through entries_from. Values and upper bound (3) therefore have to be kept in step by hand.
constexpr EnumItem kTemperatureUnitEntries[] = {
    {0, u"|en|°C (CELSIUS)"}, {1, u"|en|K (KELVIN)"}, {2, u"|en|°F (FAHRENHEIT)"}, {3, u"|en|R (RANKINE)"},
};

// These two values also decide which nominal diameter row of the sensor block is valid: 0 the one
// in millimetres, 1 the one in inches. Exchanging them here would show the wrong designations
// there.
constexpr EnumItem kLengthUnitEntries[] = {{0, u"|en|MILLIMETER"}, {1, u"|en|INCH"}};

// ---- Recurring patterns

// A system unit: contained, read and write when unlocked, no unit of its own.
constexpr Variable system_unit(Text name, LONG index, Text label, LONG max_enum, std::span<const EnumItem> entries,
                               Validity validity) {
    // The bound and the entries are separate arguments, and nothing here checks one against the
    // other. The span only refers to the entries, so callers pass arrays with static storage. The
    // validity is left to the caller: flow and quantity units follow the condition of their
    // quantity, while density, temperature and length are valid at all times.
    return device_parameter(name, index, label, kContained, kReadWriteIfUnlocked, enumerated(1, max_enum, entries),
                            kNoUnit, kNoFormat, kNoRange, validity);
}

// A system unit without time base, which the totalizers count in: after an
// edit its own method and SetOpMode run, after a write the two methods that
// carry it over to the totalizers' units.
constexpr Variable totalized_unit(Variable unit, Methods post_edit, Methods post_write) {
    // The variable comes in by value, so only this copy is changed; name, index, entries and
    // validity stay as system_unit set them. For SYSUNITMASS the list is post_edit_SYSUNITMASS,
    // then SetOpMode.
    unit.post_edit = post_edit;
    // The two methods given here address one totalizer each, for volume SetTotalizer1VolUnit and
    // SetTotalizer2VolUnit. They have to match the quantity of the unit they are attached to, as
    // nothing in this function compares them.
    unit.post_write = post_write;
    return unit;
}

// ---- The table

constexpr auto kSupervisionVariables = std::array{
    // Supervision
    device_parameter(u"SUPERVISIONPRESENTSYSCONDSTRING", 9846,
                     u"|en|ACTUAL SYS.COND|de|AKT.SYST.ZUSTAND|fr|CONDIT.SYS.ACTU.|it|COND.ATT.SISTEMA",
                     kContained | kDynamic, kRead, ascii(17), kNoUnit, kNoFormat, kNoRange, kAlwaysValid),
    device_parameter(u"SUPERVISIONPREVIOUSSYSCONDSTRING", 9847,
                     u"|en|PREV.SYS.COND|de|ALT.SYST.ZUSTAND|fr|CONDIT.SYS.PREC.|it|COND.PREC.SIST.",
                     kContained | kDynamic, kRead, ascii(17), kNoUnit, kNoFormat, kNoRange, kAlwaysValid),
    Variable{.name = u"SUPERVISIONASSIGNSYSERROR",
             .parameter = 9830,
             .validity = kAlwaysValid,
             .classes = kContained,
             .label = u"|en|ASSIGN SYS.ERROR|de|ZUORD.SYST.FEHL.|fr|AFFECT.ERR.SYS.|it|ASSEGN.ERR.SIST.",
             .handling = kReadWriteIfUnlocked,
             .type = enumerated(1, 455, kSystemErrors),
             .pre_edit = {u"IsPulseFreqAssign"}},
    device_parameter(u"SUPERVISIONCATEGORYSYSERROR", 9831, kErrorCategory, kContained, kReadWriteIfUnlocked,
                     enumerated(1, 1, kErrorCategories), kNoUnit, kNoFormat, kNoRange,
                     valid_when<value(u"SUPERVISIONASSIGNSYSERROR") != 0>),
    device_parameter(u"SUPERVISIONASSIGNPROCERROR", 9832,
                     u"|en|ASSIGN PROC.ERR.|de|ZUORD.PROZ.FEHL.|fr|AFFECT.ERR.PROC.|it|ASSEGN.ERR.PROC.", kContained,
                     kReadWriteIfUnlocked, enumerated(1, 14, kProcessErrors), kNoUnit, kNoFormat, kNoRange,
                     kAlwaysValid),
    device_parameter(u"SUPERVISIONCATEGORYPROCERROR", 9833, kErrorCategory, kContained, kReadWriteIfUnlocked,
                     enumerated(1, 1, kErrorCategories), kNoUnit, kNoFormat, kNoRange,
                     valid_when<value(u"SUPERVISIONASSIGNPROCERROR") != 0>),
    device_parameter(u"SUPERVISIONALARMDELAY", 9835,
                     u"|en|ALARM DELAY|de|ALARMVERZÖGERUNG|fr|TEMPO. ALARME|it|RITARDO ALLARME", kContained,
                     kReadWriteIfUnlocked, floating(), unit(u"|en|s"), u"5.0f", range(0, 100), kAlwaysValid),
    device_parameter(u"SUPERVISIONRST", 9841, kSystemReset, kContained, kReadWriteIfUnlocked,
                     enumerated(1, 15, kSystemResets), kNoUnit, kNoFormat, kNoRange, kAlwaysValid),
    device_parameter(u"SUPERVISIONRSTFCTBLOCKFAILURE", 9842,
                     u"|en|TROUBLESHOOTING|de|FEHLERBEHEBUNG|fr|DEPANNAGE|it|RICERCA GUASTI", kContained,
                     kReadWriteIfUnlocked, enumerated(1, 49, kFunctionBlocks), kNoUnit, kNoFormat, kNoRange,
                     valid_when<service_access>),
    device_parameter(u"SUPERVISIONOPERATIONHOURS", 9836,
                     u"|en|OPERATION HOURS|de|BETRIEBSSTUNDEN|fr|HEURES FONCT.|it|ORE FUNZIONAM.",
                     kContained | kDynamic, kRead, floating(), kEmptyEnglishUnit, u"7.2f",
                     range(0, kWidestMaximum).scaled(0.00027778), kAlwaysValid),
    device_parameter(u"SUPERVISIONOPERATIONHOURSSINCERESET", 9852,
                     u"|en|HRS. SINCE RESET|de|STD. SEIT RESET|fr|HRS DEPUIS RAZ|it|ORE DA RESET",
                     kContained | kDynamic, kRead, floating(), kEmptyEnglishUnit, u"7.2f",
                     range(0, kWidestMaximum).scaled(0.00027778), valid_when<service_access>),
    device_parameter(u"SUPERVISIONSIMFAILSAFEMODE", 9837,
                     u"|en|SIM.FAILSAFEMODE|de|SIM.FEHLERVERH.|fr|SIM.MODE DEFAUT|it|SIM.MODO SICUR.", kContained,
                     kReadWriteIfUnlocked, enumerated(1, 1, kOffOn), kNoUnit, kNoFormat, kNoRange, kAlwaysValid),
    device_parameter(u"SUPERVISIONSIMMEASVAR", 9838, kSimulatedQuantity, kContained, kReadWriteIfUnlocked,
                     enumerated(1, 11, kSimulatedQuantities), kNoUnit, kNoFormat, kNoRange, kAlwaysValid),
    device_parameter(u"SUPERVISIONSIMVAL", 9839,
                     u"|en|VALUE SIM. MEAS.|de|WERT SIM.MESSGR.|fr|VAL.SIM.GRANDEUR|it|VAL.SIM.GRANDEZ.", kContained,
                     kReadWriteIfUnlocked, floating(), unit_by(kSimulatedQuantityUnit), u"7.6f",
                     range(kWidestMinimum, kWidestMaximum), valid_when<value(u"SUPERVISIONSIMMEASVAR") != 0>),

    // System parameters
    device_parameter(u"SYSPARAINSTALLEDDIRECTION", 8548,
                     u"|en|INSTL.DIR.SENSOR|de|EINBAURICHT.AUFN|fr|SENS MONT.CAPT.|it|DIR.INST.SENSORE", kContained,
                     kReadWriteIfUnlocked, enumerated(1, 1, kInstallationDirections), kNoUnit, kNoFormat, kNoRange,
                     kAlwaysValid),
    Variable{.name = u"SYSPARAMEASURINGMODE",
             .parameter = 8549,
             .validity = kAlwaysValid,
             .classes = kContained,
             .label = u"|en|MEASURING MODE|de|MESSMODUS|fr|MODE MESURE|it|MODO MISURA",
             .handling = kReadWriteIfUnlocked,
             .type = enumerated(1, 3, kMeasuringModes),
             .pre_edit = {u"IsRelSymmetry"}},
    device_parameter(u"SYSPARAPOSITIVEZERORETURN", 8550,
                     u"|en|POS. ZERO RETURN|de|MESSWERTUNTERDR.|fr|RETOUR ZERO POS.|it|RITORNO ZERO POS", kContained,
                     kReadWriteIfUnlocked, enumerated(1, 1, kOffOn), kNoUnit, kNoFormat, kNoRange, kAlwaysValid),
    device_parameter(u"SYSPARADENSITYDAMPING", 8554,
                     u"|en|DENSITY DAMPING|de|DICHTEDÄMPFUNG|fr|AMORT. DENSITE|it|SMORZ. DENSITA", kContained,
                     kReadWriteIfUnlocked, floating(), unit(u"|en|s"), u"7.6f", range(0, 100), kAlwaysValid),
    device_parameter(u"SYSPARAFLOWDAMPING", 8555,
                     u"|en|FLOW DAMPING|de|DURCHFL.DÄMPFUNG|fr|AMORT. DEBIT|it|SMORZ. PORTATA", kContained,
                     kReadWriteIfUnlocked, floating(), unit(u"|en|s"), u"7.6f", range(0, 100), kAlwaysValid),

    // System units
    system_unit(u"SYSUNITMASSFLOW", 868,
                u"|en|UNIT MASS FLOW|de|EINHT.MASSEFLUSS|fr|UNITE DEBIT MASS|it|UNITA  PORT.MASS",
                23, kMassFlowUnitEntries, valid_when<mass_flow_condition>),
    totalized_unit(system_unit(u"SYSUNITMASS", 869, u"|en|UNIT MASS|de|EINHEIT MASSE|fr|UNITE MASSE|it|UNITA  MASSA", 5,
                               kMassUnitEntries, valid_when<mass_flow_condition>),
                   {u"post_edit_SYSUNITMASS", u"SetOpMode"}, {u"SetTotalizer1MassUnit", u"SetTotalizer2MassUnit"}),
    system_unit(u"SYSUNITVOLFLOW", 870,
                u"|en|UNIT VOLUME FLOW|de|EINHT.VOL.FLUSS|fr|UNITE DEBIT VOL.|it|UNITA  PORT.VOL",
                83, kVolumeFlowUnitEntries, valid_when<volume_flow_condition>),
    totalized_unit(system_unit(u"SYSUNITVOL", 871,
                               u"|en|UNIT VOLUME|de|EINHEIT VOLUMEN|fr|UNITE VOLUME|it|UNITA VOLUME",
                               20, kVolumeUnitEntries, valid_when<volume_flow_condition>),
                   {u"post_edit_SYSUNITVOL", u"SetOpMode"}, {u"SetTotalizer1VolUnit", u"SetTotalizer2VolUnit"}),
    system_unit(u"SYSUNITSTDVOLFLOW", 872,
                u"|en|UNIT COR.VOL.FL|de|EINHT.NORMVOL.FL|fr|UNIT COR.VOL.FL|it|UNITPOR.VOL.COM",
                15, kCorrectedVolumeFlowUnitEntries, valid_when<corrected_volume_condition>),
    totalized_unit(system_unit(u"SYSUNITSTDVOL", 873,
                               u"|en|UNIT COR.VOLUME|de|EINHT.NORMVOL.|fr|UNIT COR.VOLUME|it|UNITA VOL.COMP.", 3,
                               kCorrectedVolumeUnitEntries, valid_when<corrected_volume_condition>),
                   {u"post_edit_SYSUNITSTDVOL", u"SetOpMode"},
                   {u"SetTotalizer1StdVolUnit", u"SetTotalizer2StdVolUnit"}),
    system_unit(u"SYSUNITDENSITY", 874, u"|en|UNIT DENSITY|de|EINHEIT DICHTE|fr|UNITE DENSITE|it|UNITA DENSITA", 19,
                kDensityUnitEntries, kAlwaysValid),
    system_unit(u"SYSUNITSTDDENSITY", 875,
                u"|en|UNIT REF.DENSITY|de|EINHT.NORMDICHTE|fr|UNITE DENSIT.STD|it|UNITA DENS.RIFER", 4,
                kReferenceDensityUnitEntries, valid_when<corrected_volume_condition>),
    system_unit(u"SYSUNITTEMPERATURE", 877,
                u"|en|UNIT TEMPERATURE|de|EINHEIT TEMP.|fr|UNITE TEMPERAT.|it|UNITA TEMPERAT.", 3,
                kTemperatureUnitEntries, kAlwaysValid),
    system_unit(u"SYSUNITNOMINALDIAMETER", 896,
                u"|en|UNIT LENGTH|de|EINHEIT LÄNGE|fr|UNITE LONGUEUR|it|UNITA LUNGHEZZA",
                1, kLengthUnitEntries, kAlwaysValid),
};

}  // namespace

// Passes the table on under its image identifier. The 29 rows cover catalog positions 153 to 181
// in the order supervision, system parameters, system units, so a new row shifts the positions
// after it. Other tables rely on names defined here: the sensor block tests
// SYSUNITNOMINALDIAMETER, and rows of this table test SUPERVISIONASSIGNSYSERROR,
// SUPERVISIONASSIGNPROCERROR and SUPERVISIONSIMMEASVAR. These are plain strings, so a renamed row
// has to be followed up by hand.
QX_DEFINE_BLOCK(supervision_block, ImageId::SupervisionVariables, kSupervisionVariables)

}  // namespace qx::variables
