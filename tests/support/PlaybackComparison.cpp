/*
 * Plays one scenario through Sequencer and ReferenceSequencer side by side and compares them after
 * every block. Each sequencer gets its own SeededDraws made from the same seed. The checks run in
 * a fixed order: the output messages, the three layers' play states, the held note, the number of
 * sounding notes, then the draw count and fingerprint. The first check that fails becomes a text
 * naming the block, its size and what differed, and the run stops there. The note-on, note-off and
 * draw counts are taken from the reference only for blocks that matched.
 */
#include "PlaybackComparison.h"

#include "ReferenceSequencer.h"
#include "SeededDraws.h"

#include "engine/Sequencer.h"

#include <cstring>
#include <memory>
#include <sstream>

namespace
{
    // The sample position is written in decimal before std::hex is set, and every byte after it in
    // hex, so a message at sample 12 reads "@12 [" followed by its bytes separated by spaces.
    std::string describeMessage (const juce::MidiMessageMetadata& message)
    {
        std::ostringstream out;
        out << "@" << message.samplePosition << " [" << std::hex;

        for (int i = 0; i < message.numBytes; ++i)
            out << (i > 0 ? " " : "") << (int) message.data[i];

        out << "]";
        return out.str();
    }

    std::string describeBuffer (const juce::MidiBuffer& midi)
    {
        std::string text;

        // Every message is followed by a space, so the "instead of " that compareAfterBlock
        // appends reads on without a gap.
        for (const auto message : midi)
            text += describeMessage (message) + " ";

        // An empty buffer reads as "nothing" rather than as an empty string.
        return text.empty() ? "nothing" : text;
    }

    bool sameMessages (const juce::MidiBuffer& a, const juce::MidiBuffer& b)
    {
        auto i = a.begin();
        auto j = b.begin();

        // The two buffers are walked in step, in their own iteration order, so equal messages at
        // the same positions in a different order still differ.
        for (; i != a.end() && j != b.end(); ++i, ++j)
        {
            const auto x = *i;
            const auto y = *j;

            // The byte counts are compared before memcmp, so memcmp only runs on two messages of
            // equal length.
            if (x.samplePosition != y.samplePosition || x.numBytes != y.numBytes
                || std::memcmp (x.data, y.data, (size_t) x.numBytes) != 0)
                return false;
        }

        // Both iterators must have reached their ends: a buffer that is only the start of the
        // other is a difference.
        return i == a.end() && j == b.end();
    }

    std::string describeState (const PlayState& s)
    {
        return "step " + std::to_string (s.currentStep) + ", octave " + std::to_string (s.octaveIndex)
             + ", counter " + std::to_string (s.sampleCounter) + (s.pingPongForward ? ", forward" : ", backward");
    }

    bool sameState (const PlayState& a, const PlayState& b)
    {
        return a.currentStep == b.currentStep && a.octaveIndex == b.octaveIndex
            && a.sampleCounter == b.sampleCounter && a.pingPongForward == b.pingPongForward;
    }

    // Returns an empty string when the block matched. Otherwise it returns the first difference,
    // checking messages first, then the layer states, held note, note count and draws.
    std::string compareAfterBlock (const Sequencer& events, const ReferenceSequencer& reference,
                                   const juce::MidiBuffer& eventOutput, const juce::MidiBuffer& referenceOutput,
                                   const SeededDraws& eventDraws, const SeededDraws& referenceDraws)
    {
        if (! sameMessages (eventOutput, referenceOutput))
            return "messages: " + describeBuffer (eventOutput) + "instead of " + describeBuffer (referenceOutput);

        // The three layers are hard-coded here, matching the three PlayStates ReferenceSequencer
        // keeps.
        for (int i = 0; i < 3; ++i)
            if (! sameState (events.getPlayState (i), reference.getPlayState (i)))
                return "layer " + std::to_string (i) + ": " + describeState (events.getPlayState (i))
                     + " instead of " + describeState (reference.getPlayState (i));

        if (events.getHeldNote() != reference.getHeldNote())
            return "held note " + std::to_string (events.getHeldNote()) + " instead of " + std::to_string (reference.getHeldNote());

        if (events.getNumActiveNotes() != reference.getNumActiveNotes())
            return std::to_string (events.getNumActiveNotes()) + " notes sounding instead of "
                 + std::to_string (reference.getNumActiveNotes());

        // Equal draw counts are not enough: the fingerprints must also match.
        if (eventDraws.getNumDraws() != referenceDraws.getNumDraws()
            || eventDraws.getFingerprint() != referenceDraws.getFingerprint())
            return std::to_string (eventDraws.getNumDraws()) + " Random draws instead of "
                 + std::to_string (referenceDraws.getNumDraws()) + ", or drawn in another order";

        return {};
    }
}

PlaybackComparison PlaybackComparison::run (const PlaybackScenario& scenario)
{
    PlaybackComparison result;

    // Sequencers are large (their note lists are fixed arrays): kept off the stack.
    auto events = std::make_unique<Sequencer>();
    auto reference = std::make_unique<ReferenceSequencer>();
    // Two SeededDraws built from one seed, so each sequencer draws its own identical sequence;
    // with one shared source, each sequencer's draws would shift the values the other receives.
    SeededDraws eventDraws (scenario.drawSeed), referenceDraws (scenario.drawSeed);
    events->setRandomDraws (&eventDraws);
    reference->setRandomDraws (&referenceDraws);

    for (size_t b = 0; b < scenario.blocks.size(); ++b)
    {
        const auto& block = scenario.blocks[b];

        // Both are reset before the block, so a reset never puts them out of step.
        if (block.resetFirst)
        {
            events->reset();
            reference->reset();
        }

        // Each sequencer works on its own copy of the incoming messages, because process reads its
        // keys from the buffer and leaves its output in it.
        auto eventOutput = block.incoming;
        auto referenceOutput = block.incoming;
        events->process (eventOutput, block.numSamples, block.samplesPerBeat, block.layers);
        reference->process (referenceOutput, block.numSamples, block.samplesPerBeat, block.layers);

        const auto difference = compareAfterBlock (*events, *reference, eventOutput, referenceOutput,
                                                   eventDraws, referenceDraws);

        // Breaking here leaves the counts covering only the blocks before the failing one.
        if (! difference.empty())
        {
            result.firstDifference = "block " + std::to_string (b) + " of " + std::to_string (block.numSamples)
                                   + " samples: " + difference;
            break;
        }

        // The reference's buffer holds only the note messages it wrote (0x90 or 0x80 status), so a
        // high nibble of 0x90 counts as a note-on and anything else as a note-off.
        for (const auto message : referenceOutput)
            ++((message.data[0] & 0xf0) == 0x90 ? result.numNoteOns : result.numNoteOffs);

        // The draw count is a running total, so it is overwritten rather than added to.
        result.numDraws = referenceDraws.getNumDraws();
    }

    return result;
}
