#pragma once
// Small building blocks of the pretreatment parameter panels.

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QPointer>
#include <QSpinBox>

class QGridLayout;

namespace PanelParts {

constexpr int kMaxSize = 10000000;

// A group box no host took over goes with its panel.
void dropUnplacedBox(const QPointer<QGroupBox>& box);

QSpinBox* intBox(int minimum, int maximum, int step = 1);
QDoubleSpinBox* realBox(double minimum, double maximum, int decimals = 2, double step = 1.0);

// Label and input as the pair'th pair of a row; labels do not stretch, inputs do.
void addPair(QGridLayout* grid, int row, int pair, const QString& label, QWidget* input);

// Every change first writes the node (setParas), then tells the host (paraChanged).
template<typename Panel>
void wire(Panel* panel, QSpinBox* box)
{
    QObject::connect(box, QOverload<int>::of(&QSpinBox::valueChanged), panel, &Panel::setParas);
    QObject::connect(box, QOverload<int>::of(&QSpinBox::valueChanged), panel, &Panel::paraChanged);
}

template<typename Panel>
void wire(Panel* panel, QDoubleSpinBox* box)
{
    QObject::connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), panel, &Panel::setParas);
    QObject::connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), panel, &Panel::paraChanged);
}

template<typename Panel>
void wire(Panel* panel, QComboBox* list)
{
    QObject::connect(list, QOverload<int>::of(&QComboBox::currentIndexChanged), panel, &Panel::setParas);
    QObject::connect(list, QOverload<int>::of(&QComboBox::currentIndexChanged), panel, &Panel::paraChanged);
}

} // namespace PanelParts
