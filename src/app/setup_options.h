#pragma once

#include "app/options.h"
#include "setup/match_setup.h"

// The setup page and the command line, each in the other's terms.

// `base` (what the command line asked for beyond a match: the history, a preferred
// double) playing the page's setup.
Options optionsOfSetup(const Options& base, const MatchSetup& setup);

// The kept setup with what the command line asked for this run laid over it, so that the
// page opens on the match the options describe.
MatchSetup setupPresetBy(const MatchSetup& kept, const Options& options);
