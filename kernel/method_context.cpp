#include "kernel/method_context.h"

#include <cmath>
#include <limits>
#include <new>

#include "kernel/language.h"
#include "kernel/module_error.h"

namespace qx::kernel {

namespace {

// A value as the builtin's type gives it: integers are the value cut towards
// zero, and fail when that does not fit.
template <class T>
std::optional<T> as(double value) {
    if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(value);
    } else {
        double whole = std::trunc(value);
        // The range is tested after cutting, and NaN and infinities are refused, because casting a
        // double that does not fit is undefined. For a 16-bit T, -2.9 gives -2 and 40000 gives
        // none.
        if (!std::isfinite(whole) || whole < std::numeric_limits<T>::min() || whole > std::numeric_limits<T>::max())
            return std::nullopt;
        return static_cast<T>(whole);
    }
}

// Runs a callback into the user interface or the device; an exception it
// throws must not cross the COM boundary. A module operation the callback
// made (a command's layout) fails the builtin as it failed, and so does
// memory running out.
template <class F>
HRESULT outward(F&& callback) {
    try {
        // Text conversions written inside the callback are covered too. Callers return at once on
        // failure, so a result the callback left half done is not used.
        callback();
        return S_OK;
    } catch (const ModuleError& error) {
        return error.code();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

// The host as a device link sees it while it performs one send.
class Exchange final : public DeviceExchange {
public:
    // Holds a reference and a borrowed pointer and lives on the stack of one send, so a device
    // link must not keep it after its send returns.
    Exchange(ValueStore& values, CommandLayouts* layouts, int command)
        : values_(values), layouts_(layouts), command_(command) {}

    std::optional<CommandSnapshot> command() override {
        return layouts_ ? layouts_->layout(command_) : std::nullopt;
    }
    // An unknown name throws; if the link lets std::invalid_argument pass, outward turns it into
    // E_FAIL for the builtin.
    double current_value(std::string_view variable) const override { return values_.visible(utf16(variable)); }
    void receive_value(std::string_view variable, double value) override { values_.receive(utf16(variable), value); }

private:
    ValueStore& values_;
    CommandLayouts* layouts_;
    int command_;
};

}  // namespace

MethodContext::MethodContext(SessionRef session, std::u16string method, MethodEnvironment environment,
                             std::shared_ptr<MethodRuns> runs)
    : HostObjectOf(std::move(session)),
      method_(std::move(method)),
      environment_(std::move(environment)),
      runs_(std::move(runs)),
      abort_methods_(ItemRefList::make(shared_session())),
      assigned_(this->session().values) {
    runs_->begin(*this);
}

MethodContext::~MethodContext() {
    runs_->end(*this);
    if (!aborted_) assigned_.save();
}

void MethodContext::after_guarded() {
    // The counter is shared between runs and also advances in a run already aborted. With from =
    // 3, the first two guarded builtins pass and the third and later ones abort. Builtins that
    // return an error before reaching this call are not counted.
    if (environment_.aborts && environment_.aborts->after_guarded()) request_abort();
}

void MethodContext::request_abort() {
    if (!aborted_) runs_->count_abort();
    aborted_ = true;
}

HRESULT MethodContext::AbortRequested(VARIANT_BOOL* aborted) {
    return give(__func__, aborted_ ? VARIANT_TRUE : VARIANT_FALSE, aborted);
}

HRESULT MethodContext::Acknowledge(BSTR text, VARIANT variables, LONG* status) {
    if (HRESULT hr = trace(__func__, text, variables); FAILED(hr)) return hr;
    if (!status) return E_POINTER;
    // Stays true without a user, which gives status 0. Status 1 reports the user's own abort; an
    // injected one leaves status at 0 and shows only in AbortRequested.
    bool acknowledged = true;
    if (auto* user = environment_.user.get())
        if (HRESULT hr = outward([&] { acknowledged = user->acknowledge(utf8(Bstr::view_of(text))); }); FAILED(hr))
            return hr;
    if (!acknowledged) request_abort();
    after_guarded();
    *status = acknowledged ? 0 : 1;
    return S_OK;
}

HRESULT MethodContext::AddAbortMethod(BSTR method, VARIANT_BOOL* done) {
    if (HRESULT hr = trace(__func__, method); FAILED(hr)) return hr;
    if (!done) return E_POINTER;
    // Only records the method, in the order of the calls; names are not checked against registered
    // methods and duplicates stay.
    abort_methods_->push_back(ItemRef::named(shared_session(), Bstr::view_of(method), host::ItemKind::Method));
    *done = VARIANT_TRUE;
    return S_OK;
}

template <class T>
HRESULT MethodContext::assign(const char* operation, BSTR variable, T value, VARIANT_BOOL* done) {
    if (HRESULT hr = trace(operation, variable, value); FAILED(hr)) return hr;
    if (!done) return E_POINTER;
    auto name = Bstr::view_of(variable);
    // An unknown variable is refused before anything is stored, and done is left untouched.
    if (!session().values.has(name)) return E_INVALIDARG;
    assigned_.assign(name, static_cast<double>(value));
    *done = VARIANT_TRUE;
    return S_OK;
}

template <class T>
HRESULT MethodContext::get(const char* operation, BSTR variable, T* value) {
    if (HRESULT hr = trace(operation, variable); FAILED(hr)) return hr;
    if (!value) return E_POINTER;
    auto name = Bstr::view_of(variable);
    if (!session().values.has(name)) return E_INVALIDARG;
    session().before_reading(name);
    auto converted = as<T>(session().values.visible(name));
    if (!converted) return E_INVALIDARG;
    *value = *converted;
    return S_OK;
}

HRESULT MethodContext::DisplayResponseStatus(SHORT command, LONG response_code) {
    if (HRESULT hr = trace(__func__, command, response_code); FAILED(hr)) return hr;
    bool acknowledged = true;
    if (auto* user = environment_.user.get())
        if (HRESULT hr = outward([&] { acknowledged = user->show_response(command, response_code); }); FAILED(hr))
            return hr;
    // This builtin has no status output, so the module learns of the user's abort only through
    // AbortRequested.
    if (!acknowledged) request_abort();
    after_guarded();
    return S_OK;
}

HRESULT MethodContext::GetDevVarValue(BSTR prompt, VARIANT variables, BSTR variable, LONG* status) {
    if (HRESULT hr = trace(__func__, prompt, variables, variable); FAILED(hr)) return hr;
    if (!status) return E_POINTER;
    auto name = Bstr::view_of(variable);
    if (!session().values.has(name)) return E_INVALIDARG;
    session().before_reading(name);
    std::optional<double> entered = session().values.visible(name);
    if (auto* user = environment_.user.get())
        if (HRESULT hr =
                outward([&] { entered = user->enter_value(utf8(Bstr::view_of(prompt)), utf8(name), *entered); });
            FAILED(hr))
            return hr;
    if (entered) assigned_.assign(name, *entered);
    else request_abort();
    after_guarded();
    *status = entered ? 0 : 1;
    return S_OK;
}

HRESULT MethodContext::SaveValues(LONG* status) {
    if (HRESULT hr = trace(__func__); FAILED(hr)) return hr;
    if (!status) return E_POINTER;
    // Values saved here outlast a later abort, which only keeps the destructor from saving
    // assignments made since.
    assigned_.save();
    *status = 0;
    return S_OK;
}

HRESULT MethodContext::Send(SHORT command, IMethodLocalString** status_buffer, LONG* status) {
    // The buffer is passed by address and either level may be null, so it is read with care for
    // the trace, which comes before the argument checks.
    IUnknown* traced_buffer = status_buffer ? *status_buffer : nullptr;
    if (HRESULT hr = trace(__func__, command, traced_buffer); FAILED(hr)) return hr;
    if (!status_buffer || !*status_buffer) return E_POINTER;
    auto* buffer = host_cast<MethodLocalString>(session(), *status_buffer);
    if (!buffer) return E_INVALIDARG;
    return send(command, std::nullopt, status, buffer);
}

HRESULT MethodContext::SendCommand(SHORT command, LONG* status) {
    if (HRESULT hr = trace(__func__, command); FAILED(hr)) return hr;
    return send(command, std::nullopt, status, nullptr);
}

HRESULT MethodContext::SendCommandTrans(SHORT command, SHORT transaction, LONG* status) {
    if (HRESULT hr = trace(__func__, command, transaction); FAILED(hr)) return hr;
    return send(command, transaction, status, nullptr);
}

// Without a device the send fails and the host aborts the method. After a
// reply the status buffer holds the response code, then the device status.
HRESULT MethodContext::send(SHORT command, std::optional<int> transaction, LONG* status, MethodLocalString* buffer) {
    if (!status) return E_POINTER;
    // These are the values for a run without a device: no answer, no response code, abort. A
    // device's result replaces them as a whole.
    SendResult result{kNoAnswer, std::nullopt, 0, true};
    if (auto* device = environment_.device.get()) {
        Exchange exchange(session().values, environment_.layouts.get(), command);
        // A throwing device leaves through this return, so no abort is requested, the send is not
        // counted as guarded and status stays unset.
        if (HRESULT hr = outward([&] { result = device->send(exchange, command, transaction); }); FAILED(hr))
            return hr;
    }
    if (result.abort) request_abort();
    after_guarded();
    // Without a response code the buffer keeps its old text. A reply with code 5 and device status
    // 64 stores the three characters 5, 64 and 0, the closing zero being part of the text.
    if (buffer && result.response_code)
        buffer->set_text(std::u16string{char16_t{*result.response_code}, char16_t{result.device_status}, u'\0'});
    *status = result.status;
    return S_OK;
}

HRESULT MethodContext::AssignVar(BSTR destination, BSTR source, VARIANT_BOOL* done) {
    if (HRESULT hr = trace(__func__, destination, source); FAILED(hr)) return hr;
    if (!done) return E_POINTER;
    auto to = Bstr::view_of(destination), from = Bstr::view_of(source);
    if (!session().values.has(from) || !session().values.has(to)) return E_INVALIDARG;
    session().before_reading(from);
    assigned_.assign(to, session().values.visible(from));
    *done = VARIANT_TRUE;
    return S_OK;
}

// This host presents English.
HRESULT MethodContext::GetDictionaryString(BSTR text, BSTR* result) {
    if (HRESULT hr = trace(__func__, text); FAILED(hr)) return hr;
    if (result && gives_nothing()) {
        *result = nullptr;
        return S_OK;
    }
    // With no English segment the untagged text wins, then the first segment: "Yes|de|Ja" gives
    // "Yes", and "|de|Ja|fr|Oui" gives "Ja".
    return copy_text(language_text(Bstr::view_of(text), u"en"), result);
}

// The locals only serve the display builtins' formatting, which this host
// does not do; it checks that a collection came.
HRESULT MethodContext::SetLocalVariables(IKeyedCollection* locals) {
    if (HRESULT hr = trace(__func__, locals); FAILED(hr)) return hr;
    return locals ? S_OK : E_POINTER;
}

}  // namespace qx::kernel
