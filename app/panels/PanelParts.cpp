/*
 * Creates bounded spin boxes, places label and input pairs in a grid, and deletes a panel's group
 * box when no parent has taken it over.
 */
#include "panels/PanelParts.h"

#include <QGridLayout>
#include <QLabel>

namespace PanelParts {

void dropUnplacedBox(const QPointer<QGroupBox>& box)
{
    // Once the box has a parent, that parent deletes it; a box deleted earlier reads as null here.
    if (box && !box->parent())
        delete box.data();
}

QSpinBox* intBox(int minimum, int maximum, int step)
{
    auto* box = new QSpinBox;
    box->setRange(minimum, maximum);
    box->setSingleStep(step);
    return box;
}

QDoubleSpinBox* realBox(double minimum, double maximum, int decimals, double step)
{
    auto* box = new QDoubleSpinBox;
    // Decimals come before the range because the box rounds its limits to the decimals in force.
    box->setDecimals(decimals);
    box->setRange(minimum, maximum);
    box->setSingleStep(step);
    return box;
}

// Pair 0 fills columns 0 and 1, pair 1 fills columns 2 and 3.
void addPair(QGridLayout* grid, int row, int pair, const QString& label, QWidget* input)
{
    grid->addWidget(new QLabel(label), row, 2 * pair);
    grid->addWidget(input, row, 2 * pair + 1);
    grid->setColumnStretch(2 * pair, 0);
    grid->setColumnStretch(2 * pair + 1, 1);
}

} // namespace PanelParts
