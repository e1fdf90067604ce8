#include "core/multisearch/MultiSearch.h"

#include "core/document/TextFile.h"
#include "core/texttools/Blank.h"

#include <QStringView>

namespace tessaro {

namespace {

// Only ASCII letters fold, like every case-insensitive search of the program's own routines; the
// text keeps its length, so positions in the folded text are positions in the original.
QString FoldAscii(QStringView text) {
  QString folded(text.size(), Qt::Uninitialized);
  const char16_t* src = text.utf16();
  char16_t* dst = reinterpret_cast<char16_t*>(folded.data());
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = src[i];
    dst[i] = char16_t(c - u'A') < 26u ? char16_t(c + 32) : c;
  }
  return folded;
}

// Finds the pattern again and again in one text without folding the text more than once.
class Finder {
public:
  Finder(const QString& text, const QString& pattern, bool caseSensitive) : text_(text) {
    if (caseSensitive) {
      haystack_ = text;
      needle_ = pattern;
    } else {
      foldedText_ = FoldAscii(text);
      foldedPattern_ = FoldAscii(pattern);
      haystack_ = foldedText_;
      needle_ = foldedPattern_;
    }
  }

  // 0-based position of the first match at or after from that passes the whole-word test, or -1.
  qsizetype find(qsizetype from, bool wholeWord) const {
    const qsizetype length = needle_.size();
    if (length == 0) return -1;
    while (from <= haystack_.size() - length) {
      const qsizetype at = haystack_.indexOf(needle_, from);
      if (at < 0) return -1;
      if (!wholeWord || standsAlone(at, length)) return at;
      from = at + length + 1;
    }
    return -1;
  }

private:
  bool standsAlone(qsizetype at, qsizetype length) const {
    if (at > 0 && IsSearchWordChar(text_[at - 1])) return false;
    const qsizetype after = at + length;
    return after >= text_.size() || !IsSearchWordChar(text_[after]);
  }

  QStringView text_;
  QString foldedText_;
  QString foldedPattern_;
  QStringView haystack_;
  QStringView needle_;
};

} // namespace

bool IsSearchWordChar(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 65 && u <= 122) || (u >= u'0' && u <= u'9');
}

qsizetype SearchInText(const QString& text, const QString& pattern, qsizetype start, bool wholeWord,
                       bool caseSensitive) {
  const qsizetype from = start <= 0 ? 0 : start - 1;
  const qsizetype at = Finder(text, pattern, caseSensitive).find(from, wholeWord);
  return at < 0 ? -1 : at + 1;
}

TextProcessResult ProcessText(const QString& text, const MultiSearchOptions& options) {
  return *ProcessText(text, options, {});
}

std::optional<TextProcessResult> ProcessText(const QString& text, const MultiSearchOptions& options,
                                             const ProgressCallback& progress) {
  // The window replaces in place and continues in the changed text. Its next start lies one
  // character past the inserted replacement, and that character is original text; everything from
  // there on is the original text shifted. So the search runs on the original text, one character
  // past the end of the previous match, and the output is assembled once.
  TextProcessResult result;
  const Finder finder(text, options.searchText, options.caseSensitive);
  const bool replace = !options.searchOnly;
  const qsizetype length = options.searchText.size();
  QString out;
  qsizetype copied = 0;
  qsizetype start = 0;
  // Every match would be too often to ask; a report each stretch of text is often enough.
  constexpr qsizetype ReportEvery = 256 * 1024;
  ProgressReporter reporter(progress, text.size());
  qsizetype reported = 0;
  while (start < text.size()) {
    const qsizetype at = finder.find(start, options.wholeWord);
    if (at < 0) break;
    if (at - reported >= ReportEvery) {
      reported = at;
      if (!reporter.report(at)) return std::nullopt;
    }
    ++result.matches;
    if (replace) {
      out.append(QStringView(text).mid(copied, at - copied));
      out.append(options.replacement);
      copied = at + length;
    }
    if (!options.all) break;
    start = at + length + 1;
  }
  if (replace && result.matches > 0) {
    out.append(QStringView(text).mid(copied));
    result.text = std::move(out);
  } else {
    result.text = text;
  }
  if (!reporter.report(text.size())) return std::nullopt;
  return result;
}

FileProcessResult ProcessFile(const QString& path, const MultiSearchOptions& options,
                              const ProgressCallback& progress) {
  FileProcessResult result;
  QString error;
  if (IsSpecialFile(path)) {
    result.failure = FileFailure::NotRegular;
    return result;
  }
  const std::optional<DecodedText> decoded = ReadTextFile(path, &error);
  if (!decoded) {
    result.failure = FileFailure::Read;
    result.error = error;
    return result;
  }
  std::optional<TextProcessResult> done = ProcessText(decoded->text, options, progress);
  if (!done) {
    result.failure = FileFailure::Cancelled;
    return result;
  }
  const TextProcessResult& processed = *done;
  result.matches = processed.matches;
  if (options.searchOnly || processed.matches == 0 || processed.text == decoded->text) return result;

  if (decoded->undecodable) {
    result.failure = FileFailure::Undecodable;
    return result;
  }
  // The text still has the file's own line breaks, so encoding it alone keeps every other byte.
  // Markup gets references for characters the code page lacks; plain text is refused rather than
  // given '?' for them.
  const EncodedText encoded =
      EncodeForFile(processed.text, decoded->encoding, decoded->codePage, TextKindForFile(path));
  if (encoded.unrepresentable > 0) {
    result.failure = FileFailure::Unencodable;
    return result;
  }
  if (!WriteFileAtomic(path, encoded.bytes, &error)) {
    result.failure = FileFailure::Write;
    result.error = error;
    return result;
  }
  result.written = true;
  return result;
}

QString FileNamePart(const QString& path) {
  return path.mid(path.lastIndexOf(u'/') + 1);
}

QString FullPathOfEntry(const QStringList& paths, const QString& entry) {
  QString ignoringCase;
  for (const QString& path : paths) {
    const QStringView name = QStringView(path).mid(path.lastIndexOf(u'/') + 1);
    if (name == entry) return path;
    if (ignoringCase.isEmpty() && name.compare(entry, Qt::CaseInsensitive) == 0) ignoringCase = path;
  }
  return ignoringCase;
}

QString StartFolderOfDocument(const QString& documentFileName) {
  const QString name = TrimBlanks(documentFileName);
  if (name.isEmpty() || name.compare(u"untitled", Qt::CaseInsensitive) == 0) return {};
  const qsizetype slash = name.lastIndexOf(u'/');
  return slash < 0 ? QString() : name.left(slash + 1);
}

} // namespace tessaro
