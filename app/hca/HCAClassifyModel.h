#pragma once
// The classes of a cut cluster tree: one row per class with its number, size
// and sample numbers, each class in a colour of a fixed palette.

#include <QColor>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QStandardItemModel>
#include <QVector>

namespace VLT {
namespace HCA { class HCATrees; }
namespace Interfaces { class NodeHCATreePlot; }
}
class mdichildHCAPlot;

class HCAClassifyModel : public QStandardItemModel
{
    Q_OBJECT
public:
    HCAClassifyModel(VLT::Interfaces::NodeHCATreePlot* node, mdichildHCAPlot* window);
    ~HCAClassifyModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The colour of the class holding the sample (0-based row of the
    // calibration), invalid before the first cut or for a sample of no class.
    QColor classColorOfSample(int sampleIndex) const;
    const QList<const VLT::HCA::HCATrees*>& classes() const { return m_classes; }

    // The sample numbers (1-based) of a class from its last sample to its first.
    static QString samplesIndexText(const VLT::HCA::HCATrees& node);

public slots:
    // Cuts the tree into count classes (count <= 0 keeps the last cut) and
    // redraws the window's dendrogram in the new colours.
    void updateModel(int count);

private:
    void cut(int count);
    const VLT::HCA::HCATrees* root() const;

    VLT::Interfaces::NodeHCATreePlot* m_node;
    QPointer<mdichildHCAPlot> m_window;
    QList<const VLT::HCA::HCATrees*> m_classes;
    QVector<QColor> m_palette;
    QMap<int, QColor> m_classColors;
    // Class of each sample index (-1: none), so a redraw looks colours up
    // directly instead of searching every class per leaf.
    QVector<int> m_classOfSample;
};
