#pragma once
// Line-edit delegates that decide how typed text becomes a cell value. Text
// that is not a number, typed into a numeric cell, is refused with a message
// and the cell keeps its value.

#include <QItemDelegate>
#include <QPointer>

namespace VLT { namespace Interfaces { class NodeMatrix; } }

class LineEditDelegateBase : public QItemDelegate
{
    Q_OBJECT
public:
    explicit LineEditDelegateBase(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    static QString editorText(QWidget* editor);
    // Writes the typed number; empty text writes NaN only with emptyIsNaN.
    // Shows the refusal for text that is not a number.
    static void writeNumber(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index,
                            bool emptyIsNaN);
};

// Centre table: a number, NaN for empty text.
class QLineEditDelegate : public LineEditDelegateBase
{
    Q_OBJECT
public:
    explicit QLineEditDelegate(QObject* parent = nullptr);
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

// Fixed columns: any text for name columns, a number for Y columns.
class delegateForFixColTab : public LineEditDelegateBase
{
    Q_OBJECT
public:
    delegateForFixColTab(VLT::Interfaces::NodeMatrix* node, QObject* unused);
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QPointer<VLT::Interfaces::NodeMatrix> m_node;
};

// Fixed rows: any text for name rows, a number for X rows.
class delegateForFixRowTab : public LineEditDelegateBase
{
    Q_OBJECT
public:
    delegateForFixRowTab(VLT::Interfaces::NodeMatrix* node, QObject* unused);
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QPointer<VLT::Interfaces::NodeMatrix> m_node;
};

// Grids that hold numbers and texts alike: a number as double, other text as
// trimmed text, empty text as an empty value.
class QLineEditDelegate4QVariant : public LineEditDelegateBase
{
    Q_OBJECT
public:
    explicit QLineEditDelegate4QVariant(QObject* parent = nullptr);
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // What a committed text becomes.
    static QVariant valueFromText(const QString& text);
};
