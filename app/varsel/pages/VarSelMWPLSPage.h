#pragma once
// The parameter page of moving-window PLS selection. The window size must be
// odd and bounds the number of components.

#include "varsel/pages/basicParaDlg.h"

class QComboBox;

class varSelect_MWPLS_ParaDlg : public basicParaDlg
{
    Q_OBJECT
public:
    explicit varSelect_MWPLS_ParaDlg(QObject* node);

    QWidget* m_methodWidget = nullptr;
    QComboBox* m_algorithmCombo = nullptr;
    QComboBox* m_centerCombo = nullptr;
    QComboBox* m_scaleCombo = nullptr;
    QSpinBox* m_maxPCSpin = nullptr;
    QSpinBox* m_wndSizeSpin = nullptr;

    QWidget* createMWPLSWidgets();
    void setMWPLSValues(int maxPC, int wndSize, int algorithm, int center, int scale);
    bool loadNodeValues();
    bool loadDefaultValues();
    void saveDefaultValues();

public slots:
    bool setValueToNode();
    // An even window size becomes 15 once editing is finished.
    void validateEvenOrOddQuality();
    // Components run from 1 to the window size less one.
    void doWhenWndSizeChanged(int);
};
