/*
 * Declares nine parameter panels, each taking the QObject node it edits at construction and
 * holding its input widgets as public members, so other code can reach them without accessors. No
 * common panel class ties them together: getParas, setParas, loadDefaultValues and paraChanged
 * have the same signatures throughout but are not virtual here. A caller therefore needs the
 * concrete type or, for the slots and the signal, Qt's meta-object system. A change to this shared
 * set has to be repeated in each class.
 */
#pragma once
// Parameter panels of the smoothing and derivative commands. They follow the
// pretreatment panel protocol (load when built, setParas on every change,
// then paraChanged) and add three rules: the left and right window sizes can
// be kept equal; the Savitzky-Golay polynomial order stays below the window
// and the derivative order at most the polynomial order and 3; the gap (or
// segment) of the gap derivatives must be odd for some derivative orders.

#include <QDialog>
#include <QPointer>
#include <QWidget>

class HeldValues;
class QCheckBox;
class QDoubleSpinBox;
class QGridLayout;
class QGroupBox;
class QSpinBox;

// Three settings depend on each other here: a window of 3 points allows polynomial order 2 and so
// derivative order 2, while a window of 7 allows polynomial order 6 but still stops the derivative
// at 3.
class pretreatDerivativeSGPropertyDlg : public QDialog
{
    Q_OBJECT
public:
    pretreatDerivativeSGPropertyDlg(QObject* node, QWidget* parent = nullptr, bool synchronize = false);
    ~pretreatDerivativeSGPropertyDlg() override;

    // A plain pointer: unlike m_paraGroupBox it does not turn null when the object is deleted, so
    // the node has to outlive its use by the panel.
    QObject* m_node = nullptr;
    // Turns null by itself when the group box is destroyed, which can precede the panel's end if
    // the box is given another parent.
    QPointer<QGroupBox> m_paraGroupBox;
    // While this is false m_syncBox stays null, so test one of them before touching the check box.
    bool m_synchronize = false;
    QCheckBox* m_syncBox = nullptr; // only with synchronisation
    QSpinBox* m_left = nullptr;
    QSpinBox* m_right = nullptr;
    QSpinBox* m_degree = nullptr;
    QSpinBox* m_derivative = nullptr;

    void loadDefaultValues();

signals:
    void paraChanged();

public slots:
    // Takes no argument, so a slot connected to a spin box drops the new number and has to read
    // the current values from the members.
    void doWhenParaWndSizeChanged();
    void doWhenParaDegreeChanged();
    void getParas();
    void setParas();
    void synchronizeWndSizeSlot();
    // The int fits QCheckBox::stateChanged: 0 is unchecked and 2 is checked, so do not compare it
    // with 1.
    void whetherSynchronizeWndSizeSlot(int state);

private:
    // Has no default initialiser, unlike the other pointers, so the constructor must set it.
    HeldValues* m_held;
};

// Without a derivative order, the polynomial order has only the window as its limit, hence a
// single slot for dependent changes.
class PreSmoothingSGPropertyDlg : public QDialog
{
    Q_OBJECT
public:
    PreSmoothingSGPropertyDlg(QObject* node, QWidget* parent = nullptr, bool synchronize = false);
    ~PreSmoothingSGPropertyDlg() override;

    QObject* m_node = nullptr;
    QPointer<QGroupBox> m_paraGroupBox;
    bool m_synchronize = false;
    QCheckBox* m_syncBox = nullptr; // only with synchronisation
    QSpinBox* m_left = nullptr;
    QSpinBox* m_right = nullptr;
    QSpinBox* m_degree = nullptr;

    void loadDefaultValues();

signals:
    void paraChanged();

public slots:
    void doWhenParaWndSizeChanged();
    void getParas();
    void setParas();
    void synchronizeWndSizeSlot();
    void whetherSynchronizeWndSizeSlot(int state);

private:
    HeldValues* m_held;
};

// The window has no polynomial order to limit here; m_std is a real number and needs a double spin
// box.
class PreSmoothingGaussiaFilterPropertyDlg : public QDialog
{
    Q_OBJECT
public:
    PreSmoothingGaussiaFilterPropertyDlg(QObject* node, QWidget* parent = nullptr, bool synchronize = false);
    ~PreSmoothingGaussiaFilterPropertyDlg() override;

    QObject* m_node = nullptr;
    QPointer<QGroupBox> m_paraGroupBox;
    bool m_synchronize = false;
    QCheckBox* m_syncBox = nullptr; // only with synchronisation
    QSpinBox* m_left = nullptr;
    QSpinBox* m_right = nullptr;
    QDoubleSpinBox* m_std = nullptr;

    void loadDefaultValues();

signals:
    void paraChanged();

public slots:
    void getParas();
    void setParas();
    void synchronizeWndSizeSlot();
    void whetherSynchronizeWndSizeSlot(int state);

private:
    HeldValues* m_held;
};

// Derives from QWidget, so exec(), accept() and result() are not available as they are on the
// QDialog panels.
class PreSmoothingMoveAveragePropertyDlg : public QWidget
{
    Q_OBJECT
public:
    PreSmoothingMoveAveragePropertyDlg(QObject* node, QWidget* parent = nullptr, bool synchronize = false);
    ~PreSmoothingMoveAveragePropertyDlg() override;

    QObject* m_node = nullptr;
    QPointer<QGroupBox> m_paraGroupBox;
    bool m_synchronize = false;
    QCheckBox* m_syncBox = nullptr; // only with synchronisation
    QSpinBox* m_left = nullptr;
    QSpinBox* m_right = nullptr;

    void loadDefaultValues();

signals:
    void paraChanged();

public slots:
    void getParas();
    void setParas();
    void synchronizeWndSizeSlot();
    void whetherSynchronizeWndSizeSlot(int state);

private:
    HeldValues* m_held;
};

class preSmoothingMedianFilterPropertyDlg : public QDialog
{
    Q_OBJECT
public:
    preSmoothingMedianFilterPropertyDlg(QObject* node, QWidget* parent = nullptr, bool synchronize = false);
    ~preSmoothingMedianFilterPropertyDlg() override;

    QObject* m_node = nullptr;
    QPointer<QGroupBox> m_paraGroupBox;
    bool m_synchronize = false;
    QCheckBox* m_syncBox = nullptr; // only with synchronisation
    QSpinBox* m_left = nullptr;
    QSpinBox* m_right = nullptr;

    void loadDefaultValues();

signals:
    void paraChanged();

public slots:
    void getParas();
    void setParas();
    void synchronizeWndSizeSlot();
    void whetherSynchronizeWndSizeSlot(int state);

private:
    HeldValues* m_held;
};

class PreDerivativeGapSegPropertyDlg : public QDialog
{
    Q_OBJECT
public:
    PreDerivativeGapSegPropertyDlg(QObject* node, QWidget* parent = nullptr);
    ~PreDerivativeGapSegPropertyDlg() override;

    QObject* m_node = nullptr;
    QPointer<QGroupBox> m_paraGroupBox;
    QSpinBox* m_segment = nullptr;
    QSpinBox* m_gap = nullptr;
    QSpinBox* m_order = nullptr;

    void loadDefaultValues();

signals:
    void paraChanged();

public slots:
    // Parity depends on the derivative order too, so an even gap such as 4 may be fine at one
    // order and not at another; a change of either value calls for a new check.
    void EvenOrOdd();
    // QSpinBox has no signal named Changed, so Qt's connection by object name cannot bind this
    // slot; it needs an explicit connect.
    void on_mSpinGap_Changed();
    void on_mSpinSeg_Changed();
    void getParas();
    void setParas();

private:
    HeldValues* m_held;
};

class preDerivativeGapPropertyDlg : public QDialog
{
    Q_OBJECT
public:
    preDerivativeGapPropertyDlg(QObject* node, QWidget* parent = nullptr);
    ~preDerivativeGapPropertyDlg() override;

    QObject* m_node = nullptr;
    QPointer<QGroupBox> m_paraGroupBox;
    QSpinBox* m_gap = nullptr;
    QSpinBox* m_order = nullptr;

    void loadDefaultValues();

signals:
    void paraChanged();

public slots:
    void EvenOrOdd();
    void on_mSpinNGap_Changed();
    void getParas();
    void setParas();

private:
    HeldValues* m_held;
};

class preDerivativeDiffPropertyDlg : public QDialog
{
    Q_OBJECT
public:
    preDerivativeDiffPropertyDlg(QObject* node, QWidget* parent = nullptr);
    ~preDerivativeDiffPropertyDlg() override;

    QObject* m_node = nullptr;
    QPointer<QGroupBox> m_paraGroupBox;
    QSpinBox* m_order = nullptr;

    void loadDefaultValues();

signals:
    void paraChanged();

public slots:
    void getParas();
    void setParas();

private:
    HeldValues* m_held;
};

// Like the moving average panel, a plain QWidget without dialog results.
class preSmoothingPLSPropertyDlg : public QWidget
{
    Q_OBJECT
public:
    preSmoothingPLSPropertyDlg(QObject* node, QWidget* parent = nullptr);
    ~preSmoothingPLSPropertyDlg() override;

    QObject* m_node = nullptr;
    QPointer<QGroupBox> m_paraGroupBox;
    QDoubleSpinBox* m_lambda = nullptr;
    QSpinBox* m_diffOrder = nullptr;

    void loadDefaultValues();

signals:
    void paraChanged();

public slots:
    void getParas();
    void setParas();

private:
    HeldValues* m_held;
};
