/*
 * Lets the user hide table columns from a menu on the horizontal header and keeps the choice in an
 * XML file, where each table has an element named after it under a common root. A toggled menu
 * entry hides or shows its column and then signals the slot that rewrites the file. The file is
 * read back whenever a model is set or reset.
 */
#include "CustomizeTableView.h"

#include "core/Msg.h"
#include "core/ReportMsg.h"
#include "io/WholeFile.h"
#include "io/XmlDepth.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QDomDocument>
#include <QFile>
#include <QHeaderView>
#include <QSignalBlocker>

namespace {

const char kAttribute[] = "hideColumnsString";

} // namespace

using VLT::Interfaces::Msg;
using VLT::Interfaces::ReportMsg;
using VLT::Interfaces::WholeFile;

CustomizeTableView::CustomizeTableView(const QString& tableName, QWidget* parent, const QString& configureFile)
    : QTableView(parent)
    , m_tableName(tableName)
    , m_configureFile(configureFile.isEmpty()
                          ? QCoreApplication::applicationDirPath() + QStringLiteral("/HideColumnsConfigure.VTD")
                          : configureFile)
    , m_columnMenu(nullptr)
{
    horizontalHeader()->setStretchLastSection(true);
    // Without this policy the header does not emit customContextMenuRequested.
    horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(horizontalHeader(), &QWidget::customContextMenuRequested, this,
            &CustomizeTableView::on_CentTabHHeaderMenu);
    connect(this, &CustomizeTableView::updateConfigureFileSignal, this,
            &CustomizeTableView::updateConfigureFileSlot);
}

void CustomizeTableView::setModel(QAbstractItemModel* newModel)
{
    if (model() != nullptr)
        disconnect(model(), &QAbstractItemModel::modelReset, this,
                   &CustomizeTableView::hideColumnsAccordingToConfigureFile);
    // Slots run in the order they were connected, so connecting ours after the base class has set
    // the model lets the view handle a reset before columns are hidden again.
    QTableView::setModel(newModel);
    hideColumnsAccordingToConfigureFile();
    if (newModel != nullptr)
        connect(newModel, &QAbstractItemModel::modelReset, this,
                &CustomizeTableView::hideColumnsAccordingToConfigureFile);
}

void CustomizeTableView::hideColumnsAccordingToConfigureFile()
{
    QFile file(m_configureFile);
    if (model() == nullptr || !file.open(QIODevice::ReadOnly))
        return;
    QDomDocument doc;
    if (!VLT::Interfaces::XmlDepth::parse(file.readAll(), doc))
        return;
    const QDomElement table = doc.firstChildElement(QStringLiteral("root")).firstChildElement(m_tableName);
    if (table.isNull())
        return;
    const int columns = model()->columnCount();
    const QStringList parts = table.attribute(QLatin1String(kAttribute)).split(QLatin1Char(';'));
    for (const QString& part : parts) {
        // "0;2;" splits into "0", "2" and an empty part; without this check the empty part would
        // convert to 0 and hide the first column.
        if (part.isEmpty())
            continue;
        const int column = part.toInt(); // not a number: 0
        // The stored list may come from a model with more columns, so indexes beyond the present
        // one are passed over.
        if (column >= 0 && column < columns)
            hideColumn(column);
    }
}

void CustomizeTableView::fillColumnMenu()
{
    // The actions are children of the menu, so clearing it also deletes those of the previous
    // call.
    m_columnMenu.clear();
    const int columns = model() != nullptr ? model()->columnCount() : 0;
    for (int c = 0; c < columns; ++c) {
        auto* action = new QAction(model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), &m_columnMenu);
        action->setCheckable(true);
        // Set before connecting, or filling the menu would itself run on_action_toggled and write
        // the file.
        action->setChecked(!isColumnHidden(c));
        connect(action, &QAction::toggled, this, &CustomizeTableView::on_action_toggled);
        // Added in column order, one per column: on_action_toggled takes an action's position in
        // the menu as its column.
        m_columnMenu.addAction(action);
    }
}

void CustomizeTableView::on_CentTabHHeaderMenu(const QPoint&)
{
    fillColumnMenu();
    m_columnMenu.exec(QCursor::pos());
}

void CustomizeTableView::on_action_toggled(bool checked)
{
    auto* action = qobject_cast<QAction*>(sender());
    const int column = m_columnMenu.actions().indexOf(action);
    if (action == nullptr || column < 0)
        return;
    if (checked) {
        showColumn(column);
        emit updateConfigureFileSignal();
        return;
    }
    hideColumn(column);
    emit updateConfigureFileSignal();
    const int columns = model() != nullptr ? model()->columnCount() : 0;
    // Any column still visible ends the call here; otherwise the one just hidden was the last and
    // is brought back.
    for (int c = 0; c < columns; ++c)
        if (!isColumnHidden(c))
            return;
    // At least one column stays visible.
    showColumn(column);
    emit updateConfigureFileSignal();
    // Unblocked, checking the entry again would emit toggled and re-enter this slot.
    const QSignalBlocker quiet(action);
    action->setChecked(true);
}

void CustomizeTableView::updateConfigureFileSlot()
{
    QByteArray old;
    {
        QFile file(m_configureFile);
        if (file.open(QIODevice::ReadOnly))
            old = file.readAll();
    }
    // The other tables' entries are carried over; a file that does not parse
    // is replaced by a new document.
    QDomDocument doc(QStringLiteral("HideColumnsConfigure"));
    QDomElement root;
    QDomDocument parsed;
    if (!old.isEmpty() && VLT::Interfaces::XmlDepth::parse(old, parsed)) {
        const QDomElement oldRoot = parsed.firstChildElement(QStringLiteral("root"));
        // A node belongs to the document that made it, so the old root is copied into the new
        // document, with all its children.
        if (!oldRoot.isNull())
            root = doc.importNode(oldRoot, true).toElement();
    }
    if (root.isNull())
        root = doc.createElement(QStringLiteral("root"));
    doc.appendChild(root);
    const QDomElement previous = root.firstChildElement(m_tableName);
    // Dropped before the new element is added, so that the reader, which takes the first element
    // of this name, finds the current choice.
    if (!previous.isNull())
        root.removeChild(previous);
    QDomElement table = doc.createElement(m_tableName);
    QString hidden;
    const int columns = model() != nullptr ? model()->columnCount() : 0;
    // With columns 1 and 3 hidden the attribute becomes "1;3;"; with none hidden it is empty and
    // hides nothing when read.
    for (int c = 0; c < columns; ++c)
        if (isColumnHidden(c))
            hidden += QString::number(c) + QLatin1Char(';');
    table.setAttribute(QLatin1String(kAttribute), hidden);
    root.appendChild(table);

    // Written whole or not at all: a failed write keeps the old file, and the
    // message panel says why the choice was not kept.
    QString error;
    if (!WholeFile::write(m_configureFile, doc.toByteArray(2), &error))
        ReportMsg::msg(Msg(tr("The column choice could not be saved.") + QLatin1Char(' ') + error, Msg::Warning, 0));
}
