#pragma once
// The editors of the cross-validated latent-variable model panels (PLS
// family, PCA, PCA-MD, PCR): folds, components, starting sample,
// cross-validation scheme, centring and scaling in a titled group box, and
// the algorithm and y-order lists, which are built but never shown.

#include <QVariant>

#include <initializer_list>
#include <utility>

class QComboBox;
class QGroupBox;
class QSpinBox;
class QWidget;
class HeldValues;

struct LatentEditors
{
    QComboBox* algorithm = nullptr;
    QComboBox* cvMethod = nullptr;
    QComboBox* yOrder = nullptr; // null in the PCA panel
    QComboBox* centring = nullptr;
    QComboBox* scaling = nullptr;
    QSpinBox* folds = nullptr;
    QSpinBox* maxPC = nullptr;
    QSpinBox* start = nullptr;

    // Builds the editors and returns the group box (without a parent) that
    // holds the shown ones; the hidden lists become children of owner.
    QGroupBox* build(QWidget* owner, bool withYOrder,
                     std::initializer_list<std::pair<const char*, QVariant>> algorithms);

    // Every change of every editor calls slot.
    template<typename Receiver, typename Slot>
    void connectAll(Receiver* receiver, Slot slot) const;

    // Sets the editors in the panels' order (spin boxes, then algorithm,
    // centring, scaling, scheme, y order), holding what they cannot show.
    void load(HeldValues& held, int nFold, int maxPC, int startIndex, int algorithmValue, int cvType,
              int cvYOrder, int centerMethod, int scaleMethod) const;
};

#include <QComboBox>
#include <QSpinBox>

template<typename Receiver, typename Slot>
void LatentEditors::connectAll(Receiver* receiver, Slot slot) const
{
    for (QComboBox* list : {algorithm, cvMethod, yOrder, centring, scaling})
        if (list)
            QObject::connect(list, QOverload<int>::of(&QComboBox::currentIndexChanged), receiver, slot);
    for (QSpinBox* box : {folds, maxPC, start})
        QObject::connect(box, QOverload<int>::of(&QSpinBox::valueChanged), receiver, slot);
}
