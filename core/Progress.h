#pragma once
// How a long routine tells how far it is and learns that it is to stop.
#include <QtGlobal>

#include <functional>
#include <utility>

namespace tessaro {

// Called now and then with the part of the work done so far (done of total, in the routine's own
// unit). Returning false stops the routine: it then gives no result and leaves everything it was
// given as it was. An empty callback lets the routine run to its end.
using ProgressCallback = std::function<bool(qint64 done, qint64 total)>;

// Reports to a callback that may be empty; remembers a stop so that every later report says stop.
class ProgressReporter {
public:
  explicit ProgressReporter(ProgressCallback callback, qint64 total)
      : callback_(std::move(callback)), total_(total) {}
  // false once the callback has asked to stop.
  bool report(qint64 done) {
    if (stopped_) return false;
    if (callback_ && !callback_(qMin(done, total_), total_)) stopped_ = true;
    return !stopped_;
  }

private:
  ProgressCallback callback_;
  qint64 total_;
  bool stopped_ = false;
};

} // namespace tessaro
