#pragma once
// Stands in for the main window: receives the import dialogs' hand-over signal.

#include <QObject>
#include <QStringList>

class FakeMainWindow : public QObject
{
    Q_OBJECT
public:
    QStringList shown;
public slots:
    void update_open_currentProject(QString guid) { shown << guid; }
};
