// Draws the editor's logo, resources/corvel-logo.png: a 400 x 85 picture on a
// transparent background, made for the dark sidebar. Run it again after changing the
// drawing; the plug-in embeds whatever the PNG file holds.

#include "editor/EditorFont.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
    const juce::Colour accent (0xff00c4ff);

    // Three layers of four steps, each lit on its own beat: the motif of the plug-in.
    void drawStepGrid (juce::Graphics& g)
    {
        constexpr int cell = 17, gap = 5, left = 10, top = 12;
        const bool lit[3][4] = { { true, false, true, false },
                                 { true, false, false, true },
                                 { false, true, true, true } };

        for (int row = 0; row < 3; ++row)
        {
            for (int column = 0; column < 4; ++column)
            {
                const auto box = juce::Rectangle<float> ((float) (left + column * (cell + gap)),
                                                         (float) (top + row * (cell + gap)),
                                                         (float) cell, (float) cell);

                if (lit[row][column])
                {
                    g.setColour (accent);
                    g.fillRoundedRectangle (box, 3.0f);
                }
                else
                {
                    g.setColour (accent.withAlpha (0.12f));
                    g.fillRoundedRectangle (box, 3.0f);
                    g.setColour (accent.withAlpha (0.45f));
                    g.drawRoundedRectangle (box.reduced (0.5f), 3.0f, 1.0f);
                }
            }
        }
    }

    void drawName (juce::Graphics& g)
    {
        auto font = EditorFont::make (60.0f, juce::Font::bold);
        font.setExtraKerningFactor (0.06f);
        g.setFont (font);
        g.setColour (accent);
        g.drawText ("CORVEL", juce::Rectangle<int> (112, 4, 284, 64), juce::Justification::centredLeft, false);

        // A row of sixteen step ticks under the name, every fourth one a beat.
        juce::GlyphArrangement name;
        name.addLineOfText (font, "CORVEL", 0.0f, 0.0f);
        const auto nameWidth = name.getBoundingBox (0, -1, true).getWidth();
        const auto pitch = nameWidth / 16.0f;

        for (int step = 0; step < 16; ++step)
        {
            const auto isBeat = step % 4 == 0;
            g.setColour (accent.withAlpha (isBeat ? 1.0f : 0.4f));
            g.fillRect (juce::Rectangle<float> (114.0f + (float) step * pitch, 70.0f,
                                                pitch - 4.0f, isBeat ? 5.0f : 3.0f));
        }
    }
}

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: make_logo <out.png>\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    juce::Image logo (juce::Image::ARGB, 400, 85, true);

    {
        juce::Graphics g (logo);
        drawStepGrid (g);
        drawName (g);
    }

    const auto outputFile = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    outputFile.deleteFile();
    juce::FileOutputStream stream (outputFile);
    juce::PNGImageFormat png;

    if (! stream.openedOk() || ! png.writeImageToStream (logo, stream))
    {
        std::cerr << "make_logo: could not write " << outputFile.getFullPathName() << "\n";
        return 1;
    }

    return 0;
}
