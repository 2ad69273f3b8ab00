#pragma once
// Picks data files from disk in two linked widgets: this folder tree and a
// list of the current folder's data files grouped by type, each with a check
// box. The owning dialog lays out both; the last folder shown is remembered
// as the open path of the preferences.

#include <QPointer>
#include <QTreeView>

class QFileSystemModel;
class QTreeWidget;
class QTreeWidgetItem;

class tree_view : public QTreeView
{
    Q_OBJECT
public:
    tree_view();
    ~tree_view() override;

    QString currentPath() const;
    // Without a parent until the owning dialog lays it out.
    QTreeWidget* fileList() const { return m_fileList; }
    // Makes the folder current, opens its ancestors and shows it.
    void selectPath(const QString& path);

signals:
    void currentDirChanged(QString path);

public slots:
    void updateChildStatus(QTreeWidgetItem* item, int column);
    void filePathChanged(QString path);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void fillFileList(const QString& folder);

    QFileSystemModel* m_model;
    QPointer<QTreeWidget> m_fileList;
};
