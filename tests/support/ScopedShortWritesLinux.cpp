// The Linux side of the short writes: the system's own limit on the size of the files a
// process writes (RLIMIT_FSIZE). The kernel then cuts a write that would reach past the
// limit at the limit and returns the shorter count, exactly as it does when the disk
// fills up in the middle of a write; a write at the limit fails with EFBIG.
//
// The limit is the process's, for every thread: the tests that arm it write nothing else
// meanwhile. A process may lower its soft limit and raise it again up to the hard one, so
// it is put back whole afterwards, root or not.

#include "ScopedShortWrites.h"

#include <algorithm>
#include <csignal>

#include <sys/resource.h>

namespace TestSupport
{
    struct ScopedShortWrites::Saved
    {
        rlimit limit {};
        struct sigaction fileSizeSignal {};
    };

    ScopedShortWrites::ScopedShortWrites (juce::int64 limitInBytes)
        : saved (std::make_unique<Saved>())
    {
        [[maybe_unused]] const auto gotLimit = getrlimit (RLIMIT_FSIZE, &saved->limit) == 0;
        jassert (gotLimit);

        // Left at its default, the signal sent for a write past the limit ends the program.
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset (&ignore.sa_mask);
        sigaction (SIGXFSZ, &ignore, &saved->fileSizeSignal);

        auto lowered = saved->limit;
        lowered.rlim_cur = std::min ((rlim_t) limitInBytes, saved->limit.rlim_max);

        [[maybe_unused]] const auto limited = setrlimit (RLIMIT_FSIZE, &lowered) == 0;
        jassert (limited);
    }

    ScopedShortWrites::~ScopedShortWrites()
    {
        setrlimit (RLIMIT_FSIZE, &saved->limit);
        sigaction (SIGXFSZ, &saved->fileSizeSignal, nullptr);
    }

    bool ScopedShortWrites::isAvailable()
    {
        return true;
    }
}
