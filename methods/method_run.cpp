/*
 * Runs method bodies against the host's method context. execute calls run_body, and the body
 * builds a MethodRun through which its values, messages and commands pass; a failed host call
 * throws. The locals live in slots that the host reaches by object or by address. After each
 * command or dialogue abort_check asks whether an abort is requested: if so, the registered abort
 * methods run, and Aborted unwinds the body back to execute.
 */
#include "methods/method_run.h"

#include <algorithm>
#include <array>

#include "common/expression.h"
#include "methods/catalog.h"
#include "platform/keyed_collection.h"

namespace qx::methods {
namespace {

struct Declaration {
    Local local;
    Text name;
    bool text;      // a character array of `size` characters, else an integer
    LONG size;      // for a character array
    LONG initial;   // for an integer

    constexpr void references(auto& visit) { visit(name); }
};

// The two lengths start at 60, the size of the display strings they are numbered after.
constexpr std::array<Declaration, 6> kDeclarations = {{
    {Local::status, u"status", true, 3, 0},
    {Local::disp_string1, u"disp_string1", true, 60, 0},
    {Local::disp_string2, u"disp_string2", true, 60, 0},
    {Local::slen1, u"slen1", false, 0, 60},
    {Local::slen2, u"slen2", false, 0, 60},
    {Local::mode, u"mode", false, 0, 0},
}};

constexpr auto kDeclarationImage = qx::frozen<ImageId::MethodLocals, kDeclarations, qx::Pools<Declaration>>;
[[maybe_unused]] const bool kDeclarationsEntered = kDeclarationImage.enter();

// Precondition: a row exists for `local`. The search result is dereferenced directly, so a new
// Local value needs its row in kDeclarations first.
const Declaration& declaration(Local local) {
    auto declarations = kDeclarationImage.rows();
    return *std::find_if(declarations.begin(), declarations.end(),
                         [&](const Declaration& d) { return d.local == local; });
}

// The variable list of the display builtins: no variables.
const VARIANT& no_variables() {
    // Static, so the reference returned stays valid after the call; the host gets a 16-bit 0, not
    // an empty variant.
    static const Variant none = Variant::of_i2(0);
    return none.ref();
}

// The index variable of the first parameter family, sub-index 1.
constexpr VariableName kIndexVariable = u"varIdx11";
constexpr SHORT kReadParameter = 174, kWriteParameter = 175;

}  // namespace

MethodRun::MethodRun(const Invocation& call, std::initializer_list<Local> locals) : call_(call) {
    // The host is given the address of each slot's number, so the slots must not move: locals_ is
    // filled here and must not grow later.
    locals_.reserve(locals.size());
    for (Local local : locals) {
        const Declaration& declared = declaration(local);
        // A null text marks an integer local, and pass_local_variables tells the kinds apart by
        // it: slen1 becomes a null text with number 60, status a string object of size 3 with
        // number 0.
        Slot& slot = locals_.emplace_back(Slot{local, nullptr, declared.initial});
        if (declared.text) {
            slot.text = create<IMethodLocalString>();
            check(slot.text->SetSize(declared.size));
        }
    }
    Bstr name(call.name);
    check(call.context.model->CreateMethodContext(*call.obj, name.get(), context_.put()), context_);
    context2_ = context_.as<IMethodContext2>();
}

// Makes the host calls in the order listed. A number outside 1 to 4 throws, and the actions set
// before it stand.
void MethodRun::set_status_actions(std::initializer_list<int> order) {
    for (int action : order) {
        switch (action) {
            case 1: check(context_->SetStatusAction1(255, 0)); break;
            case 2: check(context_->SetStatusAction2(0)); break;
            case 3: check(context_->SetStatusAction3(255, 0)); break;
            case 4: check(context_->SetStatusAction4(0)); break;
            default: throw ComError{E_INVALIDARG, {}, {}};
        }
    }
}

namespace {

// A getter of the context: the value it gives for `variable`.
template <class T>
T get(IMethodContext* context, HRESULT (STDMETHODCALLTYPE IMethodContext::*getter)(BSTR, T*),
      VariableName variable) {
    InText name(variable.text());
    T value{};
    check((context->*getter)(name.get(), &value));
    return value;
}

// An assignment of the context; its result is not examined.
template <class T>
void assign(IMethodContext* context, HRESULT (STDMETHODCALLTYPE IMethodContext::*assigner)(BSTR, T, VARIANT_BOOL*),
            VariableName variable, T value) {
    InText name(variable.text());
    VARIANT_BOOL done = VARIANT_FALSE;
    // A failed call still throws; only `done` is ignored, so an assignment the host reports as not
    // done passes unnoticed.
    check((context->*assigner)(name.get(), value, &done));
}

}  // namespace

SHORT MethodRun::get_int_value(VariableName v) { return get(context_.get(), &IMethodContext::GetIntValue, v); }
SHORT MethodRun::get_int_var_value(VariableName v) { return get(context_.get(), &IMethodContext::GetIntVarValue, v); }
LONG MethodRun::get_long_var_value(VariableName v) { return get(context_.get(), &IMethodContext::GetLongVarValue, v); }
double MethodRun::get_double_value(VariableName v) { return get(context_.get(), &IMethodContext::GetDoubleValue, v); }

void MethodRun::assign_int(VariableName v, SHORT value) { assign(context_.get(), &IMethodContext::AssignInt, v, value); }
void MethodRun::assign_int_var(VariableName v, SHORT value) {
    assign(context_.get(), &IMethodContext::AssignIntVar, v, value);
}
void MethodRun::assign_long_var(VariableName v, LONG value) {
    assign(context_.get(), &IMethodContext::AssignLongVar, v, value);
}
void MethodRun::assign_float(VariableName v, FLOAT value) {
    assign(context_.get(), &IMethodContext::AssignFloat, v, value);
}

void MethodRun::assign_var(VariableName destination, VariableName source) {
    InText to(destination.text()), from(source.text());
    VARIANT_BOOL done = VARIANT_FALSE;
    check(context_->AssignVar(to.get(), from.get(), &done));
}

void MethodRun::save_values() {
    LONG status = 0;
    check(context_->SaveValues(&status));
}

// The status buffer is passed by reference: whatever the host leaves in the
// slot is the buffer from then on.
void MethodRun::send(SHORT command) {
    Slot& status = slot(Local::status);
    // The slot gives up its reference for the call, because the host may put another object in its
    // place. The body must have declared Local::status, or slot() throws.
    IMethodLocalString* buffer = status.text.detach();
    LONG result = 0;
    HRESULT hr = context_->Send(command, &buffer, &result);
    // Taken back before the result is checked: a throw in between would lose the reference and
    // leave the slot null.
    status.text = ComPtr<IMethodLocalString>::adopt(buffer);
    check(hr);
    abort_check();
}

void MethodRun::send_command(SHORT command) {
    LONG result = 0;
    check(context_->SendCommand(command, &result));
    // Past this line no abort is pending, unless the run is itself an abort method; otherwise the
    // body has been left by exception.
    abort_check();
}

void MethodRun::send_command_trans(SHORT command, SHORT transaction) {
    LONG result = 0;
    check(context_->SendCommandTrans(command, transaction, &result));
    abort_check();
}

void MethodRun::display_response_status(SHORT command, LONG response_code) {
    check(context_->DisplayResponseStatus(command, response_code));
    abort_check();
}

LONG MethodRun::status_element(LONG index) {
    Variant element;
    check(slot(Local::status).text->GetElement(index, element.get()));
    return static_cast<LONG>(number_of(element.ref()));
}

void MethodRun::read_parameter(SHORT index) {
    // The index variable selects what the command transfers, so it is set first: for 2927,
    // varIdx11 becomes 2927 and command 174 is sent with transaction 1.
    assign_int_var(kIndexVariable, index);
    send_command_trans(kReadParameter, 1);
}

void MethodRun::write_parameter(SHORT index) {
    assign_int_var(kIndexVariable, index);
    send_command_trans(kWriteParameter, 1);
}

// Unlike read_parameter and write_parameter this sends nothing; the body issues the command
// itself.
void MethodRun::set_parameter_index(LONG index) { assign_long_var(kIndexVariable, index); }

// Dictionary texts pass through disp_string1: the text shown is the one read
// back from it after the locals went to the host.
void MethodRun::show(Message message) {
    Bstr text = displayed(message);
    LONG status = 0;
    check(context_->Acknowledge(text.get(), no_variables(), &status));
    abort_check();
}

void MethodRun::get_dev_var_value(Message prompt, VariableName variable) {
    Bstr text = displayed(prompt);
    InText name(variable.text());
    LONG status = 0;
    check(context_->GetDevVarValue(text.get(), no_variables(), name.get(), &status));
    abort_check();
}

Bstr MethodRun::displayed(Message message) {
    if (!message.dictionary) {
        pass_local_variables();
        return Bstr(message.text);
    }
    // A body that shows a dictionary text must declare disp_string1, or slot() throws; a plain
    // text does not need it.
    IMethodLocalString* display = slot(Local::disp_string1).text.get();
    Bstr source(message.text), translated;
    check(context_->GetDictionaryString(source.get(), translated.put()));
    check(display->put_Text(translated.get()));
    pass_local_variables();
    Bstr shown;
    check(display->get_Text(shown.put()));
    return shown;
}

// A fresh collection of every local, keyed by its name, in declaration
// order: a character array as its host object, an integer by reference.
void MethodRun::pass_local_variables() {
    ComPtr<IKeyedCollection> collection;
    check(create_keyed_collection(collection.put()));
    for (Slot& local : locals_) {
        // A plain VARIANT, because it only borrows: clearing it would release a reference that the
        // slot still owns.
        VARIANT item;
        VariantInit(&item);
        if (local.text) {
            item.vt = VT_UNKNOWN;
            item.punkVal = local.text.get();
        } else {
            item.vt = VT_I4 | VT_BYREF;
            // The host can write the integer through this address for as long as it keeps the
            // collection, so the slot must outlive that use.
            item.plVal = &local.number;
        }
        Variant key;
        key.get()->vt = VT_BSTR;
        // The string is detached so that the key alone owns it and it is not freed twice.
        key.get()->bstrVal = Bstr(declaration(local.local).name).detach();
        check(collection->Add(item, key.ref()));
    }
    check(context_->SetLocalVariables(collection.get()));
}

void MethodRun::add_abort_method(std::u16string_view method) {
    Bstr name(method);
    VARIANT_BOOL done = VARIANT_FALSE;
    check(context_->AddAbortMethod(name.get(), &done));
}

LONG& MethodRun::number(Local local) { return slot(local).number; }

MethodRun::Slot& MethodRun::slot(Local local) {
    auto found = std::find_if(locals_.begin(), locals_.end(), [&](const Slot& s) { return s.local == local; });
    if (found == locals_.end()) throw ComError{E_UNEXPECTED, {}, {}};  // a local the body did not declare
    return *found;
}

void MethodRun::abort_check() {
    VARIANT_BOOL aborted = VARIANT_FALSE;
    check(context_->AbortRequested(&aborted));
    // A run that is itself an abort method carries on although the request still stands; otherwise
    // it would start the abort methods again, without end.
    if (aborted == VARIANT_FALSE || call_.in_abort) return;
    run_abort_methods();
    throw Aborted{};
}

// Each abort method, looked up among the registered items, runs through the
// dispatch as an abort method; then the Kernel is asked for each once more.
void MethodRun::run_abort_methods() {
    // The list is fetched again for each of the two passes. Its positions count from 1, so the
    // last one equals the count.
    auto for_each_abort_method = [&](auto&& action) {
        ComPtr<IItemRefList> list;
        check(context_->get_AbortMethods(list.put()), list);
        LONG count = 0;
        check(list->get_Count(&count));
        for (LONG position = 1; position <= count; ++position) {
            ComPtr<IItemRef> ref;
            check(list->get_Item(position, ref.put()), ref);
            action(ref.get());
        }
    };
    const Context& context = call_.context;
    for_each_abort_method([&](IItemRef* ref) {
        ComPtr<IItemCollection> items;
        check(context.model->get_Items(items.put()), items);
        ComPtr<IDDItem> item;
        check(items->Item(ref, item.put()), item);  // a name no method is registered under fails the look-up
        ComPtr<IMethodItem> method;
        // The method pointer is not used afterwards; the conversion makes an item that is not a
        // method fail before its body is looked up.
        check(item->AsMethod(method.put()));
        Bstr name;
        check(ref->get_Name(name.put()));
        // A registered method without a catalog position is skipped. The last argument marks the
        // run as an abort method, which is what keeps its own abort check from ending it.
        if (auto position = catalog().find(name.view())) execute(context, *position, name.view(), call_.obj, true);
    });
    // Starts once the first pass has run all the bodies; the pointers obtained are released at
    // once.
    for_each_abort_method([&](IItemRef* ref) {
        ComPtr<IMethodItem> method;
        check(context.kernel->GetMethod(ref, method.put()));
    });
}

// Only Aborted ends here, so to the caller an aborted run looks like a finished one. Other
// exceptions, such as ComError from a failed host call, pass on to the caller.
void execute(const Context& context, std::size_t position, std::u16string_view name, VARIANT* obj, bool in_abort) {
    try {
        run_body(position, {context, name, obj, in_abort});
    } catch (const MethodRun::Aborted&) {
        // The run ended at its abort check, which ran the abort methods.
    }
}

}  // namespace qx::methods
