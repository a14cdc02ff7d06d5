/*
 * Guides the user through a trim of the current output: messages, a preset value, a prompt for the
 * meter reading and a write to the device. The texts are frozen as a one-row table that both
 * methods read through messages(). The trim registers return_to_normal by name as its abort
 * method, so an abort after that point ends with the same note that selection 0 shows.
 */
#include "methods/current_trim.h"

#include <array>

namespace qx::methods::current_trim {
namespace {

constexpr Message kLoopMayReturn = dictionary(
    u"NOTE-Loop may be returned to automatic control|fr|NOTA- La boucle peut être remise en mode automatique|de|"
    u"HINWEIS- Autom. Steuerg ev. wieder einschalten|kt|.b.NOTE - .e.ru-puwo o-tokonntoro-runi modositekudasai");
constexpr Message kRemoveLoop = dictionary(
    u"WARN-Loop should be removed from automatic control|fr|ATTENTION- Sortir la boucle du mode automatique|de|"
    u"WARNUNG-Automat. Steuerg. sollte abgeschaltet werd|kt|.b.WARN .e.ru-puno o-tokonntoro-ruwo kaizyositekudasai");
constexpr Message kConnectMeter = dictionary(
    u"Connect reference meter|fr|Relier indicateur de réf|de|Referenzanzeige anschl.|kt|kizyunnno sokuteikini "
    u"setuzokusimasu");
constexpr Message kEnterMeterValue = dictionary(
    u"Enter meter value|fr|Saisir la valeur de l'indicateur|de|Wert Anzeige eing|kt|me-ta-no suutiwo "
    u"nyuuryokusitekudasai");

// The messages, frozen as the one row of a table.
struct Messages {
    Message loop_may_return;
    Message remove_loop;
    Message connect_meter;
    Message enter_meter_value;

    constexpr void references(auto& visit) { visit(loop_may_return, remove_loop, connect_meter, enter_meter_value); }
};
constexpr std::array<Messages, 1> kMessages = {{{kLoopMayReturn, kRemoveLoop, kConnectMeter, kEnterMeterValue}}};
constexpr auto kImage = qx::frozen<ImageId::TrimMessages, kMessages, qx::Pools<Messages>>;
[[maybe_unused]] const bool kEntered = kImage.enter();

const Messages& messages() { return kImage.rows().front(); }

constexpr SHORT kAdjustValue = 2927;  // CURROUTPADJVAL

// The selections of CURROUTPADJSEL that trim, and the value each presets.
struct Endpoint {
    SHORT selection;
    FLOAT preset;
};
constexpr Endpoint kEndpoints[] = {{1, 4.0f}, {2, 20.0f}};  // "4 mA", "20 mA"

}  // namespace

void trimm_curr_outp1(const Invocation& call) {
    // show and the prompt pass dictionary texts through disp_string1, so it must be declared; all
    // five locals go to the host with each message.
    MethodRun run(call, {Local::status, Local::disp_string1, Local::disp_string2, Local::slen1, Local::slen2});
    run.set_status_actions({1, 2, 3, 4});
    run.read_parameter(kAdjustValue);
    if (run.get_int_value(u"CURROUTPADJSEL") == 0) run.show(messages().loop_may_return);
    for (const Endpoint& endpoint : kEndpoints) {
        // Selection 1 presets 4.0 and selection 2 presets 20.0; with another value neither pass
        // does anything. The selection is read afresh on each pass.
        if (run.get_int_value(u"CURROUTPADJSEL") != endpoint.selection) continue;
        run.show(messages().remove_loop);
        // Registered once the message about removing the loop has returned: an abort at that
        // message does not call for a return to automatic control, a later one does.
        run.add_abort_method(u"return_to_normal");
        run.show(messages().connect_meter);
        run.assign_float(u"CURROUTPADJVAL", endpoint.preset);
        run.get_dev_var_value(messages().enter_meter_value, u"CURROUTPADJVAL");
        // An abort at the prompt leaves the body by exception, so the value is not written then.
        run.write_parameter(kAdjustValue);
    }
}

void return_to_normal(const Invocation& call) {
    MethodRun run(call, {Local::disp_string1, Local::slen1});
    run.show(messages().loop_may_return);
}

}  // namespace qx::methods::current_trim
