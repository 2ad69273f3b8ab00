#pragma once
// Process-wide table of the pictures for node types, message states, message
// operations and plot kinds. Lookups never return null: a key without a
// picture gets the table's empty icon. Pointers stay valid until
// releaseInstance.

#include "core/VeltraneQTNodes_global.h"

#include <QAtomicPointer>
#include <QHash>
#include <QIcon>
#include <QMutex>
#include <QObject>

#include <memory>
#include <vector>

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT Icons : public QObject
{
    Q_OBJECT
public:
    static Icons* Instance();
    static void releaseInstance();

    const QIcon* getNodeTypeIcon(int nodeType) const;
    const QIcon* getOperateIcon(int operation) const;
    const QIcon* getStateIcon(int state) const;
    const QIcon* getPlotTypeIcon(int plotType) const;

private:
    Icons();
    ~Icons() override;

    const QIcon* picture(const QString& file);
    void add(QHash<int, const QIcon*>& table, int key, const char* file);
    void buildNodeTypeTable();
    void buildOperateTable();

    static QAtomicPointer<Icons> m_instance;
    static QMutex m_createMutex;

    QIcon m_emptyIcon;
    // One icon per file, shared by every key that names it.
    QHash<QString, const QIcon*> m_byFile;
    std::vector<std::unique_ptr<QIcon>> m_icons;
    QHash<int, const QIcon*> m_nodeTypeIcons;
    QHash<int, const QIcon*> m_operateIcons;
    QHash<int, const QIcon*> m_stateIcons;
    QHash<int, const QIcon*> m_plotTypeIcons;
};

} // namespace Interfaces
} // namespace VLT
