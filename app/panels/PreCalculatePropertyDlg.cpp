/*
 * Builds the calculation widgets in three rows: the target choice, the expression with its
 * examples, and a message line. Nothing is connected here; the code that owns the panel attaches
 * signals to the public members and fills the two lists, which start empty.
 */
#include "panels/PreCalculatePropertyDlg.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

namespace {
// Looks texts up under the class name, so the free function finds the same translations as tr()
// would inside the class.
QString text(const char* source)
{
    return QCoreApplication::translate("PreCalculatePropertyDlg", source);
}
} // namespace

// The argument is ignored and the widget starts without a parent; adding it to a layout supplies
// one.
PreCalculatePropertyDlg::PreCalculatePropertyDlg(QWidget*) : QWidget(nullptr)
{
    m_targetGroup = new QGroupBox(text("Target Selection"));
    m_sampleBtn = new QRadioButton(text("Sample"));
    m_variableBtn = new QRadioButton(text("Variable"));
    m_allBtn = new QRadioButton(text("all"));
    auto* targetRow = new QHBoxLayout(m_targetGroup);
    targetRow->addWidget(m_sampleBtn);
    targetRow->addWidget(m_variableBtn);
    targetRow->addWidget(m_allBtn);
    targetRow->addStretch();
    // The three buttons exclude each other because they share m_targetGroup as parent, so checking
    // this one clears the others.
    m_variableBtn->setChecked(true);

    m_expressionGroup = new QGroupBox(text("Expression"));
    m_target = new QComboBox;
    m_equals = new QLabel(QStringLiteral("="));
    m_expression = new QComboBox;
    m_expression->setEditable(true);
    m_calculator = new QPushButton(text("Build Calculator"));
    m_examplesLabel = new QLabel(text("Examples"));
    m_examples = new QTextEdit;
    m_examples->setPlainText(QStringLiteral("V1 = V1 + V2 \n") + QStringLiteral("V1 = V1 + Log(2) \n")
                             + QStringLiteral("V1 = V1 + 2 \n") + QStringLiteral("S1 = S1 + S4 \n")
                             + QStringLiteral("S1 = S1 + Sin(S2) \n") + QStringLiteral("S1 = S1 * 2 \n"));
    m_examples->setReadOnly(true);
    // Read-only text could still be focused and selected; disabling it makes it a plain
    // illustration.
    m_examples->setEnabled(false);
    auto* expressionGrid = new QGridLayout(m_expressionGroup);
    expressionGrid->addWidget(m_target, 0, 0);
    expressionGrid->addWidget(m_equals, 0, 1);
    expressionGrid->addWidget(m_expression, 0, 2);
    expressionGrid->addWidget(m_calculator, 0, 3);
    expressionGrid->addWidget(m_examplesLabel, 1, 0, 1, 2);
    expressionGrid->addWidget(m_examples, 1, 2, 1, 2);
    expressionGrid->setColumnStretch(2, 1);

    m_message = new QLabel;
    m_message->setStyleSheet(QStringLiteral("color: red"));
    m_message->setWordWrap(true);
    // Takes no space until it is shown with a text.
    m_message->hide();

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_targetGroup, 0, 0);
    grid->addWidget(m_expressionGroup, 1, 0);
    grid->addWidget(m_message, 2, 0);
    // Extra height goes to the expression row.
    grid->setRowStretch(1, 1);
}

// Resets the target choice alone; the lists, the typed expression and the message stay as they
// are.
void PreCalculatePropertyDlg::loadDefaultValues()
{
    m_variableBtn->setChecked(true);
}
