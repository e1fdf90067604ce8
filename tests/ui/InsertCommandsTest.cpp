// Insert commands without a dialog: where the fragment lands in the source and on the page.
#include "core/fragments/FixedFragments.h"
#include "support/PageScript.h"
#include "support/MainFormFixture.h"

using namespace tessaro;
using namespace tessaro::test;

class InsertCommands : public MainFormFixture {};

// Every case starts from "a SEL b" with "SEL" selected. The expected texts show three placements:
// the line break and the horizontal rule go after the selection, both select lists go before it,
// and the script skeleton replaces it.
TEST_F(InsertCommands, SourceFragmentsGoBeforeAfterOrInPlaceOfTheSelection) {
  const struct {
    const char* action;
    QString expected;
  } cases[] = {
      {"Linebreak1", "a SEL<br /> b"},
      {"Horizontalline1", "a SEL" + HorizontalRuleFragment() + " b"},
      {"Selectbox1", "a " + SelectListFragment(false) + "SEL b"},
      {"Dropdownlist1", "a " + SelectListFragment(true) + "SEL b"},
      {"Script1", "a " + ScriptSkeletonFragment() + " b"},
  };
  for (const auto& c : cases) {
    form->Editor().setText("a SEL b");
    // Offset 2 and length 3 cover exactly "SEL".
    form->Editor().SetSelection(2, 3);
    Act(c.action)->trigger();
    EXPECT_EQ(EditorText(), c.expected) << c.action;
    // A single undo must restore the starting text, so each insertion has to be one undo step.
    form->Editor().undo();
    EXPECT_EQ(EditorText(), "a SEL b") << c.action << " is one undo step";
  }
  // The dropdown fragment's script looks up the list by the same name, Dropbox1, that its select
  // tag opens with.
  EXPECT_TRUE(
      SelectListFragment(true).contains("this.form.Dropbox1.options[this.form.Dropbox1.selectedIndex]"));
  EXPECT_TRUE(SelectListFragment(true).startsWith("<select name=\"Dropbox1\" size=\"1\"\r\n"));
}

// On the page the break lands in front of the selected "world", giving "Hello <br>world".
TEST_F(InsertCommands, OnThePageTheFragmentGoesWhereTheSelectionBegins) {
  form->Files().PerformFileOpen(Write("page.htm", "<html><body><p>Hello world</p></body></html>"));
  ASSERT_TRUE(form->SwitchToPage(1));
  ASSERT_TRUE(PageLoaded());
  Act("BrowserEditmode1")->trigger();
  ASSERT_TRUE(PageEval(form->Browser(), "window.__tessaro.selectText('world')"));
  Act("Linebreak1")->trigger();
  EXPECT_TRUE(form->Browser().OuterHtml().value_or("").contains("Hello <br>world"));
  Act("Horizontalline1")->trigger();
  EXPECT_TRUE(form->Browser().OuterHtml().value_or("").contains("<hr"));
  // On the page the script command does not edit the document. It shows the skeleton text as a
  // message, which is answered with Ok.
  user->expectMessage(ScriptSkeletonFragment(), Answer::Ok);
  Act("Script1")->trigger();
}
