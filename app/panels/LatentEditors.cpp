/*
 * Builds the set of editors that the latent-variable panels share and fills it through HeldValues.
 * build has to run first, because load uses the pointers it sets; only yOrder may stay null. The
 * hidden lists still carry their values from the node to the panel and back, though the user
 * cannot change them.
 */
#include "panels/LatentEditors.h"

#include "panels/HeldValues.h"
#include "panels/PanelLists.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

using PanelLists::translated;

QGroupBox* LatentEditors::build(QWidget* owner, bool withYOrder,
                                std::initializer_list<std::pair<const char*, QVariant>> algorithms)
{
    // No range is set, so these boxes keep Qt's default of 0 to 99; load shows a stored 120 as 99
    // and holds it.
    folds = new QSpinBox;
    maxPC = new QSpinBox;
    start = new QSpinBox;

    algorithm = new QComboBox(owner);
    // Hidden explicitly, since a child of owner would otherwise appear with it, outside the
    // layout.
    algorithm->hide();
    PanelLists::addEntries(algorithm, algorithms);
    centring = new QComboBox;
    PanelLists::fillCentring(centring);
    scaling = new QComboBox;
    PanelLists::fillScaling(scaling);
    cvMethod = new QComboBox;
    PanelLists::fillCvMethod(cvMethod);
    if (withYOrder) {
        yOrder = new QComboBox(owner);
        yOrder->hide();
        PanelLists::fillYOrder(yOrder);
    }

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(translated("K-fold")), 0, 0);
    grid->addWidget(folds, 0, 1);
    grid->addWidget(new QLabel(translated("Maximum Number of PCs")), 1, 0);
    grid->addWidget(maxPC, 1, 1);
    grid->addWidget(new QLabel(translated("Starting Sample")), 1, 2);
    grid->addWidget(start, 1, 3);
    grid->addWidget(new QLabel(translated("Cross-validation Methods")), 2, 0);
    grid->addWidget(cvMethod, 2, 1);
    grid->addWidget(new QLabel(translated("Centering Methods")), 3, 0);
    grid->addWidget(centring, 3, 1);
    grid->addWidget(new QLabel(translated("Scaling Methods")), 3, 2);
    grid->addWidget(scaling, 3, 3);
    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 0);
    grid->setColumnStretch(3, 1);

    auto* box = new QGroupBox(translated("Parameters Setting."));
    // Installing the layout makes the box the parent of the labels and editors, which had none
    // until now.
    box->setLayout(grid);
    return box;
}

// An editor that changes emits its signal at once, so a slot connected before this call runs while
// later editors still have their old values.
void LatentEditors::load(HeldValues& held, int nFold, int nMaxPC, int startIndex, int algorithmValue, int cvType,
                         int cvYOrder, int centerMethod, int scaleMethod) const
{
    held.loadSpin(folds, nFold);
    held.loadSpin(maxPC, nMaxPC);
    held.loadSpin(start, startIndex);
    held.loadList(algorithm, algorithmValue);
    held.loadList(centring, centerMethod);
    held.loadList(scaling, scaleMethod);
    held.loadList(cvMethod, cvType);
    // Without a y-order list cvYOrder is ignored.
    if (yOrder)
        held.loadList(yOrder, cvYOrder);
}
