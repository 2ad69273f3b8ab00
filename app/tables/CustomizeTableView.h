#pragma once
// A table whose columns the user hides and shows from a menu on its column
// header. The hidden columns are kept per table name in one small XML file
// beside the program, so a table comes back with them hidden after a new
// query or a restart.

#include <QTableView>

#include "widgets/NotDisappearMenu.h"

class CustomizeTableView : public QTableView
{
    Q_OBJECT
public:
    // configureFile: where the hidden columns are kept; empty for the file
    // beside the program.
    explicit CustomizeTableView(const QString& tableName, QWidget* parent = nullptr,
                                const QString& configureFile = QString());

    void setModel(QAbstractItemModel* model) override;

    QString tableName() const { return m_tableName; }
    QString configureFile() const { return m_configureFile; }
    NotDisappearMenu* columnMenu() { return &m_columnMenu; }
    // Rebuilds the column menu's entries (one per column, checked when shown).
    void fillColumnMenu();

signals:
    void updateConfigureFileSignal();

public slots:
    void hideColumnsAccordingToConfigureFile();
    void on_CentTabHHeaderMenu(const QPoint& pos);
    void on_action_toggled(bool checked);
    void updateConfigureFileSlot();

private:
    QString m_tableName;
    QString m_configureFile;
    NotDisappearMenu m_columnMenu;
};
