#pragma once
// Parameter panels of the PLS-family model commands. A panel either edits a
// command node (every edit is written to the node at once) or, built without
// a node, the method's record of the default-parameter store (written only by
// saveDefaultValues). The panel itself is never shown: the host places
// m_paraGroupBox in its own layout.

#include "panels/LatentEditors.h"

#include <QDialog>
#include <QPointer>

class HeldValues;
class QGroupBox;

class ModelPLSBasicPropertyDlg : public QDialog
{
    Q_OBJECT
public:
    // node: the command to edit, or null for the default-parameter store.
    explicit ModelPLSBasicPropertyDlg(QObject* node);
    ~ModelPLSBasicPropertyDlg() override;

    QObject* m_node = nullptr;
    QPointer<QGroupBox> m_paraGroupBox;
    LatentEditors m_editors;

    // Sets the editors; values they cannot show are kept for writing.
    void setWidgetValues(int nFold, int maxPC, int startIndex, int algorithm, int cvType, int cvYOrder,
                         int centerMethod, int scaleMethod);

public slots:
    virtual bool loadDefaultValues() = 0;
    virtual bool saveDefaultValues() = 0;
    virtual bool loadFromNode() = 0;
    virtual bool setValueToNode() = 0;

protected:
    // The eight values in setParm order, held ones where the editors cannot show them.
    struct Values
    {
        int algorithm, cvType, cvYOrder, nFold, maxPC, startIndex, centerMethod, scaleMethod;
    };
    Values values() const;

    HeldValues* m_held;
};

// One panel per command class and default record; they differ only in what
// they bind to.
class ModelPLSPropertyDlg : public ModelPLSBasicPropertyDlg
{
    Q_OBJECT
public:
    explicit ModelPLSPropertyDlg(QObject* node);

public slots:
    bool loadDefaultValues() override;
    bool saveDefaultValues() override;
    bool loadFromNode() override;
    bool setValueToNode() override;
};

class ModelPLSDAPropertyDlg : public ModelPLSBasicPropertyDlg
{
    Q_OBJECT
public:
    explicit ModelPLSDAPropertyDlg(QObject* node);

public slots:
    bool loadDefaultValues() override;
    bool saveDefaultValues() override;
    bool loadFromNode() override;
    bool setValueToNode() override;
};

class ModelPLS2PropertyDlg : public ModelPLSBasicPropertyDlg
{
    Q_OBJECT
public:
    explicit ModelPLS2PropertyDlg(QObject* node);

public slots:
    bool loadDefaultValues() override;
    bool saveDefaultValues() override;
    bool loadFromNode() override;
    bool setValueToNode() override;
};

class ModelPLS2DAPropertyDlg : public ModelPLSBasicPropertyDlg
{
    Q_OBJECT
public:
    explicit ModelPLS2DAPropertyDlg(QObject* node);

public slots:
    bool loadDefaultValues() override;
    bool saveDefaultValues() override;
    bool loadFromNode() override;
    bool setValueToNode() override;
};

class ModelOPLSPropertyDlg : public ModelPLSBasicPropertyDlg
{
    Q_OBJECT
public:
    explicit ModelOPLSPropertyDlg(QObject* node);

public slots:
    bool loadDefaultValues() override;
    bool saveDefaultValues() override;
    bool loadFromNode() override;
    bool setValueToNode() override;
};

class ModelOPLSDAPropertyDlg : public ModelPLSBasicPropertyDlg
{
    Q_OBJECT
public:
    explicit ModelOPLSDAPropertyDlg(QObject* node);

public slots:
    bool loadDefaultValues() override;
    bool saveDefaultValues() override;
    bool loadFromNode() override;
    bool setValueToNode() override;
};
