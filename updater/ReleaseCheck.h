#pragma once
// Where the helper finds its release feed and how it fetches it.
#include <QString>
#include <optional>

namespace tessaro::updater {

// "feed=..." from "tessaro-update.conf" beside the helper, else from the one in the editor's data
// folder; empty when neither names an address.
QString ConfiguredFeedAddress();

// The feed's text: a local path or file: address is read directly, http and https addresses are
// downloaded (at most timeoutMs). Nothing on any failure; `error` then says why.
std::optional<QString> FetchFeed(const QString& address, int timeoutMs, QString* error);

} // namespace tessaro::updater
