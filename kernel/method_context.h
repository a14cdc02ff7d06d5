// The builtins of one method run, over the host's value store, its user and
// its device.
//
// Values a run assigns are the run's own until it saves them (an overlay of
// the value store): the run, and the module computing anything while the run
// is live, see them; the store does not. SaveValues moves them into the
// store. When the run ends (the module releases its context) the assignments
// it has not saved are kept as well, unless the run was aborted, in which
// case they are dropped.
#pragma once

#include <memory>

#include "kernel/interaction.h"
#include "kernel/method_runs.h"
#include "kernel/methods.h"
#include "platform/keyed_collection.h"

namespace qx::kernel {

class MethodContext final : public HostObjectOf<MethodContext, IMethodContext, IMethodContext2> {
public:
    static constexpr std::string_view kName = "MethodContext";

    // The run counts among `runs` while the context lives.
    MethodContext(SessionRef session, std::u16string method, MethodEnvironment environment,
                  std::shared_ptr<MethodRuns> runs);
    ~MethodContext() override;

    HRESULT STDMETHODCALLTYPE AbortRequested(VARIANT_BOOL* aborted) override;
    HRESULT STDMETHODCALLTYPE get_AbortMethods(IItemRefList** methods) override {
        return give(__func__, abort_methods_, methods);
    }
    // The status settings are recorded in the trace and change nothing here.
    HRESULT STDMETHODCALLTYPE SetStatusAction1(BYTE mask, LONG action) override {
        return status_action(__func__, mask, action);
    }
    HRESULT STDMETHODCALLTYPE SetStatusAction2(LONG action) override { return status_action(__func__, action); }
    HRESULT STDMETHODCALLTYPE SetStatusAction3(BYTE mask, LONG action) override {
        return status_action(__func__, mask, action);
    }
    HRESULT STDMETHODCALLTYPE SetStatusAction4(LONG action) override { return status_action(__func__, action); }
    HRESULT STDMETHODCALLTYPE Acknowledge(BSTR text, VARIANT variables, LONG* status) override;
    HRESULT STDMETHODCALLTYPE AddAbortMethod(BSTR method, VARIANT_BOOL* done) override;
    HRESULT STDMETHODCALLTYPE AssignFloat(BSTR variable, FLOAT value, VARIANT_BOOL* done) override {
        return assign(__func__, variable, value, done);
    }
    HRESULT STDMETHODCALLTYPE AssignInt(BSTR variable, SHORT value, VARIANT_BOOL* done) override {
        return assign(__func__, variable, value, done);
    }
    HRESULT STDMETHODCALLTYPE DisplayResponseStatus(SHORT command, LONG response_code) override;
    HRESULT STDMETHODCALLTYPE GetDoubleValue(BSTR variable, DOUBLE* value) override {
        return get(__func__, variable, value);
    }
    HRESULT STDMETHODCALLTYPE GetDevVarValue(BSTR prompt, VARIANT variables, BSTR variable, LONG* status) override;
    HRESULT STDMETHODCALLTYPE AssignIntVar(BSTR variable, SHORT value, VARIANT_BOOL* done) override {
        return assign(__func__, variable, value, done);
    }
    HRESULT STDMETHODCALLTYPE GetIntValue(BSTR variable, SHORT* value) override {
        return get(__func__, variable, value);
    }
    HRESULT STDMETHODCALLTYPE GetIntVarValue(BSTR variable, SHORT* value) override {
        return get(__func__, variable, value);
    }
    HRESULT STDMETHODCALLTYPE AssignLongVar(BSTR variable, LONG value, VARIANT_BOOL* done) override {
        return assign(__func__, variable, value, done);
    }
    HRESULT STDMETHODCALLTYPE GetLongVarValue(BSTR variable, LONG* value) override {
        return get(__func__, variable, value);
    }
    HRESULT STDMETHODCALLTYPE SaveValues(LONG* status) override;
    HRESULT STDMETHODCALLTYPE Send(SHORT command, IMethodLocalString** status_buffer, LONG* status) override;
    HRESULT STDMETHODCALLTYPE SendCommand(SHORT command, LONG* status) override;
    HRESULT STDMETHODCALLTYPE SendCommandTrans(SHORT command, SHORT transaction, LONG* status) override;
    HRESULT STDMETHODCALLTYPE AssignVar(BSTR destination, BSTR source, VARIANT_BOOL* done) override;
    HRESULT STDMETHODCALLTYPE GetDictionaryString(BSTR text, BSTR* result) override;
    HRESULT STDMETHODCALLTYPE SetLocalVariables(IKeyedCollection* locals) override;

    // "MethodContext "name"" in audit reports.
    std::string describe() const override { return "MethodContext \"" + utf8(method_) + "\""; }
    void request_abort();

    void for_each_child(const Visitor& visitor) const override { visit(visitor, abort_methods_); }

private:
    template <class... Args>
    HRESULT status_action(const char* operation, const Args&... args) {
        return trace(operation, args...);
    }
    template <class T>
    HRESULT assign(const char* operation, BSTR variable, T value, VARIANT_BOOL* done);
    template <class T>
    HRESULT get(const char* operation, BSTR variable, T* value);
    HRESULT send(SHORT command, std::optional<int> transaction, LONG* status, MethodLocalString* buffer);
    // Ends every guarded builtin: an injected abort raises the abort state.
    void after_guarded();

    std::u16string method_;
    MethodEnvironment environment_;
    std::shared_ptr<MethodRuns> runs_;
    bool aborted_ = false;
    Ptr<ItemRefList> abort_methods_;
    ValueStore::Overlay assigned_;
};

}  // namespace qx::kernel
