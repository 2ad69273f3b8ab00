#pragma once
// Window of a layout node: up to four node windows in a 2 x 2 grid.

#include "MdiChild.h"

#include <QList>

class QSplitter;

class MdiChild4 : public MdiChild
{
    Q_OBJECT
public:
    explicit MdiChild4(VLT::Interfaces::NodeBase* node);

    QString displayName() const override;
    virtual QList<VLT::Interfaces::NodeBase*> subNodes() const;

    // The embedded window for a node of the layout, or null for a type
    // without one.
    static MdiChild* createEmbeddedChild(VLT::Interfaces::NodeBase* node);

private:
    QList<VLT::Interfaces::NodeBase*> m_subNodes;
};
