/*
 * Checks the HTML that the form and input-field builders produce against exact text, CRLF line
 * ends and spacing included. FormFields and InputFields carry the dialog's typed texts and check
 * boxes. BuildForm writes the form start, one line per checked field and then the closing tag,
 * while WithUploadChoice adjusts method and enctype when upload is toggled. InputTypeDefaultsFor
 * gives the name, length and label texts for each entry of the type list.
 */
#include "core/fragments/forms/FormHtml.h"

#include <gtest/gtest.h>

using namespace tessaro;

namespace {

// The form start that default FormFields produce; the field lines below follow it in a fixed
// order.
const QString kStart = "\r\n<form name=\"MyForm\" action=\"mailto:info@example.org\" method=\"post\" "
                       "enctype=\"application/x-www-form-urlencoded\" >\r\n<br>My New Form \r\n<br>\r\n";
const QString kText =
    "<input name=\"MyInput\" type=\"text\" size=\"50\" maxlength=\"50\" value=\"Enter text\" />\r\n";
const QString kUpload =
    "<input name=\"Upload\" type=\"file\" size=\"50\" maxlength=\"100000\" accept=\"text/*\" />\r\n";
const QString kSubmit = "<br><input type=\"submit\" value=\" Submit \" />\r\n";
const QString kReset = "<input type=\"reset\" value=\" Reset \" />\r\n";

} // namespace

// Fields come out as text, upload, submit and reset, in that order, whatever is checked. With none
// checked, only the start and the closing tag remain.
TEST(BuildForm, FieldsBlockByTheCheckBoxes) {
  struct Case {
    bool input, upload, submit, reset;
    QString fields;
  } cases[] = {
      {true, false, true, true, kText + kSubmit + kReset},
      {false, false, false, false, ""},
      {true, true, true, true, kText + kUpload + kSubmit + kReset},
      {false, true, false, true, kUpload + kReset},
  };
  for (const auto& c : cases) {
    FormFields f;
    f.CheckInput = c.input;
    f.CheckUpload = c.upload;
    f.CheckSubmit = c.submit;
    f.CheckReset = c.reset;
    EXPECT_EQ(BuildForm(f), kStart + c.fields + "</form>\r\n");
  }
}

TEST(BuildForm, UploadSwitchesMethodAndEnctype) {
  FormFields f;
  f.Method = "get";
  // Turning upload on forces post and multipart. Turning it off keeps the method, restores the
  // url-encoded enctype and clears CheckUpload.
  f = WithUploadChoice(f, true);
  EXPECT_EQ(f.Method, "post");
  EXPECT_EQ(f.EncType, "multipart/form-data");
  EXPECT_TRUE(BuildForm(f).startsWith("\r\n<form name=\"MyForm\" action=\"mailto:info@example.org\" "
                                      "method=\"post\" enctype=\"multipart/form-data\" >"));
  EXPECT_TRUE(BuildForm(f).contains(kText + kUpload + kSubmit));

  f.Method = "get";
  f = WithUploadChoice(f, false);
  EXPECT_EQ(f.Method, "get") << "the method stays";
  EXPECT_EQ(f.EncType, "application/x-www-form-urlencoded");
  EXPECT_FALSE(f.CheckUpload);
}

TEST(BuildForm, OnSubmitAndTypedTexts) {
  FormFields f;
  f.EditName = " F ";
  f.EditAction = "send.php";
  f.Method = "";
  f.EncType = "text/plain";
  f.EditSubmit = "return check()";
  f.CheckInput = f.CheckSubmit = f.CheckReset = false;
  // Typed texts are not trimmed, and an empty method is still written. A non-empty onsubmit
  // follows three blanks and drops the blank before '>'.
  EXPECT_EQ(BuildForm(f), "\r\n<form name=\" F \" action=\"send.php\" method=\"\" enctype=\"text/plain\"   "
                          "onsubmit=\"return check()\">\r\n<br>My New Form \r\n<br>\r\n</form>\r\n");
}

TEST(BuildInputField, EveryTemplate) {
  // Every case uses the same texts n, s, l, v, c and i.png, so each expected string shows which
  // texts its template uses.
  struct Case {
    const char* type;
    bool notInput;
    const char* html;
  } cases[] = {
      {"text", false,
       "<br>Enter text:<br><input name=\"n\" type=\"text\" size=\"s\" maxlength=\"l\" value=\"v\" />"},
      {"Text", false,
       "<br>Enter text:<br><input name=\"n\" type=\"Text\" size=\"s\" maxlength=\"l\" value=\"v\" />"},
      {"hidden", false, "<br><input name=\"n\" type=\"hidden\" value=\"v\" />"},
      {"password", false,
       "<br>Enter password:<br><input name=\"n\" type=\"password\" size=\"s\" maxlength=\"l\" />"},
      {"FILE", false, "<br>File:<br><input name=\"n\" type=\"FILE\" size=\"s\" value=\"\" />"},
      {"submit", false, "<br><input name=\"n\" type=\"submit\" value=\"Submit\" />"},
      {"reset", false, "<br><input name=\"n\" type=\"reset\" value=\"Reset\" />"},
      {"radio", false, "<br><input name=\"n\" type=\"radio\" value=\"v\" />v<br>"},
      {"checkbox", false, "<br><input name=\"n\" type=\"checkbox\" value=\"v\" />v<br>"},
      {"button", false, "<br><input name=\"n\" type=\"button\" value=\"v\" onclick=\"c\" />"},
      {"button", true,
       "<br><button name=\"n\" type=\"button\" value=\"v\" onclick=\"c\">\r\n<img src=\"i.png\"  "
       "alt=\"v\"><br>\r\n"
       "</button><br>"},
      {"image", false, "<br><input type=\"image\" src=\"i.png\" alt=\"Submit\" />"},
      {"textarea", true, "<br><textarea name=\"n\" cols=\"s\" rows=\"l\" wrap=\"hard\">v</textarea><br>"},
      {"email", false, ""},
      {" text", false, ""}, // compared as typed, blanks included
      {"", false, ""},
  };
  // The type is matched without regard to case but with blanks intact. Unknown types and the empty
  // type give an empty string; notInput switches button and textarea to their own elements.
  for (const auto& c : cases) {
    InputFields f{c.type, "n", "s", "l", "v", "c", "i.png", c.notInput};
    EXPECT_EQ(BuildInputField(f), c.html) << c.type;
  }
}

TEST(InputTypeDefaults, NameAndSizeLabelsPerIndex) {
  // The list has 11 types, with textarea at index 9.
  ASSERT_EQ(InputTypes().size(), 11);
  EXPECT_EQ(InputTypes().at(9), "textarea");
  const char* names[] = {"input1",    "hidden1", "password1", "button1", "radiobutton1",
                         "checkbox1", "file1",   "submit1",   "reset1"};
  // Indexes 0 to 8 get an input name with a length of 50 and the Size and MaxLength labels.
  for (int i = 0; i < 9; ++i) {
    const InputTypeDefaults d = InputTypeDefaultsFor(i);
    EXPECT_EQ(d.EditName, names[i]);
    EXPECT_EQ(d.EditLength, "50");
    EXPECT_EQ(d.Label2, "Size");
    EXPECT_EQ(d.Label3, "MaxLength");
  }
  // Index 9, the last index and any out-of-range index all get the textarea defaults.
  for (int i : {9, 10, -1, 42}) {
    const InputTypeDefaults d = InputTypeDefaultsFor(i);
    EXPECT_EQ(d.EditName, "textarea1") << i;
    EXPECT_EQ(d.EditLength, "5");
    EXPECT_EQ(d.Label2, "Cols");
    EXPECT_EQ(d.Label3, "Rows");
  }
}
