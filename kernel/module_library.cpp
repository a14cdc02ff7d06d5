/*
 * Loads a module file, looks up its two COM entry points and creates objects through its class
 * factories.
 */
#include "kernel/module_library.h"

#include <stdexcept>

namespace qx::kernel {

namespace {
template <class F>
F exported(const system::Library& library, const char* name, const std::string& file) {
    auto function = library.function<F>(name);
    if (!function) throw std::runtime_error(std::string(file).append(" does not export ").append(name));
    return function;
}
}  // namespace

// library_ is declared before the function pointers, so the file is loaded when their names are
// looked up.
ModuleLibrary::ModuleLibrary(const std::string& file)
    : library_(file),
      get_class_object_(exported<decltype(get_class_object_)>(library_, "DllGetClassObject", file)),
      can_unload_now_(exported<decltype(can_unload_now_)>(library_, "DllCanUnloadNow", file)) {}

ModuleLibrary::~ModuleLibrary() {
    // Objects still alive would later run code from the file, so it must then stay mapped.
    if (can_unload_now_() != S_OK) library_.stay_loaded();
}

HRESULT ModuleLibrary::create_instance(const CLSID& clsid, const IID& iid, void** object) const {
    ComPtr<IClassFactory> factory;
    HRESULT hr = get_class_object_(clsid, IID_IClassFactory, reinterpret_cast<void**>(factory.put()));
    if (FAILED(hr)) return hr;
    return factory->CreateInstance(nullptr, iid, object);
}

}  // namespace qx::kernel
