#pragma once

#include <cstddef>
#include <string>

#include "result/status.h"
#include "setup/match_setup.h"

// The last setup started from the setup page, kept in "setup.ini" in the game's
// configuration folder: a [setup] section of plain "key = value" lines. The game owns the
// keys it writes there; every other line (comments, other sections, unknown keys) is kept
// byte for byte. A value that does not read as its key's kind keeps that key's default.
class SetupFile {
public:
    static constexpr std::size_t MOST_BYTES = std::size_t{16} * 1024;

    // "setup.ini" in the game's configuration folder; empty where there is none.
    static std::string defaultPath();

    // The setup `text` holds over `defaults`.
    static MatchSetup parse(const std::string& text, const MatchSetup& defaults = MatchSetup());
    // `text` with the game's keys set to `setup`: each rewritten where it stands, a missing
    // one added after the last line of the [setup] section, which is added at the end when
    // there is none.
    static std::string withSetup(const std::string& text, const MatchSetup& setup);

    // The setup kept at `path` over the defaults; the defaults alone when there is no
    // regular file of at most MOST_BYTES there.
    static MatchSetup load(const std::string& path);
    // Writes it all or nothing, its folder made when missing.
    static Status save(const std::string& path, const MatchSetup& setup);
};
