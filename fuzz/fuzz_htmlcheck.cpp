// Feeds arbitrary bytes, decoded as UTF-8 text, to the whole HTML check. It must finish and never
// touch memory it does not own.
#include "core/check/HtmlCheck.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  const tessaro::HtmlCheckResult result = tessaro::RunHtmlCheck(text);
  (void)tessaro::FormatHtmlCheckReport(
      result.report, [](int row) { return QString::number(row); }, 0);
  (void)tessaro::CleanupMarkup(text);
  return 0;
}
