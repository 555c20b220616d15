#include "PlayState.h"

#include "Direction.h"
#include "Layer.h"
#include "RandomDraws.h"

#include <juce_core/juce_core.h>

void PlayState::restart (const Layer& layer) noexcept
{
    currentStep = layer.direction == Direction::backward ? layer.getPlayableSteps() - 1 : 0;
    octaveIndex = 0;
    sampleCounter = 0;
    pingPongForward = true;
}

void PlayState::moveIntoPattern (const Layer& layer) noexcept
{
    if (currentStep < 0 || currentStep >= layer.getPlayableSteps())
        currentStep = 0;
}

void PlayState::advanceOctave (int octaveRange) noexcept
{
    if (++octaveIndex >= octaveRange)
        octaveIndex = 0;
}

namespace
{
    // The step first, then the octave, from one generator: the order and number of
    // draws are part of what a Random layer plays.
    template <typename Generator>
    void moveRandomly (PlayState& state, int numSteps, int octaveRange, Generator& generator) noexcept
    {
        state.currentStep = numSteps > 0 ? generator.nextInt (numSteps) : 0;
        state.octaveIndex = octaveRange >= 2 ? generator.nextInt (octaveRange) : 0;
    }
}

void PlayState::advance (const Layer& layer, RandomDraws* draws) noexcept
{
    // Both are read now, so an edit made while a layer plays takes effect at its next move.
    const auto numSteps = layer.getPlayableSteps();
    const auto octaveRange = layer.octaveRange;

    switch (layer.direction)
    {
        case Direction::forward:
            if (++currentStep >= numSteps)
            {
                currentStep = 0;
                advanceOctave (octaveRange);
            }
            break;

        case Direction::backward:
            if (--currentStep < 0)
            {
                currentStep = numSteps - 1;
                advanceOctave (octaveRange);
            }
            break;

        case Direction::pingPong:
            if (pingPongForward)
            {
                if (++currentStep >= numSteps)
                {
                    currentStep = juce::jmax (0, numSteps - 2);
                    pingPongForward = false;
                }
            }
            else if (--currentStep < 0)
            {
                currentStep = numSteps <= 1 ? 0 : 1;
                pingPongForward = true;
                advanceOctave (octaveRange);
            }
            break;

        case Direction::randomStep:
            if (draws != nullptr)
            {
                moveRandomly (*this, numSteps, octaveRange, *draws);
            }
            else
            {
                // A fresh, self-seeded generator per move: nothing random is kept between
                // calls. It neither allocates nor locks, so this is safe on the audio thread.
                juce::Random random;
                moveRandomly (*this, numSteps, octaveRange, random);
            }
            break;

        default:
            break;
    }
}
