/*
 * Registers one empty Playback test, which always passes.
 */
#include <gtest/gtest.h>
TEST(Playback, Placeholder){}
