/*
 * Holds one record per method and turns a catalog position into either attributes for the host or
 * a run of the method's body. The position is the shared key: it indexes the frozen records in
 * compute and compute_validity and selects the case in run_body, while catalog() gives the names
 * in the same order. Attributes come from data alone; the bodies are bound in a switch whose
 * labels are computed from names at compile time. Adding a method therefore takes a name in
 * methods/catalog.inc, a record, a case and the new array sizes.
 */
#include "methods/catalog.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "common/catalog.h"
#include "common/flags.h"
#include "methods/current_trim.h"
#include "methods/download.h"
#include "methods/local_copies.h"
#include "methods/offline_configuration.h"
#include "methods/symmetry.h"
#include "methods/transfers.h"
#include "methods/units.h"

namespace qx::methods {
namespace {

// Shared by the six send_ records, which all have class flag 1; the three rd_ records use the text
// below in the same way.
constexpr std::u16string_view kSendToDevice = u"SEND_TO_DEVICE11";
constexpr std::u16string_view kReadFromDevice = u"READ_FROM_DEVICE11";

// One literal carries a text in several languages: a tag such as |fr| or |de| opens a part, and
// text before the first tag has none. The compiler joins the pieces without a separator, so a
// piece that starts a new language must begin with its tag.
constexpr std::u16string_view kReturnToNormalLabel =
    u"Aborting return to normal|fr|Abandon retour norm|de|Abbruch Rückk. zu normal|kt|no-marumo-doni modosimasu";
constexpr std::u16string_view kTrimHelp =
    u"Digital to Analog Trim- Allows the calibration of a selected Analog Output with an external reference at the "
    u"operating endpoints of the Analog Output."
    u"|fr|Ajustage de sortie analogique- Permet l'étalonnage d'une sortie analogique sélectionnée par rapport à une "
    u"référence externe aux limites de la plage de fonctionnement de la sortie analogique."
    u"|de|Digital zu Analog Abgleich- ermöglicht die Einstellung eines gewählten Analogausgangs mit einem "
    u"Referenznormal an den Endpunkten des analogen Ausgangs."
    u"|kt|.b.D/A .e.torimu (dezitaru/anarogu torimu) - opere-thinngu enndopoinntonitaisuru anarogusyuturyokuto "
    u"gaibusizikeitono kyaribure-syonnwo okonaimasu.";
constexpr std::u16string_view kResetFlagLabel = u"|en|Rst conf chgd flag";
constexpr std::u16string_view kClearFlagLabel =
    u"|en|Clear Configuration Changed Flag"
    u"|de|Löschen des Konfigurationsmerkers";
constexpr std::u16string_view kClearFlagHelp =
    u"|en|Clear the Configuration Changed Flag of the device. It has to be cleared manually.|de|Zurücksetzen des "
    u"Konfigurationsmerkers (Configuration Changed Flag). Es muss vom Anwender manuell zurückgesetzt werden.";
constexpr std::u16string_view kPreSendLabel = u"|en|Pre Send Configuration";

// SetOpMode must not run while a download is active.
constexpr Program kNoDownloadActive = program<value(u"is_download_active") == 0>;

using namespace transfers;
using namespace symmetry;
using namespace current_trim;
using namespace units;
using namespace offline_configuration;
using namespace local_copies;
using namespace download;

// name, label, help, class flag, validity
constexpr std::array<MethodRecord, 44> kMethods = {{
    {u"return_to_normal", kReturnToNormalLabel, {}, {}, {}},
    {u"send_HMIACCESSCODE", kSendToDevice, {}, 1, {}},
    {u"rd_HMIACCESSCODE", kReadFromDevice, {}, 1, {}},
    {u"rd_HMISTATELOCKING", kReadFromDevice, {}, 1, {}},
    {u"rd_HMIACCESSCODECOUNTER", kReadFromDevice, {}, 1, {}},
    {u"IsCurrSymmetry", u"IsCurrSymmetry", {}, 8, {}},
    {u"IsFreqSymmetry", u"IsFreqSymmetry", {}, 8, {}},
    {u"IsRelSymmetry", u"IsRelSymmetry", {}, 8, {}},
    {u"IsPulseFreqAssign", u"IsPulseFreqAssign", {}, 8, {}},
    {u"send_CURROUTPADJSEL", kSendToDevice, {}, 1, {}},
    {u"TrimmCurrOutp1", u"TrimmCurrOutp1", kTrimHelp, 8, {}},
    {u"send_SYSUNITMASS", kSendToDevice, {}, 1, {}},
    {u"SetTotalizer1MassUnit", u"SetTotalizer1MassUnit", {}, 8, {}},
    {u"SetTotalizer2MassUnit", u"SetTotalizer2MassUnit", {}, 8, {}},
    {u"send_SYSUNITVOL", kSendToDevice, {}, 1, {}},
    {u"SetTotalizer1VolUnit", u"SetTotalizer1VolUnit", {}, 8, {}},
    {u"SetTotalizer2VolUnit", u"SetTotalizer2VolUnit", {}, 8, {}},
    {u"send_SYSUNITSTDVOL", kSendToDevice, {}, 1, {}},
    {u"SetTotalizer1StdVolUnit", u"SetTotalizer1StdVolUnit", {}, 8, {}},
    {u"SetTotalizer2StdVolUnit", u"SetTotalizer2StdVolUnit", {}, 8, {}},
    {u"send_HMIASSIGNLINE", kSendToDevice, {}, 1, {}},
    {u"SetOpMode", u"SetOpMode", {}, 8, kNoDownloadActive},
    {u"reset_config_change_flag", kResetFlagLabel, {}, 8, {}},
    {u"__QKR__ResetCCFMethod", kClearFlagLabel, kClearFlagHelp, 9, {}},
    {u"pre_send_configuration_method", kPreSendLabel, {}, 8, {}},
    {u"post_read_TOTOVERFLOW1", {}, {}, {}, {}},
    {u"post_read_TOTOVERFLOW2", {}, {}, {}, {}},
    {u"post_read_HMIHUNDREDPERCENTMASSFLOW", {}, {}, {}, {}},
    {u"post_edit_HMIHUNDREDPERCENTMASSFLOW_LOCAL", {}, {}, {}, {}},
    {u"post_read_HMIHUNDREDPERCENTVOLFLOW", {}, {}, {}, {}},
    {u"post_edit_HMIHUNDREDPERCENTVOLFLOW_LOCAL", {}, {}, {}, {}},
    {u"post_read_HMIHUNDREDPERCVALSTDVOLFL", {}, {}, {}, {}},
    {u"post_edit_HMIHUNDREDPERCVALSTDVOLFL_LOCAL", {}, {}, {}, {}},
    {u"post_edit_SYSUNITSTDVOL", {}, {}, {}, {}},
    {u"post_edit_SYSUNITVOL", {}, {}, {}, {}},
    {u"post_edit_SYSUNITMASS", {}, {}, {}, {}},
    {u"__QKR__init_download", {}, {}, {}, {}},
    {u"__QKR__pre_download", {}, {}, {}, {}},
    {u"__QKR__post_download", {}, {}, {}, {}},
    {u"header_status_update", u"Updates header Status", {}, 0, {}},
    {u"update_online_status", {}, {}, {}, {}},
    {u"update_access_offline", {}, {}, {}, {}},
    {u"post_edit_PROCPARARESTOREORIG_LOCAL", {}, {}, {}, {}},
    {u"post_edit_SUPERVISIONRST_LOCAL", {}, {}, {}, {}},
}};

// Registration order is what the host sees: the records keep the catalog's.
constexpr std::array<std::u16string_view, 44> kCatalogNames = {
#include "methods/catalog.inc"
};
// Positions found in kCatalogNames index kMethods as well, so a record out of place would give a
// method the label, flag and validity of another. The build stops instead.
static_assert(in_catalog_order(kMethods, kCatalogNames),
              "the method records must follow the catalog order");

constexpr auto kImage = qx::frozen<ImageId::Methods, kMethods, qx::Pools<MethodRecord, Step>>;
[[maybe_unused]] const bool kEntered = kImage.enter();

// The catalog position of a method named in the sources.
consteval std::size_t position_of(std::u16string_view name) {
    // The distance from the front to the match is the position: return_to_normal gives 0,
    // rd_HMISTATELOCKING gives 3.
    auto found = std::find(kCatalogNames.begin(), kCatalogNames.end(), name);
    // Reached during compilation, the throw turns a misspelt name in a case label into a build
    // error; a name used in two cases fails as a duplicate label.
    if (found == kCatalogNames.end()) throw "not a method of the catalog";
    return static_cast<std::size_t>(found - kCatalogNames.begin());
}

void set_validity(const Context& context, const MethodRecord& record, IMethodItem* method) {
    // The method is set valid before its condition is evaluated, so it stays valid if the
    // evaluation throws. For SetOpMode the condition reads is_download_active, which pre_download
    // sets to 1 and post_download to 0: during a download this writes TRUE and then FALSE.
    check(method->put_Validity(VARIANT_TRUE));
    check(method->put_Validity(holds(context, record.validity) ? VARIANT_TRUE : VARIANT_FALSE));
}

}  // namespace

// The names come from the records themselves, so a position found through catalog().find, as the
// abort handling in MethodRun does, fits both the rows and run_body.
QX_DEFINE_CATALOG(catalog, ImageId::MethodNames, names_of(kMethods))

// A switch rather than a column of the records: a function pointer in a
// record would be written by the loader when the module is loaded.
void run_body(std::size_t position, const Invocation& call) {
    // Each case returns, so control leaves the switch only for a position without a case. A
    // missing case still compiles and shows up when the method is run.
    switch (position) {
        case position_of(u"return_to_normal"): return return_to_normal(call);
        // The template argument is the index of the device parameter: 1646 is the access code, the
        // same for sending and reading, and 1648 the locking state, as in the download methods.
        case position_of(u"send_HMIACCESSCODE"): return send<1646>(call);
        case position_of(u"rd_HMIACCESSCODE"): return read<1646>(call);
        case position_of(u"rd_HMISTATELOCKING"): return read<1648>(call);
        case position_of(u"rd_HMIACCESSCODECOUNTER"): return read<1716>(call);
        case position_of(u"IsCurrSymmetry"): return is_curr_symmetry(call);
        case position_of(u"IsFreqSymmetry"): return is_freq_symmetry(call);
        case position_of(u"IsRelSymmetry"): return is_rel_symmetry(call);
        case position_of(u"IsPulseFreqAssign"): return is_pulse_freq_assign(call);
        case position_of(u"send_CURROUTPADJSEL"): return send<2926>(call);
        case position_of(u"TrimmCurrOutp1"): return trimm_curr_outp1(call);
        case position_of(u"send_SYSUNITMASS"): return send<869>(call);
        case position_of(u"SetTotalizer1MassUnit"):
            // The system unit comes first, then the totalizer's own unit variable and its number.
            // The numbers of totalizer 2 lie 256 above those of totalizer 1: 1893 and 2149 for
            // mass, 1894 and 2150 for volume.
            return set_totalizer_unit<u"SYSUNITMASS", u"TOTUNITMASS1", 1893>(call);
        case position_of(u"SetTotalizer2MassUnit"):
            return set_totalizer_unit<u"SYSUNITMASS", u"TOTUNITMASS2", 2149>(call);
        case position_of(u"send_SYSUNITVOL"): return send<871>(call);
        case position_of(u"SetTotalizer1VolUnit"): return set_totalizer_unit<u"SYSUNITVOL", u"TOTUNITVOL1", 1894>(call);
        case position_of(u"SetTotalizer2VolUnit"): return set_totalizer_unit<u"SYSUNITVOL", u"TOTUNITVOL2", 2150>(call);
        case position_of(u"send_SYSUNITSTDVOL"): return send<873>(call);
        case position_of(u"SetTotalizer1StdVolUnit"):
            return set_totalizer_unit<u"SYSUNITSTDVOL", u"TOTUNITSTDVOL1", 1895>(call);
        case position_of(u"SetTotalizer2StdVolUnit"):
            return set_totalizer_unit<u"SYSUNITSTDVOL", u"TOTUNITSTDVOL2", 2151>(call);
        case position_of(u"send_HMIASSIGNLINE"): return send<1666>(call);
        case position_of(u"SetOpMode"): return set_op_mode(call);
        case position_of(u"reset_config_change_flag"): return reset_config_change_flag(call);
        case position_of(u"__QKR__ResetCCFMethod"): return reset_ccf_method(call);
        case position_of(u"pre_send_configuration_method"): return pre_send_configuration_method(call);
        // Destination first, source second: after a read the device variable fills its _LOCAL
        // twin, and the post_edit cases below swap the two so that the edited twin fills the
        // device variable.
        case position_of(u"post_read_TOTOVERFLOW1"): return copy<u"TOTOVERFLOW1_LOCAL", u"TOTOVERFLOW1">(call);
        case position_of(u"post_read_TOTOVERFLOW2"): return copy<u"TOTOVERFLOW2_LOCAL", u"TOTOVERFLOW2">(call);
        case position_of(u"post_read_HMIHUNDREDPERCENTMASSFLOW"):
            return copy<u"HMIHUNDREDPERCENTMASSFLOW_LOCAL", u"HMIHUNDREDPERCENTMASSFLOW">(call);
        case position_of(u"post_edit_HMIHUNDREDPERCENTMASSFLOW_LOCAL"):
            return copy<u"HMIHUNDREDPERCENTMASSFLOW", u"HMIHUNDREDPERCENTMASSFLOW_LOCAL">(call);
        case position_of(u"post_read_HMIHUNDREDPERCENTVOLFLOW"):
            return copy<u"HMIHUNDREDPERCENTVOLFLOW_LOCAL", u"HMIHUNDREDPERCENTVOLFLOW">(call);
        case position_of(u"post_edit_HMIHUNDREDPERCENTVOLFLOW_LOCAL"):
            return copy<u"HMIHUNDREDPERCENTVOLFLOW", u"HMIHUNDREDPERCENTVOLFLOW_LOCAL">(call);
        case position_of(u"post_read_HMIHUNDREDPERCVALSTDVOLFL"):
            return copy<u"HMIHUNDREDPERCVALSTDVOLFL_LOCAL", u"HMIHUNDREDPERCVALSTDVOLFL">(call);
        case position_of(u"post_edit_HMIHUNDREDPERCVALSTDVOLFL_LOCAL"):
            return copy<u"HMIHUNDREDPERCVALSTDVOLFL", u"HMIHUNDREDPERCVALSTDVOLFL_LOCAL">(call);
        case position_of(u"post_edit_SYSUNITSTDVOL"):
            // One edited system unit goes with both totalizers, so the call names three variables:
            // the system unit and the units of totalizers 1 and 2.
            return copy_unit_offline<u"SYSUNITSTDVOL", u"TOTUNITSTDVOL1", u"TOTUNITSTDVOL2">(call);
        case position_of(u"post_edit_SYSUNITVOL"):
            return copy_unit_offline<u"SYSUNITVOL", u"TOTUNITVOL1", u"TOTUNITVOL2">(call);
        case position_of(u"post_edit_SYSUNITMASS"):
            return copy_unit_offline<u"SYSUNITMASS", u"TOTUNITMASS1", u"TOTUNITMASS2">(call);
        case position_of(u"__QKR__init_download"): return init_download(call);
        case position_of(u"__QKR__pre_download"): return pre_download(call);
        case position_of(u"__QKR__post_download"): return post_download(call);
        case position_of(u"header_status_update"): return header_status_update(call);
        case position_of(u"update_online_status"): return update_online_status(call);
        case position_of(u"update_access_offline"): return update_access_offline(call);
        case position_of(u"post_edit_PROCPARARESTOREORIG_LOCAL"):
            // The device variable stands before its local twin. With a twin value of 1 the body
            // selects parameter 8312, gives PROCPARARESTOREORIG the 1, puts the twin back to 0,
            // saves and sends the write.
            return one_shot<8312, u"PROCPARARESTOREORIG", u"PROCPARARESTOREORIG_LOCAL">(call);
        case position_of(u"post_edit_SUPERVISIONRST_LOCAL"):
            return one_shot<9841, u"SUPERVISIONRST", u"SUPERVISIONRST_LOCAL">(call);
    }
    // Every method of the catalog has a case above; a run never succeeds
    // without running its body.
    throw std::logic_error("a method without a body");
}

// Precondition: `position` is below 44, the number of records. An attribute missing from the
// record is not written, so what the host's item already holds stays.
void compute(const Context& context, std::size_t position, IMethodItem* method) {
    const MethodRecord& record = kImage.rows()[position];
    if (!record.validity.empty()) set_validity(context, record, method);
    if (record.label) set_text(method, &IMethodItem::put_Label, *record.label);
    if (record.help) set_text(method, &IMethodItem::put_Help, *record.help);
    // Tests whether a flag is given, not its value: header_status_update has flag 0, which must
    // still be set.
    if (record.flag) {
        ComPtr<IMethodFlagSet> flags;
        check(method->get_ClassFlags(flags.put()), flags);
        // SetFlag names a single flag, so flags already on the item are cleared first; otherwise a
        // method could end up in two classes.
        reset_method_flags(flags.get());
        check(flags->SetFlag(*record.flag, VARIANT_TRUE));
    }
}

void compute_validity(const Context& context, std::size_t position, IMethodItem* method) {
    const MethodRecord& record = kImage.rows()[position];
    // Only SetOpMode has a condition; for the other methods the call changes nothing. Label, help
    // and flag are left to compute.
    if (!record.validity.empty()) set_validity(context, record, method);
}

}  // namespace qx::methods
