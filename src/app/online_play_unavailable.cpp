// The online side of a build without the network library: the options are known, and say
// plainly that this build cannot play online.
#include "app/online_play.h"

struct OnlinePlay::Parts {};

std::shared_ptr<OnlineSession>
OnlinePlay::connect(Options& options, std::string& error,
                    const std::function<void(const std::string&)>& show,
                    const std::function<bool()>& stop)
{
    (void)show, (void)stop;
    error =
        options.online == Options::Online::None ? "" : "this build of tarvelin has no online play";
    return nullptr;
}

void OnlinePlay::showWaiting(const std::string& text)
{
    (void)text;
}

OnlinePlay::OnlinePlay(Game& game, OnlineSession* session)
{
    (void)game, (void)session;
}

OnlinePlay::~OnlinePlay() = default;
