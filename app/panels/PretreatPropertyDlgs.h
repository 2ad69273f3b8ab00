#pragma once
// Parameter panels of the normalisation, centring and scaling, scatter
// correction, OSC, quantile, reduce-average, noise, interpolation,
// detrending, airPLS baseline and COW alignment commands. Each panel is bound
// to one command node: building it shows the node's values and writes
// nothing; every change of an input writes all values to the node at once
// (setParas) and then emits paraChanged. Indices are shown 1-based, the
// noise level in per cent. Hosts place m_paraGroupBox in their own layout.

#include <QDialog>
#include <QPointer>
#include <QWidget>

class HeldValues;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;

class preNormalizePropertyDlg : public QDialog
{
    Q_OBJECT
public:
    preNormalizePropertyDlg(QObject* node, QWidget* parent = nullptr);
    ~preNormalizePropertyDlg() override;

    QObject* m_node = nullptr;
    QPointer<QGroupBox> m_paraGroupBox;
    QRadioButton* m_areaBtn = nullptr;
    QRadioButton* m_unitVectorBtn = nullptr;
    QRadioButton* m_meanBtn = nullptr;
    QRadioButton* m_maxBtn = nullptr;
    QRadioButton* m_rangeBtn = nullptr;
    QRadioButton* m_peakBtn = nullptr;
    QSpinBox* m_peakIndex = nullptr;

    void loadDefaultValues();

signals:
    void paraChanged();

public slots:
    void doWhenAnyRadioBtnTogged(bool checked);
    void doWhenPeakRadioBtnTogged(bool checked);
    void getParas();
    void setParas();

private:
    HeldValues* m_held;
};

class pretreatCenterScalePropertyDlg : public QDialog
{
    Q_OBJECT
public:
    pretreatCenterScalePropertyDlg(QObject* node, QWidget* parent = nullptr);
    ~pretreatCenterScalePropertyDlg() override;

    QObject* m_node = nullptr;
    QPointer<QGroupBox> m_paraGroupBox;
    QComboBox* m_centring = nullptr;
    QComboBox* m_scaling = nullptr;

    void loadDefaultValues();

signals:
    void paraChanged();

public slots:
    void getParas();
    void setParas();

private:
    void showMethods(int centerMethod, int scaleMethod);
    HeldValues* m_held;
};

class pretreatMSCPropertyDlg : public QDialog
{
    Q_OBJECT
public:
    pretreatMSCPropertyDlg(QObject* node, QWidget* parent = nullptr);
    ~pretreatMSCPropertyDlg() override;

    QObject* m_node = nullptr;
    QPointer<QGroupBox> m_paraGroupBox;
    QComboBox* m_method = nullptr;
    QLabel* m_meanLabel = nullptr;
    QDoubleSpinBox* m_mean = nullptr; // kept hidden

    void loadDefaultValues();

signals:
    void paraChanged();

public slots:
    void getParas();
    void setParas();

private:
    HeldValues* m_held;
};

class pretreatOSCPropertyDlg : public QDialog
{
    Q_OBJECT
public:
    pretreatOSCPropertyDlg(QObject* node, QWidget* parent = nullptr);
    ~pretreatOSCPropertyDlg() override;

    QObject* m_node = nullptr;
    QPointer<QGroupBox> m_paraGroupBox;
    QLabel* m_responseLabel = nullptr;
    QComboBox* m_response = nullptr; // filled by the OSC dialog
    QSpinBox* m_components = nullptr;
    QLabel* m_methodLabel = nullptr; // kept hidden
    QComboBox* m_method = nullptr;   // kept hidden

    QString getYVariableName() const;
    void loadDefaultValues();

signals:
    void paraChanged();

public slots:
    void getParas();
    void setParas();

private:
    HeldValues* m_held;
};

class pretreatQuantileNormPropertyDlg : public QDialog
{
    Q_OBJECT
public:
    pretreatQuantileNormPropertyDlg(QObject* node, QWidget* parent = nullptr);
    ~pretreatQuantileNormPropertyDlg() override;

    QObject* m_node = nullptr;
    QPointer<QGroupBox> m_paraGroupBox;
    QComboBox* m_method = nullptr;

    void loadDefaultValues();

signals:
    void paraChanged();

public slots:
    void getParas();
    void setParas();

private:
    HeldValues* m_held;
};

class pretreatReduceAveragePropertyDlg : public QDialog
{
    Q_OBJECT
public:
    pretreatReduceAveragePropertyDlg(QObject* node, QWidget* parent = nullptr);
    ~pretreatReduceAveragePropertyDlg() override;

    QObject* m_node = nullptr;
    QPointer<QGroupBox> m_paraGroupBox;
    QComboBox* m_direction = nullptr;
    QSpinBox* m_factor = nullptr;

    void loadDefaultValues();

signals:
    void paraChanged();

public slots:
    void getParas();
    void setParas();

private:
    HeldValues* m_held;
};

class pretreatNoisePropertyDlg : public QDialog
{
    Q_OBJECT
public:
    pretreatNoisePropertyDlg(QObject* node, QWidget* parent = nullptr);
    ~pretreatNoisePropertyDlg() override;

    QObject* m_node = nullptr;
    QPointer<QGroupBox> m_paraGroupBox;
    QDoubleSpinBox* m_level = nullptr; // per cent
    QDoubleSpinBox* m_std = nullptr;

    void loadDefaultValues();

signals:
    void paraChanged();

public slots:
    void getParas();
    void setParas();

private:
    HeldValues* m_held;
};

class pretreatInterpolatePropertyDlg : public QDialog
{
    Q_OBJECT
public:
    pretreatInterpolatePropertyDlg(QObject* node, QWidget* parent = nullptr);
    ~pretreatInterpolatePropertyDlg() override;

    QObject* m_node = nullptr;
    QPointer<QGroupBox> m_paraGroupBox;
    QComboBox* m_labelName = nullptr; // axis-row names, filled by the host
    QDoubleSpinBox* m_start = nullptr;
    QDoubleSpinBox* m_interval = nullptr;
    QDoubleSpinBox* m_end = nullptr;

    void loadDefaultValues();

signals:
    void paraChanged();

public slots:
    void getParas();
    void setParas();
    // Keeps the start below the end by moving the box the user edited.
    void compareStartAndEnd();

private:
    HeldValues* m_held;
    // The node's axis name while the list cannot show it and shows loadedText.
    QString m_heldName;
    QString m_loadedText;
    bool m_holdName = false;
};

class pretreatDeTrendingPropertyDlg : public QDialog
{
    Q_OBJECT
public:
    pretreatDeTrendingPropertyDlg(QObject* node, QWidget* parent = nullptr);
    ~pretreatDeTrendingPropertyDlg() override;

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

class pretreatBaseLineRemoveAirPLSPropertyDlg : public QDialog
{
    Q_OBJECT
public:
    pretreatBaseLineRemoveAirPLSPropertyDlg(QObject* node, QWidget* parent = nullptr);
    ~pretreatBaseLineRemoveAirPLSPropertyDlg() override;

    QObject* m_node = nullptr;
    QPointer<QGroupBox> m_paraGroupBox;
    QDoubleSpinBox* m_lambda = nullptr;
    QDoubleSpinBox* m_wep = nullptr;
    QDoubleSpinBox* m_dp = nullptr;
    QSpinBox* m_order = nullptr;
    QDoubleSpinBox* m_noise = nullptr;
    QSpinBox* m_maxIter = nullptr;

    void loadDefaultValues();

signals:
    void paraChanged();

public slots:
    void getParas();
    void setParas();

private:
    HeldValues* m_held;
};

class pretreatAlimentCOWPropertyDlg : public QDialog
{
    Q_OBJECT
public:
    pretreatAlimentCOWPropertyDlg(QObject* node, QWidget* parent = nullptr);
    ~pretreatAlimentCOWPropertyDlg() override;

    QObject* m_node = nullptr;
    QPointer<QGroupBox> m_paraGroupBox;
    QSpinBox* m_reference = nullptr; // 1-based
    QSpinBox* m_segment = nullptr;
    QSpinBox* m_slack = nullptr;

    void loadDefaultValues();

signals:
    void paraChanged();

public slots:
    void getParas();
    void setParas();

private:
    HeldValues* m_held;
};
