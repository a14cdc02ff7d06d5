#include "methods/catalog.h"

#include <algorithm>
#include <array>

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

constexpr std::u16string_view kSendToDevice = u"SEND_TO_DEVICE11";
constexpr std::u16string_view kReadFromDevice = u"READ_FROM_DEVICE11";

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

// name, label, help, class flag, validity, body
constexpr MethodRecord kMethods[] = {
    {u"return_to_normal", kReturnToNormalLabel, {}, {}, {}, &return_to_normal},
    {u"send_HMIACCESSCODE", kSendToDevice, {}, 1, {}, &send<1646>},
    {u"rd_HMIACCESSCODE", kReadFromDevice, {}, 1, {}, &read<1646>},
    {u"rd_HMISTATELOCKING", kReadFromDevice, {}, 1, {}, &read<1648>},
    {u"rd_HMIACCESSCODECOUNTER", kReadFromDevice, {}, 1, {}, &read<1716>},
    {u"IsCurrSymmetry", u"IsCurrSymmetry", {}, 8, {}, &is_curr_symmetry},
    {u"IsFreqSymmetry", u"IsFreqSymmetry", {}, 8, {}, &is_freq_symmetry},
    {u"IsRelSymmetry", u"IsRelSymmetry", {}, 8, {}, &is_rel_symmetry},
    {u"IsPulseFreqAssign", u"IsPulseFreqAssign", {}, 8, {}, &is_pulse_freq_assign},
    {u"send_CURROUTPADJSEL", kSendToDevice, {}, 1, {}, &send<2926>},
    {u"TrimmCurrOutp1", u"TrimmCurrOutp1", kTrimHelp, 8, {}, &trimm_curr_outp1},
    {u"send_SYSUNITMASS", kSendToDevice, {}, 1, {}, &send<869>},
    {u"SetTotalizer1MassUnit", u"SetTotalizer1MassUnit", {}, 8, {},
     &set_totalizer_unit<u"SYSUNITMASS", u"TOTUNITMASS1", 1893>},
    {u"SetTotalizer2MassUnit", u"SetTotalizer2MassUnit", {}, 8, {},
     &set_totalizer_unit<u"SYSUNITMASS", u"TOTUNITMASS2", 2149>},
    {u"send_SYSUNITVOL", kSendToDevice, {}, 1, {}, &send<871>},
    {u"SetTotalizer1VolUnit", u"SetTotalizer1VolUnit", {}, 8, {},
     &set_totalizer_unit<u"SYSUNITVOL", u"TOTUNITVOL1", 1894>},
    {u"SetTotalizer2VolUnit", u"SetTotalizer2VolUnit", {}, 8, {},
     &set_totalizer_unit<u"SYSUNITVOL", u"TOTUNITVOL2", 2150>},
    {u"send_SYSUNITSTDVOL", kSendToDevice, {}, 1, {}, &send<873>},
    {u"SetTotalizer1StdVolUnit", u"SetTotalizer1StdVolUnit", {}, 8, {},
     &set_totalizer_unit<u"SYSUNITSTDVOL", u"TOTUNITSTDVOL1", 1895>},
    {u"SetTotalizer2StdVolUnit", u"SetTotalizer2StdVolUnit", {}, 8, {},
     &set_totalizer_unit<u"SYSUNITSTDVOL", u"TOTUNITSTDVOL2", 2151>},
    {u"send_HMIASSIGNLINE", kSendToDevice, {}, 1, {}, &send<1666>},
    {u"SetOpMode", u"SetOpMode", {}, 8, kNoDownloadActive, &set_op_mode},
    {u"reset_config_change_flag", kResetFlagLabel, {}, 8, {}, &reset_config_change_flag},
    {u"__QKR__ResetCCFMethod", kClearFlagLabel, kClearFlagHelp, 9, {}, &reset_ccf_method},
    {u"pre_send_configuration_method", kPreSendLabel, {}, 8, {}, &pre_send_configuration_method},
    {u"post_read_TOTOVERFLOW1", {}, {}, {}, {}, &copy<u"TOTOVERFLOW1_LOCAL", u"TOTOVERFLOW1">},
    {u"post_read_TOTOVERFLOW2", {}, {}, {}, {}, &copy<u"TOTOVERFLOW2_LOCAL", u"TOTOVERFLOW2">},
    {u"post_read_HMIHUNDREDPERCENTMASSFLOW", {}, {}, {}, {},
     &copy<u"HMIHUNDREDPERCENTMASSFLOW_LOCAL", u"HMIHUNDREDPERCENTMASSFLOW">},
    {u"post_edit_HMIHUNDREDPERCENTMASSFLOW_LOCAL", {}, {}, {}, {},
     &copy<u"HMIHUNDREDPERCENTMASSFLOW", u"HMIHUNDREDPERCENTMASSFLOW_LOCAL">},
    {u"post_read_HMIHUNDREDPERCENTVOLFLOW", {}, {}, {}, {},
     &copy<u"HMIHUNDREDPERCENTVOLFLOW_LOCAL", u"HMIHUNDREDPERCENTVOLFLOW">},
    {u"post_edit_HMIHUNDREDPERCENTVOLFLOW_LOCAL", {}, {}, {}, {},
     &copy<u"HMIHUNDREDPERCENTVOLFLOW", u"HMIHUNDREDPERCENTVOLFLOW_LOCAL">},
    {u"post_read_HMIHUNDREDPERCVALSTDVOLFL", {}, {}, {}, {},
     &copy<u"HMIHUNDREDPERCVALSTDVOLFL_LOCAL", u"HMIHUNDREDPERCVALSTDVOLFL">},
    {u"post_edit_HMIHUNDREDPERCVALSTDVOLFL_LOCAL", {}, {}, {}, {},
     &copy<u"HMIHUNDREDPERCVALSTDVOLFL", u"HMIHUNDREDPERCVALSTDVOLFL_LOCAL">},
    {u"post_edit_SYSUNITSTDVOL", {}, {}, {}, {},
     &copy_unit_offline<u"SYSUNITSTDVOL", u"TOTUNITSTDVOL1", u"TOTUNITSTDVOL2">},
    {u"post_edit_SYSUNITVOL", {}, {}, {}, {}, &copy_unit_offline<u"SYSUNITVOL", u"TOTUNITVOL1", u"TOTUNITVOL2">},
    {u"post_edit_SYSUNITMASS", {}, {}, {}, {}, &copy_unit_offline<u"SYSUNITMASS", u"TOTUNITMASS1", u"TOTUNITMASS2">},
    {u"__QKR__init_download", {}, {}, {}, {}, &init_download},
    {u"__QKR__pre_download", {}, {}, {}, {}, &pre_download},
    {u"__QKR__post_download", {}, {}, {}, {}, &post_download},
    {u"header_status_update", u"Updates header Status", {}, 0, {}, &header_status_update},
    {u"update_online_status", {}, {}, {}, {}, &update_online_status},
    {u"update_access_offline", {}, {}, {}, {}, &update_access_offline},
    {u"post_edit_PROCPARARESTOREORIG_LOCAL", {}, {}, {}, {},
     &one_shot<8312, u"PROCPARARESTOREORIG", u"PROCPARARESTOREORIG_LOCAL">},
    {u"post_edit_SUPERVISIONRST_LOCAL", {}, {}, {}, {},
     &one_shot<9841, u"SUPERVISIONRST", u"SUPERVISIONRST_LOCAL">},
};

// Registration order is what the host sees: the records keep the catalog's.
constexpr std::array<std::u16string_view, 44> kCatalogNames = {
#include "methods/catalog.inc"
};
static_assert(in_catalog_order(std::to_array(kMethods), kCatalogNames),
              "the method records must follow the catalog order");

void set_validity(const Context& context, const MethodRecord& record, IMethodItem* method) {
    check(method->put_Validity(VARIANT_TRUE));
    check(method->put_Validity(holds(context, record.validity) ? VARIANT_TRUE : VARIANT_FALSE));
}

}  // namespace

QX_DEFINE_CATALOG(catalog, ImageId::MethodNames, names_of(std::to_array(kMethods)))

const MethodRecord& record_at(std::size_t position) { return kMethods[position]; }

void compute(const Context& context, std::size_t position, IMethodItem* method) {
    const MethodRecord& record = kMethods[position];
    if (!record.validity.empty()) set_validity(context, record, method);
    if (record.label) set_text(method, &IMethodItem::put_Label, *record.label);
    if (record.help) set_text(method, &IMethodItem::put_Help, *record.help);
    if (record.flag) {
        ComPtr<IMethodFlagSet> flags;
        check(method->get_ClassFlags(flags.put()), flags);
        reset_method_flags(flags.get());
        check(flags->SetFlag(*record.flag, VARIANT_TRUE));
    }
}

void compute_validity(const Context& context, std::size_t position, IMethodItem* method) {
    const MethodRecord& record = kMethods[position];
    if (!record.validity.empty()) set_validity(context, record, method);
}

}  // namespace qx::methods
