#pragma once
// Model dialogs of the component-based methods and MLR: each names its model type,
// titles the window and takes its parameters from the method's defaults.

#include "ModelBaseDialog.h"

class ButtonWithNotDisappearMenu;
class QCheckBox;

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

// PLS-DA separates two classes; a class column of more than two codes, or a
// continuous one, gets a note under the y choice before the run.
class ModelDlg_PLSDA : public ModelBaseDialog
{
    Q_OBJECT
public:
    ModelDlg_PLSDA(QAbstractItemModel* treeModel, VLT::Interfaces::NodeBase* root, QWidget* parent = nullptr);
    QLabel* classNote() const { return m_classNote; }
public slots:
    void setParaDefaultValue() override;
    // Shows the note for the chosen training data and y, or hides it.
    void updateClassNote();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The note's height at its width, and the room every note needs.
    int classNoteHeight(const QString& text) const;
    void keepClassNoteRoom();

    QLabel* m_classNote;
    QStringList m_classNoteSamples;
};

class ModelDlg_PLS2DA : public ModelBaseDialog
{
    Q_OBJECT
public:
    ModelDlg_PLS2DA(QAbstractItemModel* treeModel, VLT::Interfaces::NodeBase* root, QWidget* parent = nullptr);
public slots:
    void setParaDefaultValue() override;
};

// PLS2 models several y at once: a menu of checkable y takes the place of the y combo.
class ModelDlg_PLS2 : public ModelBaseDialog
{
    Q_OBJECT
public:
    ModelDlg_PLS2(QAbstractItemModel* treeModel, VLT::Interfaces::NodeBase* root, QWidget* parent = nullptr);
    // The checked y, in menu order.
    QStringList getSelectedYTitles() const;
    ButtonWithNotDisappearMenu* yButton() const { return m_yButton; }
public slots:
    void setParaDefaultValue() override;
    void selfDoWhenMatChanged();
    void on_pushButton_OK_clicked() override;
    void changeYVariableTabPage3Text();

private:
    ButtonWithNotDisappearMenu* m_yButton;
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

// MLR fits several y at once, each on its own, with or without an intercept;
// the data are used as they stand.
class ModelDlg_MLR : public ModelBaseDialog
{
    Q_OBJECT
public:
    ModelDlg_MLR(QAbstractItemModel* treeModel, VLT::Interfaces::NodeBase* root, QWidget* parent = nullptr);
    bool getWithIntercept() const;
    // The checked y, in menu order.
    QStringList getSelectedYTitles() const;
    ButtonWithNotDisappearMenu* yButton() const { return m_yButton; }

    QCheckBox* checkBox_withIntercept;

public slots:
    void setParaDefaultValue() override;
    void selfDoWhenMatChanged();
    void on_pushButton_OK_clicked() override;

private:
    ButtonWithNotDisappearMenu* m_yButton;
};
