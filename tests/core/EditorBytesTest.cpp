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
  // A file of mixed breaks keeps each line's own.
  for (const Case& c : cases)
    for (TextEncoding encoding : encodings) {
      const EncodedText expected = EncodeForFile(DecodeUtf8KeepingBom(c.utf8), encoding, c.codePage, c.kind);
      const EncodedText got = EncodeUtf8ForFile(c.utf8, LineBreakStyle::CrLf, encoding, c.codePage, c.kind, true);
      SCOPED_TRACE(testing::Message() << c.utf8.toHex(' ').constData() << " encoding " << int(encoding) << " kept");
      EXPECT_EQ(got.bytes.toHex(' '), expected.bytes.toHex(' '));
      EXPECT_EQ(got.unrepresentable, expected.unrepresentable);
    }
  // The mark at the start of the text is a character of the text, not one to drop.
  EXPECT_EQ(DecodeUtf8KeepingBom("\xEF\xBB\xBFx"), QString(QChar(0xFEFF)) + u'x');
  EXPECT_EQ(
      EncodeUtf8ForFile("\xEF\xBB\xBFx", LineBreakStyle::Lf, TextEncoding::Utf8, {}, TextKind::Markup).bytes,
      QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx"));
}

// Long texts of every kind of piece, with ASCII runs of every length (the encoder takes ASCII eight
// bytes at a time) and breaks and characters at every place of such a step, in every encoding,
// break style and character kind: the bytes are those of the way through a decoded text. Texts of
// many breaks or characters the code page lacks need more room than the text had.
TEST(EncodeUtf8ForFile, LongMixedTextsGiveWhatTheDecodedTextGives) {
  const QByteArray pieces[] = {"\r\n", "\r", "\n", "\xC3\xBC", "\xE2\x82\xAC", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80",
                               "\xE2\x80\xA8", "\xEF\xBB\xBF", "\xC2\x81", "<", "&", "\t"};
  const QByteArray ascii = "abcdefghijklmnopqrstuvwxyz0123456789 <p class=\"x\">";
  quint32 seed = 12345;
  const auto next = [&seed](quint32 below) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % below;
  };
  QList<QByteArray> texts;
  for (int t = 0; t < 24; ++t) {
    QByteArray text;
    while (text.size() < 3000) {
      text += ascii.left(next(20));
      text += pieces[next(std::size(pieces))];
    }
    texts << text;
  }
  texts << QByteArray(5000, '\n') << QByteArray(4001, 'a') + "\r" << QByteArray(2000, '\r')
        << QByteArray(1000, ' ') + QByteArray("\xE4\xB8\xAD").repeated(1000);
  struct Target {
    TextEncoding encoding;
    QByteArray codePage;
  };
  const Target targets[] = {{TextEncoding::Ansi, "windows-1252"}, {TextEncoding::Ansi, "windows-1250"},
                            {TextEncoding::Ansi, "koi8-r"},       {TextEncoding::Utf8, {}},
                            {TextEncoding::Utf8NoBom, {}},        {TextEncoding::Utf16LE, {}},
                            {TextEncoding::Utf16BE, {}}};
  for (const QByteArray& utf8 : texts)
    for (const Target& target : targets)
      for (LineBreakStyle style :
           {LineBreakStyle::CrLf, LineBreakStyle::Lf, LineBreakStyle::Cr, LineBreakStyle::LineSeparator})
        for (TextKind kind : {TextKind::Markup, TextKind::Css, TextKind::Plain})
          for (bool keep : {false, true}) {
            const QString decoded = DecodeUtf8KeepingBom(utf8);
            const EncodedText expected =
                EncodeForFile(keep ? decoded : JoinLines(decoded, style), target.encoding, target.codePage, kind);
            const EncodedText got = EncodeUtf8ForFile(utf8, style, target.encoding, target.codePage, kind, keep);
            ASSERT_EQ(got.bytes, expected.bytes)
                << utf8.left(40).toHex(' ').constData() << " encoding " << int(target.encoding) << " "
                << target.codePage.constData() << " style " << int(style) << " kind " << int(kind) << " keep "
                << keep;
            ASSERT_EQ(got.unrepresentable, expected.unrepresentable);
          }
}
