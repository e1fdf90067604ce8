/*
 * Default implementations of the two command queries: each sends the identifier through Call and
 * gives a value only when the reply is Ok and holds a boolean, otherwise none.
 */
#include "engine/BrowserEngine.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tessaro {

std::optional<bool> BrowserEngine::QueryCommandState(const QString& identifier) {
  const BridgeReply reply = Call(QStringLiteral("queryCommandState"), {identifier});
  return reply.ok() && reply.value.isBool() ? std::optional<bool>(reply.value.toBool()) : std::nullopt;
}

std::optional<bool> BrowserEngine::QueryCommandEnabled(const QString& identifier) {
  const BridgeReply reply = Call(QStringLiteral("queryCommandEnabled"), {identifier});
  return reply.ok() && reply.value.isBool() ? std::optional<bool>(reply.value.toBool()) : std::nullopt;
}

} // namespace tessaro
