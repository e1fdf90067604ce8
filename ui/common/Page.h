#pragma once
// The two pages of the main window's page control, and the help topics by context number.

namespace tessaro {

enum class Page { Source = 0, Browser = 1 };

enum class HelpContext {
  Contents = 0,
  About = 50,
  MultiSearch = 60,
  TextEditor = 70,
  Properties = 80,
  Settings = 90,
  CssLinkObjectCharacters = 140,
  TablesAndForms = 150,
  Images = 200,
  Frames = 210,
};

} // namespace tessaro
