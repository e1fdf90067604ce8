#pragma once
// "Check HTML": the repair and tidy pipeline run over the whole source text, as pure functions.
// Positions are 1-based character positions; every search folds ASCII letters only.
#include "core/Progress.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tessaro {

// One line the tag-balance check adds to the report.
struct BalanceLine {
  enum class Kind {
    MissingClosingTag, // rows 13 and 12: an opening tag without its closing tag
    MissingCount,      // row 14: how many closing tags are missing
    RedundantClosing,  // rows 16 and 17: closing tags nobody opened, blanked out
  };
  Kind kind;
  QString tag; // the opening tag for MissingClosingTag, the closing tag otherwise
  int count = 0;
  bool operator==(const BalanceLine&) const = default;
};

struct HtmlCheckReport {
  QList<BalanceLine> balanceLines;
  int removedEmptyTags = 0;
};

struct HtmlCheckResult {
  QString text;
  HtmlCheckReport report;
};

// Kinds of blocks whose contents the check never touches, in the order they are hidden.
enum class HiddenKind { Script, Style, Pre, Textarea };

struct HiddenBlocks {
  QStringList script, style, pre, textarea;
  QStringList& of(HiddenKind kind);
  const QStringList& of(HiddenKind kind) const;
};

// The whole command: cleanup, empty pairs, empty links, neutralised-tag marks. Blocks of script,
// style, pre and textarea are hidden for the whole run and come back unchanged at its end.
HtmlCheckResult RunHtmlCheck(const QString& text);
// The same, reporting after each of its passes (done and total count passes); empty when the
// callback said stop. The text it was given is never touched.
std::optional<HtmlCheckResult> RunHtmlCheck(const QString& text, const ProgressCallback& progress);

// The box text: row 32, the balance lines, the count of removed empty tags.
QString FormatHtmlCheckReport(const HtmlCheckReport& report, const std::function<QString(int row)>& rowText,
                              int languageFlag);
// The balance lines alone, each starting with CR LF, as the check collects them.
QString FormatBalanceLines(const QList<BalanceLine>& lines, const std::function<QString(int row)>& rowText);

// Cleanup with the hidden blocks restored at its end (the command keeps them hidden longer).
QString CleanupMarkup(const QString& text, HtmlCheckReport* report = nullptr);
// Cleanup on text whose blocks are already hidden; leaves the markers in place.
QString CleanupHiddenMarkup(const QString& text, const QString& doctype, HtmlCheckReport* report = nullptr);

QString HideBlocks(const QString& text, HiddenKind kind, QStringList& entries);
QString RestoreBlocks(const QString& text, HiddenKind kind, const QStringList& entries);
QString HideAllBlocks(const QString& text, HiddenBlocks& blocks);
QString RestoreAllBlocks(const QString& text, const HiddenBlocks& blocks);

// The first tag of rest with tag and attribute names in lower case; everything else keeps its case.
QString LowerTagKeepValues(const QString& rest);
bool IsInsideTag(const QString& text, int pos);
QString CheckTagBalance(const QString& text, const QString& openTag, const QString& closeTag,
                        QList<BalanceLine>* lines = nullptr);
QString NeutralizeTag(const QString& text, int pos, const QString& tag);
// removedCount is increased by the number of elements taken out.
QString RemoveEmptyPairs(const QString& text, const QString& openTag, const QString& closeTag,
                         int* removedCount = nullptr);
QString RemoveEmptyLinks(const QString& text, int* removedCount = nullptr);
QString MarkNeutralizedTags(const QString& text, const QString& marker);

// Single passes of the cleanup, exposed so each can be tested on its own.
QString QuoteAttributeValues(const QString& text);
QString NormalizeTags(const QString& text);
QString ApplyTagReplacements(const QString& text);
QString JoinLineBreaksInTags(const QString& text);
QString AddSkeleton(const QString& text);
QString ShortenBlanksInTags(const QString& text);
QString HalveBlanks(const QString& text);

} // namespace tessaro
