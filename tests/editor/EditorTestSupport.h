#pragma once

#include "editor/AboutOverlay.h"
#include "editor/KestrelAudioProcessorEditor.h"
#include "engine/KestrelAudioProcessor.h"
#include "tests/support/Display.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <memory>

/** Helpers shared by the editor tests: an editor opened the way a host opens one, and
    ways to reach its children from outside, by name or by their place in the window. */
namespace EditorTestSupport
{
    /** The processor's own editor, closed as a host closes it: the processor is told
        before the editor goes. */
    class OpenEditor final
    {
    public:
        explicit OpenEditor (KestrelAudioProcessor& p)
            : processor (p), editor (processor.createEditor())
        {
        }

        ~OpenEditor()
        {
            processor.editorBeingDeleted (editor.get());
        }

        juce::AudioProcessorEditor& operator*() const noexcept   { return *editor; }
        juce::AudioProcessorEditor* operator->() const noexcept  { return editor.get(); }

    private:
        KestrelAudioProcessor& processor;
        std::unique_ptr<juce::AudioProcessorEditor> editor;
    };

    /** The model a list box shows. JUCE 7.0.6 gave its accessor a new name, and JUCE 8
        deprecates the old one. */
    inline juce::ListBoxModel* modelOf (const juce::ListBox& list)
    {
       #if JUCE_VERSION >= 0x070006
        return list.getListBoxModel();
       #else
        return list.getModel();
       #endif
    }

    /** The editor's direct child of that component name; fails the test if there is not
        exactly one. */
    inline juce::Component* childNamed (juce::Component& parent, const juce::String& name)
    {
        juce::Component* found = nullptr;
        int count = 0;

        for (auto* child : parent.getChildren())
        {
            if (child->getName() == name)
            {
                found = child;
                ++count;
            }
        }

        EXPECT_EQ (count, 1) << "children named \"" << name << "\"";
        return count == 1 ? found : nullptr;
    }

    /** The only direct child of that type. */
    template <typename ComponentType>
    ComponentType* childOfType (juce::Component& parent)
    {
        ComponentType* found = nullptr;
        int count = 0;

        for (auto* child : parent.getChildren())
        {
            if (auto* typed = dynamic_cast<ComponentType*> (child))
            {
                found = typed;
                ++count;
            }
        }

        EXPECT_EQ (count, 1);
        return count == 1 ? found : nullptr;
    }

    /** The child added right after another one, counted in the window's child order:
        each parameter row adds its label, then its control, then its lock. */
    inline juce::Component* childAfter (juce::Component& parent, juce::Component* child, int offset)
    {
        if (child == nullptr)
            return nullptr;

        const auto index = parent.getIndexOfChildComponent (child) + offset;
        return juce::isPositiveAndBelow (index, parent.getNumChildComponents())
                   ? parent.getChildComponent (index) : nullptr;
    }

    /** A row's label (by its name, e.g. "rate"), control (offset 1) or lock (offset 2). */
    inline juce::Component* rowPart (juce::Component& editor, const juce::String& rowName, int offset)
    {
        return childAfter (editor, childNamed (editor, rowName), offset);
    }
}
