#include "MatrixTableModels.h"

#include "matrix/NodeMatrix.h"

#include <QColor>
#include <QLocale>

#include <limits>

using VLT::Interfaces::NodeMatrix;

QColor fixedNameCellColor()
{
    return QColor(238, 232, 170);
}

QColor fixedNumberCellColor()
{
    return QColor(192, 220, 192);
}

bool cellValueToNumber(const QVariant& value, double& number)
{
    if (!value.isValid() || value.isNull()) {
        number = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (value.type() != QVariant::String) {
        bool ok = false;
        number = value.toDouble(&ok);
        return ok;
    }
    const QString text = value.toString().trimmed();
    if (text.isEmpty()) {
        number = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    bool ok = false;
    number = QLocale::c().toDouble(text, &ok);
    return ok;
}

// ---- shared part ----

MatrixTableModelBase::MatrixTableModelBase(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void MatrixTableModelBase::setNodeMatrix(NodeMatrix* node)
{
    beginResetModel();
    m_node = node;
    takeLabels();
    endResetModel();
}

NodeMatrix* MatrixTableModelBase::nodeMatrix() const
{
    return m_node.data();
}

NodeMatrix* MatrixTableModelBase::liveNode() const
{
    NodeMatrix* node = m_node.data();
    return node != nullptr && node->getMat() != nullptr ? node : nullptr;
}

Qt::ItemFlags MatrixTableModelBase::flags(const QModelIndex& index) const
{
    Q_UNUSED(index)
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (m_node != nullptr && m_node->GetContenEditAble())
        f |= Qt::ItemIsEditable;
    return f;
}

// ---- centre ----

MatrixFixedCTableViewModel::MatrixFixedCTableViewModel(QObject* parent)
    : MatrixTableModelBase(parent)
{
}

int MatrixFixedCTableViewModel::rowCount(const QModelIndex&) const
{
    NodeMatrix* node = liveNode();
    return node != nullptr ? int(node->getMat()->n_rows) : 0;
}

int MatrixFixedCTableViewModel::columnCount(const QModelIndex&) const
{
    NodeMatrix* node = liveNode();
    return node != nullptr ? int(node->getMat()->n_cols) : 0;
}

QVariant MatrixFixedCTableViewModel::data(const QModelIndex& index, int role) const
{
    NodeMatrix* node = liveNode();
    if (!index.isValid() || node == nullptr || role != Qt::DisplayRole)
        return QVariant();
    return node->getMat(index.row(), index.column());
}

bool MatrixFixedCTableViewModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    NodeMatrix* node = liveNode();
    if (role != Qt::EditRole || node == nullptr)
        return true;
    double number = 0.0;
    if (!cellValueToNumber(value, number))
        return false;
    node->setMat(index.row(), index.column(), number);
    emit dataChanged(index, index, {Qt::DisplayRole});
    return true;
}

// ---- fixed rows ----

MatrixFixedHTableViewModel::MatrixFixedHTableViewModel(QObject* parent)
    : MatrixTableModelBase(parent)
{
}

void MatrixFixedHTableViewModel::takeLabels()
{
    m_titles.clear();
    if (NodeMatrix* node = liveNode()) {
        for (const QString& t : node->getColNamesTitles())
            m_titles << t;
        for (const QString& t : node->getX_Title())
            m_titles << t;
    }
}

int MatrixFixedHTableViewModel::rowCount(const QModelIndex&) const
{
    NodeMatrix* node = liveNode();
    return node != nullptr ? node->getFixedRowNum() : 0;
}

int MatrixFixedHTableViewModel::columnCount(const QModelIndex&) const
{
    NodeMatrix* node = liveNode();
    return node != nullptr ? int(node->getMat()->n_cols) : 0;
}

QVariant MatrixFixedHTableViewModel::data(const QModelIndex& index, int role) const
{
    NodeMatrix* node = liveNode();
    if (!index.isValid() || node == nullptr)
        return QVariant();
    const int names = node->getColNames().size();
    const int r = index.row();
    const int c = index.column();
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        if (r < names)
            return node->getColNames().at(r).value(c);
        return node->getX(r - names, c);
    }
    if (role == Qt::BackgroundRole)
        return r < names ? fixedNameCellColor() : fixedNumberCellColor();
    return QVariant();
}

bool MatrixFixedHTableViewModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    NodeMatrix* node = liveNode();
    bool refused = false;
    if (role == Qt::EditRole && node != nullptr) {
        const int names = node->getColNames().size();
        if (index.row() < names) {
            node->setColName(index.row(), index.column(), value.toString());
        } else {
            double number = 0.0;
            if (cellValueToNumber(value, number))
                node->setX(index.row() - names, index.column(), number);
            else
                refused = true;
        }
    }
    setNodeMatrix(m_node.data());
    return !refused;
}

QVariant MatrixFixedHTableViewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical && role == Qt::DisplayRole && section >= 0 && section < m_titles.size())
        return m_titles.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

// ---- fixed columns ----

MatrixFixedVTableViewModel::MatrixFixedVTableViewModel(QObject* parent)
    : MatrixTableModelBase(parent)
{
}

void MatrixFixedVTableViewModel::takeLabels()
{
    m_titles.clear();
    if (NodeMatrix* node = liveNode()) {
        for (const QString& t : node->getRowNamesTitles())
            m_titles << t;
        for (const QString& t : node->getY_Title())
            m_titles << t;
    }
}

int MatrixFixedVTableViewModel::rowCount(const QModelIndex&) const
{
    NodeMatrix* node = liveNode();
    return node != nullptr ? int(node->getMat()->n_rows) : 0;
}

int MatrixFixedVTableViewModel::columnCount(const QModelIndex&) const
{
    NodeMatrix* node = liveNode();
    return node != nullptr ? node->getFixedColNum() : 0;
}

QVariant MatrixFixedVTableViewModel::data(const QModelIndex& index, int role) const
{
    NodeMatrix* node = liveNode();
    if (!index.isValid() || node == nullptr)
        return QVariant();
    const int names = node->getRowNames().size();
    const int r = index.row();
    const int c = index.column();
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        if (c < names)
            return node->getRowNames().at(c).value(r);
        return node->getY(r, c - names);
    }
    if (role == Qt::BackgroundRole)
        return c < names ? fixedNameCellColor() : fixedNumberCellColor();
    return QVariant();
}

bool MatrixFixedVTableViewModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    NodeMatrix* node = liveNode();
    bool refused = false;
    if (role == Qt::EditRole && node != nullptr) {
        const int names = node->getRowNames().size();
        if (index.column() < names) {
            node->setRowName(index.row(), index.column(), value.toString());
        } else {
            double number = 0.0;
            if (cellValueToNumber(value, number))
                node->setY(index.row(), index.column() - names, number);
            else
                refused = true;
        }
    }
    setNodeMatrix(m_node.data());
    return !refused;
}

QVariant MatrixFixedVTableViewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_titles.size())
        return m_titles.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
