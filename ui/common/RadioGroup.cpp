/*
 * Lays the items out top to bottom, then column by column, in a grid; each button's id in the
 * button group is its index, so a click is passed on as ItemChosen with that index.
 */
#include "ui/common/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace tessaro {

RadioGroup::RadioGroup(const QString& title, const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(title, parent) {
  auto* group = new QButtonGroup(this);
  auto* layout = new QGridLayout(this);
  // Rounds up so every item fits: 5 items in 2 columns give 3 per column, and item 4 lands at row
  // 1, column 1.
  const int perColumn = (int(items.size()) + columns - 1) / qMax(1, columns);
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i]);
    group->addButton(button, i);
    layout->addWidget(button, i % qMax(1, perColumn), i / qMax(1, perColumn));
    buttons_ << button;
  }
  connect(group, &QButtonGroup::idClicked, this, &RadioGroup::ItemChosen);
}

int RadioGroup::ItemIndex() const {
  for (int i = 0; i < buttons_.size(); ++i)
    if (buttons_[i]->isChecked()) return i;
  return -1;
}

void RadioGroup::SetItemIndex(int index) {
  // Indexes out of range are ignored and the check stays where it was.
  if (index >= 0 && index < buttons_.size()) buttons_[index]->setChecked(true);
}

} // namespace tessaro
