#pragma once
// A titled group of radio buttons read and set by the index of the checked item, as the dialogs'
// callers read their choices.
#include <QGroupBox>
#include <QList>
#include <QStringList>

class QRadioButton;

namespace tessaro {

class RadioGroup : public QGroupBox {
  Q_OBJECT
public:
  RadioGroup(const QString& title, const QStringList& items, int columns = 1, QWidget* parent = nullptr);
  // -1 when no item is checked.
  int ItemIndex() const;
  void SetItemIndex(int index);
  const QList<QRadioButton*>& Buttons() const { return buttons_; }

signals:
  void ItemChosen(int index);

private:
  QList<QRadioButton*> buttons_;
};

} // namespace tessaro
