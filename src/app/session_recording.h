#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/options.h"
#include "replay/recording.h"

// `--record` and `--replay`: what a recording keeps of a run, and playing one back.

// The command line a recording keeps: the arguments after the program's name without
// --record and its file, and without the launcher's --play-in (a replay plays where it
// is started).
std::vector<std::string> recordedArguments(const std::vector<std::string>& arguments);

// The head of this run's recording, once the settings are read: the seed the options give,
// the settings the game plays by, the command line and the setup the page opens on.
Recording recordingHead(const Options& options, const Settings& played,
                        const std::vector<std::string>& arguments, const std::string& setupText);

// The options a recording's command line gives, with its seed and with the replay's own
// history (replayHistoryPath()) for its rows; refused when they do not start a session that
// can be played back.
Result<Options> optionsOfRecording(const Recording& recording);

// Plays options.replayFile back, in the window or headless; the process's exit status.
int replayRecording(const Options& options);
