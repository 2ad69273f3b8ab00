#pragma once
// The preferences: language, computing switches, default folders, report
// texts and sample-record defaults. OK writes them to the preference file
// beside the program; Save and Open write and read preference files elsewhere.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

class preferenceSetting : public QDialog
{
    Q_OBJECT
public:
    preferenceSetting();

    void fillFromPreferences();
    bool applyToPreferences();
    // Where OK writes; beside the program unless a test says otherwise.
    void setPreferenceFile(const QString& path) { m_preferenceFile = path; }

    QTabWidget* m_tabs = nullptr;
    QComboBox* m_language = nullptr;
    QLineEdit* m_openPath = nullptr;
    QLineEdit* m_savePath = nullptr;
    QSpinBox* m_coreNum = nullptr;
    QCheckBox* m_xResidual = nullptr;
    QLineEdit* m_reportUser = nullptr;
    QLineEdit* m_reportCompany = nullptr;
    QLineEdit* m_reportPurpose = nullptr;
    QLineEdit* m_reportRemark = nullptr;
    QLineEdit* m_sample[13] = {};
    QPushButton* m_openBtn = nullptr;
    QPushButton* m_saveBtn = nullptr;
    QPushButton* m_okBtn = nullptr;
    QPushButton* m_cancelBtn = nullptr;
    QPushButton* m_openBrowse = nullptr;
    QPushButton* m_saveBrowse = nullptr;

public slots:
    void slot_ok();
    void slot_save();
    void slot_load();
    void slot_openbrowse();
    void slot_savebrowse();

private:
    QWidget* basicPage();
    QWidget* reportPage();
    QWidget* databasePage();

    QString m_preferenceFile;
};
