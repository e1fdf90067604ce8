/*
 * Builds the form-field properties dialog as one column of captioned rows under a bold element
 * caption, and sets its window title, tooltips and Cancel text in German or English when shown.
 * Clear empties every field and the option list so the same dialog can be filled for the next
 * element. OptionTexts reads the option list back in its current order, including any entries the
 * user changed in place.
 */
#include "ui/dialogs/properties/TFormPropInp.h"

#include "ui/common/DialogLook.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace tessaro {

TFormPropInp::TFormPropInp(QWidget* parent) : PropertyDialog("FormPropInp", false, parent) {
  // Plain text format keeps a caption such as "<INPUT>" from being read as markup, so the angle
  // brackets show as typed.
  Label1 = Named(new QLabel(QStringLiteral("<INPUT>")), "Label1");
  Label1->setTextFormat(Qt::PlainText);
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  Edit1 = NewEdit("Edit1");
  Edit6 = NewEdit("Edit6");
  Edit6->setReadOnly(true);
  Edit2 = NewEdit("Edit2");
  Edit3 = NewEdit("Edit3");
  Edit4 = NewEdit("Edit4");
  Edit5 = NewEdit("Edit5");
  ListBox1 = Named(new QListWidget, "ListBox1");
  // Only a double click or the edit key opens an entry for editing, so a single click just selects
  // it.
  ListBox1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
  Label2 = AddRow("Label2", QStringLiteral("Name"), Edit1);
  Label3 = AddRow("Label3", QStringLiteral("Type"), Edit6);
  Label4 = AddRow("Label4", QStringLiteral("Size"), Edit2);
  Label5 = AddRow("Label5", QStringLiteral("MaxLength"), Edit3);
  Label6 = AddRow("Label6", QStringLiteral("Width"), Edit4);
  Label7 = AddRow("Label7", QStringLiteral("Value"), Edit5);
  Label8 = AddRow("Label8", QStringLiteral("Options"), ListBox1);
  FinishLayout(Label1);
}

void TFormPropInp::Clear() {
  for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6})
    edit->clear();
  ListBox1->clear();
}

QStringList TFormPropInp::OptionTexts() const {
  QStringList texts;
  // Reads the item texts by index from 0 to count-1, so an empty list gives an empty QStringList.
  for (int i = 0; i < ListBox1->count(); ++i)
    texts << ListBox1->item(i)->text();
  return texts;
}

void TFormPropInp::FormShow() {
  const auto t = [this](const char* german, const char* english) {
    return ByLanguage(Sprache, german, english);
  };
  setWindowTitle(t("Eigenschaften Formularelement", "Form field properties"));
  Label2->setToolTip(t("Name des Feldes", "Name of the field"));
  Label3->setToolTip(t("Typ des Feldes (nur Anzeige)", "Type of the field (shown only)"));
  Label7->setToolTip(t("Wert", "Value"));
  Label8->setToolTip(t("Einträge der Liste (Doppelklick ändert einen Eintrag)",
                       "Entries of the list (double click to change one)"));
  BitBtn2->setText(t("Abbrechen", "Cancel"));
}

} // namespace tessaro
