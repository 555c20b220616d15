#pragma once

#include "engine/Direction.h"
#include "engine/MidiExporter.h"
#include "engine/ScaleIntervals.h"

#include <ostream>
#include <tuple>
#include <vector>

namespace juce
{
    /** Files show as their paths in the tests' failure messages. */
    inline void PrintTo (const File& file, std::ostream* os)
    {
        *os << file.getFullPathName();
    }
}

namespace ExportTest
{
    /** Everything inside a folder, at any depth, in a fixed order. */
    inline juce::Array<juce::File> listTree (const juce::File& folder)
    {
        auto files = folder.findChildFiles (juce::File::findFilesAndDirectories, true);
        files.sort();
        return files;
    }

    /** The layers as a freshly constructed plug-in holds them: only A is active. */
    inline LayerArray makeFreshLayers()
    {
        LayerArray layers;
        layers[1].isActive = false;
        layers[2].isActive = false;
        return layers;
    }

    /** Switches on the first count cells. With numbered set they get the offsets 0, 1,
        2, ... on the chromatic scale, so each note number tells the cell it came from
        (cell i sounds 60 + i in the first octave pass).
    */
    inline void switchOnCells (Layer& layer, int count, bool numbered = false)
    {
        if (numbered)
            layer.scaleType = Scale::chromatic;

        for (int i = 0; i < count; ++i)
        {
            layer.steps[(size_t) i].act = true;

            if (numbered)
                layer.steps[(size_t) i].n = i;
        }
    }

    /** One channel message as it stands in the sequence or file. */
    struct Event
    {
        int tick;
        int status;     // with the channel in the low nibble
        int note;
        int velocity;

        bool operator== (const Event& other) const
        {
            return std::tie (tick, status, note, velocity) == std::tie (other.tick, other.status, other.note, other.velocity);
        }
    };

    inline std::ostream& operator<< (std::ostream& os, const Event& e)
    {
        return os << "{tick " << e.tick << ", status 0x" << std::hex << e.status << std::dec
                  << ", note " << e.note << ", velocity " << e.velocity << "}";
    }

    inline Event on (int tick, int note, int velocity = 102, int channel = 1)   { return { tick, 0x90 + channel - 1, note, velocity }; }
    inline Event off (int tick, int note, int channel = 1)                      { return { tick, 0x80 + channel - 1, note, 0 }; }

    /** The channel messages of a sequence in its order; meta events are left out. */
    inline std::vector<Event> getEvents (const juce::MidiMessageSequence& sequence)
    {
        std::vector<Event> events;

        for (const auto* holder : sequence)
        {
            const auto& m = holder->message;

            if (m.isMetaEvent())
                continue;

            const auto* data = m.getRawData();
            events.push_back ({ (int) m.getTimeStamp(), data[0], data[1], data[2] });
        }

        return events;
    }

    /** A note: a note-on and the first note-off of its note and channel after it. The
        pairing is done here from the raw events, not taken from the sequence.
    */
    struct Note
    {
        int channel;
        int note;
        int velocity;
        int onTick;
        int offTick;

        bool operator== (const Note& other) const
        {
            return std::tie (channel, note, velocity, onTick, offTick)
                == std::tie (other.channel, other.note, other.velocity, other.onTick, other.offTick);
        }
    };

    inline std::ostream& operator<< (std::ostream& os, const Note& n)
    {
        return os << "{channel " << n.channel << ", note " << n.note << ", velocity " << n.velocity
                  << ", ticks " << n.onTick << ".." << n.offTick << "}";
    }

    inline std::vector<Note> getNotes (const juce::MidiMessageSequence& sequence)
    {
        const auto events = getEvents (sequence);
        std::vector<Note> notes;

        for (size_t i = 0; i < events.size(); ++i)
        {
            const auto& e = events[i];

            if ((e.status & 0xf0) != 0x90)
                continue;

            Note note { (e.status & 0x0f) + 1, e.note, e.velocity, e.tick, -1 };

            for (auto j = i + 1; j < events.size(); ++j)
                if (events[j].status == (0x80 | (e.status & 0x0f)) && events[j].note == e.note)
                {
                    note.offTick = events[j].tick;
                    break;
                }

            notes.push_back (note);
        }

        return notes;
    }

    inline std::vector<int> getNoteNumbers (const juce::MidiMessageSequence& sequence)
    {
        std::vector<int> numbers;

        for (const auto& n : getNotes (sequence))
            numbers.push_back (n.note);

        return numbers;
    }
}
