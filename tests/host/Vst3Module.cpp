/*
 * Loads a VST3 module and calls its platform entry point on construction, then hands out its
 * factory on request. leave calls the exit point, and the destructor unloads whatever was loaded.
 */
#include "Vst3Module.h"

Vst3Module::Vst3Module (const std::string& path)
{
    load (path);

    if (handle == nullptr)
        return;

    // A host calls the entry point before anything else in the module.
    if (auto* entryPoint = findFunction (getEntryPointName()))
        entered = callEntryPoint (entryPoint);

    if (! entered)
        error = std::string (getEntryPointName()) + " is missing or failed";
}

Vst3Module::~Vst3Module()
{
    if (handle != nullptr)
        unload();
}

Steinberg::IPluginFactory* Vst3Module::getFactory() const
{
    using GetPluginFactoryFunction = Steinberg::IPluginFactory* (PLUGIN_API*)();

    if (handle == nullptr)
        return nullptr;

    if (auto* function = reinterpret_cast<GetPluginFactoryFunction> (findFunction ("GetPluginFactory")))
        return function();

    return nullptr;
}

bool Vst3Module::leave()
{
    if (! entered)
        return false;

    // Cleared before the exit call, so a second leave returns false instead of calling the exit
    // point again.
    entered = false;

    auto* exitPoint = findFunction (getExitPointName());
    return exitPoint != nullptr && callExitPoint (exitPoint);
}
