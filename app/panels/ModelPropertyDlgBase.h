#pragma once
// Base of the clustering, MLR and SVM parameter panels: the panel is itself
// the titled group box a host places in its layout. It shows its command
// node's values when built; from then on every change of any editor writes
// the whole parameter set into the node through slot_ValueChanged.

#include <QGroupBox>
#include <QList>
#include <QStringList>

class HeldValues;

class ModelPropertyDlgBase : public QGroupBox
{
    Q_OBJECT
public:
    ModelPropertyDlgBase(QObject* node, QWidget* parent);
    ~ModelPropertyDlgBase() override;

    QList<QWidget*> m_editors;
    QStringList m_labels;
    QObject* m_node = nullptr;

signals:
    void signal_ValueChanged();

public slots:
    virtual void slot_ValueChanged() = 0;

protected:
    // Two label/editor pairs per row in the order of m_editors, each editor
    // wired to signal_ValueChanged.
    void layoutWidgets();

    HeldValues* m_held;
};
