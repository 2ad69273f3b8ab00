#pragma once
// Model dialogs of the component-based methods: each names its model type,
// titles the window and takes its parameters from the method's defaults.

#include "ModelBaseDialog.h"

class ModelDlg_PCA : public ModelBaseDialog
{
    Q_OBJECT
public:
    ModelDlg_PCA(QAbstractItemModel* treeModel, VLT::Interfaces::NodeBase* root, QWidget* parent = nullptr);
public slots:
    void setParaDefaultValue() override;
};

class ModelDlg_PCR : public ModelBaseDialog
{
    Q_OBJECT
public:
    ModelDlg_PCR(QAbstractItemModel* treeModel, VLT::Interfaces::NodeBase* root, QWidget* parent = nullptr);
public slots:
    void setParaDefaultValue() override;
};

class ModelDlg_PLS : public ModelBaseDialog
{
    Q_OBJECT
public:
    ModelDlg_PLS(QAbstractItemModel* treeModel, VLT::Interfaces::NodeBase* root, QWidget* parent = nullptr);
public slots:
    void setParaDefaultValue() override;
};

class ModelDlg_PLSDA : public ModelBaseDialog
{
    Q_OBJECT
public:
    ModelDlg_PLSDA(QAbstractItemModel* treeModel, VLT::Interfaces::NodeBase* root, QWidget* parent = nullptr);
public slots:
    void setParaDefaultValue() override;
};

class ModelDlg_PCAMD : public ModelBaseDialog
{
    Q_OBJECT
public:
    ModelDlg_PCAMD(QAbstractItemModel* treeModel, VLT::Interfaces::NodeBase* root, QWidget* parent = nullptr);
public slots:
    void setParaDefaultValue() override;
};

class ModelDlg_OPLS : public ModelBaseDialog
{
    Q_OBJECT
public:
    ModelDlg_OPLS(QAbstractItemModel* treeModel, VLT::Interfaces::NodeBase* root, QWidget* parent = nullptr);
public slots:
    void setParaDefaultValue() override;
};

class ModelDlg_OPLSDA : public ModelBaseDialog
{
    Q_OBJECT
public:
    ModelDlg_OPLSDA(QAbstractItemModel* treeModel, VLT::Interfaces::NodeBase* root, QWidget* parent = nullptr);
public slots:
    void setParaDefaultValue() override;
};
