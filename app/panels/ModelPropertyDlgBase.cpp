/*
 * Lays out the editors a derived panel has registered and merges their change signals into
 * signal_ValueChanged, which calls the derived slot. A derived constructor must fill m_editors and
 * m_labels before layoutWidgets, and load values before it too if loading is not to cause writes.
 */
#include "panels/ModelPropertyDlgBase.h"

#include "panels/HeldValues.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

ModelPropertyDlgBase::ModelPropertyDlgBase(QObject* node, QWidget* parent)
    : QGroupBox(tr("Parameters Setting."), parent), m_node(node), m_held(new HeldValues(this))
{
    // The slot is pure virtual here, but the call is dispatched when the signal fires and so
    // reaches the derived override.
    connect(this, &ModelPropertyDlgBase::signal_ValueChanged, this, &ModelPropertyDlgBase::slot_ValueChanged);
}

ModelPropertyDlgBase::~ModelPropertyDlgBase() = default;

// Meant to run once: a widget takes a single layout, and a second pass would connect the editors
// twice.
void ModelPropertyDlgBase::layoutWidgets()
{
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < m_editors.size(); ++i) {
        QWidget* editor = m_editors[i];
        // An empty widget in place of a null entry keeps the later pairs in their cells.
        if (!editor) {
            editor = new QWidget(this);
            m_editors[i] = editor;
        }
        if (auto* list = qobject_cast<QComboBox*>(editor))
            connect(list, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                    &ModelPropertyDlgBase::signal_ValueChanged);
        else if (auto* box = qobject_cast<QSpinBox*>(editor))
            connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this,
                    &ModelPropertyDlgBase::signal_ValueChanged);
        else if (auto* box = qobject_cast<QDoubleSpinBox*>(editor))
            connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                    &ModelPropertyDlgBase::signal_ValueChanged);
        auto* label = new QLabel(i < m_labels.size() ? m_labels[i] : QString(), this);
        // Index 5 gives row 2, with the label in column 2 and the editor in column 3.
        const int row = i / 2;
        const int column = (i % 2) * 2;
        grid->addWidget(label, row, column);
        grid->addWidget(editor, row, column + 1);
    }
}
