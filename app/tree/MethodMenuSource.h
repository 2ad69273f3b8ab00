#pragma once
// What the tree's context menu borrows from the main window: the actions of
// its method pages, so the tree offers the same entries as the ribbon.

#include <QList>

class QObject;

class MethodMenuSource
{
public:
    virtual ~MethodMenuSource() = default;
    virtual QList<QObject*>& getModelActionList() = 0;
    virtual QList<QObject*>& getPretreatActionList() = 0;
    virtual QList<QObject*>& getSamplePartitionActionList() = 0;
    virtual QList<QObject*>& getVarSelActionList() = 0;
};
