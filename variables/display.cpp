// The local display and operation block (HMI...) and the measured-value block
// (MEASVAR...), catalog positions 78 to 119. Device parameters: class
// contained, labels in English, German, French and Italian unless a text says
// otherwise.
#include <array>

#include "variables/blocks.h"
#include "variables/vocabulary.h"

namespace qx::variables {
namespace {

// ---- Texts used more than once


// ---- Enumerations

constexpr EnumItem kLanguagesGroup1[] = {
    {1, u"|en|DEUTSCH"}, {2, u"|en|FRANCAIS"}, {3, u"|en|ESPANOL"},
    {4, u"|en|ITALIANO"}, {5, u"|en|NEDERLANDS"}, {12, u"|en|PORTUGUESE"},
};
// Reached through kLanguagesGroup2 alone, so these two need both language group 2 and display type
// 4. Code 4 is the one kDisplayTypes labels TYPE 3; code 3 there means TYPE UNKNOWN.
constexpr EnumItem kLanguagesDisplayType3[] = {
    {13, u"|en|POLISH"},
    {14, u"|en|RUSSIAN"},
};
// The nested condition expands in place, so the order of this list is the order in which entries
// are added. With HMIDISPLAYTYPE at 4 the codes come out as 15, 13, 14, 7, 8, 9; with any other
// display type as 15, 7, 8, 9.
constexpr EnumItem kLanguagesGroup2[] = {
    {15, u"|en|CZECH"},
    when<value(u"HMIDISPLAYTYPE") == 4>(kLanguagesDisplayType3),
    {7, u"|en|NORSK"},
    {8, u"|en|SVENSKA"},
    {9, u"|en|SUOMI"},
};
// Together with the unconditional English entry this gives three choices for group 3: 0, 10 and
// 11.
constexpr EnumItem kLanguagesGroup3[] = {
    {10, u"|en|BAHASA INDONESIA"},
    {11, u"|en|JAPANESE"},
};
// The three conditions test one variable against different values, so at most one group joins
// English. If the language group is, say, 0 or 4, English is the sole choice. No code occurs in
// two groups, so a stored language number keeps one meaning whichever group the amplifier reports.
constexpr EnumItem kLanguages[] = {
    {0, u"|en|ENGLISH"},
    when<value(u"VERSIONINFOAMPLANGUAGEGROUP") == 1>(kLanguagesGroup1),
    when<value(u"VERSIONINFOAMPLANGUAGEGROUP") == 2>(kLanguagesGroup2),
    when<value(u"VERSIONINFOAMPLANGUAGEGROUP") == 3>(kLanguagesGroup3),
};

// The numbers rise with the level of access, and HMIPRIVATECODE relies on that: its validity tests
// HMISTATELOCKING >= 1, so it is invalid at 0 and valid at 1, 2 and 3. A new level has to keep
// this order. HMIACCESSCODE lists a reread of the state among its post-write actions, since
// entering a code can change the level.
constexpr EnumItem kAccessLevels[] = {
    {0, u"|en|LOCKED"}, {1, u"|en|ACCESS CUSTOMER"}, {2, u"|en|ACCESS SERVICE"}, {3, u"|en|ACCESS ADMINISTR"},
};

constexpr EnumItem kOscillationFrequencyEntry[] = {{39, kOscillationFrequency}};
// Wrapped as a list for the same reason. Its code 40 is also the upper end of the ranges tested by
// HMIFORMAT's validity, so a higher code for a numeric quantity would need those ranges widened.
constexpr EnumItem kExciterCurrentEntry[] = {{40, kExciterCurrent}};
// The choices of HMIASSIGNLINE. Each code here falls inside the ranges 1 to 5 or 7 to 40 that
// HMIFORMAT tests for this line, so choosing any of them makes the number format valid. Without
// service access the list ends after code 35.
constexpr EnumItem kMainQuantities[] = {
    {1, kMassFlow},
    {3, kVolumeFlow},
    {35, kCorrectedVolumeFlow},
    when<service_access>(kOscillationFrequencyEntry),
    when<service_access>(kExciterCurrentEntry),
};

constexpr EnumItem kLine2MassFlow[] = {{2, u"|en|MASS FLOW IN %|de|MASSEFLUSS IN %|fr|DEBIT MASS. EN %|it|PORT.MASSICA IN %"}};
// Kept apart from the mass flow entry because each depends on its own flow condition; code 4 also
// falls in HMIFORMAT's 1 to 5 range.
constexpr EnumItem kLine2VolumeFlow[] = {{4, u"|en|VOLUME FLOW IN %|de|VOLUMENFL. IN %|fr|DEBIT VOL. EN %|it|PORT.VOLUM. IN %"}};
// Offered while TOTASSIGN1 is not 0. HMIFORMAT names code 7 on its own, since the neighbouring
// codes 8 to 12 are texts and bar graphs with no number format to choose.
constexpr EnumItem kLine2Totalizer[] = {{7, u"|en|TOTALIZER 1|de|SUMMENZÄHLER 1|fr|TOTALISATEUR 1|it|TOTALIZZATORE 1"}};
constexpr EnumItem kLine2MassFlowBar[] = {{11, u"|en|MASS.FL.BARGR.%|de|MASSEFL.BALKEN %|fr|BARGR.DEB.MASS.%|it|BARGR.PORT.MAS.%"}};
constexpr EnumItem kLine2VolumeFlowBar[] = {{12, u"|en|VOL.FLOW BARGR.%|de|VOL.FL.BALKEN %|fr|BARGR.DEB.VOL. %|it|BARGR.PORT.VOL.%"}};
// Guarded by administrator_access, the same condition that makes MEASVARDISPTESTPOINT valid.
constexpr EnumItem kLine2Testpoints[] = {{14, u"|en|TESTPOINTS|de|TESTPUNKTE|fr|POINTS TEST|it|PUNTI DI PROVA"}};
constexpr EnumItem kLine2CorrectedVolume[] = {
    {38, kReferenceDensity},
    {36, u"|en|COR.VOLFLOW IN %|de|NORMVOL.FL. IN %|fr|DEB.VOL.STD EN %|it|PORT.VOL.STD IN %"},
    {37, u"|en|COR.VOL.FL.BAR.%|de|NORMVOL.BALKEN %|fr|BARGR.DEB.STD. %|it|BARGR.VOL.STD. %"},
};
// The conditions are worked out when the type is applied, so the list reflects the device values
// at that moment. If the mass flow condition holds and the others do not, the codes added are 0,
// 2, 8, 9, 10, 11. The unconditional entries keep the list from being empty, and the mass and
// volume conditions each appear twice so that percentages come before the fixed texts and bar
// graphs after them.
constexpr EnumItem kLine2Assignments[] = {
    {0, kOff},
    when<mass_flow_condition>(kLine2MassFlow),
    when<volume_flow_condition>(kLine2VolumeFlow),
    when<value(u"TOTASSIGN1") != 0>(kLine2Totalizer),
    {8, u"|en|TAG NAME|de|MESSSTELLENBEZNG|fr|NOM REPERE|it|NOME TAG"},
    {9, u"|en|OPER/SYS.CONDIT.|de|BETR./SYS.ZUST.|fr|COND.FONCT./SYS.|it|COND.FUNZ./SIS."},
    {10, u"|en|DISPL. FLOW DIR.|de|ANZ. FLUSSRICHT.|fr|AFF. SENS ECOUL.|it|VIS. DIR. FLUSSO"},
    when<mass_flow_condition>(kLine2MassFlowBar),
    when<volume_flow_condition>(kLine2VolumeFlowBar),
    when<administrator_access>(kLine2Testpoints),
    when<corrected_volume_condition>(kLine2CorrectedVolume),
    when<oscillation_frequency_condition>(kOscillationFrequencyEntry),
    when<exciter_current_condition>(kExciterCurrentEntry),
};

constexpr EnumItem kDisplayFormats[] = {
    {0, u"|en|xxxxx."}, {1, u"|en|xxxx.x"}, {2, u"|en|xxx.xx"}, {3, u"|en|xx.xxx"}, {4, u"|en|x.xxxx"},
};

// Codes and type numbers part ways at the end: 3 stands for an unknown type and 4 for TYPE 3.
// Conditions compare the code, as kLanguagesGroup2 does with 4, so a test for 3 would match the
// unknown type.
constexpr EnumItem kDisplayTypes[] = {
    {0, u"|en|TYPE NONE"}, {1, u"|en|TYPE 1"}, {2, u"|en|TYPE 2"}, {3, u"|en|TYPE UNKNOWN"}, {4, u"|en|TYPE 3"},
};

// Used by MEASVARDISPFLOWDIRECTION, which is a writable administrator setting and therefore is
// built as a full Variable and not through measured().
constexpr EnumItem kFlowDirections[] = {
    {0, u"|en|FORWARD|de|VORWÄRTS|fr|AVANT|it|AVANTI"},
    {1, u"|en|REVERSE|de|RÜCKWÄRTS|fr|ARRIERE|it|INDIETRO"},
};

// ---- Recurring patterns

// A display or operation setting: read and write when unlocked, always valid.
constexpr Variable setting(Text name, Text label, Unit unit, Type type) {
    // Fields left out keep the defaults of Variable, so this helper suits rows without actions.
    // HMIACCESSCODE and HMIASSIGNLINE are written out in full because they carry post-edit
    // methods, HMIPRIVATECODE and HMIDISPLAYTYPE because their validity is conditional. Enumerated
    // rows pass {} as the unit. The initialisers must stay in the order in which Variable declares
    // its members, as C++20 requires.
    return {.name = name,
            .validity = kAlwaysValid,
            .classes = kContained,
            .label = label,
            .handling = kReadWriteIfUnlocked,
            .unit = unit,
            .type = type};
}

// A measured value: read only, its unit by the quantity unit rule.
constexpr Variable measured(Text name, Validity validity, Text label, Unit unit, Type type) {
    // Adds kDynamic to the classes because the value changes without being written. The validity
    // is a parameter: density and temperature pass kAlwaysValid, while the flows and the reference
    // density depend on their conditions. The unit comes from the caller as unit_by(...), so it
    // follows the unit variable in force and is not a fixed text.
    return {.name = name,
            .validity = validity,
            .classes = kContained | kDynamic,
            .label = label,
            .handling = kRead,
            .unit = unit,
            .type = type};
}

// A 100 % value of the display's bar graph, copied to its local twin after reading.
constexpr Variable hundred_percent(Text name, Validity validity, Unit unit, Text format, Text post_read) {
    // The three rows share a label, so their names and units tell them apart. The format is a
    // parameter because corrected volume flow uses "5.4f" where the other two use "7.6f"; the one
    // format call serves the type before its range is set. The method is held by name and turned
    // into a reference by apply_actions, so post_read must spell the method's name exactly.
    return {.name = name,
            .validity = validity,
            .classes = kContained,
            .label = kHundredPercentValue,
            .handling = kReadWriteIfUnlocked,
            .unit = unit,
            .type = floating().format(format).range(kWidestMinimum, kWidestMaximum),
            .post_read = {post_read}};
}

// A switch of the cyclic transfer of one measured quantity.
constexpr Variable cyclic_switch(Text name, Text label) {
    // Sets no unit, since an off/on choice has none. The two families below have nine rows each
    // with the same nine labels, so the label cannot tell a switch from its twin:
    // MEASVARDENSITYCYCASSIGN and MEASVARDENSITYCYCASSIGNESS both read DENSITY. Refer to a switch
    // by its name.
    return {.name = name,
            .validity = valid_when<administrator_access>,
            .classes = kContained,
            .label = label,
            .handling = kReadWriteIfUnlocked,
            .type = enumerated(1, 1, kOffOn)};
}

// ---- The table

constexpr auto kDisplayVariables = std::array{
    // Display and operation
    setting(u"HMILANGUAGE", u"|en|LANGUAGE|de|SPRACHE|fr|LANGUE|it|LINGUA", {}, enumerated(1, 46, kLanguages)),
    Variable{.name = u"HMIACCESSCODE",
             .validity = kAlwaysValid,
             .classes = kContained,
             .label = u"|en|ACCESS CODE|de|CODE EINGABE|fr|ENTREE CODE|it|CODICE ACCESSO",
             .handling = kReadAndWrite,
             .unit = unit(u"|en|"),
             .type = floating().format(u"4.0f").range(0, 9999),
             .post_edit = {u"update_access_offline"},
             .post_write = {u"rd_HMISTATELOCKING", u"rd_HMIACCESSCODECOUNTER", u"rd_HMIACCESSCODE"}},
    Variable{.name = u"HMIPRIVATECODE",
             .validity = valid_when<value(u"HMISTATELOCKING") >= 1>,
             .classes = kContained,
             .label = u"|en|DEF.PRIVATE CODE|de|DEF.PRIVATCODE|fr|DEF.CODE PRIVE|it|DEF.CODICE PRIV.",
             .handling = kReadWriteIfUnlocked,
             .unit = unit(u"|en|"),
             .type = floating().format(u"4.0f").range(0, 9999)},
    Variable{.name = u"HMISTATELOCKING",
             .validity = kAlwaysValid,
             .classes = kContained,
             .label = u"|en|STATUS ACCESS|de|STATUS ZUGRIFF|fr|ETAT ACCES|it|STATO ACCESSO",
             .handling = kRead,
             .type = enumerated(1, 3, kAccessLevels)},
    Variable{.name = u"HMIACCESSCODECOUNTER",
             .validity = kAlwaysValid,
             .classes = kContained,
             .label = u"|en|ACCESS CODE CNTR|de|ZÄHLER ZUGRIFF|fr|COMPT. CODE ACC.|it|CONT.COD.ACCESSO",
             .handling = kRead,
             .type = floating().display(u"7.0f")},
    Variable{.name = u"HMIASSIGNLINE",
             .validity = kAlwaysValid,
             .classes = kContained,
             .label = u"|en|MASS/VOLUME/COR.VOL.|de|MASSE/VOL./NORMVOL.|fr|MASSE/VOL./VOL.STD|it|MASSA/VOL./VOL.STD",
             .handling = kReadWriteIfUnlocked,
             .type = enumerated(1, 40, kMainQuantities),
             .post_edit = {u"SetOpMode"}},
    setting(u"HMIASSIGNLINE2", u"|en|ASSIGN LINE 2|de|ZUORDNUNG ZEILE 2|fr|AFFECT. LIGNE 2|it|ASSEGNA LINEA 2", {},
            enumerated(1, 167, kLine2Assignments)),
    hundred_percent(u"HMIHUNDREDPERCENTMASSFLOW", valid_when<mass_flow_percent_shown>,
                    unit_by(kMassFlowUnit), u"7.6f", u"post_read_HMIHUNDREDPERCENTMASSFLOW"),
    hundred_percent(u"HMIHUNDREDPERCENTVOLFLOW", valid_when<volume_flow_percent_shown>,
                    unit_by(kVolumeFlowUnit), u"7.6f", u"post_read_HMIHUNDREDPERCENTVOLFLOW"),
    hundred_percent(u"HMIHUNDREDPERCVALSTDVOLFL", valid_when<corrected_volume_flow_percent_shown>,
                    unit_by(kCorrectedVolumeFlowUnit), u"5.4f", u"post_read_HMIHUNDREDPERCVALSTDVOLFL"),
    Variable{.name = u"HMIFORMAT",
             .validity = valid_when<(value(u"HMIASSIGNLINE") >= 1 && value(u"HMIASSIGNLINE") <= 5) ||
                                    (value(u"HMIASSIGNLINE") >= 7 && value(u"HMIASSIGNLINE") <= 40) ||
                                    (value(u"HMIASSIGNLINE2") >= 1 && value(u"HMIASSIGNLINE2") <= 5) ||
                                    value(u"HMIASSIGNLINE2") == 7 ||
                                    (value(u"HMIASSIGNLINE2") >= 34 && value(u"HMIASSIGNLINE2") <= 40)>,
             .classes = kContained,
             .label = u"|en|FORMAT|de|FORMAT|fr|FORMAT|it|FORMATO",
             .handling = kReadWriteIfUnlocked,
             .type = enumerated(1, 4, kDisplayFormats)},
    setting(u"HMIDAMPING", u"|en|DISPLAY DAMPING|de|ANZEIGEDÄMPFUNG|fr|AMORT. AFFICHAGE|it|SMORZ. DISPLAY",
            unit(u"|en|s"), floating().format(u"4.0f").range(0, 100)),
    setting(u"HMILCDCONTRAST", u"|en|CONTRAST LCD|de|KONTRAST LCD|fr|CONTRASTE LCD|it|CONTRASTO LCD",
            unit(u"|en|%"), floating().format(u"4.0f").range(10, 100)),
    setting(u"HMILCDBACKLIGHT", u"|en|BACKLIGHT|de|HINTERGRUNDBEL.|fr|RETROECLAIRAGE|it|RETROILLUMINAZ.",
            unit(u"|en|%"), floating().format(u"4.0f").range(0, 100)),
    setting(u"HMITST", u"|en|TEST DISPLAY|de|TEST ANZEIGE|fr|TEST AFFICHAGE|it|TEST DISPLAY", {},
            enumerated(1, 1, kOffOn)),
    Variable{.name = u"HMIDISPLAYTYPE",
             .validity = valid_when<administrator_access>,
             .classes = kContained,
             .label = u"|en|DISPLAY TYPE|de|ANZEIGETYP|fr|TYPE AFFICHAGE|it|TIPO DISPLAY",
             .handling = kReadWriteIfUnlocked,
             .type = enumerated(1, 4, kDisplayTypes)},

    // Measured values
    measured(u"MEASVARMASSFLOW", valid_when<mass_flow_condition>, kMassFlow, unit_by(kMassFlowUnit),
             floating().format(u"7.6f").range(kWidestMinimum, kWidestMaximum)),
    measured(u"MEASVARVOLFLOW", valid_when<volume_flow_condition>, kVolumeFlow, unit_by(kVolumeFlowUnit),
             floating().format(u"7.6f").range(kWidestMinimum, kWidestMaximum)),
    measured(u"MEASVARSTDVOLFLOW", valid_when<corrected_volume_condition>, kCorrectedVolumeFlow,
             unit_by(kCorrectedVolumeFlowUnit), floating().format(u"5.4f").range(kWidestMinimum, kWidestMaximum)),
    measured(u"MEASVARDENSITY", kAlwaysValid, kDensity,
             unit_by(kDensityUnit), floating().format(u"7.6f").range(0, kWidestMaximum)),
    measured(u"MEASVARSTDDENSITY", valid_when<corrected_volume_condition>, kReferenceDensity,
             unit_by(kReferenceDensityUnit), floating().format(u"5.4f").range(0, kWidestMaximum)),
    measured(u"MEASVARTEMPERATURE", kAlwaysValid, kTemperature,
             unit_by(kTemperatureUnit), floating().format(u"7.6f").range(kWidestMinimum, kWidestMaximum)),
    Variable{.name = u"MEASVARDISPFLOWDIRECTION",
             .validity = valid_when<administrator_access>,
             .classes = kContained,
             .label = u"|en|FLOW DIRECTION|de|FLUSSRICHTUNG|fr|SENS ECOULEMENT|it|DIREZIONE FLUSSO",
             .handling = kReadWriteIfUnlocked,
             .type = enumerated(1, 1, kFlowDirections)},
    Variable{.name = u"MEASVARDISPTESTPOINT",
             .validity = valid_when<administrator_access>,
             .classes = kContained | kDynamic,
             .label = u"|en|TESTPOINT",
             .handling = kReadWriteIfUnlocked,
             .type = floating().format(u"7.6f").range(kWidestMinimum, kWidestMaximum)},

    // Cyclic-transfer switches, first family
    cyclic_switch(u"MEASVARVOLFLOWCYCASSIGN", u"|en|VOLUME FLOW"),
    cyclic_switch(u"MEASVARMASSFLOWCYCASSIGN", u"|en|MASS FLOW"),
    cyclic_switch(u"MEASVARSTDVOLFLOWCYCASSIGN", u"|en|COR. VOLUME FLOW"),
    cyclic_switch(u"MEASVARDENSITYCYCASSIGN", u"|en|DENSITY"),
    cyclic_switch(u"MEASVARSTDDENSITYCYCASSIGN", u"|en|REF. DENSITY"),
    cyclic_switch(u"MEASVARTEMPERATURECYCASSIGN", u"|en|TEMPERATURE"),
    cyclic_switch(u"MEASVARRHEOFLOWCYCASSIGN", u"|en|RHEO FLOW"),
    cyclic_switch(u"MEASVARFLOWINDEXCYCASSIGN", u"|en|FLOW INDEX"),
    cyclic_switch(u"MEASVARDYNVISCOSITYCYCASSIGN", u"|en|DYN. VISCOSITY"),
    // second family
    cyclic_switch(u"MEASVARVOLFLOWCYCASSIGNESS", u"|en|VOLUME FLOW"),
    cyclic_switch(u"MEASVARMASSFLOWCYCASSIGNESS", u"|en|MASS FLOW"),
    cyclic_switch(u"MEASVARSTDVOLFLOWCYCASSIGNESS", u"|en|COR. VOLUME FLOW"),
    cyclic_switch(u"MEASVARDENSITYCYCASSIGNESS", u"|en|DENSITY"),
    cyclic_switch(u"MEASVARSTDDENSITYCYCASSIGNESS", u"|en|REF. DENSITY"),
    cyclic_switch(u"MEASVARTEMPERATURECYCASSIGNESS", u"|en|TEMPERATURE"),
    cyclic_switch(u"MEASVARRHEOFLOWCYCASSIGNESS", u"|en|RHEO FLOW"),
    cyclic_switch(u"MEASVARFLOWINDEXCYCASSIGNESS", u"|en|FLOW INDEX"),
    cyclic_switch(u"MEASVARDYNVISCOSITYCYCASSIGNESS", u"|en|DYN. VISCOSITY"),
};

}  // namespace

// The catalog assertion made here tests the names of the records themselves, not the names inside
// their conditions or action lists. Many conditions above read variables of other blocks, such as
// VERSIONINFOAMPLANGUAGEGROUP and TOTASSIGN1, so renaming a variable means searching these tables
// too. The 42 rows match catalog positions 78 to 119.
QX_DEFINE_BLOCK(display_block, ImageId::DisplayVariables, kDisplayVariables)

}  // namespace qx::variables
