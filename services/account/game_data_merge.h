#pragma once
// The game record when the server's and the local one both changed (a skin granted on the
// server and one bought here, or local changes made on a store that never held the server's
// record): the server's record with the local changes laid over it, so neither side's owned
// skins are lost. And the test of whether the server's record is a sent one with skins
// granted since.
#include <string>

namespace Orvia::SDK {

// Game data texts in their JSON form. A skin is owned when either side owns it, its watched
// advertisements are the larger count, and a skin only one side knows is kept (the local
// ones after the server's). The equipped skin and the last score are the local ones where
// they differ from `base` (the record the local one started from; an empty text stands for
// the default record), else the server's. An empty server text gives the local one; when
// either text cannot be read as a record, the local text is kept.
std::string MergeGameDataOverServer(const std::string& server, const std::string& local,
                                    const std::string& base);

// True when `server` is `sent` with one or more skins owned that `sent` does not own (listed
// there, or added after its list), and nothing else changed. Texts that cannot be read as
// records are not.
bool SkinsGrantedOver(const std::string& server, const std::string& sent);

}  // namespace Orvia::SDK
