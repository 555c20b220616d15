// Linux: the module is a shared object, entered with its own dlopen handle.

#include "Vst3Module.h"

#include <dlfcn.h>

const char* Vst3Module::getEntryPointName() noexcept   { return "ModuleEntry"; }
const char* Vst3Module::getExitPointName() noexcept    { return "ModuleExit"; }

void Vst3Module::load (const std::string& path)
{
    // RTLD_NOW binds every undefined symbol at load, so a module with an unresolved symbol fails
    // here, where dlerror can report it. RTLD_LOCAL keeps its symbols from resolving later loads.
    handle = dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL);

    if (handle == nullptr)
        error = "cannot load " + path + ": " + dlerror();
}

void Vst3Module::unload()
{
    dlclose (handle);
    // Clearing the handle makes isLoaded() report false from here on.
    handle = nullptr;
}

void* Vst3Module::findFunction (const char* name) const
{
    return dlsym (handle, name);
}

bool Vst3Module::callEntryPoint (void* function)
{
    using ModuleEntryFunction = bool (PLUGIN_API*) (void*);
    // ModuleEntry receives the module's own dlopen handle.
    return reinterpret_cast<ModuleEntryFunction> (function) (handle);
}

bool Vst3Module::callExitPoint (void* function)
{
    using ModuleExitFunction = bool (PLUGIN_API*)();
    // ModuleExit takes no arguments, so no handle is needed.
    return reinterpret_cast<ModuleExitFunction> (function)();
}
