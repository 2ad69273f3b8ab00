#pragma once
// Parameter panels of the PCA, PCA-MD and PCR model commands, used like the
// PLS-family panels: bound to a command node (every edit written at once) or,
// without a node, to the method's record of the default-parameter store.

#include "panels/LatentEditors.h"

#include <QDialog>
#include <QPointer>

class HeldValues;
class QGroupBox;

// PCR and PCA-MD: the PLS-family editors with their own algorithm list.
class ModelPCRPropertyDlg : public QDialog
{
    Q_OBJECT
public:
    explicit ModelPCRPropertyDlg(QObject* node);
    ~ModelPCRPropertyDlg() override;

    QPointer<QGroupBox> m_paraGroupBox;
    LatentEditors m_editors;
    QObject* m_node = nullptr;

    bool loadDefaultValues();
    bool saveDefaultValues();
    void setWidgetValues(int nFold, int maxPC, int startIndex, int algorithm, int cvType, int cvYOrder,
                         int centerMethod, int scaleMethod);

public slots:
    bool setValueToNode();

private:
    HeldValues* m_held;
};

class ModelPCA_MDPropertyDlg : public QDialog
{
    Q_OBJECT
public:
    explicit ModelPCA_MDPropertyDlg(QObject* node);
    ~ModelPCA_MDPropertyDlg() override;

    QPointer<QGroupBox> m_paraGroupBox;
    LatentEditors m_editors;
    QObject* m_node = nullptr;

    bool loadDefaultValues();
    bool saveDefaultValues();
    void setWidgetValues(int nFold, int maxPC, int startIndex, int algorithm, int cvType, int cvYOrder,
                         int centerMethod, int scaleMethod);

public slots:
    bool setValueToNode();

private:
    HeldValues* m_held;
};

// PCA has no y order. Bound to a node, its centring and scaling lists show
// the node's choice, disabled, and the node's own choice is written back.
class ModelPCAPropertyDlg : public QDialog
{
    Q_OBJECT
public:
    explicit ModelPCAPropertyDlg(QObject* node);
    ~ModelPCAPropertyDlg() override;

    QPointer<QGroupBox> m_paraGroupBox;
    LatentEditors m_editors;
    QObject* m_node = nullptr;

    bool loadDefaultValues();
    bool saveDefaultValues();
    void setWidgetValues(int nFold, int maxPC, int startIndex, int algorithm, int cvType, int centerMethod,
                         int scaleMethod);

public slots:
    bool setValueToNode();

private:
    HeldValues* m_held;
};
