/*
 * Edits a table cell in a frameless line edit that starts with the cell's display text; on commit,
 * valueFromText decides whether the model receives a number, a text or an invalid value.
 */
#include "tables/QLineEditDelegate4QVariant.h"

#include <QLineEdit>

QLineEditDelegate4QVariant::QLineEditDelegate4QVariant(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QWidget* QLineEditDelegate4QVariant::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                  const QModelIndex&) const
{
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    return editor;
}

void QLineEditDelegate4QVariant::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(index.data(Qt::DisplayRole).toString());
}

void QLineEditDelegate4QVariant::setModelData(QWidget* editor, QAbstractItemModel* model,
                                              const QModelIndex& index) const
{
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        model->setData(index, valueFromText(line->text()), Qt::EditRole);
}

QVariant QLineEditDelegate4QVariant::valueFromText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QVariant();
    bool ok = false;
    const double number = trimmed.toDouble(&ok);
    return ok ? QVariant(number) : QVariant(trimmed);
}
