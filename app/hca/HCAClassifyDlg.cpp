/*
 * Shows the classes of a clustering in a table, with a spin box for their number. A change of the
 * number goes straight to the model's updateModel, which cuts the tree anew and resets the table.
 * The context menu leads to onCopy, which turns the selection into text for the clipboard.
 */
#include "hca/HCAClassifyDlg.h"

#include "hca/HCAClassifyModel.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QTableView>
#include <QVector>

#include <algorithm>

HCAClassifyDlg::HCAClassifyDlg(VLT::Interfaces::NodeHCATreePlot* node, mdichildHCAPlot* window)
    : QDialog(nullptr), m_node(node), m_window(window)
{
    m_spinBox = new QSpinBox(this);
    // Set before valueChanged is connected, so this 2 does not cut the tree by itself; the first
    // cut comes from a later change or a direct call of updateModel.
    m_spinBox->setValue(2);
    m_tableView = new QTableView(this);
    m_tableView->horizontalHeader()->setDefaultSectionSize(200);
    m_tableView->horizontalHeader()->setStretchLastSection(true);
    m_tableView->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tableView->setShowGrid(true);
    m_tableView->setGridStyle(Qt::SolidLine);
    m_tableView->setContextMenuPolicy(Qt::CustomContextMenu);
    m_model = std::make_unique<HCAClassifyModel>(node, window);
    m_tableView->setModel(m_model.get());

    setWindowTitle(tr("Classify"));
    setMinimumSize(600, 400);
    resize(1000, 500);

    auto* grid = new QGridLayout(this);
    auto* top = new QWidget(this);
    top->setMaximumWidth(170);
    auto* topGrid = new QGridLayout(top);
    topGrid->addWidget(new QLabel(tr("Classify Number"), top), 0, 0);
    topGrid->addWidget(m_spinBox, 0, 1);
    grid->addWidget(top, 0, 0);
    grid->addWidget(m_tableView, 1, 0);

    connect(m_spinBox, qOverload<int>(&QSpinBox::valueChanged), m_model.get(), &HCAClassifyModel::updateModel);
    connect(m_tableView, &QWidget::customContextMenuRequested, this, &HCAClassifyDlg::on_customContextMenu);
}

// m_model is destroyed with the members, while the table, a child widget, lives on until the
// QWidget base destructor runs.
HCAClassifyDlg::~HCAClassifyDlg()
{
    // The view lets go of the model before the model goes.
    m_tableView->setModel(nullptr);
}

QColor HCAClassifyDlg::classColorOfSample(int sampleIndex) const
{
    return m_model->classColorOfSample(sampleIndex);
}

void HCAClassifyDlg::on_customContextMenu(const QPoint&)
{
    QMenu menu(this);
    QAction* copy = menu.addAction(QIcon(QStringLiteral(":/res/copy.png")),
                                   tr("Copy") + QString(31, QLatin1Char(' ')) + QStringLiteral("Ctrl+C"));
    connect(copy, &QAction::triggered, this, &HCAClassifyDlg::onCopy);
    // exec blocks until the menu closes, so a menu on the stack is enough.
    menu.exec(QCursor::pos());
}

void HCAClassifyDlg::onCopy()
{
    const QModelIndexList selected = m_tableView->selectionModel() ? m_tableView->selectionModel()->selectedIndexes()
                                                                    : QModelIndexList();
    if (selected.isEmpty())
        return;
    // The selection comes in no fixed order, so the corners of the enclosing block are found by
    // minimum and maximum over its cells.
    int top = selected.first().row(), bottom = top;
    int left = selected.first().column(), right = left;
    for (const QModelIndex& i : selected) {
        top = std::min(top, i.row());
        bottom = std::max(bottom, i.row());
        left = std::min(left, i.column());
        right = std::max(right, i.column());
    }
    // Unselected cells inside the block stay a lone tab.
    QStringList blankRow;
    for (int c = left; c <= right; ++c)
        blankRow << QStringLiteral("\t");
    QVector<QStringList> cells(bottom - top + 1, blankRow);
    for (const QModelIndex& i : selected) {
        QString text = i.data(Qt::DisplayRole).toString();
        // The tab belongs to the cell, which is why the rows are later joined with nothing
        // between. A fully selected row of three cells becomes text, tab, text, tab, text, without
        // a tab at the end.
        if (i.column() != right)
            text += QLatin1Char('\t');
        cells[i.row() - top][i.column() - left] = text;
    }
    QStringList lines;
    for (const QStringList& row : cells)
        lines << row.join(QString());
    QApplication::clipboard()->setText(lines.join(QStringLiteral("\r\n")));
}
