// One run of a method body. A body is a plain function that starts a
// `MethodRun` and calls its builtins, which are named like the
// device-description builtins they stand for:
//
//     void trim(const Invocation& call) {
//         MethodRun run(call, {Local::status, Local::disp_string1});
//         run.read_parameter(2927);
//         if (run.get_int_value(u"CURROUTPADJSEL") == 0) run.show(kNote);
//     }
//
// The guarded builtins (the sends, the messages and prompts, and the display
// of a response status) end with the abort check: when the host reports the
// run aborted and the run is not itself an abort method, the run's abort
// methods are run and the body is unwound to the dispatcher, so nothing after
// that builtin happens and a body holds no abort bookkeeping of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "common/context.h"
#include "common/image.h"
#include "common/variable_names.h"
#include "host/methods.h"

namespace qx::methods {

// The arguments of ExecuteMethodBody, as a body receives them.
struct Invocation {
    Context context;
    std::u16string_view name;
    VARIANT* obj;  // the host's own argument for the run, passed on untouched
    bool in_abort;
};

// A variable of the catalog named by a body; a name outside the catalog does
// not compile. Usable as a template argument.
struct VariableName {
    std::uint16_t position = 0;

    constexpr VariableName() = default;  // for the pools of frozen tables
    template <std::size_t N>
    consteval VariableName(const char16_t (&name)[N]) : position(position_of({name, N - 1})) {}
    Text text() const { return variable_name(position); }

private:
    static consteval std::uint16_t position_of(std::u16string_view name) {
        auto position = variable_position(name);
        if (!position) throw "not a variable of the catalog";
        return static_cast<std::uint16_t>(*position);
    }
};

// The method-local variables the bodies declare: character arrays (a host
// MethodLocalString of a fixed size) and 32-bit integers.
enum class Local { status, disp_string1, disp_string2, slen1, slen2, mode };

// A text shown to the user: a dictionary text goes through
// GetDictionaryString and disp_string1; a literal one is passed as it stands.
struct Message {
    Text text;
    bool dictionary;

    constexpr void references(auto& visit) { visit(text); }
};
constexpr Message dictionary(std::u16string_view text) { return {text, true}; }
constexpr Message literal(std::u16string_view text) { return {text, false}; }

class MethodRun {
public:
    // The start of a body: creates the locals in declaration order, then
    // asks the ComponentModel for the run's context and its second interface.
    MethodRun(const Invocation& call, std::initializer_list<Local> locals = {});
    MethodRun(const MethodRun&) = delete;
    MethodRun& operator=(const MethodRun&) = delete;

    // SetStatusAction1 .. 4 in the given order: mask 255 where the action
    // takes one, action 0.
    void set_status_actions(std::initializer_list<int> order);

    // Values, through the context: the run's current view of a variable.
    SHORT get_int_value(VariableName variable);
    SHORT get_int_var_value(VariableName variable);
    LONG get_long_var_value(VariableName variable);
    double get_double_value(VariableName variable);
    void assign_int(VariableName variable, SHORT value);
    void assign_int_var(VariableName variable, SHORT value);
    void assign_long_var(VariableName variable, LONG value);
    void assign_float(VariableName variable, FLOAT value);
    void assign_var(VariableName destination, VariableName source);
    void save_values();

    // Commands (guarded). `send` leaves the reply's response code in element
    // 0 of the `status` local.
    void send(SHORT command);
    void send_command(SHORT command);
    void send_command_trans(SHORT command, SHORT transaction);
    void display_response_status(SHORT command, LONG response_code);
    // An element of the `status` local, as a number.
    LONG status_element(LONG index);

    // A device parameter by its index: the index variable, then command 174
    // (read) or 175 (write), transaction 1 (guarded).
    void read_parameter(SHORT index);
    void write_parameter(SHORT index);
    // The index variable alone, set as a long: the form that the download
    // and one-shot methods follow with their own sends.
    void set_parameter_index(LONG index);

    // Messages and prompts (guarded): `show` waits for the user's
    // acknowledgement; `get_dev_var_value` lets the user enter a value.
    void show(Message message);
    void get_dev_var_value(Message prompt, VariableName variable);

    void add_abort_method(std::u16string_view method);

    // An integer local of this body.
    LONG& number(Local local);

private:
    // Unwinds an aborted body to the dispatcher, which alone catches it.
    struct Aborted {};
    friend void execute(const Context&, std::size_t, std::u16string_view, VARIANT*, bool);

    struct Slot {
        Local local;
        ComPtr<IMethodLocalString> text;  // a character array
        LONG number = 0;                  // an integer
    };

    void abort_check();
    void run_abort_methods();
    Slot& slot(Local local);
    // disp_string1 takes the dictionary text; the text to pass to the host.
    Bstr displayed(Message message);
    void pass_local_variables();

    Invocation call_;
    std::vector<Slot> locals_;  // sized once: integer locals are passed by reference
    ComPtr<IMethodContext> context_;
    ComPtr<IMethodContext2> context2_;
};

// ExecuteMethodBody for the method at a catalog position: runs its body,
// which ends normally or by an abort.
void execute(const Context& context, std::size_t position, std::u16string_view name, VARIANT* obj, bool in_abort);

}  // namespace qx::methods
