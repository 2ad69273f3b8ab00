/*
 * Edits table cells in a line edit and decides what the committed text becomes in the model. The
 * base class creates, fills and places the editor; the subclasses differ in setModelData(), which
 * writes a number through writeNumber(), plain text, or a variant of either. Numbers are read in
 * the C locale, with a decimal point whatever the system's language.
 */
#include "LineEditDelegates.h"

#include "widgets/Prompt.h"

#include "matrix/NodeMatrix.h"

#include <QLineEdit>
#include <QLocale>

#include <limits>

using VLT::Interfaces::NodeMatrix;

LineEditDelegateBase::LineEditDelegateBase(QObject* parent)
    : QItemDelegate(parent)
{
}

QWidget* LineEditDelegateBase::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    return editor;
}

void LineEditDelegateBase::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (line == nullptr)
        return;
    // The display role is read because models such as MatrixFixedCTableViewModel and
    // LoadDataTableModel give their value under that role alone.
    const QVariant value = index.data(Qt::DisplayRole);
    if (value.type() == QVariant::Double)
        line->setText(QString::number(value.toDouble(), 'g', 15));
    else
        line->setText(value.toString());
}

void LineEditDelegateBase::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

// A widget that is no line edit gives the same result as an emptied one.
QString LineEditDelegateBase::editorText(QWidget* editor)
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    return line != nullptr ? line->text() : QString();
}

void LineEditDelegateBase::writeNumber(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index,
                                       bool emptyIsNaN)
{
    const QString text = editorText(editor).trimmed();
    if (text.isEmpty()) {
        // Without emptyIsNaN an emptied X or Y cell keeps its old number, and no message is shown.
        if (emptyIsNaN)
            model->setData(index, std::numeric_limits<double>::quiet_NaN(), Qt::EditRole);
        return;
    }
    // "1.5e3" is written as 1500; "abc" is refused before the model is called.
    bool ok = false;
    const double number = QLocale::c().toDouble(text, &ok);
    if (!ok) {
        Prompt::warning(nullptr, tr("Warning!"), tr("\"%1\" is not a number; the cell keeps its value.").arg(text));
        return;
    }
    model->setData(index, number, Qt::EditRole);
}

QLineEditDelegate::QLineEditDelegate(QObject* parent)
    : LineEditDelegateBase(parent)
{
}

void QLineEditDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    writeNumber(editor, model, index, true);
}

// The second argument is not passed on, so the delegate has no parent and its owner must delete
// it.
delegateForFixColTab::delegateForFixColTab(NodeMatrix* node, QObject*)
    : m_node(node)
{
}

void delegateForFixColTab::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // Name columns come first: with two, columns 0 and 1 take text and column 2 a number. Once the
    // matrix is deleted the QPointer is null, names is 0 and all columns count as numeric.
    const int names = m_node != nullptr ? m_node->getRowNames().size() : 0;
    if (index.column() < names)
        model->setData(index, editorText(editor), Qt::EditRole);
    else
        writeNumber(editor, model, index, false);
}

delegateForFixRowTab::delegateForFixRowTab(NodeMatrix* node, QObject*)
    : m_node(node)
{
}

void delegateForFixRowTab::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // Rows split here as columns do in delegateForFixColTab, name rows first.
    const int names = m_node != nullptr ? m_node->getColNames().size() : 0;
    if (index.row() < names)
        model->setData(index, editorText(editor), Qt::EditRole);
    else
        writeNumber(editor, model, index, false);
}

QLineEditDelegate4QVariant::QLineEditDelegate4QVariant(QObject* parent)
    : LineEditDelegateBase(parent)
{
}

void QLineEditDelegate4QVariant::setModelData(QWidget* editor, QAbstractItemModel* model,
                                              const QModelIndex& index) const
{
    model->setData(index, valueFromText(editorText(editor)), Qt::EditRole);
}

// " 12.50 " becomes the number 12.5 and " S01 " the text "S01". Blank text becomes an invalid
// variant, which isEmptyCell() counts as empty.
QVariant QLineEditDelegate4QVariant::valueFromText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QVariant();
    bool ok = false;
    const double number = QLocale::c().toDouble(trimmed, &ok);
    return ok ? QVariant(number) : QVariant(trimmed);
}
