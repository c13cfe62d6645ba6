/*
 * Compares the text made from an online setup with the words expected for several mixes of game,
 * rules and format.
 */
#include "online/online_label.h"

#include <gtest/gtest.h>

// What the joiner reads of the host's setup before the first dart.
TEST(OnlineLabel, saysTheGameItsRulesAndTheFormatOfTheMatch)
{
    const struct {
        GameKind game;
        X01Rules rules;
        int legs;
        // With 0 sets the legs alone decide, and a single leg adds no format to the text.
        int sets;
        const char* text;
    } cases[] = {
        {GameKind::X01, {301, false, false}, 1, 0, "X01 301"},
        {GameKind::X01, {501, false, true}, 3, 0, "X01 501 double out, first to 3 legs"},
        {GameKind::X01, {701, true, false}, 1, 0, "X01 701 double in"},
        {GameKind::X01, {901, true, true}, 3, 2, "X01 901 double in/out, first to 2 sets of 3 legs"},
        {GameKind::Cricket, {501, false, true}, 2, 0, "Cricket, first to 2 legs"},
    };
    for (const auto& c : cases) {
        OnlineSetup setup;
        setup.game = c.game;
        // The Cricket row also has 501 and double out, and neither may reach the text.
        setup.rules = c.rules;
        setup.format.legs = c.legs;
        setup.format.sets = c.sets;
        EXPECT_EQ(c.text, OnlineLabel::setupText(setup));
    }
}
