// The menus of the device in their online form, and the menus the host
// opens by name for its own views. Each menu's entries stand in display
// order, one per line; the offline versions of the block menus derive from
// these (offline.h).
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "common/terms.h"
#include "menus/menu_record.h"

namespace qx::menus::online {

// ---- Conditions of entries (with the shared terms of common/terms.h)

// The group menu needs every hardware entry to be other than 255.
inline constexpr auto hardware_entries_not_255 =
    value(u"HWBLOCKTABLEENTRY2") != 255 && value(u"HWBLOCKTABLEENTRY3") != 255 && value(u"HWBLOCKTABLEENTRY4") != 255;
// One assigned totalizer is enough: the values 0 and 3 show the entry, 0 and 0 hide it. It guards
// totBlock52_Menu in the group menu, and the offline group menu inherits it, since kOfflineMenus
// changes names and leaves conditions alone.
inline constexpr auto a_totalizer_assigned = value(u"TOTASSIGN1") != 0 || value(u"TOTASSIGN2") != 0;
// Guards the link from menu_Simulation to its current output submenu. The entries of that submenu
// carry no condition, so filling it directly gives both of them whatever the assignment is.
inline constexpr auto current_output_assigned = value(u"CURROUTPASSIGN") != 0;

// ---- Entry groups that several menus share

// The device's status bytes.
inline constexpr Text kStatusBytes[] = {
    u"xmtr_specific_status_0",  u"xmtr_specific_status_1",  u"xmtr_specific_status_2",  u"xmtr_specific_status_3",
    u"xmtr_specific_status_4",  u"xmtr_specific_status_5",  u"xmtr_specific_status_6",  u"xmtr_specific_status_7",
    u"xmtr_specific_status_8",  u"xmtr_specific_status_9",  u"xmtr_specific_status_10", u"xmtr_specific_status_11",
    u"xmtr_specific_status_12", u"xmtr_specific_status_13", u"xmtr_specific_status_14", u"xmtr_specific_status_15",
    u"xmtr_specific_status_16", u"xmtr_specific_status_17", u"xmtr_specific_status_18", u"xmtr_specific_status_19",
    u"xmtr_specific_status_20", u"xmtr_specific_status_21", u"xmtr_specific_status_22", u"xmtr_specific_status_23",
    u"xmtr_specific_status_24",
};

// Status bytes `first` to `last`, in ascending order, each with `qualifiers`.
template <std::size_t first, std::size_t last>
constexpr std::array<Entry, last - first + 1> status_bytes(Qualifiers qualifiers = 0) {
    // `last` is included, hence the + 1: status_bytes<19, 24> gives 24 - 19 + 1 = 6 entries.
    // `first` must not exceed `last`, because the subtraction is unsigned.
    std::array<Entry, last - first + 1> range{};
    // Subtracting `first` makes the slots start at 0, so byte 19 of <19, 24> lands in slot 0.
    // kStatusBytes ends at index 24; a larger `last` would read past it, which does not compile in
    // the constant tables that call this.
    for (std::size_t i = first; i <= last; ++i) range[i - first] = variable(kStatusBytes[i], qualifiers);
    return range;
}

// The entries of both root menus, which differ only in where the diagnostics
// of the two dynamic values point.
constexpr std::array<Entry, 7> root_entries(Site first_value, Site second_value) {
    // The number of entries must match the 7 in the return type: an eighth would not compile, and
    // a missing one would leave a default entry at the end. The group menu alone is conditional,
    // so fill adds six entries when one of the hardware values is 255 and seven when none is. The
    // dynamic values carry an element number instead of a name and are looked up when the menu is
    // filled.
    return {
        menu(u"MainMenuMoranta40_Menu").only_if<hardware_entries_not_255>(),
        menu(u"DeviceData_Menu"),
        menu(u"flow_root_hart"),
        dynamic_value(1, first_value, kShownReadOnly),
        dynamic_value(2, second_value, kShownReadOnly),
        variable(u"CURROUTPNOMINALCURR", kShownReadOnly),
        variable(u"FREQOUTPNOMINALVAL", kShownReadOnly),
    };
}

// Holds one text per language, each behind its language code between bars. Records 19 and 72 use
// it, and the offline twin at position 51 takes it over from 19, so an edit here changes three
// menus.
inline constexpr Text kCurrentOutputLabel = u"|en|CURRENT OUTPUT|de|STROMAUSGANG|fr|SORTIE COURANT|it|USCITA CORRENTE";

// ---- Entries, by menu

inline constexpr Entry kFlowRootHart[] = {
    variable(u"polling_address"),
    variable(u"request_preambles", kDisplayValue),
    variable(u"HMIASSIGNLINE"),
    variable(u"secondary_variable_code"),
    variable(u"tertiary_variable_code"),
    variable(u"fourth_variable_code"),
};

// All 25 status bytes, each with both qualifier bits (1 | 2 = 3), so fill switches on qualifiers 0
// and 1. kDiagnosis lists a subset of the same bytes without qualifiers; a change of flags here
// does not reach it.
inline constexpr auto kFlowRootStatus = status_bytes<0, 24>(kShownReadOnly);

// kDisplayValue is bit 0, so fill sets qualifier 0 and makes no call for qualifier 1. To mark one
// of these read-only as well, use kShownReadOnly as kFlowRootStatus does.
inline constexpr Entry kFlowRootDeviceRevisions[] = {
    variable(u"universal_revision", kDisplayValue),
    variable(u"transmitter_revision", kDisplayValue),
    variable(u"software_revision", kDisplayValue),
};

// A flat list without conditions, so fill adds all 40 variables on each call. Qualifiers belong to
// the entry, not to the variable: COMMHARTBUSADDRESS is read-only here but unqualified in
// kCommBlock5, while CURROUTPSIMMODE is unqualified here and read-only in kUploadMenuDTM.
inline constexpr Entry kUploadVariables[] = {
    variable(u"HMIASSIGNLINE"),
    variable(u"SYSUNITMASSFLOW"),
    variable(u"SYSUNITMASS"),
    variable(u"SYSUNITVOLFLOW"),
    variable(u"SYSUNITVOL"),
    variable(u"SYSUNITSTDVOLFLOW"),
    variable(u"SYSUNITSTDVOL"),
    variable(u"SYSUNITSTDDENSITY"),
    variable(u"SYSUNITNOMINALDIAMETER"),
    variable(u"HMILANGUAGE"),
    variable(u"HMIASSIGNLINE2"),
    variable(u"HMIHUNDREDPERCENTMASSFLOW"),
    variable(u"HMIHUNDREDPERCENTVOLFLOW"),
    variable(u"HMIHUNDREDPERCVALSTDVOLFL"),
    variable(u"HMIFORMAT"),
    variable(u"HMIDAMPING"),
    variable(u"HMILCDCONTRAST"),
    variable(u"HMILCDBACKLIGHT"),
    variable(u"TOTMODE1"),
    variable(u"TOTALLFAILSAFEMODE"),
    variable(u"CURROUTPSPAN"),
    variable(u"CURROUTPASSIGNEDVAL20MA"),
    variable(u"CURROUTPTIMECONST"),
    variable(u"CURROUTPFAILSAFEMODE"),
    variable(u"CURROUTPSIMMODE"),
    variable(u"CURROUTPSIMVAL"),
    variable(u"tag"),
    variable(u"descriptor"),
    variable(u"COMMHARTBUSADDRESS", kReadOnly),
    variable(u"PROCPARALOWFLOWCUTONVAL"),
    variable(u"PROCPARALOWFLOWCUTHYST"),
    variable(u"PROCPARAEPD"),
    variable(u"PROCPARAEPDEMPTYADJUST"),
    variable(u"PROCPARAEPDRESPONSETIME"),
    variable(u"PROCPARAFIXREFDENSITY"),
    variable(u"SYSPARAINSTALLEDDIRECTION"),
    variable(u"SYSPARAMEASURINGMODE"),
    variable(u"SYSPARAPOSITIVEZERORETURN"),
    variable(u"SYSPARAFLOWDAMPING"),
    variable(u"SUPERVISIONALARMDELAY"),
};

// Mixes a submenu link with variables. menu() takes no qualifiers, so the link to flow_root_status
// has none, and the flags of the status bytes come from that menu's own table. The link is stored
// as a name and checked against the menu catalog at build time.
inline constexpr Entry kHotKey[] = {
    menu(u"flow_root_status"),
    variable(u"HMIASSIGNLINE"),
    variable(u"PULSEFREQOUTPOPERATIONMODE"),
    variable(u"STATERELOUTPASSIGN"),
    variable(u"STATEINPASSIGN"),
    variable(u"write_protect", kShownReadOnly),
};

// The two sites belong to elements 1 and 2 of dynamic_variables, in this order. Like kRoot, this
// root links to the online menus; the _OFFLINE group menu is linked from kOfflineTree instead.
inline constexpr auto kOfflineRoot = root_entries(u"velmira:7234, 28", u"velmira:7235, 28");

// Has sites of its own so that a diagnostic for a dynamic value can be told apart from one raised
// in kOfflineRoot. A change to the entries themselves belongs in root_entries, where it reaches
// both roots.
inline constexpr auto kRoot = root_entries(u"velmira:7252, 28", u"velmira:7253, 28");

// Two levels of flags: four entries show their value and are read-only (3), while tag, descriptor,
// message and date show their value without the read-only bit (1). DeviceData_Menu_OFFLINE lists
// no differences, so it has exactly these entries and flags, and an edit here changes both menus.
inline constexpr Entry kDeviceData[] = {
    variable(u"private_label_distributor", kShownReadOnly),
    variable(u"tag", kDisplayValue),
    variable(u"descriptor", kDisplayValue),
    variable(u"message", kDisplayValue),
    variable(u"date", kDisplayValue),
    variable(u"device_id", kShownReadOnly),
    variable(u"write_protect", kShownReadOnly),
    variable(u"final_assembly_number", kShownReadOnly),
};

// An array even for a single entry, because a record takes a list. assign_Menu_OFFLINE shares it.
// The same variable also stands in other menus, such as kHotKey; nothing requires a variable to
// appear in one menu only.
inline constexpr Entry kAssign[] = {
    variable(u"HMIASSIGNLINE"),
};

// Unchanged in the offline twin. The last two variables also open kServiceBlock5, but here they
// need no access right: the access condition sits on the link to serviceBlock5_Menu, not on the
// variables. For the same reason they stay unqualified in measVarBlock5_Menu_OFFLINE while
// serviceBlock5_Menu_OFFLINE marks them read-only.
inline constexpr Entry kMeasVarBlock5[] = {
    variable(u"MEASVARMASSFLOW"),
    variable(u"MEASVARVOLFLOW"),
    variable(u"MEASVARSTDVOLFLOW"),
    variable(u"MEASVARSTDDENSITY"),
    variable(u"MEASVARDISPFLOWDIRECTION"),
    variable(u"SERVICECORIOLISOSCFREQUENCY"),
    variable(u"SERVICECORIOLISEXCITERCURRENT"),
};

// Nine variables in the same order as kCyctransfrEss, whose names add ESS at the end. Nothing in
// the code ties the two tables together, so an entry added to one has to be added to the other by
// hand to keep them parallel.
inline constexpr Entry kCyctransfrIss[] = {
    variable(u"MEASVARVOLFLOWCYCASSIGN"),
    variable(u"MEASVARMASSFLOWCYCASSIGN"),
    variable(u"MEASVARSTDVOLFLOWCYCASSIGN"),
    variable(u"MEASVARDENSITYCYCASSIGN"),
    variable(u"MEASVARSTDDENSITYCYCASSIGN"),
    variable(u"MEASVARTEMPERATURECYCASSIGN"),
    variable(u"MEASVARRHEOFLOWCYCASSIGN"),
    variable(u"MEASVARFLOWINDEXCYCASSIGN"),
    variable(u"MEASVARDYNVISCOSITYCYCASSIGN"),
};

// The ESS counterpart of kCyctransfrIss, entry for entry. Neither menu has a row in kTwins, so
// linking one from the group menu would stop the build in offline_version() until an offline
// version is in the catalog.
inline constexpr Entry kCyctransfrEss[] = {
    variable(u"MEASVARVOLFLOWCYCASSIGNESS"),
    variable(u"MEASVARMASSFLOWCYCASSIGNESS"),
    variable(u"MEASVARSTDVOLFLOWCYCASSIGNESS"),
    variable(u"MEASVARDENSITYCYCASSIGNESS"),
    variable(u"MEASVARSTDDENSITYCYCASSIGNESS"),
    variable(u"MEASVARTEMPERATURECYCASSIGNESS"),
    variable(u"MEASVARRHEOFLOWCYCASSIGNESS"),
    variable(u"MEASVARFLOWINDEXCYCASSIGNESS"),
    variable(u"MEASVARDYNVISCOSITYCYCASSIGNESS"),
};

// The same eight variables, in the same order, follow the first entry of kUploadVariables. The
// tables are separate, so a unit added here is not uploaded through that list by itself. The
// offline twin shares this table without differences.
inline constexpr Entry kSysUnitBlock5[] = {
    variable(u"SYSUNITMASSFLOW"),
    variable(u"SYSUNITMASS"),
    variable(u"SYSUNITVOLFLOW"),
    variable(u"SYSUNITVOL"),
    variable(u"SYSUNITSTDVOLFLOW"),
    variable(u"SYSUNITSTDVOL"),
    variable(u"SYSUNITSTDDENSITY"),
    variable(u"SYSUNITNOMINALDIAMETER"),
};

// The offline twin swaps HMIACCESSCODE for HMIACCESSCODE_LOCAL in the same second place and keeps
// the other three. Renaming or removing HMIACCESSCODE here without editing kHmiBlock5Changes stops
// the build, because derive no longer finds the name.
inline constexpr Entry kHmiBlock5[] = {
    variable(u"HMILANGUAGE"),
    variable(u"HMIACCESSCODE"),
    variable(u"HMISTATELOCKING"),
    variable(u"HMIACCESSCODECOUNTER"),
};

// Offline, the three HMIHUNDRED variables give way to their _LOCAL versions in the same places and
// HMITST drops out, so HMIDISPLAYTYPE moves from tenth to ninth. The lengths follow from the
// lists: 10 - 1 = 9. A new entry here appears offline too unless kHmiBlock10Changes leaves it out.
inline constexpr Entry kHmiBlock10[] = {
    variable(u"HMIASSIGNLINE2"),
    variable(u"HMIHUNDREDPERCENTMASSFLOW"),
    variable(u"HMIHUNDREDPERCENTVOLFLOW"),
    variable(u"HMIHUNDREDPERCVALSTDVOLFL"),
    variable(u"HMIFORMAT"),
    variable(u"HMIDAMPING"),
    variable(u"HMILCDCONTRAST"),
    variable(u"HMILCDBACKLIGHT"),
    variable(u"HMITST"),
    variable(u"HMIDISPLAYTYPE"),
};

// Offline, TOTOVERFLOW1 becomes TOTOVERFLOW1_LOCAL and TOTRST1 is left out, which turns 8 entries
// into 7. Names are compared whole, so TOTOVERFLOWINVENT1 is not caught by the replacement
// although it begins with the same letters.
inline constexpr Entry kTotBlock5[] = {
    variable(u"TOTSUM1"),
    variable(u"TOTOVERFLOW1"),
    variable(u"TOTSUMTOT1"),
    variable(u"TOTMODE1"),
    variable(u"TOTRST1"),
    variable(u"TOTSUMINVENT1"),
    variable(u"TOTOVERFLOWINVENT1"),
    variable(u"TOTSUMINVENTTOT1"),
};

// Mirrors kTotBlock5 with the number 2 in place of 1, and kTotBlock51Changes mirrors its
// differences. Both pairs are written out separately, so a change to one totalizer has to be
// repeated for the other.
inline constexpr Entry kTotBlock51[] = {
    variable(u"TOTSUM2"),
    variable(u"TOTOVERFLOW2"),
    variable(u"TOTSUMTOT2"),
    variable(u"TOTMODE2"),
    variable(u"TOTRST2"),
    variable(u"TOTSUMINVENT2"),
    variable(u"TOTOVERFLOWINVENT2"),
    variable(u"TOTSUMINVENTTOT2"),
};

// Offline, TOTALLRST is left out and one entry remains. The condition a_totalizer_assigned sits on
// the link to this menu in kMainMenuMoranta40, so filling the menu itself adds both entries
// without looking at the assignments.
inline constexpr Entry kTotBlock52[] = {
    variable(u"TOTALLRST"),
    variable(u"TOTALLFAILSAFEMODE"),
};

// The condition covers the first entry alone. Without service access fill adds 11 of the 12
// entries and the list starts with CURROUTPSPAN. The offline twin drops that condition, so all 12
// are there, and marks the two simulation and two adjustment variables read-only. Access is read
// at each fill, so the same menu can come out with either length.
inline constexpr Entry kCurrOutpBlock7[] = {
    variable(u"CURROUTPASSIGN").only_if<service_access>(),
    variable(u"CURROUTPSPAN"),
    variable(u"CURROUTPASSIGNEDVAL04MA"),
    variable(u"CURROUTPASSIGNEDVAL20MA"),
    variable(u"CURROUTPTIMECONST"),
    variable(u"CURROUTPFAILSAFEMODE"),
    variable(u"CURROUTPNOMINALCURR"),
    variable(u"CURROUTPSIMMODE"),
    variable(u"CURROUTPSIMVAL"),
    variable(u"CURROUTPADJSEL"),
    variable(u"CURROUTPADJVAL"),
    variable(u"CURROUTPMEASURINGMODE"),
};

// Frequency and pulse variables stand together with no condition on the operation mode: all 18 are
// added whatever PULSEFREQOUTPOPERATIONMODE holds. What can hide them is the condition
// pulse_frequency_output_present on the link in the group menu. Offline, the simulation mode and
// value of both kinds become read-only, four entries in all.
inline constexpr Entry kPulseFreqOutpBlock7[] = {
    variable(u"PULSEFREQOUTPOPERATIONMODE"),
    variable(u"FREQOUTPENDFREQ"),
    variable(u"FREQOUTPENDVAL"),
    variable(u"FREQOUTPSIGNAL"),
    variable(u"FREQOUTPTIMECONST"),
    variable(u"FREQOUTPFAILSAFEMODE"),
    variable(u"FREQOUTPFAILSAFEVAL"),
    variable(u"FREQOUTPNOMINALVAL"),
    variable(u"FREQOUTPSIMMODE"),
    variable(u"FREQOUTPSIMVAL"),
    variable(u"PULSEOUTPVAL"),
    variable(u"PULSEOUTPWIDTH"),
    variable(u"PULSEOUTPSIGNAL"),
    variable(u"PULSEOUTPFAILSAFEMODE"),
    variable(u"FREQOUTPMEASURINGMODE"),
    variable(u"PULSEOUTPMEASURINGMODE"),
    variable(u"PULSEOUTPSIMMODE"),
    variable(u"PULSEOUTPSIMVAL"),
};

// The link to this menu needs status_output_present, while the entries themselves have no
// condition. The offline twin has the same seven entries, with STATERELOUTPSIMMODE and
// STATERELOUTPSIMVAL marked read-only, so both names are fixed points for
// kStateRelOutpBlock6Changes.
inline constexpr Entry kStateRelOutpBlock6[] = {
    variable(u"STATERELOUTPASSIGN"),
    variable(u"STATERELOUTPVALON"),
    variable(u"STATERELOUTPVALOFF"),
    variable(u"STATERELOUTPTIMECONST"),
    variable(u"STATERELOUTPNOMINALSTATE"),
    variable(u"STATERELOUTPSIMMODE"),
    variable(u"STATERELOUTPSIMVAL"),
};

// Built like kStateRelOutpBlock6: the link tests status_input_present, and the offline twin marks
// the last two entries read-only. STATEINPSIM and STATEINPSIMVAL need one difference each, since a
// difference matches a full name and not a prefix.
inline constexpr Entry kStateInpBlock6[] = {
    variable(u"STATEINPASSIGN"),
    variable(u"STATEINPACTIVELEVEL"),
    variable(u"STATEINPMINPULSEWIDTH"),
    variable(u"STATEINPSIM"),
    variable(u"STATEINPSIMVAL"),
};

// No entry has a qualifier here, although tag and descriptor show their value in kDeviceData and
// COMMHARTBUSADDRESS is read-only in two upload lists. The flags are chosen per menu, so copying a
// line from another table brings that menu's flags along. The offline twin shares this table as it
// is.
inline constexpr Entry kCommBlock5[] = {
    variable(u"tag"),
    variable(u"descriptor"),
    variable(u"COMMHARTBUSADDRESS"),
    variable(u"COMMHARTMANUFACTID"),
    variable(u"COMMHARTDEVICEID"),
};

// Offline, six of the 14 entries become read-only and PROCPARARESTOREORIG_LOCAL is left out, which
// leaves 13 and moves PROCPARASTOREORIG up into the last place. PROCPARAZEROPOINT keeps its flags,
// because the difference names PROCPARAZEROPOINTADJ and the whole name has to match.
inline constexpr Entry kProcParaBlock5[] = {
    variable(u"PROCPARALOWFLOWCUTONVAL"),
    variable(u"PROCPARALOWFLOWCUTHYST"),
    variable(u"PROCPARAEPD"),
    variable(u"PROCPARAEPDEMPTYADJUST"),
    variable(u"PROCPARAEPDRESPONSETIME"),
    variable(u"PROCPARAEPDEXCITERCURRMAX"),
    variable(u"PROCPARAFIXREFDENSITY"),
    variable(u"PROCPARAZEROPOINTADJ"),
    variable(u"PROCPARAZEROPOINT"),
    variable(u"PROCPARADENSITYSETVAL"),
    variable(u"PROCPARAMEASUREFLUID"),
    variable(u"PROCPARADENSITYADJ"),
    variable(u"PROCPARARESTOREORIG_LOCAL"),
    variable(u"PROCPARASTOREORIG"),
};

// Offline, SYSPARAPOSITIVEZERORETURN alone becomes read-only. A variable added here would be
// unqualified in the offline menu as well unless kSysParaBlock5Changes gets a line for it.
inline constexpr Entry kSysParaBlock5[] = {
    variable(u"SYSPARAINSTALLEDDIRECTION"),
    variable(u"SYSPARAMEASURINGMODE"),
    variable(u"SYSPARAPOSITIVEZERORETURN"),
    variable(u"SYSPARAFLOWDAMPING"),
};

// The offline twin uses kAllReadOnly, which names no entry and sets the read-only bit on all of
// them, so a variable added here is covered without a further difference. kUploadMenuDTM repeats
// these 41 variables with kReadOnly written on each line, and that copy has to be extended by
// hand.
inline constexpr Entry kSensParaBlock5[] = {
    variable(u"SENSCORIOLISPARACALFACTOR"),
    variable(u"SENSCORIOLISPARAZEROPOINT"),
    variable(u"SENSCORIOLISPARANOMINALDIAMETERMM"),
    variable(u"SENSCORIOLISPARANOMINALDIAMETERINCH"),
    variable(u"SENSCORIOLISPARASENSORTYPE"),
    variable(u"SENSCORIOLISPARAKM"),
    variable(u"SENSCORIOLISPARAEPSILON"),
    variable(u"SENSCORIOLISPARADI"),
    variable(u"SENSCORIOLISPARARELOW"),
    variable(u"SENSCORIOLISPARAREHIGH"),
    variable(u"SENSCORIOLISPARANR"),
    variable(u"SENSCORIOLISPARAA0"),
    variable(u"SENSCORIOLISPARAA1"),
    variable(u"SENSCORIOLISPARAA3"),
    variable(u"SENSCORIOLISPARAA4"),
    variable(u"SENSCORIOLISPARAK1"),
    variable(u"SENSCORIOLISPARAC0"),
    variable(u"SENSCORIOLISPARAC1"),
    variable(u"SENSCORIOLISPARAC2"),
    variable(u"SENSCORIOLISPARAC3"),
    variable(u"SENSCORIOLISPARAFMIN"),
    variable(u"SENSCORIOLISPARAFMAX"),
    variable(u"SENSCORIOLISPARAFSTEP"),
    variable(u"SENSCORIOLISPARAMAXIEXCITE"),
    variable(u"SENSCORIOLISPARAXEXCITESET"),
    variable(u"SENSCORIOLISPARAKSENS"),
    variable(u"SENSCORIOLISPARAUOSCSET"),
    variable(u"SENSCORIOLISPARAWSET"),
    variable(u"SENSCORIOLISPARATESTSIGAMPLITUDE"),
    variable(u"SENSCORIOLISPARATESTSIGFREQUENCY"),
    variable(u"SENSCORIOLISPARAREGULATORFREQGAIN"),
    variable(u"SENSCORIOLISPARAREGULATORFREQTIMECONST"),
    variable(u"SENSCORIOLISPARAREGULATORAMPLGAIN"),
    variable(u"SENSCORIOLISPARAREGULATORAMPLTIMECONST"),
    variable(u"SENSCORIOLISPARASYMREGGAIN"),
    variable(u"SENSCORIOLISPARAMINTEMPMEAS"),
    variable(u"SENSCORIOLISPARAMAXTEMPMEAS"),
    variable(u"SENSCORIOLISPARAC0ORIG"),
    variable(u"SENSCORIOLISPARAC1ORIG"),
    variable(u"SENSCORIOLISPARAC2ORIG"),
    variable(u"SENSCORIOLISPARAC3ORIG"),
};

// Belongs to ampParaBlock5_Menu, which the group menu does not link to and which has no row in
// kTwins. A link from kMainMenuMoranta40 would first need an ampParaBlock5_Menu_OFFLINE in the
// name catalog, since the derived offline group menu looks up an offline name for each of its menu
// entries.
inline constexpr Entry kAmpParaBlock5[] = {
    variable(u"AMPCORIOLISPARADSPMODETOT"),
    variable(u"AMPCORIOLISPARADSPMODE"),
    variable(u"AMPCORIOLISPARAFUNCTIONS"),
    variable(u"AMPCORIOLISPARACALFACTOR"),
    variable(u"AMPCORIOLISPARAGAINDIFFSIGNAL"),
    variable(u"AMPCORIOLISPARAGAINOSCISIGNAL"),
    variable(u"AMPCORIOLISPARAGAINTESTSIGNAL"),
    variable(u"AMPCORIOLISPARAH1CLK"),
    variable(u"AMPCORIOLISPARAH1CLKPERMCL"),
    variable(u"AMPCORIOLISPARAUICONST"),
    variable(u"AMPCORIOLISPARAVCACALCH1"),
    variable(u"AMPCORIOLISPARAVCAOFFCH1"),
    variable(u"AMPCORIOLISPARAVCACALCH2"),
    variable(u"AMPCORIOLISPARAVCAOFFCH2"),
    variable(u"AMPCORIOLISPARAVCAGAINMAX"),
    variable(u"AMPCORIOLISPARAVCAGAINMIN"),
    variable(u"AMPCORIOLISPARAAMPDAMPCAL"),
    variable(u"AMPCORIOLISPARADSPSAPS"),
    variable(u"AMPCORIOLISPARAKADCCH0"),
    variable(u"AMPCORIOLISPARAKADCCH1"),
    variable(u"AMPCORIOLISPARAKADCCH2"),
    variable(u"AMPCORIOLISPARAKADCCH3"),
    variable(u"AMPCORIOLISPARAKDACCH0"),
    variable(u"AMPCORIOLISPARAKDACCH1"),
    variable(u"AMPCORIOLISPARAKDACCH2"),
    variable(u"AMPCORIOLISPARAKDACCH3"),
    variable(u"AMPCORIOLISPARATEMPRREFMR"),
    variable(u"AMPCORIOLISPARATEMPRREFTR"),
    variable(u"AMPCORIOLISPARAZEROADJNUM"),
    variable(u"AMPCORIOLISPARADECSYSCONTROL"),
    variable(u"AMPCORIOLISPARATESTVALUE"),
    variable(u"AMPCORIOLISPARASTARTDSPACTION"),
    variable(u"AMPCORIOLISPARADSPSOFTVERSION"),
    variable(u"AMPCORIOLISPARAH8SOFTVERSION"),
    variable(u"AMPCORIOLISPARACPLDSOFTVERSION"),
    variable(u"AMPCORIOLISPARAHARDWAREVERSION"),
    variable(u"AMPCORIOLISPARABATCHQUANTITY"),
};

// Three blocks of six: bandwidth, characteristic name CHAR and order, each running through BP1,
// LP1, LP3, LP4, LP5 and LP6. A filter added to the menu therefore needs three lines, one per
// block, to keep the pattern. Like ampParaBlock5_Menu, this menu is outside the group menu and has
// no offline twin.
inline constexpr Entry kFilterParaBlock5[] = {
    variable(u"FILTERCORIOLISPARABANDWIDTHBP1"),
    variable(u"FILTERCORIOLISPARABANDWIDTHLP1"),
    variable(u"FILTERCORIOLISPARABANDWIDTHLP3"),
    variable(u"FILTERCORIOLISPARABANDWIDTHLP4"),
    variable(u"FILTERCORIOLISPARABANDWIDTHLP5"),
    variable(u"FILTERCORIOLISPARABANDWIDTHLP6"),
    variable(u"FILTERCORIOLISPARACHARBP1"),
    variable(u"FILTERCORIOLISPARACHARLP1"),
    variable(u"FILTERCORIOLISPARACHARLP3"),
    variable(u"FILTERCORIOLISPARACHARLP4"),
    variable(u"FILTERCORIOLISPARACHARLP5"),
    variable(u"FILTERCORIOLISPARACHARLP6"),
    variable(u"FILTERCORIOLISPARAORDERBP1"),
    variable(u"FILTERCORIOLISPARAORDERLP1"),
    variable(u"FILTERCORIOLISPARAORDERLP3"),
    variable(u"FILTERCORIOLISPARAORDERLP4"),
    variable(u"FILTERCORIOLISPARAORDERLP5"),
    variable(u"FILTERCORIOLISPARAORDERLP6"),
};

// Offline, the two reset entries are left out, so 11 entries become 9, and five more turn
// read-only. SUPERVISIONOPERATIONHOURSSINCERESET is one of the five, while
// SUPERVISIONOPERATIONHOURS keeps its flags, as the shorter name is not equal to the one the
// difference gives. Of the rest, the alarm delay and the two condition strings are unchanged.
inline constexpr Entry kSupervisionBlock5[] = {
    variable(u"SUPERVISIONPRESENTSYSCONDSTRING"),
    variable(u"SUPERVISIONPREVIOUSSYSCONDSTRING"),
    variable(u"SUPERVISIONASSIGNSYSERROR"),
    variable(u"SUPERVISIONCATEGORYSYSERROR"),
    variable(u"SUPERVISIONASSIGNPROCERROR"),
    variable(u"SUPERVISIONCATEGORYPROCERROR"),
    variable(u"SUPERVISIONALARMDELAY"),
    variable(u"SUPERVISIONRST_LOCAL"),
    variable(u"SUPERVISIONRSTFCTBLOCKFAILURE"),
    variable(u"SUPERVISIONOPERATIONHOURS"),
    variable(u"SUPERVISIONOPERATIONHOURSSINCERESET"),
};

// The same three variables open kSimulation, so a change to the system simulation concerns both
// tables. Here the offline twin marks all of them read-only; menu_Simulation has no twin, and its
// copies keep no qualifiers in either mode.
inline constexpr Entry kSupervisionBlock16[] = {
    variable(u"SUPERVISIONSIMFAILSAFEMODE"),
    variable(u"SUPERVISIONSIMMEASVAR"),
    variable(u"SUPERVISIONSIMVAL"),
};

// The offline twin has no differences, so both menus show these nine entries. None has the
// read-only qualifier, so fill makes no SetQualifier call for them and the new host entry keeps
// the qualifiers it was created with.
inline constexpr Entry kVersionInfoBlock5[] = {
    variable(u"VERSIONINFODEVICENAME"),
    variable(u"VERSIONINFODEVICEFAMILY"),
    variable(u"VERSIONINFODEVICETYPE"),
    variable(u"VERSIONINFODEVICEPRODID"),
    variable(u"VERSIONINFOSENSTYPE"),
    variable(u"VERSIONINFOSENSHWREV"),
    variable(u"VERSIONINFOSENSHWID"),
    variable(u"VERSIONINFOSENSPRODID"),
    variable(u"VERSIONINFOSENSDATSWREV"),
};

// Shared with the offline twin, which has no differences. The options VERSIONINFOSETSWOPTION and
// VERSIONINFOREMOVESWOPTION stand in the middle of the version entries and get no flags or
// condition, so they appear in both forms of the menu just like the others.
inline constexpr Entry kVersionInfoBlock17[] = {
    variable(u"VERSIONINFODEVICESW"),
    variable(u"VERSIONINFOAMPHWREV"),
    variable(u"VERSIONINFOAMPHWID"),
    variable(u"VERSIONINFOAMPSWREV"),
    variable(u"VERSIONINFOAMPSWID"),
    variable(u"VERSIONINFOAMPPRODID"),
    variable(u"VERSIONINFOAMPLANGUAGEGROUP"),
    variable(u"VERSIONINFOSETSWOPTION"),
    variable(u"VERSIONINFOREMOVESWOPTION"),
    variable(u"VERSIONINFOINPOUTPTYPE"),
    variable(u"VERSIONINFOINPOUTPHWREV"),
    variable(u"VERSIONINFOINPOUTPHWID"),
    variable(u"VERSIONINFOIOSWREV"),
    variable(u"VERSIONINFOINPOUTPSWID"),
    variable(u"VERSIONINFOINPOUTPPRODID"),
};

// Access is tested on the link in kMainMenuMoranta40 with service_or_administrator_access, not
// here: filling the menu directly adds all 13 entries. Offline, each one becomes read-only through
// kAllReadOnly. The order is the display order, so PARAK3 stands before PARAK2 on screen as well.
inline constexpr Entry kServiceBlock5[] = {
    variable(u"SERVICECORIOLISOSCFREQUENCY"),
    variable(u"SERVICECORIOLISEXCITERCURRENT"),
    variable(u"SERVICECORIOLISTUBEDAMPING"),
    variable(u"SERVICECORIOLISTESTPOINTSELECT"),
    variable(u"SERVICECORIOLISTESTPOINTVALUE"),
    variable(u"SERVICECORIOLISMONITORINGMODE"),
    variable(u"SERVICECORIOLISOSCAMPLITUDE"),
    variable(u"SERVICECORIOLISOGAINAMPLIFIER"),
    variable(u"SERVICECORIOLISMONITORINTERVAL"),
    variable(u"SERVICECORIOLISGASMODE"),
    variable(u"SERVICECORIOLISGASTYPE"),
    variable(u"SERVICECORIOLISPARAK3"),
    variable(u"SERVICECORIOLISPARAK2"),
};

// Five variables that match kCyctrantpEss line by line, the names there ending in ESS. As with the
// two cyctransfr tables, the match is kept by hand; variable() checks that each name exists but
// not that the lists agree.
inline constexpr Entry kCyctrantpIss[] = {
    variable(u"SERVICECORIOLISOSCFREQCYC"),
    variable(u"SERVICECORIOLISEXCCURRCYC"),
    variable(u"SERVICECORIOLISTUBEDAMPCYC"),
    variable(u"SERVICECORIOLISCARRTUBEDAMPCYC"),
    variable(u"SERVICECORIOLISTESTPOINTVALCYC"),
};

// Record 35, the ESS partner of record 34. It is not linked from the group menu and has no offline
// version, so an edit here affects this one menu.
inline constexpr Entry kCyctrantpEss[] = {
    variable(u"SERVICECORIOLISOSCFREQCYCESS"),
    variable(u"SERVICECORIOLISEXCCURRCYCESS"),
    variable(u"SERVICECORIOLISTUBEDAMPCYCESS"),
    variable(u"SERVICECORIOLISCARRTUBEDAMPCYCESS"),
    variable(u"SERVICECORIOLISTESTPOINTVALCYCESS"),
};

// Five of the 20 links are conditional, so fill adds between 15 and 20 entries depending on the
// values at that moment. The offline group menu is derived from this table: each link gets the
// name with _OFFLINE added, in the same order and with the same condition. A menu added here
// without an offline name in the catalog stops the build, even if nobody opens it offline.
inline constexpr Entry kMainMenuMoranta40[] = {
    menu(u"assign_Menu"),
    menu(u"measVarBlock5_Menu"),
    menu(u"sysUnitBlock5_Menu"),
    menu(u"hmiBlock5_Menu"),
    menu(u"hmiBlock10_Menu"),
    menu(u"totBlock5_Menu"),
    menu(u"totBlock52_Menu").only_if<a_totalizer_assigned>(),
    menu(u"currOutpBlock7_Menu"),
    menu(u"pulseFreqOutpBlock7_Menu").only_if<pulse_frequency_output_present>(),
    menu(u"stateRelOutpBlock6_Menu").only_if<status_output_present>(),
    menu(u"stateInpBlock6_Menu").only_if<status_input_present>(),
    menu(u"commBlock5_Menu"),
    menu(u"procParaBlock5_Menu"),
    menu(u"sysParaBlock5_Menu"),
    menu(u"sensParaBlock5_Menu"),
    menu(u"supervisionBlock5_Menu"),
    menu(u"supervisionBlock16_Menu"),
    menu(u"versionInfoBlock5_Menu"),
    menu(u"versionInfoBlock17_Menu"),
    menu(u"serviceBlock5_Menu").only_if<service_or_administrator_access>(),
};

// Plain entries without qualifiers. CURROUTPNOMINALCURR has both flags in the root menus, which
// has no effect here. All four are variables of other menus, so this table only selects them and
// sets their order.
inline constexpr Entry kObserveTrend[] = {
    variable(u"MEASVARMASSFLOW"),
    variable(u"MEASVARVOLFLOW"),
    variable(u"CURROUTPNOMINALCURR"),
    variable(u"TOTSUM1"),
};

// Not to be confused with kUploadMenuDTM below: the records UPLOAD_MENU_DTM and UploadMenuDTM are
// separate catalog names, at positions 38 and 39, and names are compared exactly. The same four
// variables show their value in kDeviceData but have no qualifiers here.
inline constexpr Entry kUPLOAD_MENU_DTM[] = {
    variable(u"tag"),
    variable(u"descriptor"),
    variable(u"message"),
    variable(u"date"),
};

// One flat list without submenus or conditions, so its content does not depend on device values.
// It includes variables that conditions elsewhere read, such as HWBLOCKTABLEENTRY2 to 4,
// TOTASSIGN1, TOTASSIGN2 and CURROUTPASSIGN. Where the offline menus replace TOTOVERFLOW1,
// TOTOVERFLOW2 or one of the HMIHUNDRED variables, both forms are listed. The variables that
// offline menus leave out, for example TOTRST1 and HMITST, are absent. Flags and names are written
// by hand, so a change in offline.h is not carried over.
inline constexpr Entry kUploadMenuDTM[] = {
    variable(u"HWBLOCKTABLEENTRY2"),
    variable(u"HWBLOCKTABLEENTRY3"),
    variable(u"HWBLOCKTABLEENTRY4"),
    variable(u"HMISTATELOCKING"),
    variable(u"HMIASSIGNLINE"),
    variable(u"PULSEFREQOUTPOPERATIONMODE"),
    variable(u"is_FreqSymmetry", kReadOnly),
    variable(u"is_RelSymmetry", kReadOnly),
    variable(u"is_FreqAssign", kReadOnly),
    variable(u"is_PulseAssign", kReadOnly),
    variable(u"PROCPARAASSIGNLOWFLOW"),
    variable(u"VERSIONINFOIOSWREV"),
    variable(u"PULSEOUTPASSIGN"),
    variable(u"FREQOUTPASSIGN"),
    variable(u"SYSUNITTEMPERATURE"),
    variable(u"SYSUNITDENSITY"),
    variable(u"TOTASSIGN1"),
    variable(u"TOTASSIGN2"),
    variable(u"TOTUNITMASS1"),
    variable(u"TOTUNITMASS2"),
    variable(u"TOTUNITVOL1"),
    variable(u"TOTUNITVOL2"),
    variable(u"TOTUNITSTDVOL1"),
    variable(u"TOTUNITSTDVOL2"),
    variable(u"MEASVARDENSITY"),
    variable(u"private_label_distributor", kReadOnly),
    variable(u"tag"),
    variable(u"descriptor"),
    variable(u"message"),
    variable(u"date"),
    variable(u"device_id", kReadOnly),
    variable(u"write_protect", kReadOnly),
    variable(u"final_assembly_number", kReadOnly),
    variable(u"SYSUNITVOLFLOW"),
    variable(u"SYSUNITMASSFLOW"),
    variable(u"MEASVARMASSFLOW"),
    variable(u"MEASVARVOLFLOW"),
    variable(u"SYSUNITSTDVOLFLOW"),
    variable(u"MEASVARSTDVOLFLOW"),
    variable(u"SYSUNITSTDDENSITY"),
    variable(u"MEASVARSTDDENSITY"),
    variable(u"MEASVARDISPFLOWDIRECTION"),
    variable(u"SYSUNITMASS"),
    variable(u"SYSUNITVOL"),
    variable(u"SYSUNITSTDVOL"),
    variable(u"SYSUNITNOMINALDIAMETER"),
    variable(u"VERSIONINFOAMPLANGUAGEGROUP"),
    variable(u"HMIDISPLAYTYPE"),
    variable(u"HMILANGUAGE"),
    variable(u"HMIACCESSCODECOUNTER"),
    variable(u"HMIASSIGNLINE2"),
    variable(u"HMIHUNDREDPERCENTMASSFLOW"),
    variable(u"HMIHUNDREDPERCENTMASSFLOW_LOCAL"),
    variable(u"HMIHUNDREDPERCENTVOLFLOW"),
    variable(u"HMIHUNDREDPERCENTVOLFLOW_LOCAL"),
    variable(u"HMIHUNDREDPERCVALSTDVOLFL"),
    variable(u"HMIHUNDREDPERCVALSTDVOLFL_LOCAL"),
    variable(u"HMIFORMAT"),
    variable(u"HMIDAMPING"),
    variable(u"HMILCDCONTRAST"),
    variable(u"HMILCDBACKLIGHT"),
    variable(u"TOTSUM1"),
    variable(u"TOTOVERFLOW1"),
    variable(u"TOTOVERFLOW1_LOCAL"),
    variable(u"TOTSUMTOT1"),
    variable(u"TOTMODE1"),
    variable(u"TOTSUMINVENT1"),
    variable(u"TOTOVERFLOWINVENT1"),
    variable(u"TOTSUMINVENTTOT1"),
    variable(u"TOTSUM2"),
    variable(u"TOTOVERFLOW2"),
    variable(u"TOTOVERFLOW2_LOCAL"),
    variable(u"TOTSUMTOT2"),
    variable(u"TOTMODE2"),
    variable(u"TOTSUMINVENT2"),
    variable(u"TOTOVERFLOWINVENT2"),
    variable(u"TOTSUMINVENTTOT2"),
    variable(u"TOTALLFAILSAFEMODE"),
    variable(u"CURROUTPASSIGN"),
    variable(u"CURROUTPSPAN"),
    variable(u"CURROUTPASSIGNEDVAL04MA"),
    variable(u"CURROUTPASSIGNEDVAL20MA"),
    variable(u"CURROUTPTIMECONST"),
    variable(u"CURROUTPFAILSAFEMODE"),
    variable(u"CURROUTPNOMINALCURR"),
    variable(u"CURROUTPSIMMODE", kReadOnly),
    variable(u"CURROUTPSIMVAL", kReadOnly),
    variable(u"CURROUTPADJSEL", kReadOnly),
    variable(u"CURROUTPADJVAL", kReadOnly),
    variable(u"CURROUTPMEASURINGMODE"),
    variable(u"FREQOUTPENDFREQ"),
    variable(u"FREQOUTPENDVAL"),
    variable(u"FREQOUTPSIGNAL"),
    variable(u"FREQOUTPTIMECONST"),
    variable(u"FREQOUTPFAILSAFEMODE"),
    variable(u"FREQOUTPFAILSAFEVAL"),
    variable(u"FREQOUTPNOMINALVAL"),
    variable(u"FREQOUTPSIMMODE", kReadOnly),
    variable(u"FREQOUTPSIMVAL", kReadOnly),
    variable(u"PULSEOUTPVAL"),
    variable(u"PULSEOUTPWIDTH"),
    variable(u"PULSEOUTPSIGNAL"),
    variable(u"PULSEOUTPFAILSAFEMODE"),
    variable(u"FREQOUTPMEASURINGMODE"),
    variable(u"PULSEOUTPMEASURINGMODE"),
    variable(u"PULSEOUTPSIMMODE", kReadOnly),
    variable(u"PULSEOUTPSIMVAL", kReadOnly),
    variable(u"PROCPARAEPD"),
    variable(u"STATERELOUTPASSIGN"),
    variable(u"STATERELOUTPVALON"),
    variable(u"STATERELOUTPVALOFF"),
    variable(u"STATERELOUTPTIMECONST"),
    variable(u"STATERELOUTPNOMINALSTATE"),
    variable(u"STATERELOUTPSIMMODE", kReadOnly),
    variable(u"STATERELOUTPSIMVAL", kReadOnly),
    variable(u"STATEINPASSIGN"),
    variable(u"STATEINPACTIVELEVEL"),
    variable(u"STATEINPMINPULSEWIDTH"),
    variable(u"STATEINPSIM", kReadOnly),
    variable(u"STATEINPSIMVAL", kReadOnly),
    variable(u"COMMHARTBUSADDRESS"),
    variable(u"COMMHARTMANUFACTID"),
    variable(u"COMMHARTDEVICEID"),
    variable(u"PROCPARALOWFLOWCUTONVAL"),
    variable(u"PROCPARALOWFLOWCUTHYST"),
    variable(u"PROCPARAEPDEMPTYADJUST", kReadOnly),
    variable(u"PROCPARAEPDRESPONSETIME"),
    variable(u"PROCPARAFIXREFDENSITY"),
    variable(u"PROCPARAZEROPOINTADJ", kReadOnly),
    variable(u"PROCPARAZEROPOINT"),
    variable(u"PROCPARADENSITYSETVAL", kReadOnly),
    variable(u"PROCPARAMEASUREFLUID", kReadOnly),
    variable(u"PROCPARADENSITYADJ", kReadOnly),
    variable(u"PROCPARASTOREORIG", kReadOnly),
    variable(u"SYSPARAINSTALLEDDIRECTION"),
    variable(u"SYSPARAMEASURINGMODE"),
    variable(u"SYSPARAPOSITIVEZERORETURN", kReadOnly),
    variable(u"SYSPARAFLOWDAMPING"),
    variable(u"SENSCORIOLISPARACALFACTOR", kReadOnly),
    variable(u"SENSCORIOLISPARAZEROPOINT", kReadOnly),
    variable(u"SENSCORIOLISPARANOMINALDIAMETERMM", kReadOnly),
    variable(u"SENSCORIOLISPARANOMINALDIAMETERINCH", kReadOnly),
    variable(u"SENSCORIOLISPARASENSORTYPE", kReadOnly),
    variable(u"SENSCORIOLISPARAKM", kReadOnly),
    variable(u"SENSCORIOLISPARAEPSILON", kReadOnly),
    variable(u"SENSCORIOLISPARADI", kReadOnly),
    variable(u"SENSCORIOLISPARARELOW", kReadOnly),
    variable(u"SENSCORIOLISPARAREHIGH", kReadOnly),
    variable(u"SENSCORIOLISPARANR", kReadOnly),
    variable(u"SENSCORIOLISPARAA0", kReadOnly),
    variable(u"SENSCORIOLISPARAA1", kReadOnly),
    variable(u"SENSCORIOLISPARAA3", kReadOnly),
    variable(u"SENSCORIOLISPARAA4", kReadOnly),
    variable(u"SENSCORIOLISPARAK1", kReadOnly),
    variable(u"SENSCORIOLISPARAC0", kReadOnly),
    variable(u"SENSCORIOLISPARAC1", kReadOnly),
    variable(u"SENSCORIOLISPARAC2", kReadOnly),
    variable(u"SENSCORIOLISPARAC3", kReadOnly),
    variable(u"SENSCORIOLISPARAFMIN", kReadOnly),
    variable(u"SENSCORIOLISPARAFMAX", kReadOnly),
    variable(u"SENSCORIOLISPARAFSTEP", kReadOnly),
    variable(u"SENSCORIOLISPARAMAXIEXCITE", kReadOnly),
    variable(u"SENSCORIOLISPARAXEXCITESET", kReadOnly),
    variable(u"SENSCORIOLISPARAKSENS", kReadOnly),
    variable(u"SENSCORIOLISPARAUOSCSET", kReadOnly),
    variable(u"SENSCORIOLISPARAWSET", kReadOnly),
    variable(u"SENSCORIOLISPARATESTSIGAMPLITUDE", kReadOnly),
    variable(u"SENSCORIOLISPARATESTSIGFREQUENCY", kReadOnly),
    variable(u"SENSCORIOLISPARAREGULATORFREQGAIN", kReadOnly),
    variable(u"SENSCORIOLISPARAREGULATORFREQTIMECONST", kReadOnly),
    variable(u"SENSCORIOLISPARAREGULATORAMPLGAIN", kReadOnly),
    variable(u"SENSCORIOLISPARAREGULATORAMPLTIMECONST", kReadOnly),
    variable(u"SENSCORIOLISPARASYMREGGAIN", kReadOnly),
    variable(u"SENSCORIOLISPARAMINTEMPMEAS", kReadOnly),
    variable(u"SENSCORIOLISPARAMAXTEMPMEAS", kReadOnly),
    variable(u"SENSCORIOLISPARAC0ORIG", kReadOnly),
    variable(u"SENSCORIOLISPARAC1ORIG", kReadOnly),
    variable(u"SENSCORIOLISPARAC2ORIG", kReadOnly),
    variable(u"SENSCORIOLISPARAC3ORIG", kReadOnly),
    variable(u"SUPERVISIONPRESENTSYSCONDSTRING"),
    variable(u"SUPERVISIONPREVIOUSSYSCONDSTRING"),
    variable(u"SUPERVISIONASSIGNSYSERROR", kReadOnly),
    variable(u"SUPERVISIONCATEGORYSYSERROR", kReadOnly),
    variable(u"SUPERVISIONASSIGNPROCERROR", kReadOnly),
    variable(u"SUPERVISIONCATEGORYPROCERROR", kReadOnly),
    variable(u"SUPERVISIONALARMDELAY"),
    variable(u"SUPERVISIONOPERATIONHOURS"),
    variable(u"SUPERVISIONOPERATIONHOURSSINCERESET"),
    variable(u"SUPERVISIONSIMFAILSAFEMODE", kReadOnly),
    variable(u"SUPERVISIONSIMMEASVAR", kReadOnly),
    variable(u"SUPERVISIONSIMVAL", kReadOnly),
    variable(u"VERSIONINFODEVICENAME"),
    variable(u"VERSIONINFODEVICEFAMILY"),
    variable(u"VERSIONINFODEVICETYPE"),
    variable(u"VERSIONINFODEVICEPRODID"),
    variable(u"VERSIONINFOSENSTYPE"),
    variable(u"VERSIONINFOSENSHWREV"),
    variable(u"VERSIONINFOSENSHWID"),
    variable(u"VERSIONINFOSENSPRODID"),
    variable(u"VERSIONINFOSENSDATSWREV"),
    variable(u"VERSIONINFOAMPHWREV"),
    variable(u"VERSIONINFOAMPHWID"),
    variable(u"VERSIONINFOAMPSWREV"),
    variable(u"VERSIONINFOAMPSWID"),
    variable(u"VERSIONINFOAMPPRODID"),
    variable(u"VERSIONINFOSETSWOPTION"),
    variable(u"VERSIONINFOREMOVESWOPTION"),
    variable(u"VERSIONINFOINPOUTPTYPE"),
    variable(u"VERSIONINFOINPOUTPHWREV"),
    variable(u"VERSIONINFOINPOUTPHWID"),
    variable(u"VERSIONINFOINPOUTPSWREV"),
    variable(u"VERSIONINFOINPOUTPSWID"),
    variable(u"VERSIONINFOINPOUTPPRODID"),
    variable(u"SERVICECORIOLISOSCFREQUENCY", kReadOnly),
    variable(u"SERVICECORIOLISEXCITERCURRENT", kReadOnly),
    variable(u"SERVICECORIOLISTUBEDAMPING", kReadOnly),
    variable(u"SERVICECORIOLISTESTPOINTSELECT", kReadOnly),
    variable(u"SERVICECORIOLISTESTPOINTVALUE", kReadOnly),
    variable(u"SERVICECORIOLISMONITORINGMODE", kReadOnly),
    variable(u"SERVICECORIOLISOSCAMPLITUDE", kReadOnly),
    variable(u"SERVICECORIOLISOGAINAMPLIFIER", kReadOnly),
    variable(u"SERVICECORIOLISGASMODE", kReadOnly),
    variable(u"SERVICECORIOLISGASTYPE", kReadOnly),
    variable(u"SERVICECORIOLISPARAK3", kReadOnly),
    variable(u"SERVICECORIOLISPARAK2", kReadOnly),
    variable(u"VERSIONINFODEVICESW"),
    variable(u"PROCPARAEPDEXCITERCURRMAX"),
    variable(u"SERVICECORIOLISMONITORINTERVAL", kReadOnly),
};

// OfflineMenuDTM and menu_Print_Offline.
inline constexpr Entry kOfflineTree[] = {
    menu(u"MainMenuMoranta40_Menu_OFFLINE"),
    menu(u"DeviceData_Menu_OFFLINE"),
};

// The first two entries are members of DTMData, looked up at each fill. Their names are not
// compared with a catalog at build time, so a misspelt one would compile, while a misspelt
// variable in the lines after them would not. The qualifier works the same for both kinds:
// ADDRESSNr gets qualifier 1.
inline constexpr Entry kConnection[] = {
    connection_member(u"TAG"),
    connection_member(u"ADDRESSNr", kReadOnly),
    variable(u"__QKR__DynAvailTime"),
    variable(u"__QKR__StaticAvailTime"),
    variable(u"__QKR__RefreshOnConnect"),
};

// entries() flattens single entries and ranges into one array, whose length the compiler works
// out: 1 + 1 + 15 + 6 = 23. Bytes 15 to 18 fall between the two ranges and are not shown here,
// though kFlowRootStatus has them. The method name is not checked against a catalog at build time,
// unlike the variable name after it.
inline constexpr auto kDiagnosis = entries(
    method(u"__QKR__ResetCCFMethod"),
    variable(u"device_status"),
    status_bytes<0, 14>(),
    status_bytes<19, 24>());

// Seven variables in a fixed order, without conditions, so the header has the same entries at each
// fill. write_protect is flagged kShownReadOnly in kDeviceData and kHotKey but has no flags here.
inline constexpr Entry kHeader[] = {
    variable(u"device_type"),
    variable(u"software_revision"),
    variable(u"tag"),
    variable(u"MEASVARVOLFLOW"),
    variable(u"CURROUTPNOMINALCURR"),
    variable(u"header_status"),
    variable(u"write_protect"),
};

// The online counterpart of kOfflineTree, with the same two menus under their online names. The
// link to the group menu has no hardware condition here, unlike the one in root_entries, so it is
// present even when a hardware entry is 255. Its record has no label, so fill leaves the host's
// label alone.
inline constexpr Entry kPrintOnline[] = {
    menu(u"MainMenuMoranta40_Menu"),
    menu(u"DeviceData_Menu"),
};

// The same variable stands in kSupervisionBlock5, where the offline twin leaves it out. This menu
// has no twin, so its entry is there at each fill.
inline constexpr Entry kReset[] = {
    variable(u"SUPERVISIONRST_LOCAL"),
};

// Shares three variables with kHmiBlock5 and adds HMIPRIVATECODE after the access code. No offline
// replacement applies: menu_Lock keeps HMIACCESSCODE, because derive works on the menus listed in
// kTwins and this one is not among them.
inline constexpr Entry kLock[] = {
    variable(u"HMIACCESSCODE"),
    variable(u"HMIPRIVATECODE"),
    variable(u"HMISTATELOCKING"),
    variable(u"HMIACCESSCODECOUNTER"),
};

// With CURROUTPASSIGN at 0 fill adds the three system variables; with another value, such as 1, it
// adds the submenu link as a fourth entry. The assignment is read when this menu is filled, so a
// later change shows up at the next fill.
inline constexpr Entry kSimulation[] = {
    variable(u"SUPERVISIONSIMFAILSAFEMODE"),
    variable(u"SUPERVISIONSIMMEASVAR"),
    variable(u"SUPERVISIONSIMVAL"),
    menu(u"menu_Simulation_Output_CH_1").only_if<current_output_assigned>(),
};

// The same two variables stand in kCurrOutpBlock7, whose offline twin marks them read-only. These
// copies have no qualifiers, and the condition for reaching them is on the link in kSimulation.
// The name of the submenu there must match record 72 exactly.
inline constexpr Entry kSimulationCurrentOutput[] = {
    variable(u"CURROUTPSIMMODE"),
    variable(u"CURROUTPSIMVAL"),
};


// ---- Records, in catalog order

// Positions 1 to 40.
inline constexpr std::array<MenuRecord, 40> kMenus = {{
    {u"flow_root_hart", u"|en|HART output|de|HART Ausgang", kFlowRootHart},  // 1
    {u"flow_root_status", u"|en|ACTUAL SYS.COND|de|AKT.SYST.ZUSTAND|fr|CONDIT.SYS.ACTU.|it|COND.ATT.SISTEMA", kFlowRootStatus},  // 2
    {u"flow_root_device_revisions", u"Revision #'s", kFlowRootDeviceRevisions},  // 3
    {u"upload_variables", u"|en|Upload variables", kUploadVariables},  // 4
    {u"hot_key", u"Hot key|fr|Touche rapide|de|Blitztaste|kt|holtutoki-", kHotKey},  // 5
    {u"offline_root_menu", u"|en|Offline", kOfflineRoot},  // 6
    {u"root_menu", u"Online|fr|Exploitation|de|Online|kt|onnrainn", kRoot},  // 7
    {u"DeviceData_Menu", u"|en|Device Data|de|Geraete Daten", kDeviceData},  // 8
    {u"assign_Menu", u"|en|ASSIGN|de|ARBEITSWEISE|fr|AFFECT|it|ASSEGNAZ", kAssign},  // 9
    {u"measVarBlock5_Menu", u"|en|MEASURING VALUES|de|MESSWERTE|fr|VALEURS MESUREES|it|VALORI MISURATI", kMeasVarBlock5},  // 10
    {u"cyctransfr_iss_Menu", u"|en|CYCL.TRANSFR. ISS", kCyctransfrIss},  // 11
    {u"cyctransfr_ess_Menu", u"|en|CYCL.TRANSFR. ESS", kCyctransfrEss},  // 12
    {u"sysUnitBlock5_Menu", u"|en|SYSTEM UNITS|de|SYSTEMEINHEITEN|fr|CHOIX UNITES|it|UNITA  SISTEMA", kSysUnitBlock5},  // 13
    {u"hmiBlock5_Menu", u"|en|OPERATION|de|BETRIEB|fr|FONCTIONNEMENT|it|OPERAZIONE", kHmiBlock5},  // 14
    {u"hmiBlock10_Menu", u"|en|USER INTERFACE|de|ANZEIGE|fr|INTERFACE UTILI.|it|INTERFACC.UTENTE", kHmiBlock10},  // 15
    {u"totBlock5_Menu", u"|en|TOTALIZER 1|de|SUMMENZÄHLER 1|fr|TOTALISATEUR 1|it|TOTALIZZATORE 1", kTotBlock5},  // 16
    {u"totBlock51_Menu", u"|en|TOTALIZER 2|de|SUMMENZÄHLER 2|fr|TOTALISATEUR 2|it|TOTALIZZATORE 2", kTotBlock51},  // 17
    {u"totBlock52_Menu", u"|en|HANDLING TOTAL.|de|ZÄHLERVERWALTUNG|fr|FONCTIO. TOTAL.|it|IMPOSTAZ. TOTAL.", kTotBlock52},  // 18
    {u"currOutpBlock7_Menu", kCurrentOutputLabel, kCurrOutpBlock7},  // 19
    {u"pulseFreqOutpBlock7_Menu", u"|en|PULS/FREQ.OUT.|de|IMP/FREQ.AUSG.|fr|SORT.PULS/FREQ|it|USCITA IMP/FREQ", kPulseFreqOutpBlock7},  // 20
    {u"stateRelOutpBlock6_Menu", u"|en|STATUS OUTPUT|de|STATUS AUSGANG|fr|SORTIE REL/ETAT|it|STATO USC.RELE", kStateRelOutpBlock6},  // 21
    {u"stateInpBlock6_Menu", u"|en|STATUS INPUT|de|STATUSEINGANG|fr|ENTREE AUX.|it|INGRESSO STATO", kStateInpBlock6},  // 22
    {u"commBlock5_Menu", u"|en|COMMUNICATION|de|KOMMUNIKATION|fr|COMMUNICATION|it|COMUNICAZIONE", kCommBlock5},  // 23
    {u"procParaBlock5_Menu", u"|en|PROCESSPARAMETER|de|PROZESSPARAMETER|fr|PARAM.PROCESS|it|PARAMET.PROCESSO", kProcParaBlock5},  // 24
    {u"sysParaBlock5_Menu", u"|en|SYSTEM PARAMETER|de|SYSTEMPARAMETER|fr|PARAM.SYSTEME|it|PARAMET.SISTEMA", kSysParaBlock5},  // 25
    {u"sensParaBlock5_Menu", u"|en|SENSOR DATA|de|AUFNEHMER-DATEN|fr|PARAM. CAPTEUR|it|DATI SENSORE", kSensParaBlock5},  // 26
    {u"ampParaBlock5_Menu", u"|en|AMP PARAMETERS", kAmpParaBlock5},  // 27
    {u"filterParaBlock5_Menu", u"|en|FILTER PARAMETER|de|FILTER PARAMETER|fr|FILTER PARAMETER|it|FILTER PARAMETER", kFilterParaBlock5},  // 28
    {u"supervisionBlock5_Menu", u"|en|SUPERVISION|de|ÜBERWACHUNG|fr|SUPERVISION|it|SUPERVISIONE", kSupervisionBlock5},  // 29
    {u"supervisionBlock16_Menu", u"|en|SIMULAT. SYSTEM|de|SIMULAT. SYSTEM|fr|SIMULAT. SYSTEM|it|SIMULAT. SYSTEM", kSupervisionBlock16},  // 30
    {u"versionInfoBlock5_Menu", u"|en|SENSOR VERSION|de|SENSOR VERSION|fr|SENSOR VERSION|it|SENSOR VERSION", kVersionInfoBlock5},  // 31
    {u"versionInfoBlock17_Menu", u"|en|AMP. VERSION|de|AMP. VERSION|fr|AMP. VERSION|it|AMP. VERSION", kVersionInfoBlock17},  // 32
    {u"serviceBlock5_Menu", u"|en|SERVICE&ANALYSIS|de|SERVICE&ANALYSE|fr|MAINTENANCE|it|SERVICE/ANALISI", kServiceBlock5},  // 33
    {u"cyctrantp_iss_Menu", u"|en|CYCL.TRAN.TP.ISS", kCyctrantpIss},  // 34
    {u"cyctrantp_ess_Menu", u"|en|CYCL.TRAN.TP.ESS", kCyctrantpEss},  // 35
    {u"MainMenuMoranta40_Menu", u"|en|> GROUP SELECT.<|de|> GRUPPENWAHL  <|fr|>  FONCTIONS   <|it|> SELEZ. GRUPPO<", kMainMenuMoranta40},  // 36
    {u"menuObserveTrend", u"Observe", kObserveTrend},  // 37
    {u"UPLOAD_MENU_DTM", u"Offline", kUPLOAD_MENU_DTM},  // 38
    {u"UploadMenuDTM", u"|en|Upload variables", kUploadMenuDTM},  // 39
    {u"OfflineMenuDTM", u"Offline", kOfflineTree},  // 40
}};

// Positions 64 to 72: the menus behind the host's own views.
inline constexpr std::array<MenuRecord, 9> kViewMenus = {{
    {u"__QKR__connection_menu", u"Communication|de|Kommunikation", kConnection},  // 64
    {u"menu_Diagnosis", u"Diagnosis", kDiagnosis},  // 65
    {u"menu_Header", u"Header", kHeader},  // 66
    {u"menu_Print_Online", std::nullopt, kPrintOnline},  // 67
    {u"menu_Print_Offline", std::nullopt, kOfflineTree},  // 68
    {u"menu_Reset", u"Reset", kReset},  // 69
    {u"menu_Lock", u"|en|UN-/LOCKING|de|ENT/VERRIEGELUNG|fr|VER/DEVEROUIL.|it|BLOCCO/SBLOCCO", kLock},  // 70
    {u"menu_Simulation", u"Simulation", kSimulation},  // 71
    {u"menu_Simulation_Output_CH_1", kCurrentOutputLabel, kSimulationCurrentOutput},  // 72
}};

}  // namespace qx::menus::online
