#pragma once
// Find dialogs of the tables. dialogfind is the one-line find of the
// read-only table: its host searches on "Find next" and closes it on "Cancel".

#include <QDialog>

class QLineEdit;
class QPushButton;

class dialogfind : public QDialog
{
    Q_OBJECT
public:
    // centre: "Find next" goes to the host's DialogFind slot, else to its
    // FixColDialogFind; "Cancel" to its DialogFindClose.
    dialogfind(bool centre, QWidget* host);

    QString findText() const;
    QLineEdit* lineEdit() const { return m_edit; }
    QPushButton* findNextButton() const { return m_findNext; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    QLineEdit* m_edit = nullptr;
    QPushButton* m_findNext = nullptr;
    QPushButton* m_cancel = nullptr;
};
