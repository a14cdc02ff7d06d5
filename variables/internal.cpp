// Values on the host side (catalog positions 391 to 418): offline copies of
// device parameters, backups around a download, the device view's header
// state, placeholder reply fields and the host's refresh settings, plus three
// device parameters placed at the end of the catalog.
#include <array>

#include "variables/blocks.h"
#include "variables/vocabulary.h"

namespace qx::variables {
namespace {

// Shared by header_status, which offers the texts of kHeaderStates, and by header_state, which
// holds a bare integer, so a change of wording here shows on both rows.
constexpr Text kDeviceStatus = u"Device status|de|Gerätestatus";
// Text of entry 0 in the dynamic and the static refresh list. kRefreshOnConnect spells its own
// copy, whose German part ends in a blank, so a change here does not reach that list.
constexpr Text kNoRefresh = u"No Refresh|de|keine Aktualisierung";

// ---- Enumerations

constexpr EnumItem kPatchRevisions[] = {{0, u"P1"}};

// Units of a totalizer's overflow counter, in 10 to the 7th of the totalizer unit.
constexpr auto kOverflowMassUnits = entries_from(kMassOverflowUnits);
// Picked when a totalizer's assignment is 2. The case table below refers to this list by name, so
// the list has to be declared before it.
constexpr auto kOverflowVolumeUnits = entries_from(kVolumeOverflowUnits);
// Picked when a totalizer's assignment is 3. A further assignment needs a list like this one and a
// case in kOverflowUnitsByAssignment.
constexpr auto kOverflowCorrectedVolumeUnits = entries_from(kCorrectedVolumeOverflowUnits);
// By the totalizer's assignment: 1 mass, 2 volume, 3 corrected volume.
constexpr EnumCase kOverflowUnitsByAssignment[] = {
    {1, kOverflowMassUnits},
    {2, kOverflowVolumeUnits},
    {3, kOverflowCorrectedVolumeUnits},
};
// The one element stands for a whole list that is picked by TOTASSIGN1: with the value 2 the
// entries come from kOverflowVolumeUnits. The value 0 has no case, and with it TOTOVERFLOW1_LOCAL,
// the counter itself, is not valid either.
constexpr EnumItem kTotalizer1OverflowUnits[] = {select_entries(u"TOTASSIGN1", kOverflowUnitsByAssignment)};
// Goes by the second totalizer's own assignment, so the two unit rows can differ at the same
// moment: TOTASSIGN1 = 1 with TOTASSIGN2 = 3 gives mass units for the first and corrected volume
// units for the second.
constexpr EnumItem kTotalizer2OverflowUnits[] = {select_entries(u"TOTASSIGN2", kOverflowUnitsByAssignment)};

// Entries of __QKR__abort_process. The text of code 1 is the whole message with its reason, so
// another reason to abort would need its own code and text rather than a reuse of 1.
constexpr EnumItem kAbortProcess[] = {
    {0, u"Continue"},
    {1, u"Download aborted, device is in write protect mode.|de|Download abgebrochen: Schreibschutz aktiv"},
};

// Entries of is_download_active, a row with read handling. The texts carry no language mark, so
// there is no German wording to keep in step.
constexpr EnumItem kDownloadStates[] = {{0, u"no download"}, {1, u"download"}};

// Entries of header_status. Code 0 has to stay the state without errors, because the handling of
// that row compares header_state with 0: after a failed communication, header_state 0 leads to
// write only and header_state 1 to read only.
constexpr EnumItem kHeaderStates[] = {
    {0, u"System OK"},
    {1, u"Errors, see menu Diagnosis|de|Fehler, siehe Menü Diagnose"},
};

// The code is the interval itself in seconds, so code and text must agree: 20 goes with "after 20
// sec". Code 0 means that no refresh takes place, not an interval of zero length. The row repeats
// the largest code, 60, as the second argument of enumerated.
constexpr EnumItem kDynamicRefreshTimes[] = {
    {0, kNoRefresh},
    {5, u"after 5 sec|de|nach 5 Sek."},
    {10, u"after 10 sec|de|nach 10 Sek."},
    {20, u"after 20 sec|de|nach 20 Sek."},
    {30, u"after 30 sec|de|nach 30 Sek."},
    {60, u"after 60 sec|de|nach 60 Sek."},
};

// Codes are seconds here too, while the texts count minutes: 300 / 60 = 5 gives "after 5 min", and
// 3600 / 60 = 60 gives the last entry. The largest code does not fit into one byte, and the row
// passes 2 as the first argument of enumerated where the other enumerations of this table pass 1.
// A longer interval also has to raise the 3600 in the row.
constexpr EnumItem kStaticRefreshTimes[] = {
    {0, kNoRefresh},
    {120, u"after 2 min|de|nach 2 Min."},
    {300, u"after 5 min|de|nach 5 Min."},
    {600, u"after 10 min|de|nach 10 Min."},
    {1200, u"after 20 min|de|nach 20 Min."},
    {1800, u"after 30 min|de|nach 30 Min."},
    {3600, u"after 60 min|de|nach 60 Min."},
};

// Code 1 is listed before code 0, so position and code differ: the first entry is the refresh and
// stands for 1. Code that reads the variable has to compare the code, not the place in the list.
constexpr EnumItem kRefreshOnConnect[] = {
    {1, u"Refresh Data Set|de|Datensatz Aktualisieren"},
    {0, u"No Refresh|de|keine Aktualisierung "},
};

// The code 252 for an unknown interface lies far from the codes 0 and 1 of the known ones, so 0 is
// a real answer here and must not be taken for "not set". The row passes 252 as the largest code,
// which still fits into one byte.
constexpr EnumItem kInterfaceVersions[] = {
    {252, u"unknown"},
    {0, u"PACTware IDL"},
    {1, u"FDT 1.2"},
};

// Entries of online_status. The handling of header_status does not read that variable; it goes by
// __QKR__LASTCOMMUNICATIONSTATUS, so a change to online_status alone leaves the handling as it is.
constexpr EnumItem kOnlineStates[] = {{0, u"Offline"}, {1, u"Online"}};

// ---- Recurring patterns

// A local twin of a 100 % value; its edits are copied back to the device parameter.
constexpr Variable hundred_percent(Text name, Validity validity, Unit unit, Text format, Text post_edit) {
    // Fixes what the three twins share (class, label, handling and the widest range) and takes the
    // rest from the caller. The designators have to follow the order in which Variable declares
    // its members, and a member left out keeps its default, so a twin gets no parameter number.
    // The copy back to the device hangs on post_edit: it is a method name given as text and must
    // match that method letter by letter. The format differs between callers, 7.6f for mass and
    // volume flow and 5.4f for corrected volume flow.
    return {.name = name,
            .validity = validity,
            .classes = kLocal,
            .label = kHundredPercentValue,
            .handling = kReadWriteIfUnlocked,
            .unit = unit,
            .type = floating().format(format).range(kWidestMinimum, kWidestMaximum),
            .post_edit = {post_edit}};
}

// ---- The table

constexpr auto kInternalVariables = std::array{
    // Device parameters placed at the end of the catalog
    Variable{.name = u"VERSIONINFODEVICESW",
             .validity = kAlwaysValid,
             .classes = kContained,
             .label = u"|en|DEVICE SOFTWARE|de|GERÄTESOFTWARE",
             .handling = kRead,
             .type = ascii(16)},
    Variable{.name = u"PROCPARAEPDEXCITERCURRMAX",
             .validity = valid_when<value(u"PROCPARAEPD") == 1>,
             .classes = kContained,
             .label = u"|en|EPD EXC.CURR.MAX|de|EPD EXC.CURR.MAX|fr|EPD EXC.CURR.MAX|it|EPD EXC.CURR.MAX",
             .handling = kReadWriteIfUnlocked,
             .unit = unit(u"|en|mA"),
             .type = floating().format(u"7.6f").range(0, 100)},
    Variable{.name = u"SERVICECORIOLISMONITORINTERVAL",
             .validity = valid_when<service_or_administrator_access>,
             .classes = kContained,
             .label = u"|en|MONITOR.INTERVAL|de|MONITOR.INTERVAL|fr|MONITOR.INTERVAL|it|MONITOR.INTERVAL",
             .handling = kReadWriteIfUnlocked,
             .unit = unit(u"|en|s"),
             .type = floating().format(u"7.6f").range(0, 100)},

    // Module data
    Variable{.name = u"__QKR__PatchRev",
             .classes = kLocal,
             .label = u"Patch Rev.",
             .handling = kRead,
             .type = enumerated(1, 0, kPatchRevisions)},
    Variable{.name = u"MINIMUMSPANDUMMY",
             .classes = kDevice,
             .label = u"|en|MIN SPAN VALUE (dummy)",
             .handling = kRead,
             .type = floating()},
    Variable{.name = u"TOTOVERFLOW1_UNIT", .classes = kLocal, .type = enumerated(1, 20, kTotalizer1OverflowUnits)},
    Variable{.name = u"TOTOVERFLOW2_UNIT", .classes = kLocal, .type = enumerated(1, 20, kTotalizer2OverflowUnits)},
    Variable{.name = u"TOTOVERFLOW1_LOCAL",
             .validity = valid_when<value(u"TOTASSIGN1") != 0>,
             .classes = kLocal,
             .label = kTotalizerOverflow,
             .handling = kRead,
             .type = floating().format(u"7.6f").range(kWidestMinimum, kWidestMaximum)},
    Variable{.name = u"TOTOVERFLOW2_LOCAL",
             .validity = valid_when<value(u"TOTASSIGN2") != 0>,
             .classes = kLocal,
             .label = kTotalizerOverflow,
             .handling = kRead,
             .type = floating().format(u"7.6f").range(kWidestMinimum, kWidestMaximum)},
    hundred_percent(u"HMIHUNDREDPERCENTMASSFLOW_LOCAL", valid_when<mass_flow_percent_shown>,
                    unit_by(kMassFlowUnit), u"7.6f", u"post_edit_HMIHUNDREDPERCENTMASSFLOW_LOCAL"),
    hundred_percent(u"HMIHUNDREDPERCENTVOLFLOW_LOCAL", valid_when<volume_flow_percent_shown>,
                    unit_by(kVolumeFlowUnit), u"7.6f", u"post_edit_HMIHUNDREDPERCENTVOLFLOW_LOCAL"),
    hundred_percent(u"HMIHUNDREDPERCVALSTDVOLFL_LOCAL", valid_when<corrected_volume_flow_percent_shown>,
                    unit_by(kCorrectedVolumeFlowUnit), u"5.4f", u"post_edit_HMIHUNDREDPERCVALSTDVOLFL_LOCAL"),
    Variable{.name = u"dummybyte", .classes = kLocal, .handling = kRead, .type = unsigned_integer(1)},
    Variable{.name = u"SUPERVISIONRST_LOCAL",
             .validity = kAlwaysValid,
             .classes = kLocal,
             .label = kSystemReset,
             .handling = kReadAndWrite,
             .type = enumerated(1, 15, kSystemResets),
             .post_edit = {u"post_edit_SUPERVISIONRST_LOCAL"}},
    Variable{.name = u"PROCPARARESTOREORIG_LOCAL",
             .validity = kAlwaysValid,
             .classes = kLocal,
             .label = u"|en|RESTORE ORIGINAL|de|ORIG.WIEDERHERST|fr|RESTORE ORIGINAL|it|RESTORE ORIGINAL",
             .handling = kReadAndWrite,
             .type = enumerated(1, 1, kNoYes),
             .post_edit = {u"post_edit_PROCPARARESTOREORIG_LOCAL"}},
    Variable{.name = u"HMIACCESSCODE_LOCAL",
             .validity = kAlwaysValid,
             .classes = kLocal,
             .label = u"|en|ACCESS CODE|de|CODE EINGABE|fr|ENTREE CODE|it|CODICE ACCESSO",
             .handling = kReadAndWrite,
             .type = floating().format(u"4.0f").range(0, 9999),
             .post_edit = {u"update_access_offline"}},
    Variable{.name = u"__QKR__abort_process",
             .classes = kLocal,
             .label = u"abort",
             .type = enumerated(1, 1, kAbortProcess)},
    Variable{.name = u"HMIPRIVATECODE_Backup", .classes = kLocal, .type = floating()},
    Variable{.name = u"HMISTATELOCKING_Backup", .classes = kLocal, .type = integer(1)},
    Variable{.name = u"is_download_active",
             .classes = kLocal,
             .handling = kRead,
             .type = enumerated(1, 1, kDownloadStates)},
    Variable{.name = u"header_status",
             .classes = kLocal,
             .label = kDeviceStatus,
             // Offline (the last communication failed): write only while the
             // header shows no error, else read only; online: read and write.
             .handling = handling_by<if_else(value(u"__QKR__LASTCOMMUNICATIONSTATUS") == 0,
                                             if_else(value(u"header_state") == 0, kWriteOnly, kReadOnly),
                                             kReadWrite)>,
             .type = enumerated(1, 1, kHeaderStates)},
    Variable{.name = u"header_state", .classes = kLocal, .label = kDeviceStatus, .type = integer(1)},
    Variable{.name = u"__QKR__LASTCOMMUNICATIONSTATUS",
             .classes = kLocal,
             .label = u"Last Communication Status",
             .type = integer(1)},
    Variable{.name = u"__QKR__DynAvailTime",
             .classes = kLocal,
             .help = u"timer interval for refresh of dynamic parameters|de|Zeitintervall für die Aktualisierung dynamischer Parameter",
             .label = u"Dynamic Parameter Refresh|de|Aktualisierung dynamischer Parameter",
             .type = enumerated(1, 60, kDynamicRefreshTimes)},
    Variable{.name = u"__QKR__StaticAvailTime",
             .classes = kLocal,
             .help = u"timer interval for refresh of static parameters|de|Zeitintervall für die Aktualisierung statischer Parameter",
             .label = u"Static Parameter Refresh|de|Aktualisierung statischer Parameter",
             .type = enumerated(2, 3600, kStaticRefreshTimes)},
    Variable{.name = u"__QKR__RefreshOnConnect",
             .classes = kLocal,
             .help = u"Sets the behavior for the connect.\r\n"
                     u"Refresh Data Set: all parameters are read from the device when the connection is made.\r\n"
                     u"No Refresh: a parameter is read from the device when it is shown."
                     u"|de|Legt das Verhalten beim Verbindungsaufbau fest.\r\n"
                     u"Datensatz Aktualisieren: alle Parameter werden beim Verbindungsaufbau aus dem Gerät gelesen.\r\n"
                     u"keine Aktualisierung: ein Parameter wird aus dem Gerät gelesen, wenn er angezeigt wird.",
             .label = u"Refresh on Connect|de|Aktualisierung beim Verbindungsaufbau",
             .type = enumerated(1, 1, kRefreshOnConnect)},
    Variable{.name = u"__QKR__InterfaceVersion",
             .classes = kLocal,
             .label = u"Interface Version",
             .type = enumerated(1, 252, kInterfaceVersions)},
    Variable{.name = u"online_status", .classes = kLocal, .type = enumerated(1, 1, kOnlineStates)},
};

}  // namespace

// The table has internal linkage through the unnamed namespace, so this line, placed after that
// namespace closes, is what ties it to a block name and an image id. The array takes its length
// from its initializers, so there is no count to update, but its 28 rows match the 28 catalog
// positions 391 to 418: a row inserted or moved shifts the positions of the rows after it.
QX_DEFINE_BLOCK(internal_block, ImageId::InternalVariables, kInternalVariables)

}  // namespace qx::variables
