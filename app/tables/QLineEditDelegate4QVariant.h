#pragma once
// Cell editor for grids of QVariant cells: numbers stay numbers, an emptied
// cell becomes an empty (invalid) value, anything else is kept as text.

#include <QStyledItemDelegate>

class QLineEditDelegate4QVariant : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit QLineEditDelegate4QVariant(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

    // What a committed text becomes.
    static QVariant valueFromText(const QString& text);
};
