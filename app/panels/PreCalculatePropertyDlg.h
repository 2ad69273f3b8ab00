#pragma once
// The widgets of the element-wise calculation dialog: which target the
// formula works on (samples or variables), the target and expression lists,
// the calculator button, fixed examples and a line for error messages. The
// dialog fills, reads and drives them directly; no command node is bound.

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTextEdit;

class PreCalculatePropertyDlg : public QWidget
{
public:
    // dialog: the calculation dialog; it places the panel, which makes it the parent.
    explicit PreCalculatePropertyDlg(QWidget* dialog);

    QGroupBox* m_targetGroup = nullptr;
    QRadioButton* m_sampleBtn = nullptr;
    QRadioButton* m_variableBtn = nullptr;
    QRadioButton* m_allBtn = nullptr;
    QGroupBox* m_expressionGroup = nullptr;
    QComboBox* m_target = nullptr;
    QLabel* m_equals = nullptr;
    QComboBox* m_expression = nullptr;
    QPushButton* m_calculator = nullptr;
    QLabel* m_examplesLabel = nullptr;
    QTextEdit* m_examples = nullptr;
    QLabel* m_message = nullptr;

    void loadDefaultValues();
};
