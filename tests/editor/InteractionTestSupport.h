#pragma once

#include "EditorTestSupport.h"

#include "tests/support/Colours.h"
#include "tests/support/ExactlyEqual.h"
#include "tests/support/MessageLoop.h"

#include <climits>

/** Helpers for the tests that edit through the window: mouse events built the way the
    framework builds them, a message loop for the callbacks that come asynchronously,
    whole-layer comparisons, a playhead moved by real playback, and rendered pixels. */
namespace InteractionTestSupport
{
    /** A mouse event from the main pointer at a position in the target's coordinates. */
    inline juce::MouseEvent mouseEventAt (juce::Component& target, juce::Point<int> position,
                                          bool isDrag = false, juce::Time now = juce::Time::getCurrentTime())
    {
        const auto buttons = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);

        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position.toFloat(),
                                 buttons, juce::MouseInputSource::defaultPressure,
                                 juce::MouseInputSource::defaultOrientation,
                                 juce::MouseInputSource::defaultRotation,
                                 juce::MouseInputSource::defaultTiltX,
                                 juce::MouseInputSource::defaultTiltY,
                                 &target, &target, now, position.toFloat(), now, 1, isDrag);
    }

    /** A click on a button, the way the framework delivers one to a button that is not
        on screen: its state toggles if it toggles on clicks (switching a radio group's
        other buttons off first) and its onClick runs. */
    inline void click (juce::Component& component)
    {
        auto* button = dynamic_cast<juce::Button*> (&component);
        ASSERT_NE (button, nullptr) << component.getName();
        button->triggerClick();
        TestSupport::dispatchPendingMessages();
    }

    inline void press (juce::Component& editor, int x, int y)   { editor.mouseDown (mouseEventAt (editor, { x, y })); }
    inline void drag (juce::Component& editor, int x, int y)    { editor.mouseDrag (mouseEventAt (editor, { x, y }, true)); }

    //==============================================================================
    /** Every field and cell of two layers that differ, named; empty when they are equal. */
    inline juce::String describeDifferences (const Layer& a, const Layer& b)
    {
        juce::StringArray differences;

        const auto check = [&differences] (const char* name, auto x, auto y)
        {
            // Widened so that a flag prints as a number too.
            if (! TestSupport::exactlyEqual (x, y))
                differences.add (juce::String (name) + " " + juce::String (+x) + " vs " + juce::String (+y));
        };

        for (int i = 0; i < Layer::maxSteps; ++i)
        {
            const auto& x = a.steps[(size_t) i];
            const auto& y = b.steps[(size_t) i];

            if (x.n != y.n || ! TestSupport::exactlyEqual (x.v, y.v) || x.act != y.act)
                differences.add ("step " + juce::String (i));
        }

        check ("isActive", a.isActive, b.isActive);
        check ("isMuted", a.isMuted, b.isMuted);
        check ("isSoloed", a.isSoloed, b.isSoloed);
        check ("numSteps", a.numSteps, b.numSteps);
        check ("swing", a.swing, b.swing);
        check ("gateLength", a.gateLength, b.gateLength);
        check ("scaleType", a.scaleType, b.scaleType);
        check ("rootNote", a.rootNote, b.rootNote);
        check ("transpose", a.transpose, b.transpose);
        check ("rateIndex", a.rateIndex, b.rateIndex);
        check ("direction", a.direction, b.direction);
        check ("octaveRange", a.octaveRange, b.octaveRange);
        check ("rateLocked", a.rateLocked, b.rateLocked);
        check ("scaleLocked", a.scaleLocked, b.scaleLocked);
        check ("rootLocked", a.rootLocked, b.rootLocked);
        check ("transLocked", a.transLocked, b.transLocked);
        check ("stepsLocked", a.stepsLocked, b.stepsLocked);
        check ("dirLocked", a.dirLocked, b.dirLocked);
        check ("octLocked", a.octLocked, b.octLocked);
        check ("gateLocked", a.gateLocked, b.gateLocked);
        check ("swingLocked", a.swingLocked, b.swingLocked);

        return differences.joinIntoString (", ");
    }

    inline void expectSameLayers (const LayerArray& actual, const LayerArray& expected, const juce::String& context = {})
    {
        for (size_t i = 0; i < actual.size(); ++i)
            EXPECT_EQ (describeDifferences (actual[i], expected[i]), juce::String())
                << "layer " << i << " " << context;
    }

    /** Three layers that differ from each other and from the defaults in every setting,
        with a few cells on, so that a write into the wrong place shows. */
    inline LayerArray distinctLayers()
    {
        LayerArray layers;

        for (int i = 0; i < 3; ++i)
        {
            auto& l = layers[(size_t) i];
            l.isActive = i != 1;
            l.isMuted = i == 2;
            l.isSoloed = i == 0;
            l.numSteps = 10 + i;
            l.swing = 0.1f + 0.05f * (float) i;
            l.gateLength = 0.5f + 0.25f * (float) i;
            l.scaleType = i;
            l.rootNote = 3 + i;
            l.transpose = -5 + 3 * i;
            l.rateIndex = 3 - i;
            l.direction = i;
            l.octaveRange = 1 + i;
            l.rateLocked = l.rootLocked = l.stepsLocked = l.octLocked = l.swingLocked = (i == 2);

            for (int s = i; s < Layer::maxSteps; s += 3)
                l.steps[(size_t) s] = { s - 12, 0.5f + 0.01f * (float) s, true };
        }

        return layers;
    }

    inline void setLayers (KestrelAudioProcessor& processor, const LayerArray& layers)
    {
        processor.layers.edit ([&layers] (LayerArray& l) { l = layers; });
    }

    //==============================================================================
    /** Holds a key and plays until the layers' play states stand at `step`: at 1000 Hz
        and 120 beats a minute a 1/16 step of layer A is 125 samples long. */
    inline void playToStep (KestrelAudioProcessor& processor, int step)
    {
        processor.setRateAndBufferSizeDetails (1000.0, 4096);
        processor.prepareToPlay (1000.0, 4096);

        juce::AudioBuffer<float> audio (2, step * 125 + 1);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
        processor.processBlock (audio, midi);
    }

    //==============================================================================
    /** The editor rendered off screen, children included, as the framework draws it. */
    inline juce::Image render (juce::Component& editor)
    {
        return editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    }

    /** An ARGB colour laid over an opaque one, as it shows on screen. */
    inline juce::Colour over (juce::uint32 background, juce::uint32 argb)
    {
        return juce::Colour (background).overlaidWith (juce::Colour (argb));
    }

    inline juce::String describe (juce::Colour c)
    {
        return "0x" + c.toDisplayString (true);
    }
}
