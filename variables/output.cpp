// The pulse/frequency output, the status input and the status (relay) output
// (catalog positions 120 to 152), and the current output (379 to 390). The
// first three are optional function blocks: their parameters are valid only
// while the hardware-block table shows them fitted. Device parameters: class
// contained, labels in English, German, French and Italian unless a text says
// otherwise.
#include <array>
#include <span>

#include "variables/blocks.h"
#include "variables/vocabulary.h"

namespace qx::variables {
namespace {

// ---- Terms of the outputs

// A condition that starts with a term: the rest is read only while the term
// holds, and the condition is false otherwise.
template <class Term, class Rest>
constexpr auto and_then(const Term& term, const Rest& rest) {
    // The constant 0 is the false branch, so a failed term ends the evaluation there. Nested use
    // keeps this property: with the pulse/frequency output absent, frequency_assigned becomes 0
    // through frequency_mode, and neither the operation mode nor the assignment is read. Put the
    // presence test first and what depends on it second; the other way round, a parameter of a
    // block that is not fitted would be read.
    return if_else(term, rest, constant(0));
}

// A constexpr term cannot hold what the device reports; it describes a read that is made when a
// condition using it is evaluated. The codes are those of kOperationModes.
constexpr auto operation_mode = value(u"PULSEFREQOUTPOPERATIONMODE");  // 0 pulse, 1 frequency
// Takes the codes of kFrequencyAssignments, where 0 is off. Conditions also compare it by size: 7
// to 78 covers density, temperature and the service quantities and leaves out the flows 2, 5 and
// 6.
constexpr auto frequency_assignment = value(u"FREQOUTPASSIGN");
// Takes the codes of kPulseAssignments. The rows below test it only against 0, so which flow is
// assigned matters for the unit of the pulse value and not for validity.
constexpr auto pulse_assignment = value(u"PULSEOUTPASSIGN");
// Takes the codes of kStatusInputAssignments. Besides the test against 0, code 3, the test
// display, is singled out: with it STATEINPSIM is not valid.
constexpr auto status_input_assignment = value(u"STATEINPASSIGN");
// The size of this code decides which switch point rows are valid: 6 to 111 for the on-value, 7 to
// 111 for the off-value and 6 to 17 for the time constant. A new code therefore has to be placed
// with these bounds in mind.
constexpr auto status_output_assignment = value(u"STATERELOUTPASSIGN");
// Used without a presence term in front, unlike the terms above, because this output is not an
// optional block.
constexpr auto current_assignment = value(u"CURROUTPASSIGN");

// Passed as a template argument to valid_when, which is why it has to be a constant expression. By
// itself it makes FREQOUTPASSIGN valid, so an assignment can be chosen before there is one.
constexpr auto frequency_mode = and_then(pulse_frequency_output_present, operation_mode == 1);
// Not the plain opposite of frequency_mode: without the output both are false, so neither group of
// rows is valid.
constexpr auto pulse_mode = and_then(pulse_frequency_output_present, operation_mode == 0);
// Third step of the chain of presence, mode and assignment. With operation mode 1 and assignment 2
// it holds; if the mode goes to 0 it fails, whatever FREQOUTPASSIGN still contains.
constexpr auto frequency_assigned = and_then(frequency_mode, frequency_assignment != 0);
// The same chain for the pulse side: mode 0 with assignment 5 holds, while mode 0 with assignment
// 0 leaves PULSEOUTPASSIGN as the valid row and closes the value, width, signal and failsafe rows.
constexpr auto pulse_assigned = and_then(pulse_mode, pulse_assignment != 0);
// Pulse simulation needs the I/O software V1.03.XX (revision 4) or later.
constexpr auto pulse_simulation_offered =
    and_then(pulse_frequency_output_present,
             value(u"VERSIONINFOIOSWREV") >= 4 && pulse_assignment != 0 && operation_mode == 0);
// Fails for off alone, so the test points (11) count as assigned too. Joined with further
// conditions by a plain &&, since CURROUTPASSIGN is valid at all times and needs no guard before
// it is read.
constexpr auto current_output_assigned = current_assignment != 0;

// ---- Texts used more than once

constexpr Text kPulse = u"|en|PULSE|de|IMPULS|fr|IMPULSION|it|IMPULSO";
// Serves as an operation mode and also as the label of FREQOUTPMEASURINGMODE, so a new wording
// changes both.
constexpr Text kFrequency = u"|en|FREQUENCY|de|FREQUENZ|fr|FREQUENCE|it|FREQUENZA";
// Label of the signal row in both the frequency and the pulse group. The two rows are not valid
// together, since their operation modes exclude each other.
constexpr Text kOutputSignal = u"|en|OUTPUT SIGNAL|de|AUSGANGSSIGNAL|fr|SIGNAL SORTIE|it|SEGNALE USCITA";
// Label of three rows: frequency, status and current output. Their limits are set row by row: the
// current output starts at 0.01 s, the other two at 0 s.
constexpr Text kTimeConstant = u"|en|TIME CONSTANT|de|ZEITKONSTANTE|fr|CONST. DE TEMPS|it|COSTANTE TEMPO";
// Label of the failsafe rows of the frequency, pulse and current output. The lists behind them
// differ, so the label is shared but the entries are not.
constexpr Text kFailsafeMode = u"|en|FAILSAFE MODE|de|FEHLERVERHALTEN|fr|MODE DEFAUT|it|MODO DI GUASTO";
// Has code 2 in the three failsafe lists. Keep the code the same when a list is changed.
constexpr Text kHoldValue = u"|en|HOLD VALUE|de|LETZTER WERT|fr|VALEUR MAINTENUE|it|MANTIENI VALORE";
// Has code 3 in the three failsafe lists, which is also the largest code that their rows pass to
// enumerated.
constexpr Text kActualValue = u"|en|ACTUAL VALUE|de|AKTUELLER WERT|fr|VALEUR ACTUELLE|it|VALORE ATTUALE";

// ---- Enumerations

constexpr EnumItem kOperationModes[] = {
    {0, kPulse},
    {1, kFrequency},
};

// A list of its own because when<> takes a list and adds or drops it as a whole. Code 77 also
// needs its case in kFrequencyQuantities, or the value rows would show no unit.
constexpr EnumItem kFrequencyOscillationFrequency[] = {{77, kOscillationFrequency}};
// Code 78 is the largest of this assignment and stands in two more places: as the limit in the
// FREQOUTPASSIGN row and as the upper bound in the validity of FREQOUTPSTARTVAL. A higher code
// would have to change both.
constexpr EnumItem kFrequencyExciterCurrent[] = {{78, kExciterCurrent}};
// The codes have gaps, so an entry is known by its code and not by its place. Without service
// access seven entries remain, 0 to 9 with gaps; with it 77 and 78 follow. A new code needs a case
// in kFrequencyQuantities for its unit.
constexpr EnumItem kFrequencyAssignments[] = {
    {0, kOff},
    {2, kMassFlow},
    {5, kVolumeFlow},
    {6, kCorrectedVolumeFlow},
    {7, kDensity},
    {8, kReferenceDensity},
    {9, kTemperature},
    when<service_access>(kFrequencyOscillationFrequency),
    when<service_access>(kFrequencyExciterCurrent),
};

// Shared by FREQOUTPSIGNAL and PULSEOUTPSIGNAL, so an entry added here is offered in both
// operation modes.
constexpr EnumItem kOutputSignals[] = {
    {0, u"|en|PASSIVE/POSITIVE|de|PASSIV/POSITIV|fr|PASSIF/POSITIF|it|PASSIVO/POSITIVO"},
    {1, u"|en|PASSIVE/NEGATIVE|de|PASSIV/NEGATIV|fr|PASSIF/NEGATIF|it|PASSIVO/NEGATIVO"},
};

// Text of code 0 in the frequency and the pulse failsafe list. In the current output's list code 0
// is the minimum current instead.
constexpr Text kFallbackValue = u"|en|FALLBACK VALUE|de|ERSATZWERT|fr|VALEUR REPLI|it|VALORE RIPIEGO";
// Code 1 opens a further row: FREQOUTPFAILSAFEVAL, the frequency to put out on a fault, is valid
// only while this mode is 1 and a quantity is assigned.
constexpr EnumItem kFrequencyFailsafeModes[] = {
    {0, kFallbackValue},
    {1, u"|en|FAILSAFE LEVEL|de|FEHLERPEGEL|fr|NIVEAU DEFAUT|it|LIVELLO GUASTO"},
    {2, kHoldValue},
    {3, kActualValue},
};
// Leaves out code 1, as there is no failsafe value row for pulses. The entries after the gap keep
// the codes 2 and 3 they have in the frequency list; closing the gap would change what a stored 2
// or 3 means.
constexpr EnumItem kPulseFailsafeModes[] = {
    {0, kFallbackValue},
    {2, kHoldValue},
    {3, kActualValue},
};

// Offers the three flows, with the same codes as in the frequency list. Each of them has a unit
// per pulse in kPulseQuantities; a quantity added here needs a case there as well.
constexpr EnumItem kPulseAssignments[] = {
    {0, kOff},
    {2, kMassFlow},
    {5, kVolumeFlow},
    {6, kCorrectedVolumeFlow},
};

// Text of code 0 in both measuring mode lists below, the conditional one and the fixed one.
constexpr Text kStandard = u"|en|STANDARD|de|STANDARD|fr|STANDARD|it|STANDARD";
// Text of code 1 in both measuring mode lists, so the mode reads the same whether or not it is
// offered under a condition.
constexpr Text kSymmetry = u"|en|SYMMETRY|de|SYMMETRIE|fr|SYMETRIE|it|SIMMETRIA";
// Kept apart so that the frequency list can drop it. The condition reads is_FreqSymmetry, and
// FREQOUTPMEASURINGMODE names IsFreqSymmetry as its pre-edit method, which lets the check take
// place before the list is offered for editing.
constexpr EnumItem kSymmetryEntry[] = {{1, kSymmetry}};
// Symmetry is offered once the method IsFreqSymmetry found the assigned range symmetric.
constexpr EnumItem kFrequencyMeasuringModes[] = {
    {0, kStandard},
    when<value(u"is_FreqSymmetry") == 1>(kSymmetryEntry),
};
// Offers symmetry without a condition, for the pulse and the current output. Do not use it for the
// frequency row, which would then offer symmetry for a range that is not symmetric.
constexpr EnumItem kMeasuringModes[] = {
    {0, kStandard},
    {1, kSymmetry},
};

// Code 1 needs a number to count down from, so PULSEOUTPSIMVAL is valid only with it; codes 0 and
// 2 leave that row closed. Its format 5.0f shows whole pulses and has room for the largest value,
// 10000.
constexpr EnumItem kPulseSimulationModes[] = {
    {0, kOff},
    {1, u"|en|COUNTDOWN|de|RÜCKWÄRTSZÄHLUNG|fr|DECOMPTE|it|CONTO ALLA ROV."},
    {2, u"|en|CONTINUOUSLY|de|KONTINUIERLICH|fr|EN CONTINU|it|CONTINUO"},
};

// Separate from the list below so that it can depend on administrator access. The condition
// governs what is offered, while the rows still have to deal with a 3 that the device already
// holds.
constexpr EnumItem kStatusInputTestDisplay[] = {
    {3, u"|en|TEST DISPLAY|de|TEST ANZEIGE|fr|TEST AFFICHAGE|it|TEST DISPLAY"},
};
// The conditional entry stands at its place in the order of codes, between 2 and 4. Any code but 0
// opens the active level and the minimum pulse width; the simulation switch is open for 1, 2 and 4
// but not for 3.
constexpr EnumItem kStatusInputAssignments[] = {
    {0, kOff},
    {1, u"|en|RESET TOTAL.1|de|RESET ZÄHLER 1|fr|RAZ TOTALIS. 1|it|RESET TOTALIZ.1"},
    {2, u"|en|POS. ZERO RETURN|de|MESSWERTUNTERDR.|fr|RETOUR ZERO POS.|it|RITORNO ZERO POS"},
    when<administrator_access>(kStatusInputTestDisplay),
    {4, u"|en|ZEROPOINT ADJ.|de|NULLPUNKTABGL.|fr|AJUST. ZERO|it|REGOL. ZERO"},
};

// Used for the active level and for the simulated level of the status input, so both rows speak of
// the level in the same words.
constexpr EnumItem kLevels[] = {
    {0, u"|en|LOW|de|TIEF|fr|BAS|it|BASSO"},
    {1, u"|en|HIGH|de|HOCH|fr|HAUT|it|ALTO"},
};

// Offered while PROCPARAEPD is 1. Its code 5 lies below 6, so choosing it opens neither a switch
// point nor the time constant.
constexpr EnumItem kSwitchEmptyPipe[] = {
    {5, u"|en|EMPTY PIPE DET.|de|LEERROHRDETEKT.|fr|DETECT.TUBE VIDE|it|RIL. TUBO VUOTO"},
};
// Code 7 is the first with both an on-value and an off-value, since the off-value is valid from 7
// upward. Both take the mass flow unit.
constexpr EnumItem kSwitchMassFlow[] = {
    {7, u"|en|LIMIT MASS FLOW|de|GRENZW.MASSEFL.|fr|SEUIL DEB.MASS.|it|LIMITE PORT.MAS."},
};
// Code 8 leads to the volume flow unit for both switch points through kSwitchPointQuantities.
constexpr EnumItem kSwitchVolumeFlow[] = {
    {8, u"|en|LIMIT VOL. FLOW|de|GRENZW.VOL.FL.|fr|SEUIL DEB.VOL.|it|LIMITE PORT.VOL."},
};
// Two entries under one condition, so limit corrected volume flow and limit reference density
// appear and disappear together. They still have different units: 14 takes the corrected volume
// flow unit and 16 the reference density unit.
constexpr EnumItem kSwitchCorrectedVolume[] = {
    {14, u"|en|LIMIT COR.VOL.FL|de|GRENZW.NORMVOL.|fr|SEUIL DEB.STD|it|LIMITE PORT.STD."},
    {16, u"|en|LIM.REF.DENSITY|de|GRENZW.NORMDICHT|fr|SEUIL DENS.NORM.|it|LIMITE DENS.RIF."},
};
// Code 110 is inside the range of the switch points, 6 to 111, but outside that of the time
// constant, 6 to 17. An oscillation frequency limit therefore has on-value and off-value but no
// time constant.
constexpr EnumItem kSwitchOscillationFrequency[] = {{110, kOscillationFrequency}};
// Code 111 is the upper bound in the validity of both switch points. A higher code would get no
// switch points until those two conditions are widened.
constexpr EnumItem kSwitchExciterCurrent[] = {{111, kExciterCurrent}};
// The order of the codes carries meaning for the rows below. Codes 0 to 5 need no switch point, 6
// (flow direction) has an on-value but no off-value, and from 7 both are valid. Five of the
// entries depend on conditions, so the list can be shorter than the set of codes that the unit
// tables and validity ranges cover.
constexpr EnumItem kStatusOutputAssignments[] = {
    {0, kOff},
    {1, kOn},
    {2, u"|en|FAULT MESSAGE|de|FEHLERMELDUNG|fr|MESSAGE DEFAUT|it|MESSAGGIO GUASTO"},
    {3, u"|en|NOTICE MESSAGE|de|HINWEISMELDUNG|fr|MESSAGE AVERTIS.|it|MESSAGGIO AVVISO"},
    {4, u"|en|FAULT & NOTICE|de|FEHLER & HINWEIS|fr|DEFAUT & AVERT.|it|GUASTO & AVVISO"},
    when<value(u"PROCPARAEPD") == 1>(kSwitchEmptyPipe),
    {6, u"|en|FLOW DIRECTION|de|FLUSSRICHTUNG|fr|SENS ECOULEMENT|it|DIREZIONE FLUSSO"},
    when<mass_flow_condition>(kSwitchMassFlow),
    when<volume_flow_condition>(kSwitchVolumeFlow),
    when<corrected_volume_condition>(kSwitchCorrectedVolume),
    when<oscillation_frequency_condition>(kSwitchOscillationFrequency),
    when<exciter_current_condition>(kSwitchExciterCurrent),
};

// Used for the actual state, which is read only, and for the simulated state, which can be
// written, so the two can be compared directly.
constexpr EnumItem kSwitchStates[] = {
    {0, u"|en|NON CONDUCTIVE|de|NICHT LEITEND|fr|NON CONDUCTEUR|it|NON CONDUTTIVO"},
    {1, u"|en|CONDUCTIVE|de|LEITEND|fr|CONDUCTEUR|it|CONDUTTIVO"},
};

// Code 11 falls between 7 and 85, so CURROUTPASSIGNEDVAL04MA is valid for test points too, with
// the empty text as its unit.
constexpr EnumItem kCurrentTestpoints[] = {{11, u"|en|TESTPOINTS|de|TESTPUNKTE|fr|POINTS TEST|it|PUNTI DI PROVA"}};
// The current output has its own code for this quantity: 84 here, 77 for the frequency output and
// 110 for the status output. Codes must not be carried from one output to another.
constexpr EnumItem kCurrentOscillationFrequency[] = {{84, kOscillationFrequency}};
// Code 85 is the upper bound in the validity of the 4 mA value. It corresponds to 78 at the
// frequency output and 111 at the status output.
constexpr EnumItem kCurrentExciterCurrent[] = {{85, kExciterCurrent}};
// The codes 0 to 9 agree with the frequency list; the conditional ones do not. For the flows 2, 5
// and 6 the 20 mA value is valid and the 4 mA value is not, since that one starts at 7. With 9,
// temperature, both are valid and carry the temperature unit.
constexpr EnumItem kCurrentAssignments[] = {
    {0, kOff},
    {2, kMassFlow},
    {5, kVolumeFlow},
    {6, kCorrectedVolumeFlow},
    {7, kDensity},
    {8, kReferenceDensity},
    {9, kTemperature},
    when<administrator_access>(kCurrentTestpoints),
    when<service_access>(kCurrentOscillationFrequency),
    when<service_access>(kCurrentExciterCurrent),
};

// The texts have an English part alone. The codes have gaps, and the row passes the largest, 9, to
// enumerated, so a span with a higher code needs a change there too.
constexpr EnumItem kCurrentSpans[] = {
    {2, u"|en|4-20mA(25mA)HART"},
    {5, u"|en|4-20mA HART"},
    {7, u"|en|4-20mA HART NAM."},
    {9, u"|en|4-20mA HART US"},
};

// Codes 0 and 1 name the two ends of the current here, while in the frequency list they stand for
// the fallback value and the failsafe level. No value row depends on this mode.
constexpr EnumItem kCurrentFailsafeModes[] = {
    {0, u"|en|MIN. CURRENT|de|MIN. STROM|fr|COURANT MIN.|it|CORRENTE MIN."},
    {1, u"|en|MAX. CURRENT|de|MAX. STROM|fr|COURANT MAX.|it|CORRENTE MAX."},
    {2, kHoldValue},
    {3, kActualValue},
};

// Entries of CURROUTPADJSEL. A choice other than 0 makes CURROUTPADJVAL valid, given service or
// administrator access and an assigned output. After an edit that row names two methods,
// send_CURROUTPADJSEL first and TrimmCurrOutp1 second; keep this order.
constexpr EnumItem kCurrentAdjustments[] = {
    {0, kOff},
    {1, u"|en|4 mA"},
    {2, u"|en|20 mA"},
};

// ---- Units of assigned values

// The empty text set a second time, where a rule sets it explicitly.
constexpr UnitChoice kEmptyUnit = fixed_unit(u"");

// The quantity unit of each assignment code, quantity by quantity; a code
// without a case sets nothing, so the unit stays empty.
constexpr UnitCase kFrequencyQuantities[] = {
    {2, &kMassFlowUnit},
    {5, &kVolumeFlowUnit},
    {6, &kCorrectedVolumeFlowUnit},
    {7, &kDensityUnit},
    {8, &kReferenceDensityUnit},
    {9, &kTemperatureUnit},
    {77, &kOscillationFrequencyUnit},
    {78, &kExciterCurrentUnit},
};
// The on-value maps flow direction (6) to mass flow as well; the off-value,
// invalid for 6, takes the cases after it.
constexpr UnitCase kSwitchPointQuantities[] = {
    {6, &kMassFlowUnit},
    {7, &kMassFlowUnit},
    {8, &kVolumeFlowUnit},
    {14, &kCorrectedVolumeFlowUnit},
    {15, &kDensityUnit},
    {16, &kReferenceDensityUnit},
    {17, &kTemperatureUnit},
    {110, &kOscillationFrequencyUnit},
    {111, &kExciterCurrentUnit},
};
// A view of the same array from its second case on, without a copy: the nine cases shrink to the
// eight from 7 to 111. This works because the case for 6 stands first. A case put in front of it
// would make the off-value lose that one and gain 6. Cases added further down reach both switch
// points.
constexpr std::span<const UnitCase> kOffValueQuantities = std::span(kSwitchPointQuantities).subspan(1);
// Off (0) and test points (11) set the empty text explicitly.
constexpr UnitCase kCurrentQuantities[] = {
    {0, &kEmptyUnit},
    {2, &kMassFlowUnit},
    {5, &kVolumeFlowUnit},
    {6, &kCorrectedVolumeFlowUnit},
    {7, &kDensityUnit},
    {8, &kReferenceDensityUnit},
    {9, &kTemperatureUnit},
    {11, &kEmptyUnit},
    {84, &kOscillationFrequencyUnit},
    {85, &kExciterCurrentUnit},
};

// Frequency values: empty without the output, one blank outside frequency mode.
constexpr UnitChoice kFrequencyQuantityUnit = unit_choice_by(u"FREQOUTPASSIGN", kFrequencyQuantities);
// Inner of two gates. With operation mode 1 and assignment 7 it passes the density unit on; in
// pulse mode it yields the closed gate's blank, which is not the same as the empty text.
constexpr UnitChoice kFrequencyModeUnit = gated_unit<operation_mode == 1>(kFrequencyQuantityUnit, &kClosedGate);
// Outer gate, for the presence of the output. The two gates have different closing texts, so
// swapping them would change the unit when the output is missing. FREQOUTPSTARTVAL and
// FREQOUTPENDVAL share the result.
constexpr UnitChoice kFrequencyValueUnit =
    gated_unit<pulse_frequency_output_present>(kFrequencyModeUnit, &kEmptyUnit);

// Switch points: empty without the status output.
constexpr UnitChoice kOnValueQuantityUnit = unit_choice_by(u"STATERELOUTPASSIGN", kSwitchPointQuantities);
// With the status output fitted, assignment 6 gives the mass flow unit and assignment 16 the
// reference density unit. Assignment 2, a fault message, has no case, so the unit stays empty.
constexpr UnitChoice kOnValueUnit = gated_unit<status_output_present>(kOnValueQuantityUnit, &kEmptyUnit);
// Reads the same assignment as the on-value but goes through the shortened view, so code 6 finds
// no case here and sets no unit.
constexpr UnitChoice kOffValueQuantityUnit = unit_choice_by(u"STATERELOUTPASSIGN", kOffValueQuantities);
// Same gate as for the on-value. From code 7 upward the two units are equal, so on-value and
// off-value can be compared as they are shown.
constexpr UnitChoice kOffValueUnit = gated_unit<status_output_present>(kOffValueQuantityUnit, &kEmptyUnit);

// The current output is always fitted.
constexpr UnitChoice kCurrentValueUnit = unit_choice_by(u"CURROUTPASSIGN", kCurrentQuantities);

// ---- Unit of the pulse value: the unit of one pulse, "/P", by the system
// unit of the assigned quantity (no main-quantity gate)

constexpr Case<Text> kPulseMassUnits[] = {
    {0, u"|en|g/P"}, {1, u"|en|kg/P"}, {2, u"|en|t/P"}, {3, u"|en|oz (US)/P"}, {4, u"|en|lb/P"}, {5, u"|en|ton/P"},
};
// The code is the value of SYSUNITVOL, for example 11 for "US gal/P". The codes 0, 3 and 7 (cm³,
// ml and cc) name the same volume but keep their own texts, so the pulse value is shown in the
// very unit that was chosen. The table must follow the order of that parameter's codes, and a code
// without a case sets no text.
constexpr Case<Text> kPulseVolumeUnits[] = {
    {0, u"|en|cm³/P"}, {1, u"|en|dm³/P"}, {2, u"|en|m³/P"}, {3, u"|en|ml/P"}, {4, u"|en|l/P"},
    {5, u"|en|hl/P"}, {6, u"|en|Ml MEGA/P"}, {7, u"|en|cc/P"}, {8, u"|en|af/P"}, {9, u"|en|ft³/P"},
    {10, u"|en|ozf/P"}, {11, u"|en|US gal/P"}, {12, u"|en|US Mgal/P"}, {13, u"|en|US bbl NORM.FL./P"},
    {14, u"|en|US bbl BEER/P"}, {15, u"|en|US bbl PETROCH./P"}, {16, u"|en|US bbl TANK/P"},
    {17, u"|en|imp.gal/P"}, {18, u"|en|imp.Mgal/P"}, {19, u"|en|imp.bbl BEER/P"}, {20, u"|en|imp.bbl PETROCH./P"},
};
// The code is the value of SYSUNITSTDVOL: 2 gives "Sm³/P". These are units of corrected volume, so
// they must not be mixed with the volume table, where 2 means "m³/P".
constexpr Case<Text> kPulseCorrectedVolumeUnits[] = {
    {0, u"|en|Nl/P"}, {1, u"|en|Nm³/P"}, {2, u"|en|Sm³/P"}, {3, u"|en|Scf/P"},
};

// Looks up a text directly by the system unit's code, where the choices for the other outputs go
// by assignment. SYSUNITMASS 1 gives "kg/P".
constexpr UnitChoice kPulseMassUnit = unit_text_by(u"SYSUNITMASS", kPulseMassUnits);
// Follows SYSUNITVOL, the unit of an amount and not of a flow, since a pulse stands for an amount.
constexpr UnitChoice kPulseVolumeUnit = unit_text_by(u"SYSUNITVOL", kPulseVolumeUnits);
// Follows SYSUNITSTDVOL, which is separate from SYSUNITVOL, so a new volume unit leaves the unit
// of a corrected volume pulse unchanged.
constexpr UnitChoice kPulseCorrectedVolumeUnit = unit_text_by(u"SYSUNITSTDVOL", kPulseCorrectedVolumeUnits);
// First of two steps: the assignment picks the quantity, and the system unit of that quantity then
// picks the text. PULSEOUTPASSIGN 5 with SYSUNITVOL 4 ends at "l/P". The cases hold addresses, so
// the three choices have to be declared before this table.
constexpr UnitCase kPulseQuantities[] = {
    {2, &kPulseMassUnit},
    {5, &kPulseVolumeUnit},
    {6, &kPulseCorrectedVolumeUnit},
};
// Code 0, off, has no case, so no unit is set. PULSEOUTPVAL is not valid then either, as it needs
// an assignment.
constexpr UnitChoice kPulseQuantityUnit = unit_choice_by(u"PULSEOUTPASSIGN", kPulseQuantities);
// One gate is enough here, unlike for the frequency values: the unit does not depend on the
// operation mode, so in frequency mode it still follows PULSEOUTPASSIGN although PULSEOUTPVAL is
// not valid.
constexpr UnitChoice kPulseValueUnit = gated_unit<pulse_frequency_output_present>(kPulseQuantityUnit, &kEmptyUnit);

// ---- Rows

constexpr Range kOpenRange = range(kWidestMinimum, kWidestMaximum);

// Classes of the three actual values: output frequency, state of the status output and output
// current. They are device parameters like the rest, but marked dynamic because they change while
// the device runs, and their rows can be read but not written.
constexpr Classes kMeasured = kContained | kDynamic;

// A row lists name, parameter number, label, classes, handling, type, unit, format, range and
// validity. Three rows are written out as Variable because they name methods: a pre-edit for
// FREQOUTPMEASURINGMODE, a pre-write for CURROUTPASSIGNEDVAL20MA and two post-edits for
// CURROUTPADJSEL. Rows depend on others by name, for example a simulation value on its simulation
// mode, so renaming a parameter means changing the conditions and unit choices that read it. The
// order does not follow the parameter numbers: 2920 is the last row.
constexpr auto kOutputVariables = std::array{
    // Pulse/frequency output
    device_parameter(u"PULSEFREQOUTPOPERATIONMODE", 3940, u"|en|OPERATION MODE|de|BETRIEBSART|fr|MODE FONCTION|it|MODO OPERATIVO",
              kContained, kReadWriteIfUnlocked, enumerated(1, 1, kOperationModes), kNoUnit, kNoFormat, kNoRange,
              valid_when<pulse_frequency_output_present>),
    device_parameter(u"FREQOUTPASSIGN", 3941, u"|en|ASSIGN FREQUENCY|de|ZUORD. FREQUENZ|fr|AFFECT. FREQ.|it|ASSEGNA FREQ.",
              kContained, kReadWriteIfUnlocked, enumerated(1, 78, kFrequencyAssignments), kNoUnit, kNoFormat, kNoRange,
              valid_when<frequency_mode>),
    device_parameter(u"FREQOUTPENDFREQ", 3943, u"|en|END VALUE FREQ|de|ENDWERT FREQ.|fr|FREQ. FIN ECH.|it|FREQ. FONDO SC.",
              kContained, kReadWriteIfUnlocked, floating(), unit(u"|en|Hz"), u"7.6f", {2, 1000},
              valid_when<frequency_assigned>),
    device_parameter(u"FREQOUTPSTARTVAL", 3944, u"|en|VALUE f LOW|de|WERT f TIEF|fr|VALEUR f BAS|it|VALORE f BASSO",
              kContained, kReadWriteIfUnlocked, floating(), unit_by(kFrequencyValueUnit), u"7.6f", kOpenRange,
              valid_when<and_then(frequency_mode, frequency_assignment >= 7 && frequency_assignment <= 78)>),
    device_parameter(u"FREQOUTPENDVAL", 3945, u"|en|VALUE f HIGH|de|WERT f HOCH|fr|VALEUR f HAUT|it|VALORE f ALTO",
              kContained, kReadWriteIfUnlocked, floating(), unit_by(kFrequencyValueUnit), u"7.6f", kOpenRange,
              valid_when<frequency_assigned>),
    device_parameter(u"FREQOUTPSIGNAL", 3947, kOutputSignal,
              kContained, kReadWriteIfUnlocked, enumerated(1, 1, kOutputSignals), kNoUnit, kNoFormat, kNoRange,
              valid_when<frequency_assigned>),
    device_parameter(u"FREQOUTPTIMECONST", 3948, kTimeConstant,
              kContained, kReadWriteIfUnlocked, floating(), unit(u"|en|s"), u"5.2f", {0, 100},
              valid_when<frequency_assigned>),
    device_parameter(u"FREQOUTPFAILSAFEMODE", 3949, kFailsafeMode,
              kContained, kReadWriteIfUnlocked, enumerated(1, 3, kFrequencyFailsafeModes), kNoUnit, kNoFormat, kNoRange,
              valid_when<frequency_assigned>),
    device_parameter(u"FREQOUTPFAILSAFEVAL", 3950, u"|en|FAILSAFE VALUE|de|FEHLERWERT|fr|VALEUR DEFAUT|it|VALORE GUASTO",
              kContained, kReadWriteIfUnlocked, floating(), unit(u"|en|Hz"), u"7.6f", {0, 1250},
              valid_when<and_then(frequency_assigned, value(u"FREQOUTPFAILSAFEMODE") == 1)>),
    device_parameter(u"FREQOUTPNOMINALVAL", 3951, u"|en|ACTUAL FREQ.|de|ISTFREQUENZ|fr|FREQ. EFFECTIVE|it|FREQ. ATTUALE",
              kMeasured, kRead, floating(), unit(u"|en|Hz"), u"7.6f", {0, kWidestMaximum},
              valid_when<frequency_assigned>),
    device_parameter(u"FREQOUTPSIMMODE", 3952, u"|en|SIMULATION FREQ.|de|SIMULATION FREQ.|fr|SIMULATION FREQ|it|SIMULAZ. FREQ.",
              kContained, kReadWriteIfUnlocked, enumerated(1, 1, kOffOn), kNoUnit, kNoFormat, kNoRange,
              valid_when<frequency_assigned>),
    device_parameter(u"FREQOUTPSIMVAL", 3953, u"|en|VALUE SIM.FREQ.|de|WERT SIM. FREQ.|fr|VAL. SIM. FREQ.|it|VAL. SIM. FREQ.",
              kContained, kReadWriteIfUnlocked, floating(), unit(u"|en|Hz"), u"7.6f", {0, 1250},
              valid_when<and_then(frequency_assigned, value(u"FREQOUTPSIMMODE") == 1)>),
    device_parameter(u"PULSEOUTPASSIGN", 3960, u"|en|ASSIGN PULSE|de|ZUORD. IMPULS|fr|AFFECT. IMPULS.|it|ASSEGNA IMPULSO",
              kContained, kReadWriteIfUnlocked, enumerated(1, 6, kPulseAssignments), kNoUnit, kNoFormat, kNoRange,
              valid_when<pulse_mode>),
    device_parameter(u"PULSEOUTPVAL", 3961, u"|en|PULSE VALUE|de|IMPULSWERTIGKEIT|fr|VALEUR IMPULS.|it|VALORE IMPULSO",
              kContained, kReadWriteIfUnlocked, floating(), unit_by(kPulseValueUnit), u"7.6f", {0, kWidestMaximum},
              valid_when<pulse_assigned>),
    device_parameter(u"PULSEOUTPWIDTH", 3962, u"|en|PULSE WIDTH|de|IMPULSBREITE|fr|LARGEUR IMPULS.|it|DURATA IMPULSO",
              kContained, kReadWriteIfUnlocked, floating(), unit(u"|en|ms"), u"7.6f", {0.5, 2000},
              valid_when<pulse_assigned>),
    device_parameter(u"PULSEOUTPSIGNAL", 3965, kOutputSignal,
              kContained, kReadWriteIfUnlocked, enumerated(1, 1, kOutputSignals), kNoUnit, kNoFormat, kNoRange,
              valid_when<pulse_assigned>),
    device_parameter(u"PULSEOUTPFAILSAFEMODE", 3967, kFailsafeMode,
              kContained, kReadWriteIfUnlocked, enumerated(1, 3, kPulseFailsafeModes), kNoUnit, kNoFormat, kNoRange,
              valid_when<pulse_assigned>),
    Variable{.name = u"FREQOUTPMEASURINGMODE",
             .parameter = 3946,
             .validity = valid_when<and_then(administrator_access, pulse_frequency_output_present)>,
             .classes = kContained,
             .label = kFrequency,
             .handling = kReadWriteIfUnlocked,
             .type = enumerated(1, 1, kFrequencyMeasuringModes),
             .pre_edit = {u"IsFreqSymmetry"}},
    device_parameter(u"PULSEOUTPMEASURINGMODE", 3964, kPulse,
              kContained, kReadWriteIfUnlocked, enumerated(1, 1, kMeasuringModes), kNoUnit, kNoFormat, kNoRange,
              valid_when<and_then(administrator_access, pulse_frequency_output_present)>),
    device_parameter(u"PULSEOUTPSIMMODE", 3969, u"|en|SIMULATION PULSE|de|SIMULATION IMP.|fr|SIMUL. IMPULS.|it|SIMULAZ. IMPULSI",
              kContained, kReadWriteIfUnlocked, enumerated(1, 2, kPulseSimulationModes), kNoUnit, kNoFormat, kNoRange,
              valid_when<pulse_simulation_offered>),
    device_parameter(u"PULSEOUTPSIMVAL", 3970, u"|en|VALUE SIM. PULSE|de|WERT SIM. IMP.|fr|VAL. SIM. IMPULS|it|VAL. SIM. IMPULSI",
              kContained, kReadWriteIfUnlocked, floating(), kNoUnit, u"5.0f", {0, 10000},
              valid_when<and_then(pulse_simulation_offered, value(u"PULSEOUTPSIMMODE") == 1)>),

    // Status input
    device_parameter(u"STATEINPASSIGN", 5988, u"|en|ASSIGN STATUS IN|de|ZUORD. STAT.EING|fr|AFFECT.ENTR.AUX.|it|ASSEGNA ING.STAT",
              kContained, kReadWriteIfUnlocked, enumerated(1, 7, kStatusInputAssignments), kNoUnit, kNoFormat, kNoRange,
              valid_when<status_input_present>),
    device_parameter(u"STATEINPACTIVELEVEL", 5989, u"|en|ACTIVE LEVEL|de|AKTIVER PEGEL|fr|NIVEAU ACTIF|it|LIVELLO ATTIVO",
              kContained, kReadWriteIfUnlocked, enumerated(1, 1, kLevels), kNoUnit, kNoFormat, kNoRange,
              valid_when<and_then(status_input_present, status_input_assignment != 0)>),
    device_parameter(u"STATEINPMINPULSEWIDTH", 5990, u"|en|MIN.PULSE WIDTH|de|MIN.IMPULSBREITE|fr|LARG.IMPULS.MIN.|it|DURATA IMP. MIN.",
              kContained, kReadWriteIfUnlocked, floating(), unit(u"|en|ms"), u"7.6f", {20, 100},
              valid_when<and_then(status_input_present, status_input_assignment != 0)>),
    device_parameter(u"STATEINPSIM", 5992, u"|en|SIM. STATUS IN|de|SIM. STAT.EING.|fr|SIM.ENTREE AUX.|it|SIM. ING. STATO",
              kContained, kReadWriteIfUnlocked, enumerated(1, 1, kOffOn), kNoUnit, kNoFormat, kNoRange,
              valid_when<and_then(status_input_present, status_input_assignment != 0 && status_input_assignment != 3)>),
    device_parameter(u"STATEINPSIMVAL", 5993, u"|en|VAL.SIM.STAT.IN|de|WERT SIM.ST.EIN|fr|VAL.SIM.ENTR.AUX|it|VAL.SIM.ING.STAT",
              kContained, kReadWriteIfUnlocked, enumerated(1, 1, kLevels), kNoUnit, kNoFormat, kNoRange,
              valid_when<and_then(status_input_present,
                                  status_input_assignment != 0 && value(u"STATEINPSIM") == 1)>),

    // Status output
    device_parameter(u"STATERELOUTPASSIGN", 4964, u"|en|ASSIGN STATUS|de|ZUORD. STATUS|fr|AFFECT. SORTIE|it|ASSEGNA STATO",
              kContained, kReadWriteIfUnlocked, enumerated(1, 271, kStatusOutputAssignments), kNoUnit, kNoFormat, kNoRange,
              valid_when<status_output_present>),
    device_parameter(u"STATERELOUTPVALON", 4965, u"|en|ON-VALUE|de|EINSCHALTPUNKT|fr|VALEUR ENCLENCH.|it|VALORE ON",
              kContained, kReadWriteIfUnlocked, floating(), unit_by(kOnValueUnit), u"7.6f", kOpenRange,
              valid_when<and_then(status_output_present,
                                  status_output_assignment >= 6 && status_output_assignment <= 111)>),
    device_parameter(u"STATERELOUTPVALOFF", 4967, u"|en|OFF-VALUE|de|AUSSCHALTPUNKT|fr|VALEUR DECLENCH.|it|VALORE OFF",
              kContained, kReadWriteIfUnlocked, floating(), unit_by(kOffValueUnit), u"7.6f", kOpenRange,
              valid_when<and_then(status_output_present,
                                  status_output_assignment >= 7 && status_output_assignment <= 111)>),
    device_parameter(u"STATERELOUTPTIMECONST", 4970, kTimeConstant,
              kContained, kReadWriteIfUnlocked, floating(), unit(u"|en|s"), u"5.2f", {0, 100},
              valid_when<and_then(status_output_present,
                                  status_output_assignment >= 6 && status_output_assignment <= 17)>),
    device_parameter(u"STATERELOUTPNOMINALSTATE", 4971, u"|en|ACTUAL STATUS|de|ISTZUSTAND|fr|ETAT ACTUEL|it|STATO ATTUALE",
              kMeasured, kRead, enumerated(1, 1, kSwitchStates), kNoUnit, kNoFormat, kNoRange,
              valid_when<and_then(status_output_present, status_output_assignment != 0)>),
    device_parameter(u"STATERELOUTPSIMMODE", 4972, u"|en|SIM.SWITCH POINT|de|SIM.SCHALTPUNKT|fr|SIM. PT COMMUT.|it|SIM. PUNTO COMM.",
              kContained, kReadWriteIfUnlocked, enumerated(1, 1, kOffOn), kNoUnit, kNoFormat, kNoRange,
              valid_when<and_then(status_output_present, status_output_assignment != 0)>),
    device_parameter(u"STATERELOUTPSIMVAL", 4973, u"|en|VAL.SIM.SWIT.PNT|de|WERT SIM.SCHALTP|fr|VAL.SIM.PT COMM.|it|VAL.SIM.PTO COMM",
              kContained, kReadWriteIfUnlocked, enumerated(1, 1, kSwitchStates), kNoUnit, kNoFormat, kNoRange,
              valid_when<and_then(status_output_present,
                                  status_output_assignment != 0 && value(u"STATERELOUTPSIMMODE") == 1)>),

    // Current output
    device_parameter(u"CURROUTPASSIGN", 2916, u"|en|ASSIGN CURRENT|de|ZUORDNUNG STROM|fr|AFFECT. COURANT|it|ASSEGNA CORRENTE",
              kContained, kReadWriteIfUnlocked, enumerated(1, 96, kCurrentAssignments), kNoUnit, kNoFormat, kNoRange,
              kAlwaysValid),
    device_parameter(u"CURROUTPSPAN", 2917, u"|en|CURRENT SPAN|de|STROMBEREICH|fr|GAMME COURANT|it|CAMPO CORRENTE",
              kContained, kReadWriteIfUnlocked, enumerated(1, 9, kCurrentSpans), kNoUnit, kNoFormat, kNoRange,
              valid_when<current_output_assigned>),
    device_parameter(u"CURROUTPASSIGNEDVAL04MA", 2918, u"|en|VALUE 4mA|de|WERT 4mA|fr|VALEUR 4mA|it|VALORE 4mA",
              kContained, kReadWriteIfUnlocked, floating(), unit_by(kCurrentValueUnit), u"7.6f", kOpenRange,
              valid_when<current_assignment >= 7 && current_assignment <= 85>),
    Variable{.name = u"CURROUTPASSIGNEDVAL20MA",
             .parameter = 2919,
             .validity = valid_when<current_output_assigned>,
             .classes = kContained,
             .label = u"|en|VALUE 20mA|de|WERT 20mA|fr|VALEUR 20mA|it|VALORE 20mA",
             .handling = kReadWriteIfUnlocked,
             .unit = unit_by(kCurrentValueUnit),
             .type = floating().format(u"7.6f").range(kWidestMinimum, kWidestMaximum),
             .pre_write = {u"SetOpMode"}},
    device_parameter(u"CURROUTPTIMECONST", 2921, kTimeConstant,
              kContained, kReadWriteIfUnlocked, floating(), unit(u"|en|s"), u"7.6f", {0.01, 100},
              valid_when<current_output_assigned>),
    device_parameter(u"CURROUTPFAILSAFEMODE", 2922, kFailsafeMode,
              kContained, kReadWriteIfUnlocked, enumerated(1, 3, kCurrentFailsafeModes), kNoUnit, kNoFormat, kNoRange,
              valid_when<current_output_assigned>),
    device_parameter(u"CURROUTPNOMINALCURR", 2923, u"|en|ACTUAL CURRENT|de|ISTSTROM|fr|COURANT EFFECTIF|it|CORRENTE ATTUALE",
              kMeasured, kRead, floating(), unit(u"|en|mA"), u"7.6f", {0, kWidestMaximum},
              valid_when<current_output_assigned>),
    device_parameter(u"CURROUTPSIMMODE", 2924, u"|en|SIMULATION CURR.|de|SIMULATION STROM|fr|SIMUL. COURANT|it|SIMULAZ. CORR.",
              kContained, kReadWriteIfUnlocked, enumerated(1, 1, kOffOn), kNoUnit, kNoFormat, kNoRange,
              valid_when<current_output_assigned>),
    device_parameter(u"CURROUTPSIMVAL", 2925, u"|en|VALUE SIM.CURR.|de|WERT SIM. STROM|fr|VAL.SIM.COURANT|it|VAL. SIM. CORR.",
              kContained, kReadWriteIfUnlocked, floating(), unit(u"|en|mA"), u"7.6f", {4, 25},
              valid_when<current_output_assigned && value(u"CURROUTPSIMMODE") == 1>),
    Variable{.name = u"CURROUTPADJSEL",
             .parameter = 2926,
             .validity = valid_when<current_output_assigned && service_or_administrator_access>,
             .classes = kContained,
             .label = u"|en|CURRENT ADJUST|de|STROMABGLEICH|fr|AJUST. COURANT|it|REGOLAZ. CORR.",
             .handling = kReadWriteIfUnlocked,
             .type = enumerated(1, 2, kCurrentAdjustments),
             .post_edit = {u"send_CURROUTPADJSEL", u"TrimmCurrOutp1"}},
    device_parameter(u"CURROUTPADJVAL", 2927, u"|en|VAL.CURR.ADJUST|de|WERT STROMABGL.|fr|VAL.AJUST.COUR.|it|VAL.REGOL.CORR.",
              kContained, kReadWriteIfUnlocked, floating(), unit(u"|en|mA"), u"7.6f", {4, 25},
              valid_when<current_output_assigned && value(u"CURROUTPADJSEL") != 0 &&
                         service_or_administrator_access>),
    device_parameter(u"CURROUTPMEASURINGMODE", 2920, u"|en|CURRENT OUTPUT|de|STROMAUSGANG|fr|SORTIE COURANT|it|USCITA CORRENTE",
              kContained, kReadWriteIfUnlocked, enumerated(1, 1, kMeasuringModes), kNoUnit, kNoFormat, kNoRange,
              valid_when<current_output_assigned && administrator_access>),
};

}  // namespace

// The table covers two separate stretches of the catalog in one block: its first 33 rows match
// positions 120 to 152 and its last 12 match 379 to 390. A row added to one group changes that
// group's length, so the positions after it have to be looked at again. Keep the three groups of
// optional blocks ahead of the current output.
QX_DEFINE_BLOCK(output_block, ImageId::OutputVariables, kOutputVariables)

}  // namespace qx::variables
