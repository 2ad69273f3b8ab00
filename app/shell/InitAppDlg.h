#pragma once

#include <QDialog>

// Frameless splash shown while the program starts.
class InitAppDlg : public QDialog
{
    Q_OBJECT
public:
    InitAppDlg();
};
