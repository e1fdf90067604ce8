#pragma once
// The insert commands: each writes its fragment into the source view or the design view, whichever
// is showing.
#include <QObject>
#include <QString>
#include <functional>

namespace tessaro {

class DesignEditing;

class Messages;
class CommandRegistry;
class Views;
class Document;
struct ElementRecords;
class TFormInput;
class TFormFormular;
class TFormIFrame;
class TFormFrames;
class TFormDocT;
class TFormSpecial;
class TFormObject;
class TFormSettings;
class TFormImage;
class TFormTable;

class InsertionCommands : public QObject {
  Q_OBJECT
public:
  // newFrameset: makes a frameset page the new document (marked modified, without the question
  // the new-document command asks).
  InsertionCommands(Messages& messages, CommandRegistry& commands, Views& views, Document& document,
                    ElementRecords& records, DesignEditing& design,
                    std::function<void(const QString&)> newFrameset, QObject* parent = nullptr);
  ~InsertionCommands() override;

  // Links, images and tables: a dialog in the source view, the page's own insertion in design mode.
  void Link1Click();
  void Image1Click();
  void Table1Click();
  void ToolButtonInsTableClick();
  // The one-cell table at the design-view caret, or the table the element commands stored.
  void InsertDesignTable();

  void Linebreak1Click();
  void Horizontalline1Click();
  void Selectbox1Click();
  void Dropdownlist1Click();
  void Script1Click();

  // Form fields, forms, frames, objects, characters, document types. The input-field command
  // chooses its type by the control it came from (the objectName of the menu item or tool button).
  void Inputbox1Click(const QString& sender);
  void Radiobutton1Click();
  void CheckBox1Click();
  void Button1Click();
  void Textarea1Click();
  void Form1Click();
  void iFrame1Click();
  void Frameset1Click();
  void Doctype1Click();
  void Sonderzeichen1Click();
  void Object1Click();

  // The form-field tool buttons pass on to the commands above.
  void ToolButtonInputClick() { Inputbox1Click(QStringLiteral("ToolButtonInput")); }
  void ToolButtonPasswordClick() { Inputbox1Click(QStringLiteral("ToolButtonPassword")); }
  void ToolButtonUploadClick() { Inputbox1Click(QStringLiteral("ToolButtonUpload")); }
  void ToolButtonHiddenClick() { Inputbox1Click(QStringLiteral("ToolButtonHidden")); }
  void ToolButtonFormClick() { Form1Click(); }
  void ToolButtonAreaClick() { Textarea1Click(); }
  void ToolButtonButtonClick() { Button1Click(); }
  void ToolButtonRadioClick() { Radiobutton1Click(); }
  void ToolButtonCheckClick() { CheckBox1Click(); }
  void ToolButtonListClick() { Selectbox1Click(); }
  void ToolButtonDropdownClick() { Dropdownlist1Click(); }

  // The dialogs, created at their first use as dialogs of the main window and kept, so they keep
  // the user's entries.
  TFormInput& FormInput();
  TFormFormular& FormFormular();
  TFormIFrame& FormIFrame();
  TFormFrames& FormFrames();
  TFormDocT& FormDocT();
  TFormSpecial& FormSpecial();
  TFormObject& FormObject();
  // The link dialog also edits existing links for the element inspector.
  TFormSettings& FormSettings();
  TFormImage& FormImage();
  TFormTable& FormTable();

private:
  bool OnSourcePage() const;
  // The old engine's field insertion at the design-view caret; only a page in design mode takes it.
  void InsertDesignField(const char* command, const char* id = nullptr);
  // Shows a field dialog of the given type; the field goes in front of the selection, or at its
  // start with the selection kept when `atCaret`.
  void InsertFieldFromDialog(int inpTyp, bool atCaret);
  template <class Dialog> Dialog& Prepare(Dialog*& dialog);

  Messages& msg_;
  CommandRegistry& commands_;
  Views& views_;
  Document& doc_;
  ElementRecords& records_;
  std::function<void(const QString&)> newFrameset_;
  DesignEditing& design_;
  TFormInput* formInput_ = nullptr;
  TFormFormular* formFormular_ = nullptr;
  TFormIFrame* formIFrame_ = nullptr;
  TFormFrames* formFrames_ = nullptr;
  TFormDocT* formDocT_ = nullptr;
  TFormSpecial* formSpecial_ = nullptr;
  TFormObject* formObject_ = nullptr;
  TFormSettings* formSettings_ = nullptr;
  TFormImage* formImage_ = nullptr;
  TFormTable* formTable_ = nullptr;
};

} // namespace tessaro
