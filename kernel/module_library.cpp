#include "kernel/module_library.h"

#include <dlfcn.h>

#include <stdexcept>

namespace qx::kernel {

namespace {
template <class F>
F exported(void* handle, const char* name, const std::string& file) {
    void* symbol = dlsym(handle, name);
    if (!symbol) {
        dlclose(handle);
        throw std::runtime_error(file + " does not export " + name);
    }
    return reinterpret_cast<F>(symbol);
}
}  // namespace

ModuleLibrary::ModuleLibrary(const std::string& file) : handle_(dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) throw std::runtime_error("cannot load " + file + ": " + dlerror());
    get_class_object_ = exported<decltype(get_class_object_)>(handle_, "DllGetClassObject", file);
    can_unload_now_ = exported<decltype(can_unload_now_)>(handle_, "DllCanUnloadNow", file);
}

ModuleLibrary::~ModuleLibrary() {
    if (can_unload_now_() == S_OK) dlclose(handle_);
}

HRESULT ModuleLibrary::create_instance(const CLSID& clsid, const IID& iid, void** object) const {
    ComPtr<IClassFactory> factory;
    HRESULT hr = get_class_object_(clsid, IID_IClassFactory, reinterpret_cast<void**>(factory.put()));
    if (FAILED(hr)) return hr;
    return factory->CreateInstance(nullptr, iid, object);
}

}  // namespace qx::kernel
