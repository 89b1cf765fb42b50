#pragma once
// The game record after a login that found local changes made on a store that never held
// the server's record (a first start without a connection against an account that already
// exists): the server's record with the local changes laid over it, so neither side's owned
// skins are lost.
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

}  // namespace Orvia::SDK
