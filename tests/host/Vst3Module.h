#pragma once

#include "pluginterfaces/base/ipluginbase.h"

#include <string>

/** A VST3 module file opened the way a bare host opens it, through the platform's own
    loader and entry points, with no framework code on this side.

    The constructor loads the file and calls the entry point that the platform's hosts
    call before anything else (ModuleEntry on Linux, InitDll on Windows); leave() calls the
    matching exit point (ModuleExit, ExitDll); the destructor unloads the file. Only
    the loading and the two entry points differ between platforms, so each platform has
    its own implementation file of this class's native part.
*/
class Vst3Module final
{
public:
    explicit Vst3Module (const std::string& path);
    ~Vst3Module();

    bool isLoaded() const noexcept          { return handle != nullptr; }
    bool wasEntered() const noexcept        { return entered; }

    /** Why the file did not load or enter, for a failure message. */
    const std::string& getError() const noexcept    { return error; }

    /** What GetPluginFactory gives, or nullptr when the module does not export it.
        The caller owns the reference and releases it. */
    Steinberg::IPluginFactory* getFactory() const;

    /** Calls the exit point once, after the last factory reference is gone; false when
        the module has no exit point or reports a failure. */
    bool leave();

    /** The names of this platform's entry and exit points, for failure messages. */
    static const char* getEntryPointName() noexcept;
    static const char* getExitPointName() noexcept;

private:
    // The platform's part: load and unload the file, find an exported function, and
    // call the entry and exit points in the platform's own signatures.
    void load (const std::string& path);
    void unload();
    void* findFunction (const char* name) const;
    bool callEntryPoint (void* function);
    static bool callExitPoint (void* function);

    void* handle = nullptr;
    bool entered = false;
    std::string error;

    Vst3Module (const Vst3Module&) = delete;
    Vst3Module& operator= (const Vst3Module&) = delete;
};
