#pragma once

#include "EditorDesktopSupport.h"
#include "ExternalDropTarget.h"

#include "tests/support/ScopedTemporaryFolder.h"

/** Helpers for the MIDI drag tests: the button, a pattern with a known export, and a
    message loop that also serves another application taking the drop. */
namespace MidiDragTestSupport
{
    using TestSupport::ScopedTemporaryFolder;

    /** Where every export goes while temp is the framework's temporary folder. */
    inline juce::File getExportFile (const ScopedTemporaryFolder& temp)
    {
        return temp.getFolder().getChildFile ("Tallowmere_Export.mid");
    }

    inline juce::Button& midiButton (juce::Component& editor)
    {
        auto* button = dynamic_cast<juce::Button*> (EditorTestSupport::childNamed (editor, "MidiDrag"));
        EXPECT_NE (button, nullptr);
        return *button;
    }

    /** Layer A with its first cell on: sixteen beats of it are a 65-byte file. */
    inline void switchOnFirstCell (KestrelAudioProcessor& processor)
    {
        processor.layers.edit ([] (LayerArray& l) { l[0].steps[0].act = true; });
    }

    /** Runs both sides of a drag for a while: the plug-in's message loop and the other
        application's answers. */
    inline void runBothFor (ExternalDropTarget& other, int milliseconds)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
        TestSupport::runMessageLoopUntil ([&]
        {
            other.processEvents();
            return juce::Time::getMillisecondCounter() >= end;
        }, milliseconds + 1000);
    }
}
