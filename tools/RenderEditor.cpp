// Renders the plug-in window at a given size into a PNG file, with no host and no
// display: the editor is built as a host would build it and drawn off screen.

#include "engine/KestrelAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>
#include <memory>

int main (int argc, char* argv[])
{
    if (argc != 4)
    {
        std::cerr << "usage: render_editor <width> <height> <out.png>\n";
        return 2;
    }

    const auto width = juce::String (argv[1]).getIntValue();
    const auto height = juce::String (argv[2]).getIntValue();

    if (width <= 0 || height <= 0)
    {
        std::cerr << "render_editor: width and height must be positive\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    const auto outputFile = juce::File::getCurrentWorkingDirectory().getChildFile (argv[3]);
    bool written = false;

    {
        // The editor opens at the size stored in the processor, as it does in a host.
        KestrelAudioProcessor processor;
        processor.uiWidth = width;
        processor.uiHeight = height;

        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
        const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);

        processor.editorBeingDeleted (editor.get());
        editor.reset();

        outputFile.deleteFile();
        juce::FileOutputStream stream (outputFile);

        if (stream.openedOk())
        {
            juce::PNGImageFormat png;
            written = png.writeImageToStream (image, stream);
            stream.flush();
            written = written && stream.getStatus().wasOk();
        }
    }

    if (! written)
    {
        std::cerr << "render_editor: could not write " << outputFile.getFullPathName() << "\n";
        return 1;
    }

    std::cout << "wrote " << outputFile.getFullPathName() << " (" << width << " x " << height << ")\n";
    return 0;
}
