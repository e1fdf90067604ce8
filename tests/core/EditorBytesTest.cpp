// Opening a file takes a shortcut past the decoder for UTF-8 and ASCII; it must give exactly what
// decoding would have given.
#include "core/document/TextFile.h"
#include "core/markup/MarkupScan.h"

#include <gtest/gtest.h>

using namespace tessaro;

TEST(DecodeForEditor, GivesWhatTheDecoderGives) {
  const QByteArray cases[] = {
      "",
      "plain ascii\r\nline two\r\n",
      "lf only\nline\n",
      "cr only\rline",
      "\xEF\xBB\xBF<p>Gr\xC3\xBC\xC3\x9F"
      "e</p>\r\n",
      "<p>Gr\xC3\xBC\xC3\x9F"
      "e</p>\n",
      "<p>Gr\xFC\xDF"
      "e</p>\r\n", // windows-1252
      "\xEF\xBB\xBF"
      "broken \xFC utf8", // marked, but not UTF-8
      "a\xE2\x80\xA8"
      "b\xE2\x80\xA8"
      "c", // line separators
      QByteArrayLiteral("\xFF\xFE"
                        "a\0\r\0\n\0"),     // UTF-16 LE
      QByteArrayLiteral("\xFE\xFF\0a\0\n"), // UTF-16 BE
      "\xC3\xBC mixed\r\nbreaks\n",
  };
  for (const QByteArray& bytes : cases) {
    const DecodedText decoded = DecodeText(bytes);
    const EditorBytes fast = DecodeForEditor(bytes);
    EXPECT_EQ(fast.encoding, decoded.encoding) << bytes.toHex().constData();
    EXPECT_EQ(fast.lineBreak, decoded.lineBreak) << bytes.toHex().constData();
    const QString expected = decoded.lineBreak == LineBreakStyle::LineSeparator
                                 ? JoinLines(decoded.text, LineBreakStyle::Lf)
                                 : decoded.text;
    EXPECT_EQ(QString::fromUtf8(fast.utf8), expected) << bytes.toHex().constData();
    EXPECT_EQ(DetectLineBreakUtf8(expected.toUtf8()), DetectLineBreak(expected));
  }
}

TEST(ExtractDoctypeUtf8, AgreesWithTheTextVersion) {
  const char* cases[] = {
      "<!DOCTYPE html>\r\n<html>",
      "  <!doctype HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">",
      "<html>no declaration</html>",
      "<!DOCTYPE html without end",
      "\xC3\xA4<!DocType gr\xC3\xBC\xC3\x9F"
      "e>",
      "<!DOCTYP html>",
      "",
      "<<!doctype x>",
  };
  for (const char* c : cases) {
    const QByteArray utf8(c);
    EXPECT_EQ(ExtractDoctypeUtf8(utf8), ExtractDoctype(QString::fromUtf8(utf8))) << c;
  }
}

// Saving takes the view's bytes straight to the file; every file the view can hold unchanged comes
// back byte for byte.
TEST(EncodeUtf8ForFile, WritesBackWhatWasRead) {
  const QByteArray files[] = {
      "",
      "plain ascii\r\nline two\r\n",
      "lf only\nline\n",
      "cr only\rline",
      "\xEF\xBB\xBF<p>Gr\xC3\xBC\xC3\x9F"
      "e</p>\r\n",
      "\xEF\xBB\xBF\xEF\xBB\xBF"
      "a second mark is text\n",
      "\xEF\xBB\xBF",
      "<p>Gr\xC3\xBC\xC3\x9F"
      "e</p>\n",
      "<p>Gr\xFC\xDF"
      "e</p>\r\n", // windows-1252
      "a\xE2\x80\xA8"
      "b\xE2\x80\xA8"
      "c", // line separators
      QByteArrayLiteral("\xFF\xFE"
                        "a\0\r\0\n\0"),     // UTF-16 LE
      QByteArrayLiteral("\xFE\xFF\0a\0\n"), // UTF-16 BE
      QByteArrayLiteral("nul\0inside\r\n"),
  };
  for (const QByteArray& bytes : files) {
    const EditorBytes read = DecodeForEditor(bytes);
    const EncodedText written =
        EncodeUtf8ForFile(read.utf8, read.lineBreak, read.encoding, read.codePage, TextKind::Markup);
    EXPECT_EQ(written.bytes.toHex(' '), bytes.toHex(' '));
    EXPECT_EQ(written.unrepresentable, 0);
  }
}

TEST(EncodeUtf8ForFile, GivesWhatEncodingTheDecodedTextGives) {
  struct Case {
    QByteArray utf8;
    QByteArray codePage;
    TextKind kind;
  };
  const Case cases[] = {
      {"a\r\nb\nc\rd\xE2\x80\xA8"
       "e\r\n\r\nf",
       {},
       TextKind::Markup},
      {"\xEF\xBB\xBFmark\n", {}, TextKind::Markup},
      {"Gr\xC3\xBC\xC3\x9F"
       "e \xE4\xB8\xAD\r\n",
       "windows-1252", TextKind::Markup},
      {"\xE4\xB8\xAD\n", "windows-1252", TextKind::Css},
      {"\xE4\xB8\xAD\n", "windows-1252", TextKind::Plain},
      {"ascii\r\nonly\n", "windows-1252", TextKind::Plain},
      {"ends with CR\r", {}, TextKind::Markup},
      {"broken \xFC utf8\n", {}, TextKind::Markup},
      {"\xF0\x9F\x98\x80 astral\n", "windows-1250", TextKind::Markup},
  };
  const TextEncoding encodings[] = {TextEncoding::Ansi, TextEncoding::Utf8, TextEncoding::Utf8NoBom,
                                    TextEncoding::Utf16LE, TextEncoding::Utf16BE};
  const LineBreakStyle styles[] = {LineBreakStyle::CrLf, LineBreakStyle::Lf, LineBreakStyle::Cr,
                                   LineBreakStyle::LineSeparator};
  for (const Case& c : cases)
    for (TextEncoding encoding : encodings)
      for (LineBreakStyle style : styles) {
        const QString text = JoinLines(DecodeUtf8KeepingBom(c.utf8), style);
        const EncodedText expected = EncodeForFile(text, encoding, c.codePage, c.kind);
        const EncodedText got = EncodeUtf8ForFile(c.utf8, style, encoding, c.codePage, c.kind);
        SCOPED_TRACE(testing::Message() << c.utf8.toHex(' ').constData() << " encoding " << int(encoding)
                                        << " style " << int(style));
        EXPECT_EQ(got.bytes.toHex(' '), expected.bytes.toHex(' '));
        EXPECT_EQ(got.unrepresentable, expected.unrepresentable);
      }
  // The mark at the start of the text is a character of the text, not one to drop.
  EXPECT_EQ(DecodeUtf8KeepingBom("\xEF\xBB\xBFx"), QString(QChar(0xFEFF)) + u'x');
  EXPECT_EQ(
      EncodeUtf8ForFile("\xEF\xBB\xBFx", LineBreakStyle::Lf, TextEncoding::Utf8, {}, TextKind::Markup).bytes,
      QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx"));
}
