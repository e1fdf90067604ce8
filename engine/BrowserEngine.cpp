#include "engine/BrowserEngine.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tessaro {

namespace {

std::optional<bool> AskDocument(BrowserEngine& engine, const char* query, const QString& identifier) {
  const QString argument =
      QString::fromUtf8(QJsonDocument(QJsonArray{identifier}).toJson(QJsonDocument::Compact));
  const auto result = engine.Eval(QStringLiteral("document.%1(...%2)").arg(QLatin1String(query), argument));
  if (!result) return std::nullopt;
  if (*result == QLatin1String("true")) return true;
  if (*result == QLatin1String("false")) return false;
  return std::nullopt;
}

} // namespace

std::optional<bool> BrowserEngine::QueryCommandState(const QString& identifier) {
  return AskDocument(*this, "queryCommandState", identifier);
}

std::optional<bool> BrowserEngine::QueryCommandEnabled(const QString& identifier) {
  return AskDocument(*this, "queryCommandEnabled", identifier);
}

} // namespace tessaro
