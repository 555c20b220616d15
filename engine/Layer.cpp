/*
 * Puts a layer back to its starting values: every step value-initialised, active and unmuted,
 * sixteen steps, gate 0.6, and every parameter lock released.
 */
#include "Layer.h"

void Layer::reset() noexcept
{
    steps.fill (Step{});

    isActive = true;
    isMuted = false;
    isSoloed = false;
    numSteps = 16;
    swing = 0.0f;
    gateLength = 0.6f;
    scaleType = 1;
    rootNote = 0;
    transpose = 0;
    rateIndex = 2;
    direction = 0;
    octaveRange = 1;

    rateLocked = false;
    scaleLocked = false;
    rootLocked = false;
    transLocked = false;
    stepsLocked = false;
    dirLocked = false;
    octLocked = false;
    gateLocked = false;
    swingLocked = false;
}
