#include "KestrelAudioProcessorEditor.h"

#include "../engine/KestrelAudioProcessor.h"

void KestrelAudioProcessorEditor::onMidiDrag()
{
    // A drag of the window's own is under way; a file drag would only get in its way.
    if (isDragAndDropActive())
        return;

    // The button calls this once per press, so each press exports once: the file a drop
    // target may still be reading is not rewritten by later movements of the same drag.
    const auto midiFile = processorRef.exportMidiFile();

    // An export that could not be written leaves nothing to offer: whatever stands at its
    // name is an earlier export, not the patterns as they are now.
    if (midiFile == juce::File())
        return;

    // The button is the component whose drag this is; platforms that need a window for
    // the drag find it through the button.
    performExternalDragDropOfFiles ({ midiFile.getFullPathName() }, true, &midiDragButton);
}
