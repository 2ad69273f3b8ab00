#pragma once
// The matrix window made a read-only selection table: the user picks whole
// rows (or columns) of the centre, which it reports as range text (1-based
// numbers joined by commas, ascending), and range text selects rows (columns).

#include "windows/MdiChildMatrix.h"

#include <QList>
#include <QString>

class QItemSelection;
class QTableView;

class DataTableForSelect : public MdiChildMatrix
{
    Q_OBJECT
public:
    // node must be a matrix (data or data reference).
    DataTableForSelect(VLT::Interfaces::NodeBase* node, bool rowMode);

    // Whole rows (true) or whole columns are picked; the selection stays.
    void setRowSelectMode(bool rows);
    // Selects the rows (columns) of the 1-based numbers; numbers that name
    // none select nothing. The change is not reported back as text.
    void selectRows(const QList<int>& rows);
    void selectCols(const QList<int>& cols);
    QString getRowsText() const { return m_rowsText; }
    QString getColsText() const { return m_colsText; }

    // The numbers of a range text in text order: an empty piece or one that is
    // no number gives 0, repeats stay.
    static QList<int> rangeNumbers(const QString& text);

public slots:
    QTableView* getTableView() const;
    void getUserSelectedRows(const QItemSelection& selected, const QItemSelection& deselected);
    void getUserSelectedCols(const QItemSelection& selected, const QItemSelection& deselected);

signals:
    void updateLineEditContents();

private:
    void select(const QList<int>& numbers, bool rows);
    QString selectionText(bool rows) const;

    QString m_rowsText;
    bool m_ignoreRowSelection = false;
    QString m_colsText;
    bool m_ignoreColSelection = false;
};

class QValidator;
// The validator of range edits: a digit 1-9 first, then digits and commas.
QValidator* rangeTextValidator(QObject* parent);
