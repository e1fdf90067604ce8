#pragma once
// Records every progress report of one run (done, total) and can answer "stop" at a chosen one.
#include "core/Progress.h"

#include <QList>
#include <utility>

namespace tessaro::test {

struct Reports {
  QList<std::pair<qint64, qint64>> seen;
  qint64 stopAt = -1; // the report (1-based) that answers stop; -1: never
  ProgressCallback callback() {
    return [this](qint64 done, qint64 total) {
      seen.append({done, total});
      return seen.size() != stopAt;
    };
  }
};

} // namespace tessaro::test
