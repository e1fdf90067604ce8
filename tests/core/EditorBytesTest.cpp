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
