// What was read is what gets written: NUL bytes, bytes that do not decode, declared charsets and
// characters an encoding cannot hold.
#include "core/document/TextFile.h"

#include <QStringDecoder>
#include <gtest/gtest.h>

using namespace tessaro;

namespace {

QString U(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// undecodable and binary are the flags DecodeForEditor must report for these bytes; only cases
// that are not undecodable also get the round-trip check.
struct LoadCase {
  const char* name;
  QByteArray bytes;
  bool undecodable;
  bool binary;
};

// What the editor is told about a file, and that a file it may write back comes back byte for byte.
TEST(EditorLoad, FlagsFilesThatWouldNotComeBackUnchanged) {
  // The first three cases must look binary, the next four must be undecodable, and the last three
  // must be neither. Binary cases still decode, so they are round-tripped as well.
  const LoadCase cases[] = {
      {"NUL in the middle", QByteArray("abc\0def", 7), false, true},
      {"PNG header", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10", 20), false, true},
      {"control characters", QByteArray("\x01\x02\x03\x04\x05\x06x\x07\x08", 9), false, true},
      {"UTF-8 mark and invalid bytes", QByteArray("\xEF\xBB\xBF<p>a\xFF\xFE b</p>"), true, false},
      {"UTF-8 mark, cut sequence at the end", QByteArray("\xEF\xBB\xBFT\xC3"), true, false},
      {"UTF-16 LE, odd byte count", QByteArray("\xFF\xFE<\0p\0>", 7), true, false},
      {"UTF-16 BE, lone surrogate", QByteArray("\xFE\xFF\xD8\x00\0a", 6), true, false},
      {"mixed line breaks", QByteArray("a\r\nb\nc\r\n"), false, false},
      {"windows-1252 with undefined bytes", QByteArray("caf\xE9 \x81\x8D\x90"), false, false},
      {"tab and form feed", QByteArray("a\tb\fc\r\n"), false, false},
  };
  for (const LoadCase& c : cases) {
    const EditorBytes e = DecodeForEditor(c.bytes);
    EXPECT_EQ(e.undecodable, c.undecodable) << c.name;
    EXPECT_EQ(e.looksBinary, c.binary) << c.name;
    // Every file that decodes must come back byte for byte, binary ones included. This covers NUL
    // bytes, mixed line breaks, tab and form feed, and code-page bytes with no assigned character.
    if (!c.undecodable) {
      // The text is rebuilt from the UTF-8 the editor receives, then encoded again with the
      // encoding and code page found on load.
      const QString text = QString::fromUtf8(e.utf8);
      const EncodedText back = EncodeForFile(text, e.encoding, e.codePage, TextKind::Markup);
      EXPECT_EQ(back.bytes, c.bytes) << c.name;
    }
  }
}

TEST(EditorLoad, NulBytesAreKeptInTheText) {
  // The NUL must not end the text: all 7 bytes reach the editor.
  const EditorBytes e = DecodeForEditor(QByteArray("abc\0def", 7));
  EXPECT_EQ(e.utf8, QByteArray("abc\0def", 7));
}

// encoding and codePage are what both decoders must report; {} expects an empty code page.
struct CharsetCase {
  const char* name;
  QByteArray bytes;
  TextEncoding encoding;
  QByteArray codePage;
};

TEST(DeclaredCharset, FileWithoutMarkIsReadInTheCharsetItDeclares) {
  // A mark wins over any declaration. A declared single-byte charset is taken, with its name in
  // lower case, and iso-8859-1 becomes windows-1252. A utf-8 declaration over bytes that are not
  // UTF-8, an unknown charset and a multi-byte charset all give Ansi with no code page.
  const CharsetCase cases[] = {
      {"meta charset utf-8, pure ASCII", "<meta charset=utf-8><p>&#x62E;</p>", TextEncoding::Utf8NoBom, {}},
      {"meta charset quoted", "<META CHARSET=\"UTF-8\">x", TextEncoding::Utf8NoBom, {}},
      {"http-equiv", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">\x9A",
       TextEncoding::Ansi, "windows-1250"},
      {"xml declaration", "<?xml version=\"1.0\" encoding='ISO-8859-5'?><a>\xB0</a>", TextEncoding::Ansi,
       "iso-8859-5"},
      {"iso-8859-1 is read as browsers read it", "<meta charset=iso-8859-1>\x80", TextEncoding::Ansi,
       "windows-1252"},
      {"declared code page wins over UTF-8 look", "<meta charset=windows-1252>\xC3\xA4", TextEncoding::Ansi,
       "windows-1252"},
      {"utf-8 declared but not UTF-8", "<meta charset=utf-8>\xE4", TextEncoding::Ansi, {}},
      {"unknown charset", "<meta charset=x-unknown>abc", TextEncoding::Ansi, {}},
      {"multi-byte charset is left to the old rule", "<meta charset=shift_jis>abc", TextEncoding::Ansi, {}},
      {"no declaration, UTF-8", "<p>\xC3\xA4</p>", TextEncoding::Utf8NoBom, {}},
      {"mark wins over declaration", "\xEF\xBB\xBF<meta charset=windows-1252>", TextEncoding::Utf8, {}},
  };
  for (const CharsetCase& c : cases) {
    const DecodedText d = DecodeText(c.bytes);
    EXPECT_EQ(int(d.encoding), int(c.encoding)) << c.name;
    EXPECT_EQ(d.codePage, c.codePage) << c.name;
    // DecodeText and DecodeForEditor must agree on encoding, code page and text, so the editor
    // shows what the rest of the program reads.
    const EditorBytes e = DecodeForEditor(c.bytes);
    EXPECT_EQ(int(e.encoding), int(c.encoding)) << c.name;
    EXPECT_EQ(e.codePage, c.codePage) << c.name;
    EXPECT_EQ(QString::fromUtf8(e.utf8), d.text) << c.name;
  }
}

// unrepresentable is how many characters had to be written as '?'.
struct EncodeCase {
  const char* name;
  QString text;
  QByteArray codePage;
  TextKind kind;
  QByteArray bytes;
  int unrepresentable;
};

TEST(EncodeForFile, NoCharacterEverBecomesAQuestionMark) {
  // Characters the code page lacks become hex numeric references in Markup, or a backslash hex
  // escape ended by a space in Css. Plain writes '?' and counts each one. Characters the code page
  // holds stay single bytes, and a '?' already in the text is not counted.
  const EncodeCase cases[] = {
      {"markup gets references", U("a\u2264b\u4E2D"), "windows-1252", TextKind::Markup, "a&#x2264;b&#x4E2D;",
       0},
      {"character outside the BMP", U("\U0001F600"), "windows-1252", TextKind::Markup, "&#x1F600;", 0},
      {"css gets escapes", U("content: \"\u2192\""), "windows-1252", TextKind::Css, "content: \"\\2192 \"",
       0},
      {"what the code page holds stays a byte", U("\u00E9\u20AC"), "windows-1252", TextKind::Markup,
       "\xE9\x80", 0},
      {"declared code page", U("\u0161"), "windows-1250", TextKind::Markup, "\x9A", 0},
      {"plain text counts what it cannot write", U("a\u4E2Db\u0416"), "windows-1252", TextKind::Plain, "a?b?",
       2},
      {"a real question mark is no loss", U("?"), "windows-1252", TextKind::Plain, "?", 0},
  };
  for (const EncodeCase& c : cases) {
    // Every case writes as Ansi in the case's code page.
    const EncodedText e = EncodeForFile(c.text, TextEncoding::Ansi, c.codePage, c.kind);
    EXPECT_EQ(e.bytes, c.bytes) << c.name;
    EXPECT_EQ(e.unrepresentable, c.unrepresentable) << c.name;
  }
  // Without a code page, UTF-8 output writes the character as its three UTF-8 bytes, with no '?'
  // even for Plain text.
  EXPECT_EQ(EncodeForFile(U("\u4E2D"), TextEncoding::Utf8NoBom, {}, TextKind::Plain).bytes,
            QByteArray("\xE4\xB8\xAD"));
}

TEST(EncodeForFile, KindFollowsTheFileName) {
  // The extension is matched without regard to case. A file with no extension counts as Markup,
  // and .js counts as Plain.
  EXPECT_EQ(TextKindForFile("/a/page.HTML"), TextKind::Markup);
  EXPECT_EQ(TextKindForFile("/a/data.xml"), TextKind::Markup);
  EXPECT_EQ(TextKindForFile("/a/noext"), TextKind::Markup);
  EXPECT_EQ(TextKindForFile("/a/site.css"), TextKind::Css);
  EXPECT_EQ(TextKindForFile("/a/notes.txt"), TextKind::Plain);
  EXPECT_EQ(TextKindForFile("/a/app.js"), TextKind::Plain);
}

} // namespace
