#include "import/FileCheckTree.h"

#include "prefs/nodePreferenceValue.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QScrollBar>
#include <QTreeWidget>

namespace {

const QStringList& nameFilters()
{
    static const QStringList filters{QStringLiteral("*.txt"), QStringLiteral("*.cdf"), QStringLiteral("*.csv"),
                                     QStringLiteral("*.xls"), QStringLiteral("*.xlsx"), QStringLiteral("*.spc")};
    return filters;
}

// The one shown column is titled as the root of the computer's folders.
class FolderModel : public QFileSystemModel
{
public:
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return tree_view::tr("My Computer");
        return QFileSystemModel::headerData(section, orientation, role);
    }
};

auto& basicSet()
{
    return VLT::Interfaces::nodePreferenceValue::Instance()->getBasicSet();
}

} // namespace

tree_view::tree_view() : QTreeView(nullptr)
{
    m_model = new FolderModel;
    m_fileList = new QTreeWidget;
    m_model->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    setModel(m_model);
    // The top holds "/" alone, the place of the drive list elsewhere.
    m_model->setRootPath(QString());
    setRootIndex(m_model->index(QString()));
    setSortingEnabled(true);
    for (int c = 1; c <= 3; ++c)
        hideColumn(c);
    setColumnWidth(0, 300);
    horizontalScrollBar()->setValue(300);
    const QString last = basicSet().getOpenPath();
    if (!last.isEmpty())
        selectPath(last);
    connect(m_fileList, &QTreeWidget::itemChanged, this, &tree_view::updateChildStatus);
}

tree_view::~tree_view()
{
    setModel(nullptr);
    delete m_model;
    if (m_fileList && !m_fileList->parent())
        delete m_fileList;
}

QString tree_view::currentPath() const
{
    return m_model->filePath(currentIndex());
}

void tree_view::selectPath(const QString& path)
{
    const QModelIndex index = m_model->index(QDir::cleanPath(path));
    if (!index.isValid())
        return;
    setCurrentIndex(index);
    QList<QModelIndex> ancestors;
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
        ancestors.prepend(p);
    for (const QModelIndex& p : ancestors)
        expand(p);
    scrollTo(index);
}

void tree_view::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeView::currentChanged(current, previous);
    const QString path = m_model->filePath(current);
    emit currentDirChanged(path);
    const QDir dir(path);
    if (path.isEmpty() || !dir.exists())
        return;
    basicSet().setOpenPath(dir.absolutePath());
    fillFileList(dir.absolutePath());
}

void tree_view::fillFileList(const QString& folder)
{
    const QDir dir(folder);
    QStringList suffixes;
    QFileInfoList files;
    for (const QFileInfo& file : dir.entryInfoList(nameFilters(), QDir::Files, QDir::NoSort)) {
        if (file.fileName() == QLatin1String(".") || file.fileName() == QLatin1String("..") || !file.isFile())
            continue;
        files << file;
        const QString suffix = file.suffix().toLower();
        if (!suffixes.contains(suffix))
            suffixes << suffix;
    }
    // Filling must not run the check rules.
    const QSignalBlocker quiet(m_fileList);
    m_fileList->clear();
    m_fileList->setHeaderLabel(dir.dirName());
    for (const QString& suffix : suffixes) {
        auto* group = new QTreeWidgetItem(m_fileList, QStringList{suffix});
        group->setCheckState(0, Qt::Unchecked);
        for (const QFileInfo& file : files) {
            if (file.suffix().compare(suffix, Qt::CaseInsensitive) != 0)
                continue;
            auto* item = new QTreeWidgetItem(group, QStringList{file.fileName()});
            item->setCheckState(0, Qt::Unchecked);
            item->setData(0, Qt::UserRole, file.absoluteFilePath());
        }
    }
}

void tree_view::filePathChanged(QString path)
{
    if (path == QLatin1String(":") || path == QLatin1String("F:"))
        return;
    const QFileInfo info(path);
    if (info.isFile()) {
        const QString suffix = info.suffix().toLower();
        const QString folder = info.absolutePath();
        if (folder != currentPath()) {
            emit currentDirChanged(folder);
            selectPath(folder);
        }
        for (int g = 0; g < m_fileList->topLevelItemCount(); ++g) {
            QTreeWidgetItem* group = m_fileList->topLevelItem(g);
            if (group->text(0) != suffix)
                continue;
            for (int f = 0; f < group->childCount(); ++f) {
                if (group->child(f)->text(0) == info.fileName()) {
                    group->setExpanded(true);
                    group->child(f)->setCheckState(0, Qt::Checked);
                    break;
                }
            }
        }
    } else if (info.isDir()) {
        QString folder = info.absoluteFilePath();
        if (folder.endsWith(QLatin1Char('/')) && folder.count(QLatin1Char('/')) >= 2)
            folder.chop(1);
        if (folder != currentPath()) {
            emit currentDirChanged(folder);
            selectPath(folder);
        }
    }
}

void tree_view::updateChildStatus(QTreeWidgetItem* item, int column)
{
    if (!item || column != 0)
        return;
    const Qt::CheckState state = item->checkState(0);
    if (state == Qt::PartiallyChecked)
        return;
    if (QTreeWidgetItem* group = item->parent()) {
        if (state == Qt::Checked && group->checkState(0) == Qt::Unchecked) {
            group->setCheckState(0, Qt::Checked);
        } else if (state == Qt::Unchecked && group->checkState(0) == Qt::Checked) {
            for (int f = 0; f < group->childCount(); ++f)
                if (group->child(f)->checkState(0) == Qt::Checked)
                    return;
            group->setCheckState(0, Qt::Unchecked);
        }
        return;
    }
    if (state == Qt::Checked) {
        for (int f = 0; f < item->childCount(); ++f)
            if (item->child(f)->checkState(0) == Qt::Checked)
                return;
        for (int f = 0; f < item->childCount(); ++f)
            item->child(f)->setCheckState(0, Qt::Checked);
    } else {
        for (int f = 0; f < item->childCount(); ++f)
            if (item->child(f)->checkState(0) == Qt::Checked)
                item->child(f)->setCheckState(0, Qt::Unchecked);
    }
}
