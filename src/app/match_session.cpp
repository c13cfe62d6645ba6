#include "app/match_session.h"

#include <optional>
#include <string>

#include "app/game.h"
#include "history/history_name.h"
#include "strategy/target.h"

MatchSession::MatchSession(Game& game, const Options& options, std::FILE* messages,
                           std::shared_ptr<OnlineSession> online)
    : historyFile(options.historyFile.empty() ? historyPath() : options.historyFile),
      cricket(game, options),
      solo(game, options),
      computer(game, options, cricket.referee()),
      scoring(game, options, historyFile, messages),
      online(std::move(online))
{
    if (this->online)
        onlinePlay = std::make_unique<OnlinePlay>(game, this->online.get());
    // The options' parse and the setup page have refused a target the game cannot aim at.
    const std::optional<Target> target = Target::parse(options.practiceTarget);
    if (options.practiceTarget.empty() || !target || !game.sceneMade())
        return;
    practicePlay = std::make_unique<PracticePlay>(game, *target);
    // Read while the recorder may still be opening the history: a file being made reads
    // as empty, and its schema is made in one transaction, so there is nothing to wait for.
    if (!options.history)
        return;
    if (const Status added = practicePlay->addHistory(historyFile, options.playerNames[0]);
        !added.ok())
        std::fprintf(messages, "tarvelin: the history's practice darts are left out: %s\n",
                     added.error().c_str());
}
