#include "core/multisearch/MultiSearch.h"

#include "core/document/TextFile.h"
#include "core/texttools/Blank.h"

#include <QStringView>

#include <algorithm>
#include <type_traits>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tessaro {

namespace {

// Only ASCII letters fold, like every case-insensitive search of the program's own routines; the
// text keeps its length, so positions in the folded text are positions in the original.
template <typename Char> inline Char foldAscii(Char c) {
  using Unit = std::make_unsigned_t<Char>;
  return Unit(Unit(c) - Unit('A')) < 26u ? Char(c + 32) : c;
}

inline bool isWordUnit(unsigned u) {
  return (u >= 65 && u <= 122) || (u >= '0' && u <= '9');
}

// Finds the pattern again and again in one text (UTF-16 units or the bytes of a file whose ASCII
// bytes are its ASCII characters), folding ASCII letters while it compares instead of folding a
// copy of the text.
template <typename Char> class Finder {
public:
  Finder(const Char* text, qsizetype size, QStringView pattern, bool caseSensitive)
      : text_(text), size_(size), caseSensitive_(caseSensitive) {
    needle_.reserve(size_t(pattern.size()));
    for (QChar c : pattern) {
      const char16_t u = c.unicode();
      needle_.push_back(Char(caseSensitive ? u : foldAscii(u)));
    }
    if (!needle_.empty()) {
      first_ = needle_.front();
      // A letter is looked for with bit 5 set, which makes its capital the same; the few other
      // characters that meet this too are weeded out by the full comparison.
      firstIsLetter_ = !caseSensitive && first_ >= Char('a') && first_ <= Char('z');
    }
  }

  // 0-based position of the first match at or after from that passes the whole-word test, or -1.
  qsizetype find(qsizetype from, bool wholeWord) const {
    const qsizetype length = qsizetype(needle_.size());
    if (length == 0) return -1;
    while (from <= size_ - length) {
      const qsizetype at = findFrom(from);
      if (at < 0) return -1;
      if (!wholeWord || standsAlone(at, length)) return at;
      from = at + length + 1;
    }
    return -1;
  }

private:
  bool matchesAt(qsizetype at) const {
    const Char* h = text_ + at;
    const qsizetype m = qsizetype(needle_.size());
    if (caseSensitive_) {
      for (qsizetype k = 0; k < m; ++k)
        if (h[k] != needle_[size_t(k)]) return false;
    } else {
      for (qsizetype k = 0; k < m; ++k)
        if (foldAscii(h[k]) != needle_[size_t(k)]) return false;
    }
    return true;
  }

  qsizetype findFrom(qsizetype from) const {
    const qsizetype last = size_ - qsizetype(needle_.size());
    qsizetype i = from;
#ifdef __SSE2__
    constexpr qsizetype Lanes = 16 / sizeof(Char);
    const __m128i bit = sizeof(Char) == 1 ? _mm_set1_epi8(firstIsLetter_ ? 0x20 : 0)
                                          : _mm_set1_epi16(firstIsLetter_ ? 0x20 : 0);
    const __m128i want = sizeof(Char) == 1 ? _mm_set1_epi8(char(first_)) : _mm_set1_epi16(short(first_));
    for (; i + Lanes <= last + 1; i += Lanes) {
      const __m128i chunk = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text_ + i)), bit);
      const __m128i eq = sizeof(Char) == 1 ? _mm_cmpeq_epi8(chunk, want) : _mm_cmpeq_epi16(chunk, want);
      unsigned mask = unsigned(_mm_movemask_epi8(eq));
      while (mask != 0) {
        const qsizetype at = i + qsizetype(__builtin_ctz(mask)) / qsizetype(sizeof(Char));
        if (matchesAt(at)) return at;
        mask &= sizeof(Char) == 1 ? mask - 1 : ~(3u << (__builtin_ctz(mask) & ~1u));
      }
    }
#endif
    for (; i <= last; ++i) {
      const Char c = text_[i];
      if ((c == first_ || (firstIsLetter_ && Char(c | 0x20) == first_)) && matchesAt(i)) return i;
    }
    return -1;
  }

  bool standsAlone(qsizetype at, qsizetype length) const {
    if (at > 0 && isWordUnit(unit(at - 1))) return false;
    const qsizetype after = at + length;
    return after >= size_ || !isWordUnit(unit(after));
  }
  unsigned unit(qsizetype i) const {
    if constexpr (sizeof(Char) == 1)
      return unsigned(static_cast<unsigned char>(text_[i]));
    else
      return unsigned(text_[i]);
  }

  const Char* text_;
  qsizetype size_;
  bool caseSensitive_;
  std::vector<Char> needle_;
  Char first_ = 0;
  bool firstIsLetter_ = false;
};

using TextFinder = Finder<char16_t>;
using ByteFinder = Finder<char>;

TextFinder finderFor(const QString& text, const QString& pattern, bool caseSensitive) {
  return TextFinder(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), pattern, caseSensitive);
}

bool isAscii(QStringView s) {
  return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// Every match would be too often to ask; a report each stretch of text is often enough.
constexpr qsizetype ReportEvery = 256 * 1024;

// The count ProcessText gives in search-only mode, taken from the bytes of a file whose ASCII
// bytes are its ASCII characters and whose other bytes all belong to other characters, for an
// ASCII search text: a match is a run of ASCII bytes, the whole-word test sees a non-ASCII
// neighbour as no word character either way, and stepping one byte past a match instead of one
// character lands at most inside the bytes of that character, where no match can start.
std::optional<int> countInBytes(QByteArrayView bytes, const MultiSearchOptions& options,
                                const ProgressCallback& progress) {
  const ByteFinder finder(bytes.data(), bytes.size(), options.searchText, options.caseSensitive);
  const qsizetype length = options.searchText.size();
  const qsizetype size = bytes.size();
  ProgressReporter reporter(progress, size);
  qsizetype reported = 0;
  qsizetype start = 0;
  int matches = 0;
  while (start < size) {
    const qsizetype at = finder.find(start, options.wholeWord);
    if (at < 0) break;
    if (at - reported >= ReportEvery) {
      reported = at;
      if (!reporter.report(at)) return std::nullopt;
    }
    ++matches;
    if (!options.all) break;
    start = at + length + 1;
  }
  if (!reporter.report(size)) return std::nullopt;
  return matches;
}

} // namespace

bool IsSearchWordChar(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 65 && u <= 122) || (u >= u'0' && u <= u'9');
}

qsizetype SearchInText(const QString& text, const QString& pattern, qsizetype start, bool wholeWord,
                       bool caseSensitive) {
  const qsizetype from = start <= 0 ? 0 : start - 1;
  const qsizetype at = finderFor(text, pattern, caseSensitive).find(from, wholeWord);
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
  const TextFinder finder = finderFor(text, options.searchText, options.caseSensitive);
  const bool replace = !options.searchOnly;
  const qsizetype length = options.searchText.size();
  QString out;
  qsizetype copied = 0;
  qsizetype start = 0;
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
  // One buffer holds the bytes of every file a run reads; a very large file does not keep its
  // memory after it. A search started while another waits in its progress callback (the
  // callback may let events through) reads into a buffer of its own.
  thread_local QByteArray shared;
  thread_local bool sharedInUse = false;
  QByteArray own;
  const bool useShared = !sharedInUse;
  QByteArray& bytes = useShared ? shared : own;
  struct Release {
    bool used;
    ~Release() {
      if (!used) return;
      sharedInUse = false;
      if (shared.capacity() > 16 * 1024 * 1024) shared = QByteArray();
    }
  } release{useShared};
  if (useShared) sharedInUse = true;
  if (!ReadFileBytesInto(path, bytes, &error)) {
    result.failure = FileFailure::Read;
    result.error = error;
    return result;
  }
  // Most files need no decoding to be searched for an ASCII word; replacing decodes the files
  // where there is something to replace.
  if (isAscii(options.searchText)) {
    if (const qsizetype textStart = AsciiTransparentTextStart(bytes); textStart >= 0) {
      const QByteArrayView text = QByteArrayView(bytes).sliced(textStart);
      const std::optional<int> counted =
          countInBytes(text, options, options.searchOnly ? progress : ProgressCallback());
      if (!counted) {
        result.failure = FileFailure::Cancelled;
        return result;
      }
      result.matches = *counted;
      if (options.searchOnly) return result;
      if (result.matches == 0) {
        if (!ProgressReporter(progress, text.size()).report(text.size()))
          result.failure = FileFailure::Cancelled;
        return result;
      }
    }
  }
  const std::optional<DecodedText> decoded = DecodeText(bytes);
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
