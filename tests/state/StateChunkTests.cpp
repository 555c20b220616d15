/*
 * Exercises the state chunk that getStateInformation hands the host and setStateInformation reads
 * back: "VC2!", a four-byte little-endian length, the state text and a zero byte. getChunk and
 * setChunk go through the processor's host calls, while wrap and stateText build chunks by hand.
 * The tests pin down the exact bytes of a new processor, how floats are written and read, and that
 * a restore reaches layers, editor size and playback. A table of damaged or unusual chunks then
 * runs, each against a fresh processor holding makeStartingLayers and an 800 by 500 editor, to
 * show which parts the reader takes and which it leaves.
 */
#include "StateTestSupport.h"

#include "engine/KestrelAudioProcessor.h"
#include "engine/StateText.h"
#include "engine/StateXml.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

namespace
{
    std::string toString (const juce::MemoryBlock& block)
    {
        // Copies by size, so zero bytes in the block, such as the chunk's trailing one, stay in
        // the string.
        return { static_cast<const char*> (block.getData()), block.getSize() };
    }

    std::string getChunk (KestrelAudioProcessor& processor)
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return toString (block);
    }

    void setChunk (KestrelAudioProcessor& processor, const std::string& chunk)
    {
        processor.setStateInformation (chunk.data(), (int) chunk.size());
    }

    std::string littleEndianWord (uint32_t value)
    {
        // Lowest byte first: 6125 (0x17ED) gives ED 17 00 00.
        return { (char) (value & 0xff), (char) ((value >> 8) & 0xff),
                 (char) ((value >> 16) & 0xff), (char) ((value >> 24) & 0xff) };
    }

    /** The host's chunk for a text: "VC2!", the length word, the text, a zero byte. */
    std::string wrap (const std::string& text)
    {
        return "VC2!" + littleEndianWord ((uint32_t) text.size()) + text + std::string (1, '\0');
    }

    // Takes the length word apart from the text, so cases can state one the text does not have.
    std::string wrapWithLength (const std::string& text, uint32_t length)
    {
        return "VC2!" + littleEndianWord (length) + text + std::string (1, '\0');
    }

    // The trailing blank is what the compact state text puts between the declaration and the root
    // tag.
    const std::string declaration = R"(<?xml version="1.0" encoding="UTF-8"?> )";

    /** The text up to its last tag, the root's end tag of a state. */
    std::string withoutLastTag (const std::string& text)
    {
        // Cuts at the last '<', dropping "</Corvel_Multi>" so the text can end in something else.
        return text.substr (0, text.rfind ('<'));
    }

    // The default root attributes give 900 by 700, the size most reader cases expect after a read.
    std::string stateText (const std::string& body,
                           const std::string& rootAttributes = R"( uiWidth="900" uiHeight="700")",
                           const std::string& tag = "Corvel_Multi")
    {
        return declaration + "<" + tag + rootAttributes + ">" + body + "</" + tag + ">";
    }

    std::string repeat (const std::string& text, int times)
    {
        std::string result;

        for (int i = 0; i < times; ++i)
            result += text;

        return result;
    }
}

//==============================================================================
TEST (StateChunk, NewProcessorChunkIsExactlyTheDocumentedBytes)
{
    // A new processor's editor is 1150 by 650.
    std::string text = declaration + R"(<Corvel_Multi uiWidth="1150" uiHeight="650">)";

    for (int id = 0; id < 3; ++id)
    {
        text += R"(<Layer id=")" + std::to_string (id) + R"(" isActive=")" + (id == 0 ? "1" : "0")
              + R"(" isMuted="0" isSoloed="0" numSteps="16" swing="0.0" gateLength="0.6000000238418579")"
                R"( scaleType="1" rootNote="0" transpose="0" rateIndex="2" direction="0" octaveRange="1")"
                R"( rateLocked="0" scaleLocked="0" rootLocked="0" transLocked="0" stepsLocked="0")"
                R"( dirLocked="0" octLocked="0" gateLocked="0" swingLocked="0"><Steps>)";

        for (int idx = 0; idx < 32; ++idx)
            text += R"(<Step idx=")" + std::to_string (idx) + R"(" act="0" n="0" v="0.800000011920929"/>)";

        text += "</Steps></Layer>";
    }

    text += "</Corvel_Multi>";

    ASSERT_EQ (text.size(), 6125u);

    KestrelAudioProcessor processor;
    const auto chunk = getChunk (processor);

    // 4 magic bytes, 4 length bytes, 6125 bytes of text and the zero byte make 6134.
    EXPECT_EQ (chunk.size(), 6134u);
    EXPECT_EQ (chunk.substr (0, 8), std::string ("VC2!\xED\x17\x00\x00", 8));
    // Skips the 8 header bytes and leaves off the last one, the zero.
    EXPECT_EQ (chunk.substr (8, chunk.size() - 9), text);
    EXPECT_EQ (chunk.back(), '\0');
}

TEST (StateChunk, FloatsAreWrittenAsTheFrameworksDoubleTextAndReadBackExactly)
{
    // Each float is written as the text of its value widened to double, so 0.6f shows as
    // 0.6000000238418579, not 0.6; whole values keep ".0" and large or tiny ones use an exponent.
    const struct { float value; const char* text; } cases[] =
    {
        { 0.6f,          "0.6000000238418579" },
        { 0.8f,          "0.800000011920929" },
        { 0.0f,          "0.0" },
        { -0.0f,         "-0.0" },
        { 0.25f,         "0.25" },
        { 1.0f,          "1.0" },
        { 16.0f,         "16.0" },
        { -2.0f,         "-2.0" },
        { 0.1f,          "0.1000000014901161" },
        { -0.3f,         "-0.300000011920929" },
        { 0.05f,         "0.05000000074505806" },
        { 0.0001f,       "0.00009999999747378752" },
        { 0.00001f,      "9.999999747378752e-6" },
        { 0.000001f,     "9.999999974752427e-7" },
        { 123456.7f,     "123456.703125" },
        { 1.0e6f,        "1.0e6" },
        { 3.0e38f,       "3.000000005497756e38" },
        { std::numeric_limits<float>::denorm_min(), "1.401298464324817e-45" },
        // Values a file may bring in: written as the words the reader knows.
        { std::numeric_limits<float>::infinity(),   "inf" },
        { -std::numeric_limits<float>::infinity(),  "-inf" },
        { std::numeric_limits<float>::quiet_NaN(),  "nan" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);

        LayerArray layers;
        layers[1].swing = c.value;
        layers[2].steps[31].v = c.value;

        const auto xml = createStateXml (layers);
        // The root's second child is layer 1; in layer 2 the first child is Steps, and the 32nd
        // cell is index 31.
        auto* layerB = xml->getChildElement (1);
        auto* lastStepOfC = xml->getChildElement (2)->getChildElement (0)->getChildElement (31);

        EXPECT_EQ (layerB->getStringAttribute ("swing"), c.text);
        EXPECT_EQ (lastStepOfC->getStringAttribute ("v"), c.text);

        LayerArray readBack;
        loadStateFromXml (readBack, *juce::parseXML (xml->toString()));
        // isSameFloat rather than ==, since NaN never compares equal to itself.
        EXPECT_TRUE (isSameFloat (readBack[1].swing, c.value));
        EXPECT_TRUE (isSameFloat (readBack[2].steps[31].v, c.value));
    }
}

TEST (StateChunk, RestoreBringsBackEverySettingEveryCellAndTheEditorSize)
{
    KestrelAudioProcessor source;
    source.uiWidth = 1234;
    source.uiHeight = 777;

    source.layers.edit ([] (LayerArray& l) { l = makeDistinctLayers(); });

    KestrelAudioProcessor restored;
    // The chunk goes from one processor's host call straight into another's, as a host would save
    // and restore.
    setChunk (restored, getChunk (source));

    EXPECT_TRUE (layersMatch (makeDistinctLayers(), restored.layers.getLayers()));
    EXPECT_EQ (restored.uiWidth.load(), 1234);
    EXPECT_EQ (restored.uiHeight.load(), 777);
}

TEST (StateChunk, RestoreReachesPlaybackWhole)
{
    KestrelAudioProcessor processor;
    // Both the rate details and prepareToPlay get 48 kHz and 256 samples, as a host gives before
    // playback.
    processor.setRateAndBufferSizeDetails (48000.0, 256);
    processor.prepareToPlay (48000.0, 256);

    // Layer A: cell 0 on, 7 semitones up ("Minor" keeps 7), full velocity.
    setChunk (processor, wrap (stateText (R"(<Layer id="0"><Steps><Step idx="0" act="1" n="7" v="1"/></Steps></Layer>)")));

    juce::AudioBuffer<float> audio (2, 256);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    processor.processBlock (audio, midi);

    ASSERT_FALSE (midi.isEmpty());
    const auto first = (*midi.begin()).getMessage();
    EXPECT_TRUE (first.isNoteOn());
    // Key 60 with cell 0 at 7 semitones comes out as 67, and v="1" as velocity 127 whatever the
    // 100 of the input.
    EXPECT_EQ (first.getNoteNumber(), 67);
    EXPECT_EQ (first.getVelocity(), 127);
}

//==============================================================================
namespace
{
    struct ReaderCase
    {
        const char* what;
        std::string chunk;                              // the bytes the host hands over
        std::function<void (LayerArray&)> change;       // applied to the layers before
        int width, height;                              // the editor size afterwards
    };

    // The state every case starts from: nothing at its defaults, so that any change shows.
    LayerArray makeStartingLayers()
    {
        // Every field set here differs from its default, so a reset or a read shows in the
        // comparison.
        LayerArray layers;

        for (auto& l : layers)
        {
            l.isMuted = true;
            l.numSteps = 7;
            l.swing = 0.2f;
            l.rateIndex = 4;
            l.scaleLocked = true;

            for (int s = 0; s < 32; ++s)
                l.steps[(size_t) s] = { s + 1, 0.5f, true };
        }

        return layers;
    }

    constexpr int startWidth = 800, startHeight = 500;

    // Stands for what a Layer element does to its layer: settings it does not give fall back to
    // defaults, while cells no Step names keep their values.
    void resetSettings (Layer& layer)
    {
        const auto cells = layer.steps;
        layer.reset();
        layer.steps = cells;
    }

    void unchanged (LayerArray&) {}

    const std::string layerB12 = R"(<Layer id="1" numSteps="12"><Steps><Step idx="3" act="1" n="-5" v="0.25"/></Steps></Layer>)";

    void layerB12Read (LayerArray& l)
    {
        resetSettings (l[1]);
        l[1].numSteps = 12;
        l[1].steps[3] = { -5, 0.25f, true };
    }

    // Each case's change turns makeStartingLayers into the layers expected after the read. An
    // empty id or "x2" reads as layer 0 and "1.9" as layer 1, while ids 3 and -1, a missing id and
    // a lower-case layer tag are skipped.
    std::vector<ReaderCase> makeReaderCases()
    {
        const auto good = stateText (layerB12);
        // Five bytes past the start of v=" lands on the "2" of 0.25, so the text cut there ends in
        // the unclosed value "0.
        const auto cutInsideValue = good.find (R"(v="0.25")") + 5;
        // The limit case adds one '<' for "<!--" and enough more to make exactly maxStateTextMarks
        // in all, which still reads.
        const auto marksOfGood = (int) std::count (good.begin(), good.end(), '<');
        const auto stepsOfA = [] (const std::string& steps)
        {
            return stateText (R"(<Layer id="0"><Steps>)" + steps + "</Steps></Layer>");
        };
        const auto layerAWith = [] (const std::string& attributes)
        {
            return stateText (R"(<Layer id="0" )" + attributes + "/>");
        };

        // The length word is checked: 0, 0x80000000 and 0xffffffff change nothing, while
        // 0x7fffffff, longer than the data, still reads up to the data's end or the zero byte. The
        // editor size comes from the root's attributes even when the root tag is not Corvel_Multi,
        // though then no layer is read; 99 by -5 and texts that are not numbers give 1150 by 650,
        // while 100 by 5000 is kept.
        return {
            { "a complete chunk", wrap (good), layerB12Read, 900, 700 },
            { "no bytes", std::string(), unchanged, startWidth, startHeight },
            { "8 bytes", wrap ("").substr (0, 8), unchanged, startWidth, startHeight },
            { "wrong magic", "VC3!" + wrap (good).substr (4), unchanged, startWidth, startHeight },
            { "length 0", wrapWithLength (good, 0), unchanged, startWidth, startHeight },
            { "length 0x80000000", wrapWithLength (good, 0x80000000u), unchanged, startWidth, startHeight },
            { "length 0xffffffff", wrapWithLength (good, 0xffffffffu), unchanged, startWidth, startHeight },
            { "length beyond the data", wrapWithLength (good, 0x7fffffffu), layerB12Read, 900, 700 },
            { "length beyond the data, no zero byte", wrapWithLength (good, 0x7fffffffu).substr (0, good.size() + 8), layerB12Read, 900, 700 },
            { "length short of the text", wrapWithLength (good, (uint32_t) cutInsideValue), unchanged, startWidth, startHeight },
            { "a zero byte ends the text", wrapWithLength (good + std::string (1, '\0') + "<junk", (uint32_t) good.size() + 6), layerB12Read, 900, 700 },
            { "no XML declaration", wrap (good.substr (declaration.size())), layerB12Read, 900, 700 },
            { "text that does not parse", wrap (good.substr (0, cutInsideValue)), unchanged, startWidth, startHeight },
            { "root tag in other letter case", wrap (stateText (layerB12, R"( uiWidth="900" uiHeight="700")", "corvel_multi")), unchanged, 900, 700 },
            { "another root", wrap (stateText (layerB12, R"( uiWidth="901" uiHeight="701")", "Other")), unchanged, 901, 701 },
            { "no editor size", wrap (stateText (layerB12, "")), layerB12Read, startWidth, startHeight },
            { "width 99, height -5", wrap (stateText (layerB12, R"( uiWidth="99" uiHeight="-5")")), layerB12Read, 1150, 650 },
            { "width 100, height 5000", wrap (stateText (layerB12, R"( uiWidth="100" uiHeight="5000")")), layerB12Read, 100, 5000 },
            { "sizes that are not numbers", wrap (stateText ("", R"( uiWidth="wide" uiHeight="")")), unchanged, 1150, 650 },
            { "size attribute names are exact", wrap (stateText ("", R"( UIWIDTH="900" uiheight="700")")), unchanged, startWidth, startHeight },

            { "Layer with only id 2", wrap (stateText (R"(<Layer id="2"/>)")),
              [] (LayerArray& l) { resetSettings (l[2]); }, 900, 700 },
            { "two Layers with id 0", wrap (stateText (
                  R"(<Layer id="0" numSteps="5"><Steps><Step idx="0" act="1" n="1"/><Step idx="1" act="1" n="2"/></Steps></Layer>)"
                  R"(<Layer id="0" swing="0.5"><Steps><Step idx="1" n="3"/></Steps></Layer>)")),
              [] (LayerArray& l)
              {
                  // The second Layer with id 0 resets the settings again, so numSteps 5 from the
                  // first is lost and only swing 0.5 stands; cell 0 keeps the first one's values,
                  // while cell 1 takes the second Step, its missing act and v read as off and 0.8.
                  resetSettings (l[0]);
                  l[0].swing = 0.5f;
                  l[0].steps[0] = { 1, 0.8f, true };
                  l[0].steps[1] = { 3, 0.8f, false };
              }, 900, 700 },
            { "ids 3 and -1, a Layer without id, a lower-case layer", wrap (stateText (
                  R"(<Layer id="3" numSteps="1"/><Layer id="-1" numSteps="1"/><Layer numSteps="1"/><layer id="0" numSteps="1"/>)")),
              unchanged, 900, 700 },
            { "empty id", wrap (stateText (R"(<Layer id="" numSteps="3"/>)")),
              [] (LayerArray& l) { resetSettings (l[0]); l[0].numSteps = 3; }, 900, 700 },
            { "id starting with a letter", wrap (stateText (R"(<Layer id="x2" numSteps="4"/>)")),
              [] (LayerArray& l) { resetSettings (l[0]); l[0].numSteps = 4; }, 900, 700 },
            { "id 1.9", wrap (stateText (R"(<Layer id="1.9" numSteps="5"/>)")),
              [] (LayerArray& l) { resetSettings (l[1]); l[1].numSteps = 5; }, 900, 700 },
            { "other root children are skipped", wrap (stateText (R"(text<Other id="0"/><!-- c --><Layer id="1" numSteps="6"/>)")),
              [] (LayerArray& l) { resetSettings (l[1]); l[1].numSteps = 6; }, 900, 700 },

            { "STEPS in capitals", wrap (stateText (R"(<Layer id="0"><STEPS><Step idx="2" act="0" n="9"/></STEPS></Layer>)")),
              [] (LayerArray& l) { resetSettings (l[0]); l[0].steps[2] = { 9, 0.8f, false }; }, 900, 700 },
            { "a second Steps is not read", wrap (stateText (
                  R"(<Layer id="0"><Steps><Step idx="2" n="9"/></Steps><Steps><Step idx="3" n="99"/></Steps></Layer>)")),
              [] (LayerArray& l) { resetSettings (l[0]); l[0].steps[2] = { 9, 0.8f, false }; }, 900, 700 },
            { "any child of Steps with idx; idx 32, -1 or none skipped",
              wrap (stepsOfA (R"(<Note idx="4" n="7"/><Step idx="32" n="1"/><Step idx="-1" n="1"/><Step n="1"/>)")),
              [] (LayerArray& l) { resetSettings (l[0]); l[0].steps[4] = { 7, 0.8f, false }; }, 900, 700 },
            { "act texts", wrap (stepsOfA (
                  R"(<Step idx="0" act="true"/><Step idx="1" act="T"/><Step idx="2" act="yes"/><Step idx="3" act=" 1"/>)"
                  R"(<Step idx="4" act="0"/><Step idx="5" act="false"/><Step idx="6" act="2"/><Step idx="7" act=""/>)")),
              [] (LayerArray& l)
              {
                  // Only "true", "T", "yes" and " 1" turn a cell on; "0", "false", "2" and an
                  // empty text leave it off, and with no n or v each cell reads note 0 and
                  // velocity 0.8.
                  resetSettings (l[0]);

                  for (int s = 0; s < 8; ++s)
                      l[0].steps[(size_t) s] = { 0, 0.8f, s < 4 };
              }, 900, 700 },
            { "v texts", wrap (stepsOfA (
                  R"(<Step idx="0" v="x1"/><Step idx="1"/><Step idx="2" v=" -0.5"/><Step idx="3" v="1e99999999999"/>)"
                  R"(<Step idx="4" v="-1e-0000000000099999999999"/><Step idx="5" v="NaN"/><Step idx="6" v="-inf"/><Step idx="7" v="1e40"/>)")),
              [] (LayerArray& l)
              {
                  // "x1" reads as 0, a missing v as 0.8 and " -0.5" as -0.5; 1e99999999999 and
                  // 1e40, too large for a float, give infinity, the tiny negative gives -0.0, and
                  // NaN and -inf are taken as written.
                  resetSettings (l[0]);
                  const auto inf = std::numeric_limits<float>::infinity();
                  const float values[] = { 0.0f, 0.8f, -0.5f, inf, -0.0f, std::numeric_limits<float>::quiet_NaN(), -inf, inf };

                  for (int s = 0; s < 8; ++s)
                      l[0].steps[(size_t) s] = { 0, values[s], false };
              }, 900, 700 },
            { "numSteps 12.7", wrap (layerAWith (R"(numSteps="12.7")")),
              [] (LayerArray& l) { resetSettings (l[0]); l[0].numSteps = 12; }, 900, 700 },
            { "numSteps 1000 is stored as read", wrap (layerAWith (R"(numSteps="1000")")),
              [] (LayerArray& l) { resetSettings (l[0]); l[0].numSteps = 1000; }, 900, 700 },
            { "the smallest int", wrap (layerAWith (R"(numSteps="-2147483648")")),
              [] (LayerArray& l) { resetSettings (l[0]); l[0].numSteps = std::numeric_limits<int>::min(); }, 900, 700 },

            { "a document type is refused", wrap (declaration + "<!DOCTYPE Corvel_Multi>" + good.substr (declaration.size())),
              unchanged, startWidth, startHeight },
            { "a processing instruction after the declaration is refused", wrap (stateText (R"(<Layer id="1"><?x?>text</Layer>)")),
              unchanged, startWidth, startHeight },
            { "element marks up to the limit are read", wrap (stateText (layerB12 + "<!--" + repeat ("<", maxStateTextMarks - marksOfGood - 1) + "-->")),
              layerB12Read, 900, 700 },
            { "more element marks than any state is refused", wrap (stateText (layerB12 + "<!--" + repeat ("<", 5000) + "-->")),
              unchanged, startWidth, startHeight },
            { "deep nesting is refused, not recursed into", wrap (stateText (layerB12 + repeat ("<a>", 1000000))),
              unchanged, startWidth, startHeight },
            { "a hexadecimal character reference running into the end is refused",
              wrap (withoutLastTag (stateText (R"(<Layer id="1" numSteps="12"/>)")) + "&#xAc"),
              unchanged, startWidth, startHeight },
            { "bytes outside whole UTF-8 sequences", wrap (stateText (
                  "<Layer id=\"1\" name=\"caf\xE9\" numSteps=\"12\"><Steps><Step idx=\"3\" act=\"1\" n=\"-5\" v=\"0.25\"/></Steps></Layer>") + "\xF0"),
              layerB12Read, 900, 700 },
        };
    }
}

// Each case gets a fresh processor in the same starting state, and its expected layers are the
// starting ones with the case's change applied, so "unchanged" means the read altered nothing.
TEST (StateChunk, ReaderTakesWhatItRecognisesAndLeavesTheRest)
{
    for (const auto& c : makeReaderCases())
    {
        SCOPED_TRACE (c.what);

        KestrelAudioProcessor processor;
        processor.uiWidth = startWidth;
        processor.uiHeight = startHeight;
        processor.layers.edit ([] (LayerArray& l) { l = makeStartingLayers(); });

        setChunk (processor, c.chunk);

        auto expected = makeStartingLayers();
        c.change (expected);

        EXPECT_TRUE (layersMatch (expected, processor.layers.getLayers()));
        EXPECT_EQ (processor.uiWidth.load(), c.width);
        EXPECT_EQ (processor.uiHeight.load(), c.height);
    }
}
