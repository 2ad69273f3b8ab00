/*
 * Cuts a binary cluster tree into classes and serves them as a three-column table. updateModel
 * drives it: cut() rebuilds the class list, the class colours and the sample-to-class lookup
 * together, then the views are reset and the plot window redraws. Rows and cells are read from the
 * class list, which points into the tree, so the tree must outlive it.
 */
#include "hca/HCAClassifyModel.h"

#include "hca/mdichildHCAPlot.h"
#include "hca/HCA.h"
#include "plots/NodeHCATreePlot.h"

#include <QSignalBlocker>

#include <algorithm>

using VLT::HCA::HCATrees;

HCAClassifyModel::HCAClassifyModel(VLT::Interfaces::NodeHCATreePlot* node, mdichildHCAPlot* window)
    : m_node(node), m_window(window)
{
    // Blue stands three times: class 1, 9 and 13 share it.
    m_palette = {QColor(Qt::blue),     QColor(Qt::red),      QColor(Qt::green),       QColor(Qt::darkGreen),
                 QColor(Qt::darkMagenta), QColor(Qt::darkGray), QColor(Qt::cyan),     QColor(Qt::magenta),
                 QColor(Qt::blue),     QColor(Qt::darkRed),  QColor(Qt::darkCyan),    QColor(Qt::darkBlue),
                 QColor(Qt::blue)};
}

HCAClassifyModel::~HCAClassifyModel() = default;

const HCATrees* HCAClassifyModel::root() const
{
    return m_node && m_node->m_pHCAModel ? m_node->m_pHCAModel->pHCATrees : nullptr;
}

// The reset begins before cut(), because rowCount and data read the class list directly. It ends
// after the signal blocker is gone, otherwise the views would not hear of it.
void HCAClassifyModel::updateModel(int count)
{
    beginResetModel();
    cut(count);
    {
        // The item store follows the class list; the reset tells the views.
        const QSignalBlocker quiet(this);
        const int classes = m_classes.size();
        setRowCount(classes);
        setColumnCount(classes > 0 ? 3 : 0);
        if (classes > 0)
            setHorizontalHeaderLabels({tr("Class No."), tr("Sample Size"), tr("Samples Index")});
    }
    endResetModel();
    if (m_window)
        m_window->rePlot();
}

void HCAClassifyModel::cut(int count)
{
    const HCATrees* top = root();
    // Leaves before anything is cleared, so a count of zero keeps the previous classes.
    if (count <= 0 || !top)
        return;
    m_classes.clear();
    if (count == 1 || !top->m_pSubHCATree1 || !top->m_pSubHCATree2) {
        m_classes << top;
    } else {
        m_classes << top->m_pSubHCATree2 << top->m_pSubHCATree1;
        // For three classes, subtrees with distances 4 and 7 start the list; the 7 is replaced by
        // its two halves and the next pass finds the count reached. If the widest entry cannot be
        // split, the remaining passes meet it again and the list stays shorter than asked.
        for (int pass = 0; pass < count - 1; ++pass) {
            if (m_classes.size() >= count)
                continue;
            // The widest merge splits next; of equal ones the later entry.
            int widest = 0;
            for (int i = 1; i < m_classes.size(); ++i)
                if (m_classes[i]->m_fDistanceOfTwoSubTress >= m_classes[widest]->m_fDistanceOfTwoSubTress)
                    widest = i;
            const HCATrees* node = m_classes[widest];
            if (!node->m_pSubHCATree1 || !node->m_pSubHCATree2)
                continue;
            m_classes[widest] = node->m_pSubHCATree2;
            m_classes.insert(widest + 1, node->m_pSubHCATree1);
        }
    }
    m_classColors.clear();
    for (int k = 0; k < m_classes.size(); ++k)
        m_classColors.insert(k, m_palette[k % m_palette.size()]);

    int samples = 0;
    // The lookup needs the largest index plus one entries: a highest sample of 9 gives 10. Empty
    // classes are skipped because max() needs at least one element.
    for (const HCATrees* c : m_classes)
        if (!c->m_vSampleIndex.is_empty())
            samples = std::max(samples, int(c->m_vSampleIndex.max()) + 1);
    m_classOfSample.fill(-1, samples);
    // From the last class back, so a sample listed twice keeps its first class.
    for (int k = m_classes.size() - 1; k >= 0; --k)
        for (const unsigned int sample : m_classes[k]->m_vSampleIndex)
            m_classOfSample[int(sample)] = k;
}

int HCAClassifyModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_classes.size();
}

int HCAClassifyModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || m_classes.isEmpty() ? 0 : 3;
}

QString HCAClassifyModel::samplesIndexText(const HCATrees& node)
{
    QStringList numbers;
    const arma::Col<unsigned int>& v = node.m_vSampleIndex;
    // Runs backwards and counts from one: stored 0, 4, 2 reads 3, 5, 1. The unsigned counter stays
    // one above the position, so it can stop at zero without wrapping.
    for (arma::uword i = v.n_elem; i > 0; --i)
        numbers << QString::number(qulonglong(v[i - 1]) + 1);
    return numbers.join(QStringLiteral(",  "));
}

QVariant HCAClassifyModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || index.row() >= m_classes.size())
        return QVariant();
    const HCATrees* node = m_classes[index.row()];
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (index.column()) {
        case 0: return index.row() + 1;
        case 1: return uint(node->m_vSampleIndex.n_elem);
        case 2: return samplesIndexText(*node);
        default: return QVariant();
        }
    }
    if (role == Qt::ForegroundRole && index.column() == 2)
        return m_classColors.value(index.row());
    return QVariant();
}

QColor HCAClassifyModel::classColorOfSample(int sampleIndex) const
{
    if (sampleIndex < 0 || sampleIndex >= m_classOfSample.size())
        return QColor();
    // Takes a zero-based index, unlike the numbers shown in the table. A sample in no class holds
    // -1, which has no colour entry and so gives an invalid QColor.
    return m_classColors.value(m_classOfSample[sampleIndex]);
}
