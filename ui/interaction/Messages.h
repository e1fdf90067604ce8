#pragma once
// What every part of the program that talks to the user needs: the prompt seam, the language and
// its table of texts, the plain message box, and the help.
#include "ui/interaction/UserInteraction.h"

#include <QString>

namespace tessaro {

class Messages {
public:
  virtual ~Messages() = default;
  virtual UserInteraction& Ui() = 0;
  // 0 German, anything else English.
  virtual int Language() const = 0;
  // Row of the language table in the current language.
  virtual QString Msg(int row) const = 0;
  // A message box with an OK button and the program's name as caption.
  virtual void Tell(const QString& text, MsgIcon icon = MsgIcon::Information) = 0;
  virtual void ShowHelp(int context) = 0;

  // The German or the English text, by the current language.
  QString Say(const char* german, const char* english) const {
    return Language() == 0 ? QString::fromUtf8(german) : QString::fromUtf8(english);
  }
};

} // namespace tessaro
