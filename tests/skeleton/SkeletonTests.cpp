/*
 * Builds the processor alone and checks the name it reports.
 */
#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

TEST (Skeleton, ProcessorConstructs)
{
    MorvReverbAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Tessary");
}
